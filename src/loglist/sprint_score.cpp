// The sprint score from the working database, computed in one pass over Log_DB:
// distinct SPCs, non-member stations per band by base call, member calls per
// band by full call.
#include "loglist/sprint_score.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "app/globals.h"
#include "loglist/loglist_hooks.h"
#include "membership/member_lookup.h"

namespace loglist {

namespace {

// The base call of a stored call as UTF-8 bytes. Most calls hold no "/" and are
// their own base call; the others go through Globals::ParseCall.
void appendBaseCall(std::string& key, std::string_view call) {
    if (call.find('/') == std::string_view::npos) {
        key += call;
        return;
    }
    key += Globals::ParseCall(QString::fromUtf8(call.data(), static_cast<qsizetype>(call.size()))).toStdString();
}

// Counts distinct texts: each text goes into one arena with its hash; counting
// sorts the hashes and compares the texts only where hashes are equal. Far
// cheaper than a node-based hash set when most texts are distinct.
class DistinctCounter {
public:
    void add(std::string_view text) {
        entries_.push_back({std::hash<std::string_view>{}(text), arena_.size(), text.size()});
        arena_.append(text);
    }
    qint64 count() {
        std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.hash < b.hash; });
        qint64 n = 0;
        for (size_t i = 0; i < entries_.size();) {
            size_t j = i + 1;
            while (j < entries_.size() && entries_[j].hash == entries_[i].hash) ++j;
            // Texts i..j-1 share a hash: count those not seen earlier in the run.
            for (size_t k = i; k < j; ++k) {
                bool seen = false;
                for (size_t m = i; m < k && !seen; ++m) seen = view(entries_[m]) == view(entries_[k]);
                if (!seen) ++n;
            }
            i = j;
        }
        return n;
    }

private:
    struct Entry {
        size_t hash;
        size_t offset;
        size_t length;
    };
    std::string_view view(const Entry& e) const { return std::string_view(arena_).substr(e.offset, e.length); }
    std::string arena_;
    std::vector<Entry> entries_;
};

}  // namespace

struct SprintCounter::Impl {
    SprintStats stats;
    // Keys are band (ASCII upper-cased, as SQL UPPER does) + '\n' + call.
    DistinctCounter nonMembers, members;
    std::unordered_set<std::string> spcs;
    bool sawNullSpc = false;
    std::string key, spcProbe;
};

SprintCounter::SprintCounter() : d_(std::make_unique<Impl>()) {}
SprintCounter::~SprintCounter() = default;

void SprintCounter::add(const char* band, const char* call, const char* mbr, const char* spc) {
    Impl& d = *d_;
    // Distinct SPC values, NULL being a value of its own as in SELECT DISTINCT.
    if (spc) {
        d.spcProbe.assign(spc);
        if (!d.spcs.contains(d.spcProbe)) {
            d.spcs.insert(d.spcProbe);
            d.stats.spcValues << QString::fromUtf8(spc);
        }
    } else if (!d.sawNullSpc) {
        d.sawNullSpc = true;
        d.stats.spcValues << QString();
    }

    if (!band || !mbr) return;  // a NULL band matches no band
    const bool member = std::strcmp(mbr, "YES") == 0;
    if (!member && std::strcmp(mbr, "NO") != 0) return;  // counts in neither N nor M
    if (member && !call) return;                          // COUNT(DISTINCT) skips NULL calls

    d.key.assign(band);
    for (char& c : d.key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    d.key += '\n';
    const std::string_view callText = call ? std::string_view(call) : std::string_view();
    if (member) d.key += callText;
    else appendBaseCall(d.key, callText);
    (member ? d.members : d.nonMembers).add(d.key);
}

SprintStats SprintCounter::finish() {
    SprintStats s = std::move(d_->stats);
    s.nonMemberQsos = d_->nonMembers.count();
    s.memberQsos = d_->members.count();
    s.spcs = s.spcValues.size();
    d_ = std::make_unique<Impl>();
    return s;
}

std::optional<SprintStats> computeSprintStats(sqlite3* db) {
    if (!db) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT Log_BAND, Log_CALL, Log_Mbr_QSO, Log_SPC FROM Log_DB", -1, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    SprintCounter counter;
    // sqlite3_column_text gives a null pointer for NULL, so each value costs one call.
    auto text = [st](int col) { return reinterpret_cast<const char*>(sqlite3_column_text(st, col)); };
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) counter.add(text(0), text(1), text(2), text(3));
    const bool ok = rc == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!ok) return std::nullopt;
    return counter.finish();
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

void showSprintStats(const SprintStats& s) {
    if (Globals::G_SPCDetails_Window_Open && hooks::updateSpcDetails) hooks::updateSpcDetails(s.spcValues);
    ScoreTexts t;
    t.qsoCount = formatScore(s.qsos());
    t.mbrQsoCount = formatScore(s.memberQsos);
    t.qsoPoints = formatScore(s.points());
    t.spcCount = formatScore(s.spcs);
    t.rawScore = formatScore(s.raw());
    const std::optional<qint64> sprint = sprintScore(s.raw(), Globals::G_Bonus_Mult);
    t.sprintScore = sprint ? formatScore(*sprint) : QString();
    if (hooks::showScore) hooks::showScore(t);
}

}  // namespace loglist

namespace Globals {

void UpdateSprintStats() {
    if (!G_Log_DB) return;
    const std::optional<loglist::SprintStats> s = loglist::computeSprintStats(G_Log_DB);
    if (s) loglist::showSprintStats(*s);  // otherwise the fields keep their previous text
}

}  // namespace Globals
