// The log list's events: context menu, double-click and select-all.
#include <QAction>
#include <QMenu>

#include "app/globals.h"
#include "loglist/log_list.h"
#include "logstore/logdb.h"
#include "logstore/row_actions.h"
#include "platform/prompts.h"
#include "ui/main/main_window.h"
#include "ui/main/navigator.h"

namespace {
// The navigator is the one the main window installs with mainwin::setNavigator; the windows' links
// say a modal call returns only once the edit window has closed.
void showLogEditWindow(bool modal) { mainwin::navigator().showLogEdit(modal); }
}  // namespace

// The y position picks the row under the pointer. A point off the rows leaves the menu empty, so
// showListContextMenu shows nothing. Each action stores the row number counted from 1, so row
// index 4 gives tag 5.
bool Main::Main_ListBox_LogBook_ConstructContextualMenu(QMenu& menu, int /*x*/, int y) {
    const int row = Main_ListBox_LogBook->rowAt(y);
    if (row < 0 || row + 1 > loglist::model().rowCount()) return true;
    loglist::selectRow(row);
    const int tag = row + 1;
    for (const char* caption : {"Edit Row", "-", "Delete Row", "-", "Save Selected As..."}) {
        // "-" entries become separators and carry no tag.
        if (QLatin1String(caption) == QLatin1String("-")) {
            menu.addSeparator();
            continue;
        }
        QAction* a = menu.addAction(QString::fromLatin1(caption));
        a->setData(tag);
    }
    return true;
}

bool Main::Main_ListBox_LogBook_ContextualMenuAction(QAction* item) {
    if (!item) return true;
    const qint64 n = item->data().toLongLong();
    const QString caption = item->text();
    if (caption.startsWith(QLatin1String("Edit Row"), Qt::CaseInsensitive)) {
        // The window opens only while no edit window is open and n is within the list. The key is
        // the leading whole number of that row's first cell, and the window opens only when
        // EditRow returns true.
        if (!Globals::G_LogEdit_Window_Open && n >= 1 && n <= loglist::model().rowCount() &&
            Globals::EditRow(logstore::leadingWholeNumber(loglist::model().cell(static_cast<int>(n - 1), 0))))
            showLogEditWindow(false);
    } else if (caption.startsWith(QLatin1String("Delete Row"), Qt::CaseInsensitive)) {
        deleteListRow(n);
    } else if (caption.startsWith(QLatin1String("Save Selected As..."), Qt::CaseInsensitive)) {
        saveSelectedRows();
    }
    return true;
}

void Main::Main_ListBox_LogBook_DoubleClick() {
    if (Globals::G_LogEdit_Window_Open) return;
    const QVector<qint64> keys = loglist::selectedKeys();
    // Only a single selected row opens the edit window; no selection or several rows only show a
    // message.
    if (keys.isEmpty()) {
        platform::message(QStringLiteral("Error: No Rows Selected"));
    } else if (keys.size() == 1) {
        // The links open the edit window on G_Edit_Row_DB_Key, so the key must be set first.
        Globals::G_Edit_Row_DB_Key = keys.front();
        showLogEditWindow(false);
    } else {
        platform::message(QStringLiteral(
            "Multiple Rows Selected: Use \"Edit Row(s)\" Button to Edit Multiple Rows as a Batch."));
    }
}

bool Main::Main_ListBox_LogBook_KeyDown(const QString& key) {
    // The event filter turns Ctrl+A into the one-character text "\x01". When the list has at least
    // one row, that key selects every row and is consumed; any other key returns false and goes on
    // to the view.
    if (key.size() == 1 && key.at(0).unicode() == 1 && loglist::model().rowCount() > 0) {
        loglist::selectAllRows();
        return true;
    }
    return false;
}
