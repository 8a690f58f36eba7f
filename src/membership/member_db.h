// The membership database "TRELKData_DB.sql": built whole from the club's member
// data file "TRELK.dat", opened at start-up, and its highest member number.
#pragma once

#include <QString>
#include <optional>
#include <vector>

struct sqlite3;

namespace membership {

// One accepted line of the member data file.
struct MemberLine {
    QString number;  // Mbr_TRELK
    QString name;    // Mbr_Name
    QString call;    // Mbr_Call, upper-cased
    QString spc;     // Mbr_SPC, letter case kept
    bool operator==(const MemberLine&) const = default;
};

// Cuts one line into its four fields; nothing for an empty line. A line of more
// than four fields holds a name of several words: the number is its first field,
// the call and the SPC its last two, and the words between, joined by one blank,
// are the name ("1010 Jo Ann W0JK MN" is member "Jo Ann").
std::optional<MemberLine> parseMemberLine(const QString& line);

// The accepted lines of a member data file's bytes, in file order. The bytes are
// read as UTF-8, or as Latin-1 when they are not valid UTF-8.
std::vector<MemberLine> parseMemberData(const QByteArray& bytes);

// Highest integer member number in an open membership database; 0 for none.
std::int64_t maxMemberNumber(sqlite3* db);

// True when the open database holds the table TRELKData_DB.
bool hasMemberTable(sqlite3* db);

}  // namespace membership

namespace Globals {

// Creates a new, empty membership database with its table and indexes at the
// given path (replacing any file there), opens it into *db and begins the
// transaction that the caller commits. False after a reported failure, with
// *db null and the file removed.
bool Initialize_TRELKData_DB(const QString& path, sqlite3** db);

// Rebuilds the membership database from "TRELK.dat" in the data folder. The new
// database is built beside the old one and replaces it only when complete; on
// any failure the old data stays in use. True when the new database is open.
bool LoadMbrDB_From_Dat_File();

// Opens "TRELKData_DB.sql" at start-up; shows the age reminder when the data is
// old. False (without a message) when the file or its table is missing.
bool ConnectToTRELKDataDB();

}  // namespace Globals
