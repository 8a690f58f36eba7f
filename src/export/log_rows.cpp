// The whole-log query shared by the score report, the exports and the printout.
#include "export/log_rows.h"

#include "logstore/sqlite_util.h"

#include <array>
#include <utility>

namespace exporting {
namespace {

using Member = QString LogRow::*;

// Result column name -> field of LogRow; ROWID and unknown columns are not kept.
constexpr std::array<std::pair<const char*, Member>, 26> kColumns{{
    {"Log_DB_Key", &LogRow::Log_DB_Key},
    {"Log_BAND", &LogRow::Log_BAND},
    {"Log_CALL", &LogRow::Log_CALL},
    {"Log_COMMENT", &LogRow::Log_COMMENT},
    {"Log_CONTEST_ID", &LogRow::Log_CONTEST_ID},
    {"Log_COUNTRY", &LogRow::Log_COUNTRY},
    {"Log_FREQ", &LogRow::Log_FREQ},
    {"Log_GRIDSQUARE", &LogRow::Log_GRIDSQUARE},
    {"Log_MODE", &LogRow::Log_MODE},
    {"Log_NAME", &LogRow::Log_NAME},
    {"Log_OPERATOR", &LogRow::Log_OPERATOR},
    {"Log_QSL_RCVD", &LogRow::Log_QSL_RCVD},
    {"Log_QSL_SENT", &LogRow::Log_QSL_SENT},
    {"Log_QSO_DATE", &LogRow::Log_QSO_DATE},
    {"Log_QTH", &LogRow::Log_QTH},
    {"Log_RST_RCVD", &LogRow::Log_RST_RCVD},
    {"Log_RST_SENT", &LogRow::Log_RST_SENT},
    {"Log_RX_PWR", &LogRow::Log_RX_PWR},
    {"Log_TRELK", &LogRow::Log_TRELK},
    {"Log_SPC", &LogRow::Log_SPC},
    {"Log_STATION_CALLSIGN", &LogRow::Log_STATION_CALLSIGN},
    {"Log_STATE", &LogRow::Log_STATE},
    {"Log_TIME_OFF", &LogRow::Log_TIME_OFF},
    {"Log_TIME_ON", &LogRow::Log_TIME_ON},
    {"Log_TX_PWR", &LogRow::Log_TX_PWR},
    {"Log_Mbr_QSO", &LogRow::Log_Mbr_QSO},
}};

// The match ignores letter case and runs over the table in order, so "log_call" maps to Log_CALL;
// a name not in the table, such as the ROWID column's, returns null and its values are dropped.
Member memberFor(const QString& name) {
    for (const auto& [column, member] : kColumns)
        if (name.compare(QLatin1String(column), Qt::CaseInsensitive) == 0) return member;
    return nullptr;
}

}  // namespace

bool ReadWholeLog(sqlite3* db, QVector<LogRow>& rows, QString& error) {
    // Both outputs are cleared first, so every failure path below leaves rows empty and error set
    // only by that failure.
    rows.clear();
    error.clear();
    logstore::sql::Statement stmt(db, QStringLiteral("SELECT ROWID, * FROM Log_DB ORDER BY Log_QSO_DATE, Log_TIME_ON"));
    if (!stmt.ok()) {
        // Without a database handle there is no database message to fetch, so a fixed text is
        // given instead.
        error = db ? logstore::sql::errorMessage(db) : QStringLiteral("no database connection");
        return false;
    }
    const int n = stmt.columnCount();
    // The column-to-field map is built once per query from the result's column names; the row loop
    // then only copies into fields that have an entry.
    QVector<Member> members(n, nullptr);
    for (int c = 0; c < n; ++c) members[c] = memberFor(stmt.columnName(c));

    int rc;
    // Stepping stops at the first result other than a row; SQLITE_DONE means every row was read,
    // and any other code drops the rows already read, so the caller gets all of the log or none.
    while ((rc = stmt.step()) == SQLITE_ROW) {
        LogRow row;
        for (int c = 0; c < n; ++c)
            if (members[c]) row.*members[c] = stmt.text(c);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        error = logstore::sql::errorMessage(db);
        rows.clear();
        return false;
    }
    return true;
}

}  // namespace exporting
