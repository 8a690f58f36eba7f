// Backup requests on the user-interface thread and the copy-and-prune run of
// the background thread.
#include "logstore/backups.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>

#include "app/globals.h"
#include "logstore/logdb.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/save_file.h"

namespace logstore {

namespace {
// Pads an hour, minute or second to two digits, so 7 gives "07" and 14 stays "14".
QString two(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// kKeptEnd ends in kRsd, so inserting " kept" before ".rsd" (keptBackupFileName) yields a name
// that ends in kKeptEnd.
const QString kRsd = QStringLiteral(".rsd");
const QString kKeptEnd = QStringLiteral(" kept.rsd");
}  // namespace

// For "Sprint.adi" stamped at 14:05:09 with a decimal separator of "," the name is "Sprint.adi on
// YYYY-MM-DD at 14,05,09Z.rsd". The "Z" is literal text: the time is taken from the stamp as
// given.
QString backupFileName(const QString& logFileName, const QDateTime& stamp) {
    const QString sep = QLocale().decimalPoint();
    const QTime t = stamp.time();
    return logFileName + QStringLiteral(" on ") + stamp.date().toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(" at ") + two(t.hour()) + sep + two(t.minute()) + sep + two(t.second()) +
           QStringLiteral("Z.rsd");
}

QString keptBackupFileName(const QString& logFileName, const QDateTime& stamp) {
    QString name = backupFileName(logFileName, stamp);
    return name.insert(name.size() - kRsd.size(), QStringLiteral(" kept"));
}

// Each suffix of kDatabaseSideFiles that the name ends with is chopped, in list order, so a side
// file of a kept copy counts as kept too. The side-file test is case-sensitive, while the "
// kept.rsd" test is not.
bool isKeptBackup(const QString& fileName) {
    QString name = fileName;
    for (const char* sideFile : kDatabaseSideFiles)
        if (name.endsWith(QLatin1String(sideFile))) name.chop(qsizetype(std::strlen(sideFile)));
    return name.endsWith(kKeptEnd, Qt::CaseInsensitive);
}

// A name counts as taken when the file itself or any side file of it exists. That way a new copy
// never lands beside a stray side file of an older one. The numbering loop has no upper bound.
QString freeBackupName(const QString& folder, const QString& name) {
    const QDir dir(folder);
    auto taken = [&dir](const QString& candidate) {
        if (QFileInfo::exists(dir.filePath(candidate))) return true;
        for (const char* sideFile : kDatabaseSideFiles)
            if (QFileInfo::exists(dir.filePath(candidate + QLatin1String(sideFile)))) return true;
        return false;
    };
    // Example: "A.rsd" taken gives "A (2).rsd", and "A kept.rsd" gives "A (2) kept.rsd". A name
    // with neither end gets the number at its very end.
    if (!taken(name)) return name;
    // The number goes before the end that names the kind of copy.
    const qsizetype endLength = name.endsWith(kKeptEnd, Qt::CaseInsensitive) ? kKeptEnd.size()
                                : name.endsWith(kRsd, Qt::CaseInsensitive)   ? kRsd.size()
                                                                             : 0;
    const QString stem = name.left(name.size() - endLength), end = name.right(endLength);
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral(" (%1)").arg(n) + end;
        if (!taken(candidate)) return candidate;
    }
}

QString newBackupTemp(const QString& folder, const QString& name, QString* error) {
    return platform::createNewFile(QDir(folder).filePath(name), QStringLiteral(".tmp"), error);
}

// Each attempt asks freeBackupName again, because another writer may take a name between the check
// and the move. After 100 clashes in a row it gives up with EEXIST.
QString placeBackup(const QString& temp, const QString& folder, const QString& name, const QString& journalTemp,
                    QString* error) {
    // Every failure path removes both temporary files and turns the error number into text, so the
    // caller is never left with strays to clean up.
    auto fail = [&](int err) {
        QFile::remove(temp);
        if (!journalTemp.isEmpty()) QFile::remove(journalTemp);
        if (error) *error = qt_error_string(err);
        return QString();
    };
    // Another writer may take a free name before the move: then the next one.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString target = QDir::toNativeSeparators(QDir(folder).filePath(freeBackupName(folder, name)));
        // The journal is in place before the copy it belongs to, so no reader
        // ever finds the copy without it.
        if (!journalTemp.isEmpty()) {
            const int err = platform::moveWithoutReplacing(journalTemp, target + QStringLiteral("-journal"));
            // The journal clashed before the copy was moved, so nothing needs undoing: try the
            // next free name.
            if (err == EEXIST) continue;
            if (err) return fail(err);
        }
        const int err = platform::moveWithoutReplacing(temp, target);
        if (err == 0) return target;
        // The journal is moved back under its temporary name, so the next attempt, or fail, still
        // finds it there.
        if (!journalTemp.isEmpty())
            platform::moveWithoutReplacing(target + QStringLiteral("-journal"), journalTemp);
        if (err != EEXIST) return fail(err);
    }
    return fail(EEXIST);
}

