// The CSV export and the score report of a 5,000-QSO log: query, lines and the
// file written through a temporary file, as one File-menu command does it.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <sqlite3.h>

#include "export/export_file.h"
#include "export/log_rows.h"
#include "export/score_report.h"
#include "export/text_exports.h"
#include "logstore/logdb.h"

namespace {

// An in-memory working log of n contacts spread over bands, states and members.
sqlite3* makeLog(int n) {
    // Every sqlite3 call here has its return code ignored, so the log is only as complete as the
    // inserts that succeed.
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, logstore::createTableSql().toUtf8().constData(), nullptr, nullptr, nullptr);
    // All inserts run inside one transaction, so the rows do not each get their own commit; the
    // COMMIT comes after the statement is finalized.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    // One prepared statement serves every row. Seven placeholders change per contact; the other
    // columns are literals shared by all rows.
    sqlite3_prepare_v2(db,
                       "INSERT INTO Log_DB (Log_DB_Key, Log_BAND, Log_CALL, Log_COMMENT, Log_COUNTRY, Log_FREQ, "
                       "Log_MODE, Log_NAME, Log_QSO_DATE, Log_QTH, Log_RST_RCVD, Log_RST_SENT, Log_TRELK, "
                       "Log_STATE, Log_TIME_ON, Log_TX_PWR) VALUES (?, ?, ?, ?, 'United States', '14.050000', 'CW', "
                       "'BOB', '20240315', 'Chicago, IL', '579', '599', ?, ?, ?, '5')",
                       -1, &st, nullptr);
    const char* bands[] = {"80M", "40M", "20M", "15M"};
    const char* states[] = {"IL", "OH", "TX", "ON", "CA", "NY", "WA"};
    for (int i = 0; i < n; ++i) {
        const QByteArray call = QByteArray("K") + QByteArray::number(i) + "ABC";
        // Every tenth contact, starting with i = 0, gets a comment that holds a double quote and a
        // comma; the others get plain text.
        const QByteArray comment = i % 10 ? QByteArray("nice sig") : QByteArray("said \"hi\", 5W");
        // Every third contact (i = 0, 3, 6, ...) has TRELK "NONE". The rest get 1000 + i, so i = 4
        // gives "1004".
        const QByteArray trelk = i % 3 ? QByteArray::number(1000 + i) : QByteArray("NONE");
        // 100000 + i mod 86400 runs from 100000 to 186399, which is always six digits. For i = 5
        // it gives "100005".
        const QByteArray time = QByteArray::number(100000 + i % 86400).right(6);
        // Placeholders are 1 key, 2 band (cycling over four), 3 call, 4 comment, 5 TRELK, 6 state
        // (cycling over seven) and 7 time. SQLITE_TRANSIENT makes SQLite copy the per-iteration
        // QByteArray data, while the static string tables are bound in place.
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_text(st, 2, bands[i % 4], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, call.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, comment.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, trelk.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, states[i % 7], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 7, time.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        // Reset lets the statement be stepped again. Bindings persist across a reset, but every
        // placeholder is rebound on the next pass anyway.
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return db;
}

// One command's work per iteration: the whole-log query, the lines, the file.
template <class BuildLines>
void runCommand(benchmark::State& state, const char* fileName, BuildLines build) {
    // Building the 5,000-row database and the temporary directory happens outside the timing loop.
    // Only the query, the line building and the file write are measured.
    sqlite3* db = makeLog(5000);
    QTemporaryDir dir;
    // Every iteration writes to this same path.
    const QString path = dir.filePath(fileName);
    for (auto _ : state) {
        // Each iteration starts with a fresh row vector and error string.
        QVector<exporting::LogRow> rows;
        QString error;
        exporting::ReadWholeLog(db, rows, error);
        // DoNotOptimize keeps the write's result from being discarded as unused.
        benchmark::DoNotOptimize(exporting::WriteExportFile(path, build(rows)));
    }
    sqlite3_close(db);
}

// CsvLines is passed as a function pointer. It must accept the row vector, since runCommand calls
// build(rows).
void BM_CsvExport5000(benchmark::State& state) { runCommand(state, "log.csv", &exporting::CsvLines); }
BENCHMARK(BM_CsvExport5000)->Unit(benchmark::kMillisecond);

void BM_ScoreReport5000(benchmark::State& state) {
    // The lambda fits BuildScoreReport to the same one-argument shape. It fixes the station call
    // to K1ABC and keeps only the report's lines.
    runCommand(state, "report.txt", [](const QVector<exporting::LogRow>& rows) {
        return exporting::BuildScoreReport(rows, QStringLiteral("K1ABC")).lines;
    });
}
BENCHMARK(BM_ScoreReport5000)->Unit(benchmark::kMillisecond);

}  // namespace
