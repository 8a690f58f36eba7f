// The sprint score from the working database, computed in one pass over Log_DB:
// distinct SPCs, non-member stations per band by base call, member calls per
// band by full call.
#include "loglist/sprint_score.h"

#include <QLocale>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sqlite3.h>
#include <string>
#include <string_view>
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

// A set of distinct texts: open addressing over one arena of the texts kept,
// each stored after its length. A slot is 8 bytes (a tag from the hash and the
// text's place in the arena) so that the table of a large log stays in the
// processor's cache: a lookup that misses it costs more than all else here.
// Cleared between uses without giving its memory back.
class DistinctSet {
public:
    // Adds the text; true when it was not in the set yet.
    static std::uint64_t hash(std::string_view text) { return std::hash<std::string_view>{}(text); }
    // Asks the processor to fetch the slot where a text of this hash is looked
    // up first, so that insert() of it a little later finds the slot in cache.
    void prefetch(std::uint64_t h) const {
        if (!slots_.empty()) __builtin_prefetch(&slots_[static_cast<size_t>(h) & (slots_.size() - 1)]);
    }
    bool insert(std::string_view text) { return insert(text, hash(text)); }
    // The same, with hash(text) computed already.
    bool insert(std::string_view text, std::uint64_t h) {
        if ((size_ + 1) * 4 > slots_.size() * 3) grow();
        const std::uint32_t tag = static_cast<std::uint32_t>(h >> 32) | 1u;  // 0 marks an empty slot
        const size_t mask = slots_.size() - 1;
        for (size_t i = static_cast<size_t>(h) & mask;; i = (i + 1) & mask) {
            Slot& s = slots_[i];
            if (s.tag == 0) {
                s = {tag, static_cast<std::uint32_t>(arena_.size())};
                const auto length = static_cast<std::uint32_t>(text.size());
                arena_.append(reinterpret_cast<const char*>(&length), sizeof length);
                arena_.append(text);
                ++size_;
                return true;
            }
            if (s.tag == tag && view(s) == text) return false;
        }
    }
    qint64 size() const { return static_cast<qint64>(size_); }
    void clear() {
        if (size_) std::fill(slots_.begin(), slots_.end(), Slot{});
        arena_.clear();
        size_ = 0;
    }

private:
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t offset = 0;
    };
    std::string_view view(const Slot& s) const {
        std::uint32_t length;
        std::memcpy(&length, arena_.data() + s.offset, sizeof length);
        return std::string_view(arena_.data() + s.offset + sizeof length, length);
    }
    void grow() {
        std::vector<Slot> old(std::max<size_t>(slots_.size() * 2, 1024));
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.tag == 0) continue;
            size_t i = static_cast<size_t>(hash(view(s))) & mask;
            while (slots_[i].tag != 0) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }
    std::vector<Slot> slots_;
    std::string arena_;
    size_t size_ = 0;
};

}  // namespace

struct SprintCounter::Impl {
    SprintStats stats;
    // Keys are band (ASCII upper-cased, as SQL UPPER does) + '\n' + call.
    DistinctSet nonMembers, members, spcs;
    bool sawNullSpc = false;
    std::string key, lastSpc;
    bool haveLastSpc = false;
    // Keys wait here a few rows after their slot was prefetched, then go into
    // their set: the table lookups overlap instead of each waiting for memory.
    struct PendingKey {
        std::uint64_t hash;
        bool member;
        std::uint8_t length;
        char text[54];
    };
    static constexpr size_t kPending = 16;
    std::array<PendingKey, kPending> pending;
    size_t pendingCount = 0, pendingNext = 0;
    void insertPending(const PendingKey& k) {
        (k.member ? members : nonMembers).insert(std::string_view(k.text, k.length), k.hash);
    }
    void addKey(bool member, std::string_view text) {
        DistinctSet& set = member ? members : nonMembers;
        if (text.size() > sizeof(PendingKey::text)) {
            set.insert(text);
            return;
        }
        PendingKey& slot = pending[pendingNext];
        if (pendingCount == kPending) insertPending(slot);  // the oldest key leaves first
        else ++pendingCount;
        slot.hash = DistinctSet::hash(text);
        slot.member = member;
        slot.length = static_cast<std::uint8_t>(text.size());
        std::memcpy(slot.text, text.data(), text.size());
        set.prefetch(slot.hash);
        pendingNext = (pendingNext + 1) % kPending;
    }
    void flushPending() {
        for (size_t i = 0; i < pendingCount; ++i) insertPending(pending[(pendingNext + kPending - pendingCount + i) % kPending]);
        pendingCount = 0;
    }
    void reset() {
        pendingCount = pendingNext = 0;
        stats = SprintStats();
        nonMembers.clear();
        members.clear();
        spcs.clear();
        sawNullSpc = haveLastSpc = false;
    }
};

namespace {
// The counters' tables are kept for the next count: a recount after every
// change of the log then allocates nothing.
thread_local std::unique_ptr<SprintCounter::Impl> spareImpl;
}  // namespace

SprintCounter::SprintCounter() : d_(spareImpl ? std::move(spareImpl) : std::make_unique<Impl>()) {}
SprintCounter::~SprintCounter() {
    if (d_) {
        d_->reset();
        spareImpl = std::move(d_);
    }
}

void SprintCounter::add(const char* band, const char* call, const char* mbr, const char* spc) {
    Impl& d = *d_;
    // Distinct SPC values, NULL being a value of its own as in SELECT DISTINCT.
    // Rows in a run often share their SPC: the last one seen needs no lookup.
    if (spc) {
        const std::string_view v(spc);
        if (!d.haveLastSpc || v != d.lastSpc) {
            d.lastSpc.assign(v);
            d.haveLastSpc = true;
            if (d.spcs.insert(v)) d.stats.spcValues << QString::fromUtf8(spc, static_cast<qsizetype>(v.size()));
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
    d.addKey(member, d.key);
}

SprintStats SprintCounter::finish() {
    d_->flushPending();
    SprintStats s = std::move(d_->stats);
    s.nonMemberQsos = d_->nonMembers.size();
    s.memberQsos = d_->members.size();
    s.spcs = s.spcValues.size();
    d_->reset();
    return s;
}

namespace {
constexpr const char* kRowsFunction = "loglist_sprint_rows";
constexpr const char* kCounterType = "loglist::SprintCounter";

// Feeds each row to the counter bound as the first argument. Run as an
// aggregate, the scan hands no row back to the caller: far cheaper per row.
void countRowStep(sqlite3_context*, int, sqlite3_value** argv) {
    auto* counter = static_cast<SprintCounter*>(sqlite3_value_pointer(argv[0], kCounterType));
    if (!counter) return;
    const auto text = [argv](int i) { return reinterpret_cast<const char*>(sqlite3_value_text(argv[i])); };
    counter->add(text(1), text(2), text(3), text(4));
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
}  // namespace

std::optional<SprintStats> computeSprintStats(sqlite3* db) {
    if (!db) return std::nullopt;
    sqlite3_stmt* st = prepareScoreScan(db);
    if (!st) return std::nullopt;
    SprintCounter counter;
    sqlite3_bind_pointer(st, 1, &counter, kCounterType, nullptr);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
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
