// Globals.DeleteRow and Globals.EditRow on one contact, and the deletion of a
// batch of contacts by key.
#include "logstore/row_actions.h"

#include <sqlite3.h>

#include "app/globals.h"
#include "logstore/backups.h"
#include "logstore/log_store.h"
#include "logstore/logdb.h"
#include "logstore/sqlite_util.h"
#include "membership/field_rules.h"
#include "platform/prompts.h"

namespace Globals {

// Reads the one row under key to build the confirmation text, then asks, then deletes in a
// transaction of its own. A failed prepare, a step error or a match count other than one each
// reports and returns NotDone before anything is asked. The select is scoped so it is finalized
// before BEGIN runs.
RowDeletion DeleteRow(std::int64_t key) {
    using namespace logstore;
    const QString keyText = QString::number(key);
    const QString routine = QStringLiteral("Globals.DeleteRow: ");

    QString date, time, call, freq, band;
    {
        sql::Statement select(G_Log_DB, QStringLiteral("SELECT ROWID, * FROM Log_DB WHERE ( Log_DB_Key ) = ?1"));
        if (!select.ok()) {
            platform::message(routine + QStringLiteral("Record not found in Database.  Log_DB_Key = ") + keyText);
            return RowDeletion::NotDone;
        }
        select.bindInt(1, key);
        // Every matching row is counted, but only the first one's fields are kept; two rows under
        // the key give "2 Records found" and nothing is deleted.
        int found = 0;
        int rc;
        // Stepping runs to the end, so rc is SQLITE_DONE unless an error stopped the loop.
        while ((rc = select.step()) == SQLITE_ROW) {
            if (found++ == 0) {
                date = select.text(select.columnIndex(QStringLiteral("Log_QSO_DATE")));
                time = select.text(select.columnIndex(QStringLiteral("Log_TIME_ON")));
                call = select.text(select.columnIndex(QStringLiteral("Log_CALL")));
                freq = select.text(select.columnIndex(QStringLiteral("Log_FREQ")));
                band = select.text(select.columnIndex(QStringLiteral("Log_BAND")));
            }
        }
        if (rc != SQLITE_DONE) {
            platform::message(routine + QStringLiteral("Record not found in Database.  Log_DB_Key = ") + keyText);
            return RowDeletion::NotDone;
        }
        if (found != 1) {
            platform::message(routine + QString::number(found) + QStringLiteral(" Records found with Log_DB_Key = ") +
                              keyText);
            return RowDeletion::NotDone;
        }
    }

    platform::Prompt ask;
    ask.icon = platform::Icon::Question;
    ask.title = QStringLiteral("Delete Log Entry");
    // The time is stored as HHMMSS, so "143005" is shown as 14:30:05Z; an empty frequency shows
    // the band name instead.
    ask.text = QStringLiteral("Delete: ") + ConvertLogDateToShortDate(date) + QStringLiteral(" at ") + time.mid(0, 2) +
               QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(':') + time.mid(4, 2) + QStringLiteral("Z with ") +
               call + QStringLiteral(" on ") + (freq.isEmpty() ? band : freq + QStringLiteral(" MHz ?"));
    ask.explanation = QStringLiteral("Press \"Delete\" to Delete or \"Cancel\" to Cancel");
    ask.buttons = {QStringLiteral("Delete"), QStringLiteral("Cancel")};
    // Escape and Return both give button 1 (Cancel), so only a click on Delete (index 0) goes on
    // to delete.
    ask.cancelButton = 1;
    ask.defaultButton = 1;  // Return does not delete
    if (platform::ask(ask) != 0) {
        platform::message(QStringLiteral("Log Entry Deletion Cancelled"));
        return RowDeletion::Cancelled;
    }

    // Reports the connection's last error and rolls back only while a transaction is open
    // (autocommit off), so a failed BEGIN issues no ROLLBACK.
    auto dbError = [&] {
        platform::message(routine + QStringLiteral("Log Database Error: ") + sql::errorMessage(G_Log_DB));
        if (!sqlite3_get_autocommit(G_Log_DB)) sql::exec(G_Log_DB, QStringLiteral("ROLLBACK"));
        return RowDeletion::NotDone;
    };
    if (!sql::exec(G_Log_DB, QStringLiteral("BEGIN TRANSACTION"))) return dbError();
    {
        sql::Statement del(G_Log_DB, QStringLiteral("DELETE FROM Log_DB WHERE ( Log_DB_Key ) = ?1"));
        if (!del.ok()) return dbError();
        del.bindInt(1, key);
        if (del.step() != SQLITE_DONE) return dbError();
    }
    if (!sql::exec(G_Log_DB, QStringLiteral("COMMIT"))) return dbError();

    // Reached only after a successful commit: the backup is taken, the log is marked changed and
    // the single key is announced.
    BackupLogDB();
    LogStore& store = LogStore::instance();
    store.setUnsavedChanges(true);
    Q_EMIT store.rowsDeleted({key});
    return RowDeletion::Deleted;
}

bool EditRow(std::int64_t key) {
    if (G_LogEdit_Window_Open) return false;  // the open window keeps editing its own contact
    G_Edit_Row_DB_Key = key;
    return true;
}

}  // namespace Globals

namespace logstore {

// One prepared DELETE is reused for every key, reset between steps. A failed step is reported and
// the loop goes on, so the commit keeps the deletions that did succeed. An empty key list commits
// nothing and still announces the empty deletion.
bool deleteRowsByKey(const QVector<qint64>& keys) {
    using Globals::G_Log_DB;
    const QString routine = QStringLiteral("Main.Main_PushButton_Delete_Row.Action: ");
    const auto lastError = [] { return QString::fromUtf8(sqlite3_errmsg(G_Log_DB)); };
    sqlite3_exec(G_Log_DB, "BEGIN TRANSACTION", nullptr, nullptr, nullptr);
    sqlite3_stmt* del = nullptr;
    if (sqlite3_prepare_v2(G_Log_DB, "DELETE FROM Log_DB WHERE ( Log_DB_Key ) = ?", -1, &del, nullptr) != SQLITE_OK) {
        platform::message(routine + QStringLiteral("Log Database Error: ") + lastError());
        // A failed prepare rolls back the transaction just begun, so nothing is deleted.
        sqlite3_exec(G_Log_DB, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    for (qint64 key : keys) {
        sqlite3_bind_int64(del, 1, key);
        if (sqlite3_step(del) != SQLITE_DONE)
            platform::message(routine + QStringLiteral("Log Database Error: ") + lastError());
        // The reset lets the same statement take the next key; binding the next key replaces the
        // previous one.
        sqlite3_reset(del);
    }
    sqlite3_finalize(del);

    if (sqlite3_exec(G_Log_DB, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        platform::message(routine + QStringLiteral("Log DB Commit Error: ") + lastError());
        // The operator was told the deletion failed: undo it, so no later commit
        // can complete it.
        if (!sqlite3_get_autocommit(G_Log_DB)) sqlite3_exec(G_Log_DB, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // Taken only after the commit succeeded, in the same order as DeleteRow.
    Globals::BackupLogDB();
    LogStore& store = LogStore::instance();
    store.setUnsavedChanges(true);
    Q_EMIT store.rowsDeleted(keys);
    return true;
}

}  // namespace logstore
