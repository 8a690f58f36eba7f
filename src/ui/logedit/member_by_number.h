// The membership query of the edit form's member-number check: the first member
// record registered under a number.
#pragma once

#include <QString>
#include <optional>

struct sqlite3;

namespace logedit {

struct MemberByNumber {
    QString call, name, qth, spc;
};
// The first member record with that number (compared as a number where it is one).
std::optional<MemberByNumber> memberByNumber(sqlite3* membershipDb, const QString& number);

}  // namespace logedit
