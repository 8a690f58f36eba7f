// The main window's buttons and score-panel labels: Start Logging, Save Log, the
// member-count and "SPC Count:" labels, and the batch deletion and editing of
// the selected rows.
#include <QStringList>
#include <sqlite3.h>

#include "app/globals.h"
#include "loglist/log_list.h"
#include "loglist/sprint_score.h"
#include "logstore/adif_writer.h"
#include "logstore/backups.h"
#include "logstore/logstore_hooks.h"
#include "logstore/row_actions.h"
#include "platform/prompts.h"
#include "ui/main/link_label.h"
#include "ui/main/main_window.h"
#include "ui/main/navigator.h"

namespace {

QString lastError(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

}  // namespace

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
        Globals::DeleteRow(rows.front() + 1);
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
    using Globals::G_Log_DB;
    if (!G_Log_DB) {
        platform::message(QStringLiteral("There is no log open."));
        return;
    }
    sqlite3_exec(G_Log_DB, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_stmt* del = nullptr;
    if (sqlite3_prepare_v2(G_Log_DB, "DELETE FROM Log_DB WHERE ( Log_DB_Key ) = ?", -1, &del, nullptr) != SQLITE_OK) {
        platform::message(QStringLiteral("Main.Main_PushButton_Delete_Row.Action: Log Database Error: ") +
                          lastError(G_Log_DB));
        sqlite3_exec(G_Log_DB, "ROLLBACK", nullptr, nullptr, nullptr);
        Globals::LoadListBoxFromLogDB();
        return;
    }
    for (qint64 key : keys) {
        sqlite3_bind_int64(del, 1, key);
        if (sqlite3_step(del) != SQLITE_DONE)
            platform::message(QStringLiteral("Main.Main_PushButton_Delete_Row.Action: Log Database Error: ") +
                              lastError(G_Log_DB));
        sqlite3_reset(del);
    }
    sqlite3_finalize(del);

    if (sqlite3_exec(G_Log_DB, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        platform::message(QStringLiteral("Main.Main_PushButton_Delete_Row.Action: Log DB Commit Error: ") +
                          lastError(G_Log_DB));
        // The operator was told the deletion failed: undo it, so no later commit
        // can complete it and the refilled list shows what is really stored.
        if (!sqlite3_get_autocommit(G_Log_DB)) sqlite3_exec(G_Log_DB, "ROLLBACK", nullptr, nullptr, nullptr);
    } else {
        Globals::BackupLogDB();
        Globals::G_Log_DB_Changed = true;
        Main_PushButton_Save_Log->setEnabled(true);
        if (Globals::G_LogEntry_Window_Open && logstore::hooks::setEntrySaveLogEnabled)
            logstore::hooks::setEntrySaveLogEnabled(true);
    }
    Globals::LoadListBoxFromLogDB();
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
    auto showEdit = [](bool modal) { mainwin::navigator().showLogEdit(modal); };
    if (keys.size() == 1) {
        Globals::G_Edit_Row_DB_Key = keys.front();
        showEdit(false);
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
            showEdit(true);
        } else if (answer == 2) {
            deselectAllRows();
            platform::message(QStringLiteral("Editing operation Cancelled By User."));
            break;
        } else {
            deselectAllRows();
        }
    }
}
