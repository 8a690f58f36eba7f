// The working database: its schema, the shared insert, creation of a fresh
// database, and the lock that keeps two running copies off one data folder.
#include "logstore/logdb.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStringEncoder>
#include <sqlite3.h>

#include "app/globals.h"
#include "app/settings.h"
#include "logstore/adif_reader.h"
#include "logstore/backups.h"
#include "logstore/log_store.h"
#include "logstore/recovery.h"
#include "logstore/sqlite_util.h"
#include "membership/field_rules.h"
#include "platform/prompts.h"

namespace logstore {

// Builds "Create Table Log_DB ( Log_DB_Key integer, Log_BAND VarChar, … Log_Mbr_QSO VarChar  )":
// only the key column is integer. The last column is followed by a space instead of a comma, so no
// trailing separator reaches the SQL.
QString createTableSql() {
    QString sql = QStringLiteral("Create Table Log_DB ( ");
    for (int c = 0; c < ColumnCount; ++c) {
        sql += QString::fromLatin1(kColumnNames[c]);
        sql += c == DB_Key ? QStringLiteral(" integer") : QStringLiteral(" VarChar");
        sql += c + 1 < ColumnCount ? QStringLiteral(", ") : QStringLiteral(" ");
    }
    sql += QStringLiteral(" )");
    return sql;
}

// "" and "+" fail because no digit is seen, "1.2.3" fails at its second point, and " 5" fails on
// the space, so callers trim first (insert does).
bool isNumeric(const QString& text) {
    // [+-]? then digits with at most one ".", at least one digit in all.
    qsizetype i = 0;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    bool digits = false, point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits = true;
        else if (c == QLatin1Char('.') && !point) point = true;
        else return false;
    }
    return digits;
}

// Skips leading white space, then an optional sign and digits; the scan stops at the first other
// character. "12.7" parses "12", giving 12. "-" alone, "" and a value beyond qint64 all make
// toLongLong fail, giving 0.
qint64 leadingWholeNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i;
    bool ok = false;
    const qint64 v = QStringView(text).mid(start, i - start).toLongLong(&ok);
    return ok ? v : 0;
}

// Prepared once per inserter and reused for every row. utf8 is a scratch buffer kept between
// inserts, so its allocation is reused too.
struct RowInserter::Impl {
    sqlite3* db;
    sql::Statement stmt;
    // The row's values as UTF-8, one after the other: the form the database
    // stores, so SQLite binds them without a conversion of its own.
    QByteArray utf8;
    QStringEncoder encoder{QStringEncoder::Utf8};
    Impl(sqlite3* d, const QString& s) : db(d), stmt(d, s) {}
};

namespace {
// Parameter ?n stands for column n-1 ("?1" is Log_DB_Key), so insert binds column c at c + 1.
QString insertSql() {
    QString names, params;
    for (int c = 0; c < ColumnCount; ++c) {
        if (c) {
            names += QStringLiteral(", ");
            params += QStringLiteral(", ");
        }
        names += QString::fromLatin1(kColumnNames[c]);
        params += QStringLiteral("?%1").arg(c + 1);
    }
    return QStringLiteral("INSERT INTO Log_DB ( %1 ) VALUES ( %2 )").arg(names, params);
}
}  // namespace

RowInserter::RowInserter(sqlite3* db) : d_(std::make_unique<Impl>(db, insertSql())) {}
RowInserter::~RowInserter() = default;
bool RowInserter::ok() const { return d_->stmt.ok(); }

