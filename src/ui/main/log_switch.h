// Steps shared by every command that replaces the open log (New, Open, a recent
// log, recovery from a backup): save a changed log first, and check that a
// chosen file can be read as a log before the working database is replaced.
#pragma once

#include <QString>

namespace mainwin {

// Writes the open log to its ADIF file when it holds unsaved changes. False when
// that write failed (the user was told; the log must not be replaced).
bool SaveChangedLog();

// True when the file can be opened and holds an ADIF header (or starts directly
// with a field). Otherwise shows `failureMessage` (or the reader's own format
// message) and returns false.
bool CheckReadableLog(const QString& path, const QString& failureMessage);

// Makes the file the current log: G_Log_File and G_Log_File_Name name it, the
// working database is created anew and filled from the file, `recentText` goes
// to the top of the recent logs and the settings are saved. Stops after a
// failed creation of the working database (it has told the user).
void OpenLog(const QString& path, const QString& recentText);

}  // namespace mainwin
