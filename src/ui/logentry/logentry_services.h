// What the entry window needs of windows built elsewhere: the QSO timer, the
// notes window and the log edit window.
#pragma once

namespace logentry {

class LogEntry;

// The QSO timer window: show it (created on first use) or close it. The window
// that opens it is told when it closes (its QSOTimer_Window_Opened).
void showQsoTimerWindow(LogEntry* window);
void closeQsoTimerWindow();
// The notes window: show it (created on first use) or bring it to the front.
void showNotesWindow();
// The notes window that is open (from this window or the edit window) to the front.
void raiseNotesWindow();
// The log edit window on G_Edit_Row_DB_Key, through the main window's navigator.
void showLogEditWindow();

}  // namespace logentry
