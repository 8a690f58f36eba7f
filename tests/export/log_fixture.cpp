// The test database: the working log table exactly as the log store creates it.
#include "export/log_fixture.h"

#include <gtest/gtest.h>

namespace exporttest {

LogFixture::LogFixture(const QString& path) {
    if (sqlite3_open(path.toUtf8().constData(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open test db";
    exec("Create Table Log_DB ( Log_DB_Key integer, Log_BAND VarChar, Log_CALL VarChar, "
         "Log_COMMENT VarChar, Log_CONTEST_ID VarChar, Log_COUNTRY VarChar, Log_FREQ VarChar, "
         "Log_GRIDSQUARE VarChar, Log_MODE VarChar, Log_NAME VarChar, Log_OPERATOR VarChar, "
         "Log_QSL_RCVD VarChar, Log_QSL_SENT VarChar, Log_QSO_DATE VarChar, Log_QTH VarChar, "
         "Log_RST_RCVD VarChar, Log_RST_SENT VarChar, Log_RX_PWR VarChar, Log_TRELK VarChar, "
         "Log_SPC VarChar, Log_STATION_CALLSIGN VarChar, Log_STATE VarChar, Log_TIME_OFF VarChar, "
         "Log_TIME_ON VarChar, Log_TX_PWR VarChar, Log_Mbr_QSO VarChar  )");
    exec("Create Index Log_Index on Log_DB ( Log_CALL, Log_QSO_DATE, Log_TIME_ON )");
}

LogFixture::~LogFixture() { sqlite3_close(db_); }

void LogFixture::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) ADD_FAILURE() << sql << ": " << err;
    sqlite3_free(err);
}

void LogFixture::insert(const Row& row) {
    QString names = QStringLiteral("Log_DB_Key");
    QString marks = QStringLiteral("?");
    bool keyGiven = false;
    for (const auto& [name, value] : row) {
        if (QLatin1String(name) == QLatin1String("Log_DB_Key")) {
            keyGiven = true;
            continue;
        }
        names += QStringLiteral(", ") + QLatin1String(name);
        marks += QStringLiteral(", ?");
    }
    const QByteArray sql = QStringLiteral("INSERT INTO Log_DB ( %1 ) VALUES ( %2 )").arg(names, marks).toUtf8();
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db_, sql.constData(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    int i = 2;
    qint64 key = nextKey_;
    for (const auto& [name, value] : row) {
        if (QLatin1String(name) == QLatin1String("Log_DB_Key")) {
            key = value.toLongLong();
            continue;
        }
        const QByteArray bytes = value.toUtf8();
        sqlite3_bind_text(stmt, i++, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_int64(stmt, 1, key);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    if (!keyGiven) ++nextKey_;
}

}  // namespace exporttest
