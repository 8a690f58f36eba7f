// Globals.DeleteRow and Globals.EditRow.
#include "logstore/row_actions.h"

#include <optional>
#include <sqlite3.h>

#include "app/globals.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/logstore_hooks.h"
#include "logstore/sqlite_util.h"
#include "membership/field_rules.h"
#include "platform/prompts.h"

namespace logstore {

namespace {
// The key in column 0 of a 1-based list position; nothing for a row not in the list.
std::optional<std::int64_t> keyOfRow(std::int64_t row) {
    const int count = hooks::logListRowCount ? hooks::logListRowCount() : 0;
    if (row < 1 || row > count || !hooks::logListCellText) return std::nullopt;
    return leadingWholeNumber(hooks::logListCellText(static_cast<int>(row - 1), 0));
}
}  // namespace

}  // namespace logstore

namespace Globals {

void DeleteRow(std::int64_t row) {
    using namespace logstore;
    const auto keyOpt = keyOfRow(row);
    if (!keyOpt) return;
    const std::int64_t key = *keyOpt;
    const QString keyText = QString::number(key);
    const QString routine = QStringLiteral("Globals.DeleteRow: ");

    QString date, time, call, freq, band;
    {
        sql::Statement select(G_Log_DB, QStringLiteral("SELECT ROWID, * FROM Log_DB WHERE ( Log_DB_Key ) = ?1"));
        if (!select.ok()) {
            platform::message(routine + QStringLiteral("Record not found in Database.  Log_DB_Key = ") + keyText);
            return;
        }
        select.bindInt(1, key);
        int found = 0;
        int rc;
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
            return;
        }
        if (found != 1) {
            platform::message(routine + QString::number(found) + QStringLiteral(" Records found with Log_DB_Key = ") +
                              keyText);
            return;
        }
    }

    platform::Prompt ask;
    ask.icon = platform::Icon::Question;
    ask.title = QStringLiteral("Delete Log Entry");
    ask.text = QStringLiteral("Delete: ") + ConvertLogDateToShortDate(date) + QStringLiteral(" at ") + time.mid(0, 2) +
               QLatin1Char(':') + time.mid(2, 2) + QLatin1Char(':') + time.mid(4, 2) + QStringLiteral("Z with ") +
               call + QStringLiteral(" on ") + (freq.isEmpty() ? band : freq + QStringLiteral(" MHz ?"));
    ask.explanation = QStringLiteral("Press \"Delete\" to Delete or \"Cancel\" to Cancel");
    ask.buttons = {QStringLiteral("Delete"), QStringLiteral("Cancel")};
    ask.cancelButton = 1;
    ask.defaultButton = 1;  // Return does not delete
    if (platform::ask(ask) != 0) {
        platform::message(QStringLiteral("Log Entry Deletion Cancelled"));
        const int rows = hooks::logListRowCount ? hooks::logListRowCount() : 0;
        for (int r = 0; r < rows; ++r)
            if (hooks::logListDeselectRow) hooks::logListDeselectRow(r);
        return;
    }

    auto dbError = [&] {
        platform::message(routine + QStringLiteral("Log Database Error: ") + sql::errorMessage(G_Log_DB));
        if (!sqlite3_get_autocommit(G_Log_DB)) sql::exec(G_Log_DB, QStringLiteral("ROLLBACK"));
    };
    if (!sql::exec(G_Log_DB, QStringLiteral("BEGIN TRANSACTION"))) return dbError();
    {
        sql::Statement del(G_Log_DB, QStringLiteral("DELETE FROM Log_DB WHERE ( Log_DB_Key ) = ?1"));
        if (!del.ok()) return dbError();
        del.bindInt(1, key);
        if (del.step() != SQLITE_DONE) return dbError();
    }
    if (!sql::exec(G_Log_DB, QStringLiteral("COMMIT"))) return dbError();

    BackupLogDB();
    G_Log_DB_Changed = true;
    if (hooks::setMainSaveLogEnabled) hooks::setMainSaveLogEnabled(true);
    if (G_LogEntry_Window_Open && hooks::setEntrySaveLogEnabled) hooks::setEntrySaveLogEnabled(true);
    if (hooks::loadListBoxFromLogDB) hooks::loadListBoxFromLogDB();
}

void EditRow(std::int64_t row) {
    using namespace logstore;
    if (G_LogEdit_Window_Open) return;  // the open window keeps editing its own contact
    const auto key = keyOfRow(row);
    if (!key) return;
    G_Edit_Row_DB_Key = *key;
    if (hooks::showLogEdit) hooks::showLogEdit();
}

}  // namespace Globals
