// Globals.RecoverLastLog: reconnect, continue the key counter, write the ADIF file;
// the recovery question, and its offer when a running copy takes over the lock.
#include "logstore/recovery.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "logstore/adif_writer.h"
#include "logstore/backups.h"
#include "logstore/log_store.h"
#include "logstore/logdb.h"
#include "logstore/sqlite_util.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "platform/save_file.h"

namespace logstore {

bool askToRecoverLastLog() {
    platform::Prompt ask;
    ask.title = QStringLiteral("Recover Last Log");
    ask.text = QStringLiteral(
        "TRELK Brindlewatch has detected an Abnormal Shutdown during the previous session\n\n"
        "You can either recover the Last Log File or start with No Log File\n\n"
        "Do you want recover the last log used ?\n\n");
    ask.buttons = {QStringLiteral("Yes"), QStringLiteral("No")};
    ask.defaultButton = 1;
    ask.cancelButton = 1;
    ask.icon = platform::Icon::Question;
    return platform::ask(ask) == 0;
}

namespace {

// A session killed inside a transaction leaves a journal that only a connection
// allowed to write rolls back; until then a read-only copy cannot read the file.
// Only committed rows remain afterwards, as after a recovery.
void rollBackUnfinishedTransaction(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK)
        sql::exec(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
    sqlite3_close_v2(db);
}

// The bytes of a left-over that SQLite cannot read, with those of its rollback
// journal when there is one, for whatever they hold is kept all the same.
// Nothing writes the files meanwhile (no connection has them open). In the
// folder the journal is rolled back into the copy, so the copy holds what
// SQLite reads of the two; where that cannot be done the journal stays beside it.
QString copyBytes(const QString& source, const QString& folder, const QString& name, QString* error) {
    const QString journal = source + QStringLiteral("-journal");
    const bool withJournal = QFileInfo(journal).isFile();
    QByteArrayList bytes;
    for (const QString& path : withJournal ? QStringList{source, journal} : QStringList{source}) {
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly)) {
            *error = in.errorString();
            return {};
        }
        bytes << in.readAll();
        if (in.error() != QFileDevice::NoError) {
            *error = in.errorString();
            return {};
        }
    }
    // Temporary names of their own, so no file of the folder is written over.
    QStringList temps;
    for (const QByteArray& content : bytes) {
        const QString temp = newBackupTemp(folder, name, error);
        if (!temp.isEmpty()) temps << temp;
        if (temp.isEmpty() || platform::writeWholeFile(temp, content, error) != platform::WriteOutcome::Written) {
            for (const QString& t : temps) QFile::remove(t);
            return {};
        }
    }
    const QString target = placeBackup(temps[0], folder, name, withJournal ? temps[1] : QString(), error);
    if (!target.isEmpty() && withJournal) rollBackUnfinishedTransaction(target);
    return target;
}

}  // namespace

bool keepLeftOverAsBackup() {
    const QString leftOver = workingDatabasePath();
    if (!QFileInfo(leftOver).isFile()) {
        // A folder in its place holds no contacts; what replaces it says why it cannot.
        setLeftOverUndecided(false);
        return true;
    }
    waitForBackup();  // the copy and the pruning below are the folder's only writers
    const QString folder = backupFolder();
    QString target, why;
    bool kept = false;
    if (folder.isEmpty()) {
        const QString wanted = QDir(Globals::G_App_Parent).filePath(QStringLiteral("Backups"));
        why = QStringLiteral("the folder ") + QDir::toNativeSeparators(wanted) + QStringLiteral(" cannot be used");
    } else {
        QString logName = leftOverLogName();
        if (logName.isEmpty()) logName = QFileInfo(Globals::G_Log_DB_File_Name).completeBaseName();
        const QString name = keptBackupFileName(logName, platform::utcNow());
        rollBackUnfinishedTransaction(leftOver);
        QString bytesWhy;
        target = copyDatabase(leftOver, folder, name, &why);
        if (target.isEmpty()) target = copyBytes(leftOver, folder, name, &bytesWhy);
        kept = !target.isEmpty();
        if (!kept && !bytesWhy.isEmpty()) why = bytesWhy;
    }
    if (!kept) {
        setLeftOverUndecided(true);
        platform::message(QStringLiteral("The database of the previous session could not be kept as a backup: ") + why +
                              QStringLiteral("\n\nIt is kept as:\n") + leftOver +
                              QStringLiteral("\n\nYou will be asked about it again before anything replaces it."),
                          platform::Icon::Stop);
        return false;
    }
    // The copy's name keeps it out of the rotation, in this run and every later one.
    pruneBackupFolder(folder);
    setLeftOverUndecided(false);
    platform::message(QStringLiteral("The database of the previous session is kept as the backup:\n\n") + target +
                          QStringLiteral("\n\nRecover From Backup in the Tools menu brings its contacts back."),
                      platform::Icon::Information);
    return true;
}

