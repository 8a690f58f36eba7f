// The two membership queries of the entry form: a member record by call, and the
// calls registered under a member number. Values are bound, never pasted.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3;

namespace logentry {

struct MemberRecord {
    QString number;  // Mbr_TRELK as decimal text
    QString name, qth, spc;
};

// The first record whose upper-cased Mbr_Call equals the call (the whole call,
// "/" parts not tried). Nothing when none matches or the query fails.
std::optional<MemberRecord> memberByCall(sqlite3* db, const QString& call);

// Mbr_Call of every record with that member number, in the database's order.
// The number is compared numerically where it reads as one ("0123" finds 123).
QStringList callsByNumber(sqlite3* db, const QString& number);

}  // namespace logentry