// Log_SPC and Log_Mbr_QSO are written into the caller's row before binding, so the caller holds
// the values as stored. Column 0 is bound as an integer, and columns 1 onward as text or NULL.
bool RowInserter::insert(LogRow& row) {
    if (!d_->stmt.ok()) return false;
    row[SPC] = Globals::ComputeSPC(row[STATE].value_or(QString()), row[COUNTRY].value_or(QString()));
    row[Mbr_QSO] = isNumeric(row[TRELK].value_or(QString()).trimmed()) ? QStringLiteral("YES") : QStringLiteral("NO");
    d_->stmt.bindInt(1, row.key);  // every insert ends with a reset: the statement is ready
    // requiredSpace gives an upper bound per value. The buffer is sized once for all of them
    // because bindUtf8NoCopy keeps pointers into it, and any later growth would move bytes already
    // bound.
    qsizetype space = 0;
    for (int c = 1; c < ColumnCount; ++c)
        if (row.values[c]) space += d_->encoder.requiredSpace(row.values[c]->size());
    d_->utf8.resize(space);  // no value moves once encoding has started
    char* out = d_->utf8.data();
    for (int c = 1; c < ColumnCount; ++c) {
        if (!row.values[c]) {
            d_->stmt.bindNull(c + 1);
            continue;
        }
        // Each value is encoded on its own, so no encoder state carries from one column into the
        // next.
        d_->encoder.resetState();
        char* const start = out;
        out = d_->encoder.appendToBuffer(out, *row.values[c]);
        d_->stmt.bindUtf8NoCopy(c + 1, start, out - start);  // the buffer outlives the step
    }
    // The reset runs on success and failure alike, so the next insert binds into a ready
    // statement. Only SQLITE_DONE counts as stored.
    const int rc = d_->stmt.step();
    d_->stmt.reset();
    return rc == SQLITE_DONE;
}

QString RowInserter::errorMessage() const { return sql::errorMessage(d_->db); }

// --- the data-folder claim ---

namespace {
// One lock per process, kept across calls. An empty pointer means no claim is held.
std::unique_ptr<QLockFile>& claim() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
QString claimPath() { return QDir(Globals::G_App_Parent).filePath(QStringLiteral("LogFileDB.lock")); }
bool undecidedLeftOver = false;
QString leftOverLog;
}  // namespace

bool leftOverUndecided() { return undecidedLeftOver; }
void setLeftOverUndecided(bool undecided) { undecidedLeftOver = undecided; }
QString leftOverLogName() { return leftOverLog; }
void setLeftOverLogName(const QString& logFileName) { leftOverLog = logFileName; }

// Compares against the current data folder's lock path, so a lock taken before G_App_Parent
// changed does not count as a claim on the new folder.
bool holdsWorkingDatabaseClaim() {
    const auto& lock = claim();
    return lock && lock->isLocked() && lock->fileName() == claimPath();
}

bool claimWorkingDatabase() {
    if (holdsWorkingDatabaseClaim()) return true;
    const QString lockPath = claimPath();
    auto& lock = claim();
    // Assigning destroys any lock held for an earlier folder, which releases it before the new one
    // is tried.
    lock = std::make_unique<QLockFile>(lockPath);
    lock->setStaleLockTime(0);  // a lock whose process has died is taken over
    // A timeout of 0 tries once and never waits for the other copy.
    if (lock->tryLock(0)) {
        app::LastLogHeldByAnotherCopy = false;
        return true;
    }
    // Only LockFailedError means another copy holds the lock and sets the flag. Any other error
    // gives the generic message and leaves the flag as it was.
    const bool heldByOther = lock->error() == QLockFile::LockFailedError;
    lock.reset();
    if (heldByOther) app::LastLogHeldByAnotherCopy = true;
    platform::message(heldByOther
                          ? QStringLiteral("Another copy of TRELK Brindlewatch is using the data folder:\n%1\n\n"
                                           "This copy will not open or recover a log there.")
                                .arg(QDir::toNativeSeparators(Globals::G_App_Parent))
                          : QStringLiteral("Unable to lock the working database in the data folder:\n%1")
                                .arg(QDir::toNativeSeparators(Globals::G_App_Parent)),
                      platform::Icon::Stop);
    return false;
}

void releaseWorkingDatabaseClaim() {
    // The decision about a left-over goes with the lock: the next holder asks.
    undecidedLeftOver = false;
    leftOverLog.clear();
    claim().reset();
}

QString workingDatabasePath() {
    return QDir::toNativeSeparators(QDir(Globals::G_App_Parent).filePath(Globals::G_Log_DB_File_Name));
}

