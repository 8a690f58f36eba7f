// The previous-contacts query. The call goes in as a bound value; the index on
// Log_CALL is reached through ranges of the call's first characters in each
// letter case, and a case-blind LIKE on the whole base call keeps the exact rows.
#include "logstore/previous_contacts.h"

#include <sqlite3.h>

#include <QByteArray>
#include <vector>

#include "membership/field_rules.h"
#include "membership/member_lookup.h"

namespace logstore {

namespace {

// LIKE pattern for "begins with": %, _ and the escape character itself are literal.
QString prefixPattern(const QString& base) {
    QString out;
    for (QChar c : base) {
        if (c == u'%' || c == u'_' || c == u'\\') out += u'\\';
        out += c;
    }
    return out + u'%';
}

// Every spelling of the first characters of the base call in upper and lower
// case (at most three letters varied), each as a half-open range [low, high)
// of the index. Empty when the text has characters that rule ranges out.
std::vector<std::pair<QByteArray, QByteArray>> indexRanges(const QString& base) {
    std::vector<std::pair<QByteArray, QByteArray>> ranges;
    QString lead;
    int letters = 0;
    for (QChar c : base) {
        if (c.unicode() < 0x21 || c.unicode() > 0x7d) break;
        const bool letter = c.isLetter();
        if (letter && letters == 3) break;
        if (letter) ++letters;
        lead += c;
    }
    if (lead.isEmpty()) return ranges;
    std::vector<QByteArray> spellings{QByteArray()};
    for (QChar c : lead) {
        std::vector<QByteArray> next;
        const char u = static_cast<char>(c.toUpper().unicode());
        const char l = static_cast<char>(c.toLower().unicode());
        for (const QByteArray& s : spellings) {
            next.push_back(s + u);
            if (l != u) next.push_back(s + l);
        }
        spellings.swap(next);
    }
    for (const QByteArray& s : spellings) {
        QByteArray high = s;
        high[high.size() - 1] = static_cast<char>(high.back() + 1);
        ranges.emplace_back(s, high);
    }
    return ranges;
}

QString columnText(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
}

QString loggedBase(const QString& call) { return call.toUpper().section(u'/', 0, 0); }

}  // namespace

PreviousContactsListing listPreviousContacts(sqlite3* db, const QString& call, const QString& band, bool partial) {
    PreviousContactsListing out;
    const QString base = Globals::ParseCall(call).toUpper();
    out.baseCall = base;
    if (base.isEmpty() || !db) return out;

    const auto ranges = indexRanges(base);
    QString sql = QStringLiteral(
        "SELECT Log_DB_Key, Log_QSO_DATE, Log_TIME_ON, Log_CALL, Log_TRELK, Log_BAND FROM Log_DB WHERE ");
    if (!ranges.empty()) {
        QStringList terms;
        for (size_t i = 0; i < ranges.size(); ++i)
            terms << QStringLiteral("(Log_CALL >= ?%1 AND Log_CALL < ?%2)").arg(2 * i + 2).arg(2 * i + 3);
        sql += u'(' + terms.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ");
    }
    sql += QStringLiteral("UPPER ( Log_CALL ) LIKE ?1 ESCAPE '\\' ORDER BY Log_QSO_DATE DESC, Log_TIME_ON DESC");

    sqlite3_stmt* st = nullptr;
    const QByteArray sqlUtf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, sqlUtf8.constData(), -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return out;
    }
    const QByteArray pattern = prefixPattern(base).toUtf8();
    sqlite3_bind_text(st, 1, pattern.constData(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
    for (size_t i = 0; i < ranges.size(); ++i) {
        sqlite3_bind_text(st, static_cast<int>(2 * i + 2), ranges[i].first.constData(),
                          static_cast<int>(ranges[i].first.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(st, static_cast<int>(2 * i + 3), ranges[i].second.constData(),
                          static_cast<int>(ranges[i].second.size()), SQLITE_TRANSIENT);
    }
    const QString formBand = band.toUpper();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const QString logged = columnText(st, 3);
        out.fetchedAny = true;
        if (!partial && loggedBase(logged).compare(base, Qt::CaseInsensitive) != 0) continue;
        PreviousContact c;
        c.key = sqlite3_column_int64(st, 0);
        c.date = Globals::ConvertLogDateToShortDate(columnText(st, 1));
        const QString t = columnText(st, 2);
        c.time = membership::shownTimeOfStored(t);
        c.call = logged.toUpper();
        c.trelk = columnText(st, 4);
        c.band = columnText(st, 5).toUpper();
        c.dupe = c.band == formBand;
        out.contacts.push_back(c);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        out.contacts.clear();
        out.fetchedAny = false;
        return out;  // a failed query lists nothing
    }
    out.shape = out.contacts.isEmpty() ? PreviousContactsListing::Shape::Notice : PreviousContactsListing::Shape::Contacts;
    return out;
}

}  // namespace logstore
