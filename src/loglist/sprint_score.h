// The sprint score of the open log: QSOs, member QSOs, points, SPCs, raw and
// sprint score, kept by one object that announces every new set of figures.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

#include "loglist/sprint_tally.h"

struct sqlite3;

namespace logstore {
struct LogRow;
}

namespace loglist {

// The six texts of the score panel.
struct ScoreTexts {
    QString qsoCount, mbrQsoCount, qsoPoints, spcCount, rawScore, sprintScore;
};

// The figures of a stats set as the score panel shows them, the sprint score
// from `bonusMult`.
ScoreTexts scoreTexts(const SprintStats& stats, double bonusMult);

// Computes the figures in one pass over Log_DB; nullopt when the query fails.
std::optional<SprintStats> computeSprintStats(sqlite3* db);

// The raw score times the bonus, rounded half away from zero; nullopt when the
// bonus is not above 0 (no key type chosen).
std::optional<qint64> sprintScore(qint64 raw, double bonusMult);

// "##,###": grouped thousands, no leading zeros, 0 as the empty text.
QString formatScore(qint64 value);

// The score of the open log (G_Log_DB). It counts the whole log when asked to
// (Globals::UpdateSprintStats) and, once it has, takes in each contact the log
// store announces as added without counting again. Every count and every
// contact taken in is announced.
class Score : public QObject {
    Q_OBJECT

public:
    // Created when the application object is (or on first use, if earlier);
    // from then on it follows the log store.
    static Score& instance();

    // Counts G_Log_DB afresh and announces the figures. False, announcing
    // nothing, when there is no log or the query fails.
    bool recount();

    // The figures last announced.
    const SprintStats& stats() const { return stats_; }

Q_SIGNALS:
    // The distinct stored SPC values (the SPC details window lists them); sent
    // just before figuresChanged with every new set of figures.
    void distinctSpcsChanged(const QStringList& spcs);
    // The six figures of the score panel.
    void figuresChanged(const loglist::ScoreTexts& texts);

private:
    Score();
    void takeRow(const logstore::LogRow& row);
    void announce();

    SprintTally tally_;
    SprintStats stats_;
    // The connection and its change count (sqlite3_total_changes64) that the
    // tally holds every row of; none while the tally is not a whole count.
    sqlite3* countedDb_ = nullptr;
    qint64 countedChanges_ = 0;
};

}  // namespace loglist

namespace Globals {

// Recomputes the six score fields from G_Log_DB and G_Bonus_Mult and, while
// the SPC details window is open, refreshes it. Does nothing without an open
// log; a failed query leaves the fields as they were.
void UpdateSprintStats();

}  // namespace Globals