// Flow: temporary file, read-only source connection, online backup into the temporary file, close
// both, then placeBackup. A failure at any stage removes the temporary file and returns empty with
// the reason.
QString copyDatabase(const QString& source, const QString& folder, const QString& name, QString* error) {
    auto fail = [error](const QString& why) {
        if (error) *error = why;
        return QString();
    };
    if (!QFileInfo(source).isFile()) return fail(QStringLiteral("no database file ") + source);
    QString why;
    const QString temp = newBackupTemp(folder, name, &why);
    if (temp.isEmpty()) return fail(why);

    sqlite3* src = nullptr;
    sqlite3* dst = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(source.toUtf8().constData(), &src, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        why = QString::fromUtf8(sqlite3_errmsg(src));
    } else if (sqlite3_open_v2(temp.toUtf8().constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                               nullptr) != SQLITE_OK) {
        why = QString::fromUtf8(sqlite3_errmsg(dst));
    } else if (sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main")) {
        // One step copies every page under a single read lock: the copy shows the
        // database as of a commit. A writer holding the lock makes the step busy.
        int rc = SQLITE_OK;
        // At most 500 tries 10 ms apart, about five seconds of waiting, while a writer holds the
        // source.
        for (int attempt = 0; attempt < 500; ++attempt) {
            rc = sqlite3_backup_step(b, -1);
            if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
            sqlite3_sleep(10);
        }
        sqlite3_backup_finish(b);
        // Success needs both SQLITE_DONE from the step and no pending error on the destination
        // connection.
        ok = rc == SQLITE_DONE && sqlite3_errcode(dst) == SQLITE_OK;
        if (!ok) why = QStringLiteral("backup step failed: ") + QString::fromUtf8(sqlite3_errstr(rc));
    } else {
        why = QString::fromUtf8(sqlite3_errmsg(dst));
    }
    sqlite3_close_v2(src);
    // A failed close of the copy counts as a failed copy, since its pages may not all be on disk.
    if (dst && sqlite3_close(dst) != SQLITE_OK) {
        ok = false;
        why = QStringLiteral("closing the copy failed");
    }
    if (!ok) {
        QFile::remove(temp);
        return fail(why);
    }
    return placeBackup(temp, folder, name, {}, error);
}

namespace {
QDateTime createdAt(const QFileInfo& info) {
    const QDateTime born = info.birthTime();
    return born.isValid() ? born : info.lastModified();
}

// Only an empty real folder is removed; a symbolic link is removed as a link, never followed.
bool removeEntry(const QFileInfo& info) {
    if (info.isDir() && !info.isSymLink()) return QDir().rmdir(info.absoluteFilePath());
    return QFile::remove(info.absoluteFilePath());
}
}  // namespace

