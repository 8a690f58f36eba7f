// Time-stamped copies of the working database in the "Backups" folder, made on
// one background thread through SQLite's online-backup API, at most 50 kept.
#pragma once

#include <QDateTime>
#include <QString>
#include <QThread>

namespace logstore {

// Everything one copy needs, taken on the user-interface thread when the backup
// is requested; the thread reads nothing else.
struct BackupRequest {
    QString databaseFile;  // the working database
    QString backupDir;     // the "Backups" folder
    QString logFileName;   // file name of the current log, e.g. "Sprint.adi"
    QDateTime stamp;       // UTC now at the GMT correction
};

// "<log file name> on YYYY-MM-DD at hh.mm.ssZ.rsd" (the separators of the time are
// the system's decimal separator).
QString backupFileName(const QString& logFileName, const QDateTime& stamp);

// The name of a copy kept for good, the working database an earlier session
// left behind: "<log file name> on YYYY-MM-DD at hh.mm.ssZ kept.rsd". The
// rotation never deletes such a copy, in this run or any later one; only the
// operator does.
QString keptBackupFileName(const QString& logFileName, const QDateTime& stamp);
// Whether a file of the "Backups" folder is a kept copy (or its journal), by its
// name alone, so that every run knows it.
bool isKeptBackup(const QString& fileName);

// `name` when nothing in `folder` has it (nor a journal of that name), else
// the first free one of "<name> (2)", "<name> (3)", ... (the number goes before
// ".rsd" and before " kept.rsd").
QString freeBackupName(const QString& folder, const QString& name);

// An empty file in `folder` with a name of its own that begins with `name`, for
// a copy to be built in before placeBackup moves it: no file there is touched.
// It has the mode of any new file under the umask, which the copy keeps.
// Empty (with a reason) when none can be made.
QString newBackupTemp(const QString& folder, const QString& name, QString* error = nullptr);

// Moves the finished copy `temp` (and, when given, its rollback journal
// `journalTemp`, which goes first) into `folder` under `name`, or under the
// first free name when that is taken: no file there is ever replaced. The path
// of the copy, or empty (with a reason) on failure, the temporary files then gone.
QString placeBackup(const QString& temp, const QString& folder, const QString& name,
                    const QString& journalTemp = {}, QString* error = nullptr);

// Copies a live SQLite database into `folder` under `name` (placeBackup) through
// the online-backup API from a connection of its own, retrying while the source
// is busy. The copy is built in a temporary file in the folder, so a file of the
// name is always a complete copy. The path written, or empty (with a reason).
QString copyDatabase(const QString& source, const QString& folder, const QString& name, QString* error = nullptr);

// Deletes entries of folder, earliest created first (modification time when the
// file system keeps no creation time; on equal times the one listed first), until
// at most `keep` remain besides the kept copies (isKeptBackup), which are never
// deleted. Entries that cannot be deleted are skipped; folders are removed only
// when empty, never recursively.
void pruneBackupFolder(const QString& folder, int keep = 50);

// The one backup thread: one copy and the pruning per run.
class BackupLogDB_Thread : public QThread {
    Q_OBJECT
public:
    using QThread::QThread;
    ~BackupLogDB_Thread() override;
    // Starts a run for the request; false (request dropped) while a run is under way.
    bool startBackup(const BackupRequest& request);

protected:
    void run() override;

private:
    BackupRequest request_;
};

BackupLogDB_Thread& backupThread();
bool backupRunning();
// Blocks until a running copy has ended (before the database is deleted or replaced).
void waitForBackup();

// The "Backups" folder of this run (G_Backup_Dir), set up on the first call of a
// run (G_Backup_Dir_Set_Up) exactly as the first backup request sets it up, with
// its message when a file blocks the name; empty when it does.
QString backupFolder();

}  // namespace logstore

namespace Globals {
// Requests a backup of the working database; returns at once. Nothing is done
// by a copy that does not hold the working database (see claimWorkingDatabase).
void BackupLogDB();
}  // namespace Globals
