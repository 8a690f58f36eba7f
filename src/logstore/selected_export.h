// Export of the rows selected in the main log list to an ADIF file of their own.
#pragma once

#include <QVector>

namespace Globals {
// Asks for a file and writes the contacts of the selected rows' keys, in the
// list's order, to it. True when the file was written: the caller then
// deselects those rows.
bool SaveSelectedAs(const QVector<qint64>& selectedKeys);
}  // namespace Globals
