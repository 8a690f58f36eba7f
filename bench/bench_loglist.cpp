// The log list's hot paths: a full fill of the list model from the working
// database (with its score count), and the full sprint score recomputation
// after a load, merge, edit or deletion.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <sqlite3.h>

#include "app/globals.h"
#include "loglist/log_list.h"
#include "loglist/sprint_score.h"
#include "logstore/logdb.h"

namespace {

// A working database of n contacts over six bands, a third of them members,
// some portable calls and about sixty SPCs, in a temporary folder.
class BenchLog {
public:
    // dir_ is declared before db_, so the temporary directory exists before its path is used to
    // open the database file.
    explicit BenchLog(int n) {
        sqlite3_open(dir_.filePath(QStringLiteral("LogFileDB.rsd")).toUtf8().constData(), &db_);
        logstore::tuneWorkingConnection(db_);  // as the program sets up its working database
        sqlite3_exec(db_, logstore::createTableSql().toUtf8().constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db_,
                           "INSERT INTO Log_DB (Log_DB_Key, Log_QSO_DATE, Log_TIME_ON, Log_TIME_OFF, Log_CALL, "
                           "Log_BAND, Log_Mbr_QSO, Log_SPC, Log_NAME, Log_FREQ, Log_MODE, Log_RST_SENT, "
                           "Log_RST_RCVD, Log_TRELK, Log_STATE, Log_COUNTRY, Log_QSL_SENT, Log_COMMENT) "
                           "VALUES (?,?,?,?,?,?,?,?,'Name','14.050000','CW','599','579',?,?,'USA','N','')",
                           -1, &st, nullptr);
        const char* bands[] = {"160M", "80M", "40M", "20M", "15M", "10M"};
        for (int i = 0; i < n; ++i) {
            // Every third contact (i = 0, 3, 6, ...) is a member, with Mbr_QSO "YES" and TRELK i
            // mod 5000. The others get "NO" and an empty TRELK.
            const bool member = i % 3 == 0;
            char date[12], time[8], call[24], spc[8];
            // The day moves on once per 86400 contacts and wraps after 20 days. For example, i =
            // 90000 gives 10 + 1 = 11, which is "20240111".
            std::snprintf(date, sizeof date, "202401%02d", 10 + i / 86400 % 20);
            // i is read as seconds into a day: i = 3725 gives "010205".
            std::snprintf(time, sizeof time, "%02d%02d%02d", i / 3600 % 24, i / 60 % 60, i % 60);
            // i = 22 gives "Q2A22/P". Every eleventh contact is portable, and the number part
            // repeats every 7919 contacts.
            std::snprintf(call, sizeof call, "Q%dA%d%s", i % 10, i % 7919, i % 11 == 0 ? "/P" : "");
            // i mod 61 gives 61 values, S0 to S60. The same string is bound to both SPC and STATE.
            std::snprintf(spc, sizeof spc, "S%d", i % 61);
            const std::string trelk = member ? std::to_string(i % 5000) : "";
            sqlite3_bind_int64(st, 1, i);
            sqlite3_bind_text(st, 2, date, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 3, time, -1, SQLITE_TRANSIENT);
            // The same time string fills both time on and time off.
            sqlite3_bind_text(st, 4, time, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 5, call, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 6, bands[i % 6], -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 7, member ? "YES" : "NO", -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 8, spc, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 9, trelk.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(st, 10, spc, -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        // Globals::G_Log_DB is pointed at this connection for the list and score code to use. The
        // destructor clears it before closing the connection.
        Globals::G_Log_DB = db_;
    }
    ~BenchLog() {
        Globals::G_Log_DB = nullptr;
        sqlite3_close(db_);
    }

private:
    QTemporaryDir dir_;
    sqlite3* db_ = nullptr;
};

// Each iteration refills the list model from the whole database. Items processed counts one row
// per contact per iteration.
void BM_ListFill(benchmark::State& state) {
    BenchLog log(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Globals::LoadListBoxFromLogDB();
        benchmark::DoNotOptimize(loglist::model().rowCount());
    }
    // Clearing the model leaves no rows behind for later benchmarks in the same process.
    loglist::model().clear();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListFill)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ScoreRecompute(benchmark::State& state) {
    BenchLog log(static_cast<int>(state.range(0)));
    // A nonzero bonus multiplier is set for the run and put back to 0.0 afterwards, because
    // Globals state is shared by every benchmark in the process.
    Globals::G_Bonus_Mult = 1.5;
    for (auto _ : state) Globals::UpdateSprintStats();
    Globals::G_Bonus_Mult = 0.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScoreRecompute)->Arg(1000)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
