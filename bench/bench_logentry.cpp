// The entry window's hot paths: the previous-contacts query that runs each time
// the Call field is left (and per key while partial matches are shown), and the
// database, list and score work of Log It.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "app/globals.h"
#include "loglist/log_list.h"
#include "loglist/sprint_score.h"
#include "logstore/contact_row.h"
#include "logstore/logdb.h"
#include "logstore/previous_contacts.h"
#include "logstore/sqlite_util.h"

namespace {

const char* const kBands[] = {"160M", "80M", "40M", "20M", "15M", "10M"};

// A working database of `rows` contacts with distinct-looking calls, a few of
// them with "/" parts, W1AW worked on three bands.
sqlite3* makeLog(const QString& path, int rows) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    logstore::tuneWorkingConnection(db);  // as the program sets up its working database
    logstore::sql::exec(db, logstore::createTableSql());
    logstore::sql::exec(db, logstore::kCreateIndexSql);
    logstore::sql::exec(db, QStringLiteral("BEGIN TRANSACTION"));
    logstore::RowInserter ins(db);
    for (int i = 0; i < rows; ++i) {
        logstore::LogRow r;
        r.key = i;
        const QString call = i % 997 == 0 ? QStringLiteral("W1AW") : QStringLiteral("K%1%2").arg(i % 10).arg(
                                                                          QString::number(i, 36).toUpper());
        r[logstore::CALL] = i % 50 == 0 ? call + QStringLiteral("/P") : call;
        r[logstore::BAND] = QString::fromLatin1(kBands[i % 6]);
        r[logstore::QSO_DATE] = QStringLiteral("202603%1").arg(1 + i % 28, 2, 10, QChar('0'));
        r[logstore::TIME_ON] = QStringLiteral("%1").arg(i % 240000, 6, 10, QChar('0'));
        r[logstore::TRELK] = QString::number(i);
        r[logstore::STATE] = QStringLiteral("CT");
        r[logstore::COUNTRY] = QStringLiteral("United States");
        ins.insert(r);
    }
    logstore::sql::exec(db, QStringLiteral("COMMIT"));
    return db;
}

void BM_PreviousContacts(benchmark::State& state) {
    QTemporaryDir dir;
    sqlite3* db = makeLog(dir.filePath(QStringLiteral("LogFileDB.rsd")), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto listing = logstore::listPreviousContacts(db, QStringLiteral("W1AW"), QStringLiteral("20M"), false);
        benchmark::DoNotOptimize(listing);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_PreviousContacts)->Arg(5000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_PreviousContactsPartial(benchmark::State& state) {
    QTemporaryDir dir;
    sqlite3* db = makeLog(dir.filePath(QStringLiteral("LogFileDB.rsd")), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto listing = logstore::listPreviousContacts(db, QStringLiteral("K1"), QStringLiteral("20M"), true);
        benchmark::DoNotOptimize(listing);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_PreviousContactsPartial)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Insert and commit of one contact, its list row, and the score taking in the
// row the log store announces (the log was counted once when it was opened).
void BM_LogIt(benchmark::State& state) {
    QTemporaryDir dir;
    sqlite3* db = makeLog(dir.filePath(QStringLiteral("LogFileDB.rsd")), static_cast<int>(state.range(0)));
    Globals::G_Log_DB = db;
    Globals::G_Log_DB_DB_Key = state.range(0);
    Globals::UpdateSprintStats();
    logstore::ContactForm form;
    form.date = QStringLiteral("2026-03-14");
    form.time = QStringLiteral("14:05:09Z");
    form.call = QStringLiteral("W1AW");
    form.band = QStringLiteral("20M");
    form.freq = QStringLiteral("14.060000");
    form.state = QStringLiteral("CT");
    for (auto _ : state) {
        auto row = logstore::buildContactRow(form, Globals::G_Log_DB_DB_Key);
        if (!row || !logstore::storeContactRow(db, *row).ok) {
            state.SkipWithError("store failed");
            break;
        }
        Globals::AddRecordToListBox();
        ++Globals::G_Log_DB_DB_Key;
        ++Globals::G_Row_Count;
    }
    Globals::G_Log_DB = nullptr;
    Globals::G_Row_Count = 0;
    loglist::model().clear();
    sqlite3_close(db);
}
BENCHMARK(BM_LogIt)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
