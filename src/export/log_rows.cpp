// The whole-log query shared by the score report, the exports and the printout.
#include "export/log_rows.h"

#include <sqlite3.h>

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

Member memberFor(const char* name) {
    for (const auto& [column, member] : kColumns)
        if (sqlite3_stricmp(column, name) == 0) return member;
    return nullptr;
}

}  // namespace

QString ColumnText(void* stmt, int column) {
    auto* s = static_cast<sqlite3_stmt*>(stmt);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    if (!text) return QString();
    return QString::fromUtf8(text, sqlite3_column_bytes(s, column));
}

bool ReadWholeLog(sqlite3* db, QVector<LogRow>& rows, QString& error) {
    rows.clear();
    error.clear();
    if (!db) {
        error = QStringLiteral("no database connection");
        return false;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT ROWID, * FROM Log_DB ORDER BY Log_QSO_DATE, Log_TIME_ON", -1,
                           &stmt, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
        return false;
    }
    const int n = sqlite3_column_count(stmt);
    QVector<Member> members(n, nullptr);
    for (int c = 0; c < n; ++c) members[c] = memberFor(sqlite3_column_name(stmt, c));

    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        LogRow row;
        for (int c = 0; c < n; ++c)
            if (members[c]) row.*members[c] = ColumnText(stmt, c);
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        error = QString::fromUtf8(sqlite3_errmsg(db));
        rows.clear();
        sqlite3_finalize(stmt);
        return false;
    }
    sqlite3_finalize(stmt);
    return true;
}

}  // namespace exporting
