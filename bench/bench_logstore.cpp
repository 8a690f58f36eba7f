// Log store hot paths: reading an ADIF log into a new working database (also one
// with a record of very many distinct tags, and one the program saved itself),
// writing it back, merging a file of which half is already in the log, and one
// backup copy.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/globals.h"
#include "logstore/adif_reader.h"
#include "logstore/adif_writer.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/sqlite_util.h"
#include "platform/prompts.h"

namespace {

// Which names a generated log holds: ASCII ones, or names and places outside
// ASCII whose lengths count UTF-8 bytes, as web logbooks write them.
enum class Names { Ascii, Utf8Bytes };

// A contact with the fields a sprint log holds; `i` makes each one distinct.
QString record(int i, Names names = Names::Ascii) {
    auto f = [names](const char* tag, const QString& v) {
        const qsizetype length = names == Names::Ascii ? v.size() : v.toUtf8().size();
        return QStringLiteral("<%1:%2>%3\n").arg(QLatin1String(tag)).arg(length).arg(v);
    };
    const bool ascii = names == Names::Ascii;
    const int day = 1 + i / 86400 % 28, secs = i % 86400;
    QString r;
    r += f("BAND", "20M") + f("CALL", QStringLiteral("W%1AB").arg(i)) + f("COMMENT", "nice signal, thanks for the QSO") +
         f("CONTEST_ID", "TRELK-SPRINT") + f("COUNTRY", "United States") +
         f("FREQ", QStringLiteral("14.%1").arg(10000 + i % 50000, 6, 10, QLatin1Char('0'))) + f("GRIDSQUARE", "FN31pr") +
         f("MODE", "CW") + f("NAME", ascii ? "Robert" : "Jürgen Müller") + f("OPERATOR", "N0XX") + f("QSO_DATE", QStringLiteral("201908%1").arg(day, 2, 10, QLatin1Char('0'))) +
         f("QTH", ascii ? "Newington" : "Köln-Mülheim") + f("RST_RCVD", "579") + f("RST_SENT", "599") + f("RX_PWR", "5") +
         f("TRELK", QString::number(1000 + i)) + f("STATE", "CT") + f("STATION_CALLSIGN", "N0XX") +
         f("TIME_OFF", QStringLiteral("%1%2%3").arg(secs / 3600, 2, 10, QLatin1Char('0')).arg(secs / 60 % 60, 2, 10, QLatin1Char('0')).arg(secs % 60, 2, 10, QLatin1Char('0'))) +
         f("TIME_ON", QStringLiteral("%1%2%3").arg(secs / 3600, 2, 10, QLatin1Char('0')).arg(secs / 60 % 60, 2, 10, QLatin1Char('0')).arg(secs % 60, 2, 10, QLatin1Char('0'))) +
         f("TX_PWR", "5") + QStringLiteral("<EOR>\n\n");
    return r;
}

// A record whose tags are `count` distinct custom names, one character each.
QString manyTagsRecord(int count) {
    QString r = QStringLiteral("<CALL:4>W1AW\n");
    for (int k = 1; k <= count; ++k) r += QStringLiteral("<X_T%1:1>a\n").arg(k, 6, 10, QLatin1Char('0'));
    return r + QStringLiteral("<EOR>\n\n");
}

// Writes `count` records from number `first` on; `middle` (when given) goes
// halfway between them.
void writeAdif(const QString& path, int first, int count, Names names = Names::Ascii, const QString& middle = {}) {
    QString text = QStringLiteral("Generated log\n<EOH>\n\n");
    for (int i = first; i < first + count; ++i) {
        if (i == first + count / 2) text += middle;
        text += record(i, names);
    }
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text.toUtf8());
}

struct BenchLog {
    QTemporaryDir dir;
    QString log;
    BenchLog() {
        Globals::ResetToInitialValues();
        Globals::G_App_Parent = dir.path();
        Globals::G_US_SPC_Str = QStringLiteral("CT MA NY");
        platform::setPromptResponder([](const platform::Prompt& p) { return p.defaultButton; });
        log = dir.filePath(QStringLiteral("log.adi"));
        Globals::G_Log_File = log;
        Globals::G_Log_File_Name = log;
    }
    ~BenchLog() {
        logstore::closeAndDeleteWorkingDatabase();
        Globals::ResetToInitialValues();
    }
    void open() {
        Globals::InitializeLogDatabase();
        Globals::LoadLogFile(log, false);
        logstore::waitForBackup();
    }
};

