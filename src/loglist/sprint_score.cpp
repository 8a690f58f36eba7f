// The sprint score from the working database, computed in one pass over Log_DB:
// distinct SPCs, non-member stations per band by base call, member calls per
// band by full call.
#include "loglist/sprint_score.h"

#include <QLocale>
#include <cmath>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_set>

#include "app/globals.h"
#include "loglist/loglist_hooks.h"

namespace loglist {

namespace {

// The base call: the longest "/"-separated part, the first of several of equal
// length; a call without "/" is its own base call.
std::string_view baseCallOf(std::string_view call) {
    if (call.find('/') == std::string_view::npos) return call;
    std::string_view best;
    size_t start = 0;
    while (start <= call.size()) {
        size_t end = call.find('/', start);
        if (end == std::string_view::npos) end = call.size();
        const std::string_view part = call.substr(start, end - start);
        if (part.size() > best.size()) best = part;
        start = end + 1;
    }
    return best;
}

std::string_view columnBytes(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string_view();
}

}  // namespace

std::optional<SprintStats> computeSprintStats(sqlite3* db) {
    if (!db) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT Log_BAND, Log_CALL, Log_Mbr_QSO, Log_SPC FROM Log_DB", -1, &st, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(st);
        return std::nullopt;
    }
    SprintStats s;
    // Keys are band (ASCII upper-cased, as SQL UPPER does) + '\n' + call.
    std::unordered_set<std::string> nonMembers, members, spcs;
    bool sawNullSpc = false;
    std::string key;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Distinct SPC values, NULL being a value of its own as in SELECT DISTINCT.
        if (sqlite3_column_type(st, 3) == SQLITE_NULL) {
            if (!sawNullSpc) {
                sawNullSpc = true;
                s.spcValues << QString();
            }
        } else {
            const std::string_view spc = columnBytes(st, 3);
            if (spcs.emplace(spc).second) s.spcValues << QString::fromUtf8(spc.data(), static_cast<qsizetype>(spc.size()));
        }

        if (sqlite3_column_type(st, 0) == SQLITE_NULL) continue;  // a NULL band matches no band
        const std::string_view mbr = columnBytes(st, 2);
        const bool member = mbr == "YES";
        if (!member && mbr != "NO") continue;  // counts in neither N nor M
        const bool nullCall = sqlite3_column_type(st, 1) == SQLITE_NULL;
        if (member && nullCall) continue;  // COUNT(DISTINCT) skips NULL calls

        const std::string_view band = columnBytes(st, 0);
        key.assign(band);
        for (char& c : key)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        key += '\n';
        const std::string_view call = columnBytes(st, 1);
        key += member ? call : baseCallOf(call);
        (member ? members : nonMembers).insert(key);
    }
    const bool ok = rc == SQLITE_DONE;
    sqlite3_finalize(st);
    if (!ok) return std::nullopt;
    s.nonMemberQsos = static_cast<qint64>(nonMembers.size());
    s.memberQsos = static_cast<qint64>(members.size());
    s.spcs = s.spcValues.size();
    return s;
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

}  // namespace loglist

namespace Globals {

void UpdateSprintStats() {
    using namespace loglist;
    if (!G_Log_DB) return;
    const std::optional<SprintStats> s = computeSprintStats(G_Log_DB);
    if (!s) return;  // the fields keep their previous text
    if (G_SPCDetails_Window_Open && hooks::updateSpcDetails) hooks::updateSpcDetails(s->spcValues);
    ScoreTexts t;
    t.qsoCount = formatScore(s->qsos());
    t.mbrQsoCount = formatScore(s->memberQsos);
    t.qsoPoints = formatScore(s->points());
    t.spcCount = formatScore(s->spcs);
    t.rawScore = formatScore(s->raw());
    const std::optional<qint64> sprint = sprintScore(s->raw(), G_Bonus_Mult);
    t.sprintScore = sprint ? formatScore(*sprint) : QString();
    if (hooks::showScore) hooks::showScore(t);
}

}  // namespace Globals