bool recoverLastLogAndShowIt() {
    using namespace Globals;
    if (!RecoverLastLog()) return false;
    Q_EMIT LogStore::instance().logLoaded();
    AddToRecentLogList(QDir::toNativeSeparators(G_Log_File));
    SaveIniFile();
    return true;
}

bool claimWorkingDatabaseForReplacing() {
    const bool alreadyHeld = holdsWorkingDatabaseClaim();
    if (!claimWorkingDatabase()) return false;
    if (!QFileInfo::exists(workingDatabasePath())) {
        setLeftOverUndecided(false);  // nothing is left to decide about
        return true;
    }
    // While this copy holds the lock, the working database in the folder is its
    // own, unless its recovery failed and the operator is still to decide about
    // it. One found when the lock has just been taken was left by a copy that
    // ended without its orderly shut-down, whose lock was taken over.
    if (alreadyHeld && !leftOverUndecided()) return true;
    if (!alreadyHeld) setLeftOverLogName({});  // another copy's: its log is not known here
    // Any answer but Yes lets the command replace it, as after the start-up's
    // No, once it is kept as a backup.
    if (!askToRecoverLastLog()) return keepLeftOverAsBackup();
    Globals::G_Log_DB_File = workingDatabasePath();
    recoverLastLogAndShowIt();  // a recovery that fails again leaves it undecided
    return false;
}

}  // namespace logstore

namespace Globals {

bool RecoverLastLog() {
    using namespace logstore;
    const QString routine = QStringLiteral("Globals.RecoverLastLog: ");
    if (!claimWorkingDatabase()) return false;
    closeLogDatabaseHandle();
    // Until the recovery has succeeded the file is the earlier session's, and
    // whatever fails below leaves it there for the operator to be asked again.
    setLeftOverUndecided(true);

    const QString dbPath = localPathOf(G_Log_DB_File);
    sqlite3* db = nullptr;
    // Opened as it is: not created, not emptied; a journal left by an unfinished
    // transaction is rolled back by SQLite itself, so only committed rows remain.
    if (dbPath.isEmpty() ||
        sqlite3_open_v2(dbPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | kConnectionFlags, nullptr) != SQLITE_OK) {
        platform::message(routine + QStringLiteral("Database Creation Error: ") +
                          (db ? sql::errorMessage(db) : QStringLiteral("no database file")));
        sqlite3_close_v2(db);
        return false;
    }
    tuneWorkingConnection(db);

    auto giveUp = [&](const QString& text) {
        platform::message(routine + text + QStringLiteral("\n\nThe database of the previous session is kept as:\n") +
                              QDir::toNativeSeparators(dbPath),
                          platform::Icon::Stop);
        sqlite3_close_v2(db);
        return false;
    };

    qint64 nextKey = 0;
    {
        sql::Statement table(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?1"));
        if (!table.ok()) return giveUp(QStringLiteral("Log Database Error: ") + sql::errorMessage(db));
        table.bindText(1, QStringLiteral("Log_DB"));
        if (table.step() != SQLITE_ROW || table.integer(0) == 0)
            return giveUp(QStringLiteral("The database of the previous session holds no Log_DB table; nothing was recovered."));
        sql::Statement maxKey(db, QStringLiteral("SELECT MAX(Log_DB_Key) FROM Log_DB"));
        if (!maxKey.ok() || maxKey.step() != SQLITE_ROW)
            return giveUp(QStringLiteral("Log Database Error: ") + sql::errorMessage(db));
        nextKey = maxKey.isNull(0) ? 0 : maxKey.integer(0) + 1;
    }

    const QString oldFile = G_Log_File, oldName = G_Log_File_Name;
    const qint64 oldKey = G_Log_DB_DB_Key;
    const QString recovered = QDir::toNativeSeparators(QDir(G_App_Parent).filePath(QStringLiteral("Recovered-Log.adi")));
    G_Log_DB = db;
    G_Log_File = recovered;
    G_Log_File_Name = recovered;
    G_Log_DB_DB_Key = nextKey;
    if (!SaveLogFile()) {
        G_Log_DB = nullptr;
        G_Log_File = oldFile;
        G_Log_File_Name = oldName;
        G_Log_DB_DB_Key = oldKey;
        return giveUp(QStringLiteral("The recovered log could not be written to ") + recovered + QLatin1Char('.'));
    }
    setLeftOverUndecided(false);
    platform::message(QStringLiteral("A New ADIF Log File has been created using the Database from the previous "
                                     "session\n\n The Recovered Log File is: \n\n") +
                      recovered);
    return true;
}

}  // namespace Globals
