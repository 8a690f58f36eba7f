// What the log store needs of the windows and of the log list: each hook is
// installed by the owner of that window or list and called only when set.
#pragma once

#include <QString>
#include <functional>

namespace logstore::hooks {

// Globals.LoadListBoxFromLogDB: refill the main log list from G_Log_DB (query
// order date, start time), recompute the sprint score and show "Log File: "
// with G_Log_File_Name. Installed by the owner of the main log list.
inline std::function<void()> loadListBoxFromLogDB;

// Delete every row of Main_ListBox_LogBook (the reader empties the list before
// it stores records). Installed by the main window.
inline std::function<void()> clearLogList;

// Switch the main window's Main_PushButton_Save_Log on or off.
inline std::function<void(bool)> setMainSaveLogEnabled;

// Switch the entry window's LogEntry_PushButton_SaveLog on or off. Called only
// while G_LogEntry_Window_Open is true; must never create the entry window.
inline std::function<void(bool)> setEntrySaveLogEnabled;

// Switch the main window's Main_PushButton_Start_Logging on or off.
inline std::function<void(bool)> setStartLoggingEnabled;

// Main_ListBox_LogBook as the log store reads it: rows counted from 0 at the
// top in the order shown.
inline std::function<int()> logListRowCount;
inline std::function<bool(int row)> logListRowSelected;
// Set row `row` not selected (no window event follows).
inline std::function<void(int row)> logListDeselectRow;
// Text of cell (row, column); column 0 holds the row's Log_DB_Key.
inline std::function<QString(int row, int column)> logListCellText;

// Show the log edit window (LogEdit.Show): create it on first use, which loads
// the contact whose Log_DB_Key is G_Edit_Row_DB_Key. Installed by the owner of
// the log edit window.
inline std::function<void()> showLogEdit;

}  // namespace logstore::hooks