// A missing file counts as gone. Side files are still tried when the main file could not be
// removed, but the result is then false.
bool deleteDatabaseFiles(const QString& path) {
    if (!holdsWorkingDatabaseClaim() || undecidedLeftOver) return false;
    bool allGone = !QFile::exists(path) || QFile::remove(path);
    for (const char* suffix : kDatabaseSideFiles) {
        const QString p = path + QString::fromLatin1(suffix);
        if (QFile::exists(p) && !QFile::remove(p)) allGone = false;
    }
    return allGone;
}

void tuneWorkingConnection(sqlite3* db) {
    // A statement that meets a lock retries for up to 10000 ms before reporting busy.
    sqlite3_busy_timeout(db, 10000);
    // 64 MiB: room for a whole large log, so that reading a file in and sorting
    // the log for saving work without spilling pages to disk either.
    sql::exec(db, QStringLiteral("PRAGMA cache_size = -65536"));
}

void closeLogDatabaseHandle() {
    if (Globals::G_Log_DB) sqlite3_close_v2(Globals::G_Log_DB);
    Globals::G_Log_DB = nullptr;
}

// The order matters. The backup must finish before the handle closes, and the files go before the
// claim is released, because deleteDatabaseFiles deletes nothing without the claim.
void closeAndDeleteWorkingDatabase() {
    waitForBackup();
    closeLogDatabaseHandle();
    if (!Globals::G_Log_DB_File.isEmpty()) deleteDatabaseFiles(Globals::G_Log_DB_File);
    releaseWorkingDatabaseClaim();
}

}  // namespace logstore

namespace Globals {

bool InitializeLogDatabase() {
    using namespace logstore;
    const QString routine = QStringLiteral("Globals.InitializeLogDatabase: ");
    // The old file must not be deleted or replaced while a copy of it is taken.
    waitForBackup();
    // This may ask the recovery question. False means the command stops here and the current
    // G_Log_DB stays open.
    if (!claimWorkingDatabaseForReplacing()) return false;
    closeLogDatabaseHandle();

    const QString path = workingDatabasePath();
    // Also fails while a left-over is undecided, so such a file is never emptied.
    if (!deleteDatabaseFiles(path)) {
        platform::message(routine + QStringLiteral("Log Database Creation Error: Unable to delete the previous working database ") + path);
        return false;
    }
    // Set before opening, so closeAndDeleteWorkingDatabase knows which files to remove.
    G_Log_DB_File = path;

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QDir::fromNativeSeparators(path).toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | kConnectionFlags, nullptr) != SQLITE_OK) {
        platform::message(routine + QStringLiteral("Log Database Creation Error: ") + sql::errorMessage(db));
        sqlite3_close_v2(db);
        return false;
    }
    // Opening alone does not read the file. This query makes SQLite read it, so a file that is not
    // a database is caught here.
    if (!sql::exec(db, QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
        platform::message(routine + QStringLiteral("Log Database Not Connected: ") + sql::errorMessage(db));
        sqlite3_close_v2(db);
        return false;
    }
    tuneWorkingConnection(db);

    // Table and index are created in one transaction. A failing step rolls back, closes, and
    // removes the half-made files, leaving G_Log_DB null.
    for (const QString& stmt : {QStringLiteral("BEGIN TRANSACTION"), createTableSql(), kCreateIndexSql,
                                QStringLiteral("COMMIT")}) {
        if (!sql::exec(db, stmt)) {
            platform::message(routine + QStringLiteral("Log Database Error: ") + sql::errorMessage(db));
            sql::exec(db, QStringLiteral("ROLLBACK"));
            sqlite3_close_v2(db);
            deleteDatabaseFiles(path);
            return false;
        }
    }

    // The connection is published only after the schema exists. The key counter restarts at 0, and
    // listeners learn of a clean, empty log.
    G_Log_DB = db;
    G_Log_DB_DB_Key = 0;
    clearPartlyReadFiles();
    LogStore& store = LogStore::instance();
    store.setUnsavedChanges(false);
    Q_EMIT store.logCleared();
    return true;
}

}  // namespace Globals
