// The whole-log ADIF writer: Globals.SaveLogFile writes every row of Log_DB to
// the file named by G_Log_File_Name and marks the log saved.
#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace logstore {
// The path text of a stored file name as a local path ("" when it names none).
QString localPathOf(const QString& fileName);
// Whether two path texts name the same file (canonical paths when they exist).
bool samePath(const QString& a, const QString& b);

// Globals.SaveLogFile for a caller that has more to tell when the save fails:
// `afterFailure`, when not empty, ends the message of a failed read or write
// after a blank line, and is said on its own when the operator keeps a partly
// read file by answering Cancel.
bool saveLogFile(const QString& afterFailure);
}  // namespace logstore

namespace Globals {
// True after a complete write. On failure it has told the user (naming the routine
// and the file), the old file is intact and the log still counts as unsaved.
bool SaveLogFile();
}  // namespace Globals
