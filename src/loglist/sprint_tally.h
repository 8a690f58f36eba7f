// The counting rules of the sprint score: distinct SPCs, non-member stations per
// band by base call and member calls per band by full call, taken row by row.
#pragma once

#include <QString>
#include <QStringList>
#include <absl/container/flat_hash_set.h>
#include <string>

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

// The distinct keys behind the figures of the rows added so far. Rows come as
// the stored texts of Log_BAND, Log_CALL, Log_Mbr_QSO and Log_SPC (UTF-8,
// nullptr for NULL), so a scan of Log_DB and a single stored row feed it alike.
class SprintTally {
public:
    void add(const char* band, const char* call, const char* mbr, const char* spc);
    // The figures of every row added since the last clear().
    SprintStats stats() const;
    // Forgets every row; room for as many keys as before stays reserved.
    void clear();

private:
    // Keys are 'M' (member, by full call) or 'N' (non-member, by base call),
    // then band (ASCII upper-cased, as SQL UPPER does) + '\n' + call: one set
    // holds both kinds, each counted as it first goes in.
    absl::flat_hash_set<std::string> stations_, spcs_;
    qint64 members_ = 0, nonMembers_ = 0;
    QStringList spcValues_;
    bool sawNullSpc_ = false;
    std::string key_;  // the key being built, kept to reuse its memory
};

}  // namespace loglist
