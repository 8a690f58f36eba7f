// The sprint score: QSOs, member QSOs, points, SPCs, raw and sprint score,
// recomputed in full from the working database after every change of the log.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

struct sqlite3;

namespace loglist {

struct SprintStats {
    qint64 nonMemberQsos = 0;  // N: per band, non-member stations by base call
    qint64 memberQsos = 0;     // M: per band, member contacts by full call
    qint64 spcs = 0;           // S: distinct stored Log_SPC values
    qint64 points() const { return nonMemberQsos + 2 * memberQsos; }
    qint64 qsos() const { return nonMemberQsos + memberQsos; }
    qint64 raw() const { return spcs * points(); }
    QStringList spcValues;  // the distinct Log_SPC values, in the order first stored
};

// Counts the figures row by row, from the stored texts of Log_BAND, Log_CALL,
// Log_Mbr_QSO and Log_SPC (nullptr for NULL), so any scan of Log_DB can feed it.
class SprintCounter {
public:
    SprintCounter();
    ~SprintCounter();
    void add(const char* band, const char* call, const char* mbr, const char* spc);
    // The figures of every row added; the counter starts afresh afterwards.
    SprintStats finish();

    struct Impl;  // the tables of one count, kept for the next counter

private:
    std::unique_ptr<Impl> d_;
};

// Computes the figures in one pass over Log_DB; nullopt when the query fails.
std::optional<SprintStats> computeSprintStats(sqlite3* db);

// Writes figures to the score panel (and the SPC details window while open),
// exactly as Globals::UpdateSprintStats does after computing them.
void showSprintStats(const SprintStats& stats);

// The raw score times the bonus, rounded half away from zero; nullopt when the
// bonus is not above 0 (no key type chosen).
std::optional<qint64> sprintScore(qint64 raw, double bonusMult);

// "##,###": grouped thousands, no leading zeros, 0 as the empty text.
QString formatScore(qint64 value);

// The six texts of the score panel as the last recomputation wrote them.
struct ScoreTexts {
    QString qsoCount, mbrQsoCount, qsoPoints, spcCount, rawScore, sprintScore;
};

}  // namespace loglist

namespace Globals {

// Recomputes the six score fields from G_Log_DB and G_Bonus_Mult and, while
// G_SPCDetails_Window_Open is set, refreshes the SPC details window. Does
// nothing without an open log; a failed query leaves the fields as they were.
void UpdateSprintStats();

}  // namespace Globals