// Each pass scans every entry for the earliest one not yet marked stuck. The strict "<" keeps the
// first listed (by name) on ties. Stuck entries still count toward `keep`: with keep 50, 53
// entries and one undeletable oldest entry, the next three earliest go. The loop ends early when
// only stuck entries remain.
void pruneBackupFolder(const QString& folder, int keep) {
    QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    // Kept copies are no part of the rotation: neither counted nor deleted.
    entries.removeIf([](const QFileInfo& info) { return isKeptBackup(info.fileName()); });
    QVector<bool> stuck(entries.size(), false);
    qsizetype count = entries.size();
    while (count > keep) {
        qsizetype candidate = -1;
        QDateTime earliest;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (stuck[i]) continue;
            const QDateTime t = createdAt(entries[i]);
            if (candidate < 0 || t < earliest) {
                candidate = i;
                earliest = t;
            }
        }
        if (candidate < 0) break;  // nothing left that can be deleted
        if (removeEntry(entries[candidate])) {
            entries.removeAt(candidate);
            stuck.removeAt(candidate);
            --count;
        } else {
            stuck[candidate] = true;
        }
    }
}

// Waits so the thread object is never destroyed while a run is still using it.
BackupLogDB_Thread::~BackupLogDB_Thread() { wait(); }

bool BackupLogDB_Thread::startBackup(const BackupRequest& request) {
    if (isRunning()) return false;
    wait();  // a run that has just ended is fully finished before the next starts
    // The request is stored before start(), so the new run reads this request, not the last one.
    request_ = request;
    start(QThread::LowPriority);
    return true;
}

void BackupLogDB_Thread::run() {
    const BackupRequest r = request_;
    if (r.backupDir.isEmpty() || r.logFileName.isEmpty() || r.databaseFile.isEmpty()) return;
    // The copy's outcome is not checked: the folder is pruned even when the copy failed.
    copyDatabase(r.databaseFile, r.backupDir, backupFileName(r.logFileName, r.stamp));
    pruneBackupFolder(r.backupDir);
}

// One thread object for the whole process, built on first use.
BackupLogDB_Thread& backupThread() {
    static BackupLogDB_Thread thread;
    return thread;
}

bool backupRunning() { return backupThread().isRunning(); }
void waitForBackup() { backupThread().wait(); }

QString backupFolder() {
    using namespace Globals;
    // The flag is set before any check, so a blocked folder is reported once per run; after that,
    // G_Backup_Dir stays empty and every backup is skipped.
    if (!G_Backup_Dir_Set_Up) {
        G_Backup_Dir_Set_Up = true;
        const QString dir = QDir(G_App_Parent).filePath(QStringLiteral("Backups"));
        const QFileInfo info(dir);
        G_Backup_Dir = QDir::toNativeSeparators(dir);
        if (!info.exists()) {
            QDir().mkpath(dir);
        } else if (!info.isDir()) {
            platform::message(QStringLiteral("Critcal Error: Unable to create Log Backup Folder\n") +
                              QDir::toNativeSeparators(dir) +
                              QStringLiteral("\nYou may already have a file by that name that shouod be deleted"));
            G_Backup_Dir.clear();
        }
    }
    return G_Backup_Dir;
}

}  // namespace logstore

namespace Globals {

void BackupLogDB() {
    using namespace logstore;
    // The backups belong to the copy that holds the working database.
    if (!holdsWorkingDatabaseClaim()) return;
    if (backupFolder().isEmpty()) return;
    if (backupRunning()) return;  // dropped: the next change's copy will hold this one too
    BackupRequest r;
    // Only the file-name part of the log goes into the request, so the copy's name carries no
    // folder.
    r.databaseFile = G_Log_DB_File;
    r.backupDir = G_Backup_Dir;
    r.logFileName = G_Log_File.isEmpty() ? QString() : QFileInfo(G_Log_File).fileName();
    r.stamp = platform::utcNow();
    backupThread().startBackup(r);
}

}  // namespace Globals
