// Export of the rows selected in the main log list to an ADIF file of their own.
#pragma once

namespace Globals {
// Asks for a file and writes the selected rows, in the list's order, to it.
void SaveSelectedAs();
}  // namespace Globals
