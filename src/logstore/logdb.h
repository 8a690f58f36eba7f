// The working database "LogFileDB.rsd": table Log_DB and its index, the row
// form every insert uses, creation of a fresh database and the data-folder lock.
#pragma once

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace logstore {

// Columns of Log_DB in table order.
enum Col : int {
    DB_Key, BAND, CALL, COMMENT, CONTEST_ID, COUNTRY, FREQ, GRIDSQUARE, MODE, NAME, OPERATOR,
    QSL_RCVD, QSL_SENT, QSO_DATE, QTH, RST_RCVD, RST_SENT, RX_PWR, TRELK, SPC, STATION_CALLSIGN,
    STATE, TIME_OFF, TIME_ON, TX_PWR, Mbr_QSO, ColumnCount
};

inline constexpr std::array<const char*, ColumnCount> kColumnNames = {
    "Log_DB_Key", "Log_BAND", "Log_CALL", "Log_COMMENT", "Log_CONTEST_ID", "Log_COUNTRY",
    "Log_FREQ", "Log_GRIDSQUARE", "Log_MODE", "Log_NAME", "Log_OPERATOR", "Log_QSL_RCVD",
    "Log_QSL_SENT", "Log_QSO_DATE", "Log_QTH", "Log_RST_RCVD", "Log_RST_SENT", "Log_RX_PWR",
    "Log_TRELK", "Log_SPC", "Log_STATION_CALLSIGN", "Log_STATE", "Log_TIME_OFF", "Log_TIME_ON",
    "Log_TX_PWR", "Log_Mbr_QSO"};

// The exact statements that create the table and its index.
QString createTableSql();
inline const QString kCreateIndexSql =
    QStringLiteral("Create Index Log_Index on Log_DB ( Log_CALL, Log_QSO_DATE, Log_TIME_ON )");

// One contact as it goes into Log_DB; an absent value stays NULL.
struct LogRow {
    qint64 key = 0;
    std::array<std::optional<QString>, ColumnCount> values;
    std::optional<QString>& operator[](Col c) { return values[c]; }
    const std::optional<QString>& operator[](Col c) const { return values[c]; }
};

// Whether the whole text is a plain decimal number ("100", "5.0", "-2.5", ".5").
bool isNumeric(const QString& text);

// The whole number a text begins with, any fraction dropped ("12.7" -> 12,
// " -2.5" -> -2); 0 when it begins with none or the number is too large.
qint64 leadingWholeNumber(const QString& text);

// Inserts rows into Log_DB with one prepared statement. Every insert stores
// Log_SPC (Globals::ComputeSPC of the row's state and country) and Log_Mbr_QSO
// ("YES" when Log_TRELK is numeric, else "NO"); the row's key is the caller's.
class RowInserter {
public:
    explicit RowInserter(sqlite3* db);
    ~RowInserter();
    bool ok() const;
    // False on a database error (see errorMessage()).
    bool insert(LogRow& row);
    QString errorMessage() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Data-folder lock held beside "LogFileDB.rsd" while this copy of the program
// uses the working database. False, after telling the user, when another live
// copy holds it. Taking it again while held is a no-op. Copies running side by
// side share the data folder: only the copy holding the lock creates, recovers,
// deletes or replaces the working database and makes or prunes backups. Whether
// another copy holds it goes to app::LastLogHeldByAnotherCopy.
bool claimWorkingDatabase();
void releaseWorkingDatabaseClaim();
// Whether this copy holds the lock of the current data folder (asks nobody).
bool holdsWorkingDatabaseClaim();

// Whether the working database in the data folder is what an earlier session
// left behind and the operator has not yet decided about: a recovery of it was
// accepted but failed. While it is, nothing deletes or replaces the file; the
// commands that would replace it ask the recovery question first (see
// claimWorkingDatabaseForReplacing). Set by a failed recovery; cleared by a
// recovery that succeeds, by the operator's No, and when this copy gives up the
// data-folder lock (whoever takes it next finds the file and asks again).
bool leftOverUndecided();
void setLeftOverUndecided(bool undecided);

// File name of the log whose working database the left-over most likely is (the
// last log the settings named when the start-up found it), which names its
// backup; empty when unknown, as for the database of a copy whose lock was taken
// over. Forgotten when this copy gives up the data-folder lock.
QString leftOverLogName();
void setLeftOverLogName(const QString& logFileName);

// Paths of the working database in the data folder and of its SQLite side files.
QString workingDatabasePath();
// The files SQLite keeps beside a database: its name followed by each of these.
inline constexpr std::array<const char*, 3> kDatabaseSideFiles{"-journal", "-wal", "-shm"};
// Deletes the file and its "-journal", "-wal" and "-shm" files; true when none is
// left. Without the data-folder lock nothing is deleted and the result is false:
// the files belong to the copy that holds it. Nor is anything deleted while the
// left-over of an earlier session awaits the operator's decision.
bool deleteDatabaseFiles(const QString& path);

// Orderly end of the open log: waits for a running backup, closes G_Log_DB and
// deletes the working database with its side files (only while holding the
// claim, and never a left-over the operator has not decided about), then gives
// up the claim.
void closeAndDeleteWorkingDatabase();

// G_Log_DB is used on the user-interface thread only (the backup thread opens a
// connection of its own), so it needs no per-call locking inside SQLite.
inline constexpr int kConnectionFlags = SQLITE_OPEN_NOMUTEX;

// Settings of every connection that serves as G_Log_DB: a write that meets a
// backup's read lock waits for it instead of failing, and the page cache holds
// a whole large log, so the score recount and the list fill after each change
// read memory instead of the file.
void tuneWorkingConnection(sqlite3* db);

// Closes G_Log_DB (if any) and sets it to none.
void closeLogDatabaseHandle();

}  // namespace logstore

namespace Globals {
// Creates a fresh, empty working database and connects G_Log_DB to it.
bool InitializeLogDatabase();
}  // namespace Globals
