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

// Copies a live SQLite database to target through the online-backup API from a
// connection of its own, retrying while the source is busy. The copy is built in
// a temporary file beside the target and renamed over it, so target is always
// either its old content or a complete copy. False (with a reason) on failure.
bool copyDatabase(const QString& source, const QString& target, QString* error = nullptr);

// Deletes entries of folder, earliest created first (modification time when the
// file system keeps no creation time; on equal times the one listed first), until
// at most `keep` remain. Entries that cannot be deleted are skipped; folders are
// removed only when empty, never recursively.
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
// run exactly as the first backup request sets it up, with its message when a
// file blocks the name; empty when it does.
QString backupFolder();

// A backup that holds what no other file holds (the working database an earlier
// session left behind): no later copy of this run replaces it, even one of a log
// of the same file name made within the same second; that request is dropped,
// and the next change's copy holds its changes.
void keepFromReplacement(const QString& backupPath);

// Back to the state at program start: the "Backups" folder is set up again on
// the next request (used when a test starts a new simulated run).
void resetBackupSession();

}  // namespace logstore

namespace Globals {
// Requests a backup of the working database; returns at once. Nothing is done
// by a copy that does not hold the working database (see claimWorkingDatabase).
void BackupLogDB();
}  // namespace Globals
