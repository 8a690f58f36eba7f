// The log list's layout on screen: columns, headings, widths, minimum widths,
// resizing and grid lines, the saved widths applied, and the widths read back.
#pragma once

#include <QFont>
#include <QVector>

#include "app/globals.h"

class QTableView;

namespace mainwin {

// The font of the font group for a name; "System" is the application's font.
QFont fontNamed(const QString& name);
// Gives the view the 21-column layout at its default widths.
void layOutLogList(QTableView& view);
// Holds columns 1 to 20 at the minimum width or wider while the user drags
// (column 0 has no minimum). Connect once per view.
void keepMinimumWidths(QTableView& view);
// Applies a saved-widths text: named columns get their width; width 0 hides a
// column and makes it not user-resizable.
void applySavedWidths(QTableView& view, const QString& savedWidths);
// The current width of each column (0 for a hidden one), columns 0 to 20.
QVector<Globals::Integer> columnWidths(const QTableView& view);
// Shows or hides a column the way the options window does: a width above 0
// shows it user-resizable, 0 hides it and locks it.
void setColumnWidth(QTableView& view, int column, int width);

}  // namespace mainwin

namespace Globals {

// Lays out Main_ListBox_LogBook, disables Main_PushButton_Save_Log, sets the
// log-file label to "NO LOG FILE" and the member-count label to
// "NO MEMBERSHIP DATA", then applies G_LogListColumnWidths.
void InitializeLogWindow();

}  // namespace Globals
