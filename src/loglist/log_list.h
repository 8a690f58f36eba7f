// The one log list of the program: its model and selection, the row buffer every
// row passes through, the row formatter and the fill from the working database.
#pragma once

#include <QItemSelectionModel>
#include <QString>
#include <QVector>

#include "loglist/log_list_model.h"

namespace loglist {

// The program's one log list model and its selection (the main window's view
// shows both). Created on first use.
LogListModel& model();
QItemSelectionModel& selection();

// Selection by row, in display order (top to bottom as the list shows them).
QVector<int> selectedRows();
// The Log_DB_Key of every selected row, in display order.
QVector<qint64> selectedKeys();
bool isRowSelected(int row);
void selectRow(int row);    // adds the row to the selection
void deselectRow(int row);
void selectAllRows();
void deselectAllRows();
// Makes a row current (brought into view by the view) without changing the selection.
void setCurrentRow(int row);
int currentRow();  // -1 when none
// The last row made current and no row selected: the state after a fill or a logged contact.
void showLastRowDeselected();

// LogRowBuffer: one row of the list on its way into it, field names as the
// Log_DB columns. Writers set all 21 fields, call Globals::AddRecordToListBox,
// then add 1 to G_Row_Count. The fields keep the last row written.
struct LogRowBuffer {
    QString Log_DB_Key, Log_BAND, Log_CALL, Log_COMMENT, Log_COUNTRY, Log_FREQ, Log_NAME,
        Log_QSO_DATE, Log_QTH, Log_RST_RCVD, Log_RST_SENT, Log_RX_PWR, Log_TRELK, Log_STATE,
        Log_TIME_ON, Log_TX_PWR, Log_QSL_RCVD, Log_QSL_SENT, Log_TIME_OFF, Log_MODE,
        Log_GRIDSQUARE;
};
LogRowBuffer& rowBuffer();

// Cell texts of one row built from a buffer (row number from rowIndex + 1).
LogRowCells formatRow(const LogRowBuffer& buffer, qint64 rowIndex);
// "hhmmss" -> "hh:mm:ssZ", positions taken as they stand.
QString formatLogTime(const QString& hhmmss);
// "S", "R", "S / R" or empty from the two QSL flags ("Y", any case, is yes).
QString formatQsl(const QString& sent, const QString& rcvd);
// The stored date YYYYMMDD in the system's short date form; a text that is not
// a valid date is shown as stored.
QString shownDate(const QString& yyyymmdd);

}  // namespace loglist

namespace Globals {

// Appends one row to the log list from the row buffer and G_Row_Count
// (changes neither).
void AddRecordToListBox();

// Rebuilds the whole log list from Log_DB in date and time order, makes the last
// row current with none selected, recomputes the sprint score (loglist::Score),
// announces G_Log_File_Name through the log store (shown as "Log File: " + name)
// and re-applies the user's sort.
void LoadListBoxFromLogDB();

}  // namespace Globals
