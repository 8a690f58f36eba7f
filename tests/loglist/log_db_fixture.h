// A working database for log list tests: table Log_DB as the log store creates
// it, filled with chosen rows, and connected as G_Log_DB for the fixture's life.
#pragma once

#include <QString>
#include <sqlite3.h>
#include <vector>

#include "app/globals.h"
#include "logstore/logdb.h"
#include "support/test_env.h"

namespace testlog {

// One contact; every text left null is stored as NULL.
struct Contact {
    qint64 key = 0;
    QString date, timeOn, timeOff, call, band, mbr, spc;
    QString name, freq, mode, rstSent, rstRcvd, trelk, qth, state, country, grid, qslSent, qslRcvd, txPwr,
        rxPwr, comment;
};

inline void bindText(sqlite3_stmt* st, int i, const QString& v) {
    if (v.isNull()) sqlite3_bind_null(st, i);
    else {
        const QByteArray u = v.toUtf8();
        sqlite3_bind_text(st, i, u.constData(), static_cast<int>(u.size()), SQLITE_TRANSIENT);
    }
}

class LogDb {
public:
    LogDb() {
        path_ = folder_.file(QStringLiteral("LogFileDB.rsd"));
        sqlite3_open(path_.toUtf8().constData(), &db_);
        exec(QStringLiteral("PRAGMA synchronous = OFF"));  // tests need no durability
        exec(logstore::createTableSql());
        Globals::G_Log_DB = db_;
    }
    ~LogDb() {
        Globals::G_Log_DB = nullptr;
        sqlite3_close(db_);
    }
    sqlite3* db() const { return db_; }
    QString path() const { return path_; }
    bool exec(const QString& sql) {
        return sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    void add(const Contact& c) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_,
                           "INSERT INTO Log_DB (Log_DB_Key, Log_QSO_DATE, Log_TIME_ON, Log_TIME_OFF, Log_CALL, "
                           "Log_BAND, Log_Mbr_QSO, Log_SPC, Log_NAME, Log_FREQ, Log_MODE, Log_RST_SENT, "
                           "Log_RST_RCVD, Log_TRELK, Log_QTH, Log_STATE, Log_COUNTRY, Log_GRIDSQUARE, "
                           "Log_QSL_SENT, Log_QSL_RCVD, Log_TX_PWR, Log_RX_PWR, Log_COMMENT) VALUES "
                           "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, c.key);
        const QString* texts[] = {&c.date,    &c.timeOn,  &c.timeOff, &c.call,  &c.band,    &c.mbr,
                                  &c.spc,     &c.name,    &c.freq,    &c.mode,  &c.rstSent, &c.rstRcvd,
                                  &c.trelk,   &c.qth,     &c.state,   &c.country, &c.grid,  &c.qslSent,
                                  &c.qslRcvd, &c.txPwr,   &c.rxPwr,   &c.comment};
        for (int i = 0; i < 22; ++i) bindText(st, i + 2, *texts[i]);
        sqlite3_step(st);
        sqlite3_finalize(st);
    }
    // A quick contact for score and order tests.
    void add(qint64 key, const QString& date, const QString& time, const QString& call, const QString& band = "20M",
             const QString& mbr = "NO", const QString& spc = "NY") {
        Contact c;
        c.key = key;
        c.date = date;
        c.timeOn = time;
        c.call = call;
        c.band = band;
        c.mbr = mbr;
        c.spc = spc;
        add(c);
    }
    int count() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM Log_DB", -1, &st, nullptr);
        sqlite3_step(st);
        const int n = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        return n;
    }

private:
    testenv::TempDataFolder folder_;
    QString path_;
    sqlite3* db_ = nullptr;
};

// Every counting rule of the sprint score at once: a portable non-member on the
// same band counts once, the same non-member on another band again, a member's
// portable call separately, bands in another letter case as one band, a
// repeated member once. Keys 1 to 7.
inline void addRuleFixture(LogDb& log) {
    log.add(1, "20240101", "120000", "Q2XYZ", "20M", "NO", "NY");
    log.add(2, "20240101", "120100", "Q2XYZ/P", "20M", "NO", "NY");
    log.add(3, "20240101", "120200", "Q2XYZ", "40M", "NO", "NY");
    log.add(4, "20240101", "120300", "Q1ABC", "20M", "YES", "ON");
    log.add(5, "20240101", "120400", "Q1ABC/4", "20m", "YES", "ON");
    log.add(6, "20240101", "120500", "Q3DEF", "20M", "NO", "Germany");
    log.add(7, "20240101", "120600", "Q1ABC", "20M", "YES", "ON");
}

}  // namespace testlog
