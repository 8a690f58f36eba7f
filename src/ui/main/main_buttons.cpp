// The main window's buttons and score-panel labels: Start Logging, Save Log, the
// member-count and "SPC Count:" labels, the deletion (one row or a batch) and
// editing of the selected rows, and the export of the selected rows.
#include <QStringList>

#include "app/globals.h"
#include "loglist/log_list.h"
#include "loglist/sprint_score.h"
#include "logstore/adif_writer.h"
#include "logstore/logdb.h"
#include "logstore/row_actions.h"
#include "logstore/selected_export.h"
#include "platform/prompts.h"
#include "ui/main/link_label.h"
#include "ui/main/main_window.h"
#include "ui/main/navigator.h"

void Main::Main_PushButton_Start_Logging_Action() {
    mainwin::navigator().showLogEntry();
}

void Main::Main_Label_MemberCount_MouseEnter() { mainwin::setBold(Main_Label_MemberCount, true); }
void Main::Main_Label_MemberCount_MouseExit() { mainwin::setBold(Main_Label_MemberCount, false); }

void Main::Main_Label_MemberCount_MouseDown() {
    mainwin::navigator().showUpdateMembershipData();
}

void Main::Main_PushButton_Save_Log_Action() { Globals::SaveLogFile(); }

void Main::Label6_MouseEnter() { mainwin::setBold(Label6, true); }
void Main::Label6_MouseExit() { mainwin::setBold(Label6, false); }

void Main::Label6_MouseDown() {
    if (!Globals::G_Log_DB) return;
    mainwin::navigator().showSpcDetails();
    Globals::G_SPCDetails_Window_Open = true;
    Globals::UpdateSprintStats();
}

void Main::Main_PushButton_Delete_Row_Action() {
    const QVector<int> rows = loglist::selectedRows();
    if (rows.isEmpty()) {
        platform::message(QStringLiteral("No Rows Have Been Selected."));
        return;
    }
    if (rows.size() == 1) {
        deleteListRow(rows.front() + 1);
        return;
    }
    platform::Prompt p;
    p.title = QStringLiteral("Confirm Multiple Record Deletion");
    p.text = QStringList{
        QStringLiteral("You have requested to Delete a total of %1 QSO Records.").arg(rows.size()),
        QStringLiteral("This Action will be Permanent and Irreversable except by doing an immediate database "
                       "recovery."),
        QStringLiteral("Are you sure that this is what you want to do ?"),
        QStringLiteral("Please Click \"Yes\" to Proceed or \"No\" to Cancel the Request.")}
                 .join(QStringLiteral("\n\n"));
    p.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    p.defaultButton = 1;
    p.cancelButton = 1;
    p.icon = platform::Icon::Caution;
    if (platform::ask(p) != 0) {
        platform::message(QStringLiteral("Multiple Record Deletion Request Cancelled."));
        return;
    }
    // Keys are taken now, from the rows as shown: whatever happens to the list
    // order later, exactly the contacts that looked selected are deleted.
    QVector<qint64> keys;
    for (int r : rows) keys << loglist::model().keyAt(r);
    deleteRowsByKey(keys);
}

void Main::deleteRowsByKey(const QVector<qint64>& keys) {
    if (!Globals::G_Log_DB) {
        platform::message(QStringLiteral("There is no log open."));
        return;
    }
    // A deletion that went through is announced, and the list follows it; after
    // a failure the list is filled again to show what is really stored.
    if (!logstore::deleteRowsByKey(keys)) Globals::LoadListBoxFromLogDB();
}

void Main::deleteListRow(qint64 row) {
    if (row < 1 || row > loglist::model().rowCount()) return;
    const qint64 key = logstore::leadingWholeNumber(loglist::model().cell(static_cast<int>(row - 1), 0));
    if (Globals::DeleteRow(key) == Globals::RowDeletion::Cancelled) loglist::deselectAllRows();
}

void Main::saveSelectedRows() {
    const QVector<int> rows = loglist::selectedRows();
    if (!Globals::SaveSelectedAs(loglist::selectedKeys())) return;
    for (int r : rows) loglist::deselectRow(r);
}

void Main::Main_PushButton_Edit_Row_Action() {
    if (Globals::G_LogEdit_Window_Open) return;
    using namespace loglist;
    const LogListModel& m = model();
    QVector<qint64> keys;
    QStringList calls, dates, times;
    for (int r : selectedRows()) {
        keys << m.keyAt(r);
        calls << m.cell(r, Col_Call);
        dates << m.cell(r, Col_Date);
        times << m.cell(r, Col_Time_On);
    }
    if (keys.isEmpty()) {
        platform::message(QStringLiteral("No Rows Have Been Selected."));
        return;
    }
    if (keys.size() == 1) {
        Globals::G_Edit_Row_DB_Key = keys.front();
        mainwin::navigator().showLogEdit(false);
        return;
    }

    platform::Prompt dialog;
    dialog.title = QStringLiteral("Multiple Record Edit Dialog");
    dialog.icon = platform::Icon::Question;
    dialog.buttons = {QStringLiteral("Edit"), QStringLiteral("Skip"), QStringLiteral("Quit Editing")};
    dialog.defaultButton = 0;
    dialog.cancelButton = 2;
    dialog.explanation = QStringLiteral("You may either \"Edit\" the QSO, \"Skip\" the QSO, or \"Quit Editing\" ");

    for (qsizetype n = 0; n < keys.size(); ++n) {
        // The rows still to come, found by key (an edit may have refilled and
        // renumbered the list): select them, and make the first one current.
        QString rowNumber;
        for (qsizetype k = n; k < keys.size(); ++k) {
            const int row = m.rowOfKey(keys[k]);
            if (row < 0) continue;
            selectRow(row);
            if (rowNumber.isEmpty()) {
                rowNumber = m.cell(row, Col_RowNr);
                setCurrentRow(row);
            }
        }
        dialog.text = QStringLiteral("Edit Row ") + rowNumber + QStringLiteral(" QSO with ") + calls[n] +
                      QStringLiteral(" on ") + dates[n] + QStringLiteral(" at ") + times[n] + QStringLiteral(" ?");
        const int answer = platform::ask(dialog);
        if (answer == 0) {
            Globals::G_Edit_Row_DB_Key = keys[n];
            mainwin::navigator().showLogEdit(true);
        } else if (answer == 2) {
            deselectAllRows();
            platform::message(QStringLiteral("Editing operation Cancelled By User."));
            break;
        } else {
            deselectAllRows();
        }
    }
}
