// The test database: the working log table exactly as the log store creates it.
#include "export/log_fixture.h"

#include <gtest/gtest.h>

#include "app/globals.h"
#include "logstore/logdb.h"

namespace exporttest {

// Open failures are recorded as test failures, but construction goes on; the table and index SQL
// come from the log store, so the schema matches the program's.
LogFixture::LogFixture() {
    if (sqlite3_open(":memory:", &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open test db";
    exec(logstore::createTableSql().toUtf8().constData());
    exec(logstore::kCreateIndexSql.toUtf8().constData());
}

// Borrows the program's working database through G_Log_DB; the destructor hands it back to the log
// store instead of closing it here.
LogFixture::LogFixture(WorkingDatabase) : working_(true) {
    if (!Globals::InitializeLogDatabase()) ADD_FAILURE() << "no working database";
    db_ = Globals::G_Log_DB;
}

LogFixture::~LogFixture() {
    if (working_) logstore::closeAndDeleteWorkingDatabase();
    else sqlite3_close(db_);
}

void LogFixture::exec(const char* sql) {
    char* err = nullptr;
    // sqlite3_exec sets err only on failure, and sqlite3_free accepts the null left otherwise.
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) ADD_FAILURE() << sql << ": " << err;
    sqlite3_free(err);
}

// Log_DB_Key is always the first column and parameter 1; the other columns follow in row order
// from parameter 2. Row {Log_CALL, Log_DB_Key=7, Log_NAME} gives ( Log_DB_Key, Log_CALL, Log_NAME
// ) VALUES ( ?, ?, ? ), binding 7, then the call, then the name.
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
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since bytes is destroyed at the end of
        // each pass.
        sqlite3_bind_text(stmt, i++, bytes.constData(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    }
    sqlite3_bind_int64(stmt, 1, key);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    // The counter moves on only when it supplied the key.
    if (!keyGiven) ++nextKey_;
}

}  // namespace exporttest