void report(benchmark::State& state, int records) {
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["QSOs/s"] = benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate);
}

// Opens are also measured in bytes of the file read.
void reportBytes(benchmark::State& state, const QString& path) {
    state.SetBytesProcessed(state.iterations() * QFileInfo(path).size());
}

void BM_AdifOpen(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchLog b;
    writeAdif(b.log, 0, n);
    for (auto _ : state) b.open();
    report(state, n);
    reportBytes(state, b.log);
}
BENCHMARK(BM_AdifOpen)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Ordinary records with one record of 100,000 distinct custom tags among them:
// every new tag name is looked up among all the names met before it.
void BM_AdifOpenManyTags(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchLog b;
    writeAdif(b.log, 0, n, Names::Ascii, manyTagsRecord(100000));
    for (auto _ : state) b.open();
    logstore::sql::Statement count(Globals::G_Log_DB, QStringLiteral("SELECT COUNT(*) FROM Log_DB"));
    if (!count.ok() || count.step() != SQLITE_ROW || count.integer(0) != n + 1)
        state.SkipWithError("not every record was read");
    report(state, n + 1);
    reportBytes(state, b.log);
}
BENCHMARK(BM_AdifOpenManyTags)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same log with a name and a place outside ASCII in every record, their
// lengths counted in UTF-8 bytes: each such value weighs both counts.
void BM_AdifOpenUtf8(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchLog b;
    writeAdif(b.log, 0, n, Names::Utf8Bytes);
    for (auto _ : state) b.open();
    // Every record's name and place must have been read whole.
    logstore::sql::Statement whole(Globals::G_Log_DB,
                                   QStringLiteral("SELECT COUNT(*) FROM Log_DB WHERE Log_NAME = 'Jürgen Müller' AND "
                                                  "Log_QTH = 'Köln-Mülheim'"));
    if (!whole.ok() || whole.step() != SQLITE_ROW || whole.integer(0) != n)
        state.SkipWithError("the names and places were not read whole");
    report(state, n);
}
BENCHMARK(BM_AdifOpenUtf8)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same log once the program has saved it: its own layout read back.
void BM_AdifOpenOwnSave(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchLog b;
    writeAdif(b.log, 0, n);
    b.open();
    Globals::SaveLogFile();
    for (auto _ : state) b.open();
    logstore::sql::Statement count(Globals::G_Log_DB, QStringLiteral("SELECT COUNT(*) FROM Log_DB"));
    if (!count.ok() || count.step() != SQLITE_ROW || count.integer(0) != n)
        state.SkipWithError("not every record was read");
    report(state, n);
    reportBytes(state, b.log);
}
BENCHMARK(BM_AdifOpenOwnSave)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_AdifSave(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchLog b;
    writeAdif(b.log, 0, n);
    b.open();
    for (auto _ : state) Globals::SaveLogFile();
    report(state, n);
}
BENCHMARK(BM_AdifSave)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Merges n records into a 100,000-record log; half of them are already there.
void BM_AdifMerge(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchLog b;
    writeAdif(b.log, 0, 100000);
    const QString merge = b.dir.filePath(QStringLiteral("merge.adi"));
    writeAdif(merge, 100000 - n / 2, n);
    for (auto _ : state) {
        state.PauseTiming();
        b.open();
        state.ResumeTiming();
        Globals::LoadLogFile(merge, true);
        logstore::waitForBackup();
    }
    report(state, n);
}
BENCHMARK(BM_AdifMerge)->Arg(10000)->Unit(benchmark::kMillisecond);

// One backup copy of a working database of n contacts through the online-backup API.
void BM_BackupCopy(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BenchLog b;
    writeAdif(b.log, 0, n);
    b.open();
    for (auto _ : state) {
        const QString copy = logstore::copyDatabase(Globals::G_Log_DB_File, b.dir.path(), QStringLiteral("copy.rsd"));
        state.PauseTiming();
        QFile::remove(copy);  // the next copy takes the same name
        state.ResumeTiming();
    }
    report(state, n);
}
BENCHMARK(BM_BackupCopy)->Arg(5000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
