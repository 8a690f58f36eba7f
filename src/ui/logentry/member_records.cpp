// Membership queries of the entry form.
#include "ui/logentry/member_records.h"

#include <sqlite3.h>

#include <QByteArray>

namespace logentry {

namespace {
// A NULL column gives a null QString rather than an empty one, and the length taken from
// sqlite3_column_bytes keeps text with embedded NULs whole.
QString text(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? QString::fromUtf8(p, sqlite3_column_bytes(st, col)) : QString();
}

// On a null db or a failed prepare, whatever statement was made is finalized (sqlite3_finalize
// accepts null) and null is returned; SQLITE_TRANSIENT makes SQLite copy the bytes, since v is
// gone when this returns.
sqlite3_stmt* prepare(sqlite3* db, const char* sql, const QString& value) {
    sqlite3_stmt* st = nullptr;
    if (!db || sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return nullptr;
    }
    const QByteArray v = value.toUtf8();
    sqlite3_bind_text(st, 1, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return st;
}
}  // namespace

// The call is compared as passed against UPPER(Mbr_Call), so a lower-case call finds no row.
std::optional<MemberRecord> memberByCall(sqlite3* db, const QString& call) {
    sqlite3_stmt* st = prepare(
        db, "SELECT Mbr_TRELK, Mbr_Name, Mbr_QTH, Mbr_SPC FROM TRELKData_DB WHERE UPPER (Mbr_Call) = ?", call);
    if (!st) return std::nullopt;
    std::optional<MemberRecord> out;
    if (sqlite3_step(st) == SQLITE_ROW) out = MemberRecord{text(st, 0), text(st, 1), text(st, 2), text(st, 3)};
    sqlite3_finalize(st);
    return out;
}

QStringList callsByNumber(sqlite3* db, const QString& number) {
    QStringList calls;
    sqlite3_stmt* st = prepare(db, "SELECT Mbr_Call FROM TRELKData_DB WHERE Mbr_TRELK = ?", number);
    if (!st) return calls;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) calls << text(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) calls.clear();  // a failed query finds nothing
    return calls;
}

}  // namespace logentry
