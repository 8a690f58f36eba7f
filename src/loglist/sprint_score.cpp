// The score of the open log: a full count in one pass over Log_DB, contacts the
// log store adds taken in one at a time, and the figures as the panel shows them.
#include "loglist/sprint_score.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QLocale>
#include <cmath>
#include <sqlite3.h>

#include "app/globals.h"
#include "logstore/log_store.h"

namespace loglist {

namespace {
constexpr const char* kRowsFunction = "loglist_sprint_rows";
constexpr const char* kTallyType = "loglist::SprintTally";

// Feeds each row to the tally bound as the first argument. Run as an
// aggregate, the scan hands no row back to the caller: far cheaper per row.
void countRowStep(sqlite3_context*, int, sqlite3_value** argv) {
    auto* tally = static_cast<SprintTally*>(sqlite3_value_pointer(argv[0], kTallyType));
    if (!tally) return;
    const auto text = [argv](int i) { return reinterpret_cast<const char*>(sqlite3_value_text(argv[i])); };
    tally->add(text(1), text(2), text(3), text(4));
}
void countRowFinal(sqlite3_context* ctx) { sqlite3_result_null(ctx); }

sqlite3_stmt* prepareScoreScan(sqlite3* db) {
    static const char* const sql =
        "SELECT loglist_sprint_rows(?1, Log_BAND, Log_CALL, Log_Mbr_QSO, Log_SPC) FROM Log_DB";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) return st;
    sqlite3_finalize(st);
    // The connection does not know the function yet: register it once.
    if (sqlite3_create_function_v2(db, kRowsFunction, 5, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr,
                                   countRowStep, countRowFinal, nullptr) != SQLITE_OK)
        return nullptr;
    st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) return st;
    sqlite3_finalize(st);
    return nullptr;
}

// Adds every row of Log_DB to the tally; false when the query fails.
bool countAllRows(sqlite3* db, SprintTally& tally) {
    sqlite3_stmt* st = prepareScoreScan(db);
    if (!st) return false;
    sqlite3_bind_pointer(st, 1, &tally, kTallyType, nullptr);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}
}  // namespace

std::optional<SprintStats> computeSprintStats(sqlite3* db) {
    if (!db) return std::nullopt;
    SprintTally tally;
    if (!countAllRows(db, tally)) return std::nullopt;
    return tally.stats();
}

std::optional<qint64> sprintScore(qint64 raw, double bonusMult) {
    if (!(bonusMult > 0.0)) return std::nullopt;
    return static_cast<qint64>(std::llround(static_cast<double>(raw) * bonusMult));
}

QString formatScore(qint64 value) {
    if (value == 0) return QString();
    QString digits = QString::number(value < 0 ? -value : value);
    QString sep = QLocale().groupSeparator();
    if (sep.isEmpty()) sep = QStringLiteral(",");
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, sep);
    return value < 0 ? u'-' + digits : digits;
}

ScoreTexts scoreTexts(const SprintStats& s, double bonusMult) {
    ScoreTexts t;
    t.qsoCount = formatScore(s.qsos());
    t.mbrQsoCount = formatScore(s.memberQsos);
    t.qsoPoints = formatScore(s.points());
    t.spcCount = formatScore(s.spcs);
    t.rawScore = formatScore(s.raw());
    const std::optional<qint64> sprint = sprintScore(s.raw(), bonusMult);
    t.sprintScore = sprint ? formatScore(*sprint) : QString();
    return t;
}

// --- the score of the open log ---

Score& Score::instance() {
    static auto* score = new Score;  // lives for the whole run
    return *score;
}

Score::Score() {
    logstore::LogStore& store = logstore::LogStore::instance();
    connect(&store, &logstore::LogStore::rowAdded, this, &Score::takeRow);
    // A fresh database may reuse the old connection's address: no earlier count holds for it.
    connect(&store, &logstore::LogStore::logCleared, this, [this] { countedDb_ = nullptr; });
}

bool Score::recount() {
    sqlite3* db = Globals::G_Log_DB;
    if (!db) return false;
    countedDb_ = nullptr;
    tally_.clear();
    if (!countAllRows(db, tally_)) return false;  // the figures shown stay as they were
    countedDb_ = db;
    countedChanges_ = sqlite3_total_changes64(db);
    announce();
    return true;
}

void Score::takeRow(const logstore::LogRow& row) {
    sqlite3* db = Globals::G_Log_DB;
    if (!db) return;
    // The row is taken in only when the tally holds every other row: the count
    // was of this connection and the insert is the one change since. Anything
    // else (no count yet, rows written past the log store) is counted afresh.
    const qint64 changes = sqlite3_total_changes64(db);
    if (db != countedDb_ || changes != countedChanges_ + 1) {
        recount();
        return;
    }
    // The row's texts as a scan reads them: UTF-8, nullptr for NULL.
    const logstore::Col columns[] = {logstore::BAND, logstore::CALL, logstore::Mbr_QSO, logstore::SPC};
    QByteArray utf8[4];
    const char* text[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<QString>& v = row[columns[i]];
        if (v) utf8[i] = v->toUtf8();
        text[i] = v ? utf8[i].constData() : nullptr;
    }
    tally_.add(text[0], text[1], text[2], text[3]);
    countedChanges_ = changes;
    announce();
}

void Score::announce() {
    stats_ = tally_.stats();
    Q_EMIT distinctSpcsChanged(stats_.spcValues);
    Q_EMIT figuresChanged(scoreTexts(stats_, Globals::G_Bonus_Mult));
}

}  // namespace loglist

namespace {
// The score follows the log store from the start of the program, so that no
// contact logged before a window first asks for the figures is missed.
void createScoreAtStartUp() { loglist::Score::instance(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(createScoreAtStartUp)

namespace Globals {

void UpdateSprintStats() { loglist::Score::instance().recount(); }

}  // namespace Globals
