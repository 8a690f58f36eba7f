// Lookups of member numbers by call in TRELKData_DB (bound parameters only).
#include "membership/member_lookup.h"

#include <sqlite3.h>

#include <QStringList>
#include <set>

#include "app/globals.h"

namespace {

// One prepared "number by upper-cased call" query, rebound per candidate.
// Empty candidates are never looked up: they would match members without a call.
class CallQuery {
public:
    explicit CallQuery(sqlite3* db) {
        sqlite3_prepare_v2(db, "SELECT Mbr_TRELK FROM TRELKData_DB WHERE UPPER(Mbr_Call) = ?1 ORDER BY rowid", -1,
                           &st_, nullptr);
    }
    ~CallQuery() { sqlite3_finalize(st_); }
    CallQuery(const CallQuery&) = delete;
    CallQuery& operator=(const CallQuery&) = delete;

    // Calls onNumber for each record's number until it returns false; returns
    // whether any record was found. A failed query finds nothing.
    template <typename F>
    bool run(const QString& candidate, F&& onNumber) {
        if (!st_ || candidate.isEmpty()) return false;
        sqlite3_reset(st_);
        const QByteArray utf8 = candidate.toUtf8();
        sqlite3_bind_text(st_, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
        bool any = false;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            any = true;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st_, 0));
            const int bytes = sqlite3_column_bytes(st_, 0);
            if (!onNumber(text ? QString::fromUtf8(text, bytes) : QString())) break;
        }
        sqlite3_reset(st_);
        return any;
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

}  // namespace

namespace Globals {

QString GetMemberCall(const QString& call, QString& mbrNr) {
    const QString trimmed = call.trimmed();
    if (!G_TRELKData_DB) return trimmed;
    CallQuery query(G_TRELKData_DB);
    QStringList candidates{trimmed};
    if (trimmed.contains(u'/')) candidates += trimmed.split(u'/');
    for (const QString& c : candidates) {
        QString found;
        if (query.run(c, [&](const QString& n) {
                found = n;
                return false;
            })) {
            mbrNr = found;
            return trimmed;
        }
    }
    mbrNr = QString();
    return trimmed;
}

QString GetTRELKFromCall(const QString& call, const QString& wanted) {
    if (!G_TRELKData_DB) return {};
    CallQuery query(G_TRELKData_DB);
    std::set<QString> numbers;
    auto collect = [&](const QString& n) {
        numbers.insert(n);
        return true;
    };
    const QString upper = call.toUpper();
    if (!query.run(upper, collect) && upper.contains(u'/'))
        for (const QString& part : upper.split(u'/')) query.run(part, collect);
    if (!wanted.isEmpty()) {
        for (const QString& n : numbers)
            if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
        return {};
    }
    return numbers.size() == 1 ? *numbers.begin() : QString();
}

QString ParseCall(const QString& call) {
    if (!call.contains(u'/')) return call;
    QString best;
    for (const QString& part : call.split(u'/'))
        if (part.size() > best.size()) best = part;
    return best;
}

}  // namespace Globals
