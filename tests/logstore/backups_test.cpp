// Backups: file names, pruning to 50, requests dropped while a copy runs, the
// blocked folder, and copies that stay consistent while another thread writes.
#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <thread>

#include "logstore_fixture.h"
#include "platform/clock.h"

using namespace logstore_test;

namespace {
QStringList backupFiles(const QString& dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

// Copies go into the folder the same on every file system: this machine's, and
// one with a plain rename alone (true), where a copy's name is reserved first.
class BackupTest : public LogStoreTest, public ::testing::WithParamInterface<bool> {
protected:
    testenv::PlainRenameFileSystem fileSystem{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(FileSystems, BackupTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "PlainRenameOnly" : "ThisMachines");
});
}  // namespace

TEST(BackupName, DateAndTimeOfTheStamp) {
    EXPECT_EQ(logstore::backupFileName("Sprint.adi", QDateTime(QDate(2019, 8, 24), QTime(10, 59, 41), Qt::UTC)),
              "Sprint.adi on 2019-08-24 at 10.59.41Z.rsd");
    EXPECT_EQ(logstore::backupFileName("a b.adi", QDateTime(QDate(2020, 1, 2), QTime(0, 3, 4), Qt::UTC)),
              "a b.adi on 2020-01-02 at 00.03.04Z.rsd");
}

TEST_P(BackupTest, BackupUsesTheCorrectedClockAndCopiesTheDatabase) {
    newLog();
    addRow({{"CALL", "W1AW"}});
    Globals::G_GMT_Correction = -5;
    Globals::BackupLogDB();
    logstore::waitForBackup();
    const QString dir = data.file("Backups");
    EXPECT_EQ(QDir::fromNativeSeparators(Globals::G_Backup_Dir), dir);
    ASSERT_EQ(backupFiles(dir), QStringList{"Sprint.adi on 2019-08-24 at 09.59.41Z.rsd"});
    QString integrity;
    EXPECT_EQ(integrityAndCount(dir + "/" + backupFiles(dir)[0], &integrity), 1);
    EXPECT_EQ(integrity, "ok");
}

// A copy has the mode any new file of the data folder gets under the umask, as
// the working database has, not that of the temporary file it was built in.
TEST_P(BackupTest, ACopyHasTheModeOfANewFile) {
    for (const auto& [mask, mode] : {std::pair{022u, 0644u}, std::pair{027u, 0640u}}) {
        SCOPED_TRACE(mask);
        const testenv::Umask umask(mask);
        newLog();
        addRow({{"CALL", "W1AW"}});
        clock.advanceSeconds(1);
        Globals::BackupLogDB();
        logstore::waitForBackup();
        const QString copy = data.file("Backups/" + logstore::backupFileName("Sprint.adi", platform::utcNow()));
        EXPECT_EQ(modeOf(copy), mode);
        EXPECT_EQ(modeOf(copy), modeOf(data.file("LogFileDB.rsd")));
        logstore::closeLogDatabaseHandle();
        logstore::deleteDatabaseFiles(data.file("LogFileDB.rsd"));
    }
}

TEST_F(LogStoreTest, PruningKeepsFiftyDeletingEarliestAndSkippingWhatItCannotDelete) {
    const QString dir = data.file("Backups");
    // Copies kept at the recovery question, older than everything: never deleted
    // and not counted, whatever their letter case and with a journal beside one.
    const QStringList kept = {"Sprint.adi on 2019-08-20 at 10.00.00Z kept.rsd",
                              "Sprint.adi on 2019-08-20 at 10.00.00Z kept.rsd-journal",
                              "LogFileDB on 2019-08-21 at 10.00.00Z (2) KEPT.rsd"};
    QDir().mkpath(dir);
    for (const QString& k : kept) writeFile(dir + "/" + k, "kept");
    QThread::msleep(20);
    QDir().mkpath(dir + "/a-user-folder");
    writeFile(dir + "/a-user-folder/keep.txt", "x");  // a folder is never emptied
    for (int i = 0; i < 53; ++i) writeFile(dir + QStringLiteral("/f%1.rsd").arg(i, 2, 10, QLatin1Char('0')), "x");
    QThread::msleep(20);
    writeFile(dir + "/0-newest.rsd", "x");  // listed first, created last
    logstore::pruneBackupFolder(dir);
    const QStringList left = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left.size(), 50 + kept.size());
    for (const QString& k : kept) EXPECT_TRUE(left.contains(k)) << k.toStdString();
    EXPECT_TRUE(left.contains("0-newest.rsd"));
    EXPECT_TRUE(QFile::exists(dir + "/a-user-folder/keep.txt"));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(left.contains(QStringLiteral("f%1.rsd").arg(i, 2, 10, QLatin1Char('0'))));
    EXPECT_TRUE(left.contains("f05.rsd"));
}

// No copy is ever written over a file of the folder: a name that is taken (the
// same log in the same second, or after the clock was set back) gives the copy
// the first free name, the number before the end that names its kind; a journal
// or other file SQLite keeps beside a name takes that name too.
TEST_P(BackupTest, ACopyWhoseNameIsTakenGetsAFreeName) {
    struct Case {
        const char* name;
        QStringList inFolder;  // files already there
        const char* wanted;
        const char* got;
    };
    const Case cases[] = {
        {"free", {}, "Sprint.adi on 2019-08-24 at 14.59.41Z.rsd", "Sprint.adi on 2019-08-24 at 14.59.41Z.rsd"},
        {"taken",
         {"Sprint.adi on 2019-08-24 at 14.59.41Z.rsd"},
         "Sprint.adi on 2019-08-24 at 14.59.41Z.rsd",
         "Sprint.adi on 2019-08-24 at 14.59.41Z (2).rsd"},
        {"taken twice",
         {"Sprint.adi on 2019-08-24 at 14.59.41Z.rsd", "Sprint.adi on 2019-08-24 at 14.59.41Z (2).rsd"},
         "Sprint.adi on 2019-08-24 at 14.59.41Z.rsd",
         "Sprint.adi on 2019-08-24 at 14.59.41Z (3).rsd"},
        {"only a journal left",
         {"Sprint.adi on 2019-08-24 at 14.59.41Z.rsd-journal"},
         "Sprint.adi on 2019-08-24 at 14.59.41Z.rsd",
         "Sprint.adi on 2019-08-24 at 14.59.41Z (2).rsd"},
        {"kept copy taken",
         {"Sprint.adi on 2019-08-24 at 14.59.41Z kept.rsd"},
         "Sprint.adi on 2019-08-24 at 14.59.41Z kept.rsd",
         "Sprint.adi on 2019-08-24 at 14.59.41Z (2) kept.rsd"},
    };
    newLog();
    addRow({{"CALL", "W1AW"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QDir folder(data.file("Backups-" + QString::fromLatin1(c.name)));
        ASSERT_TRUE(folder.mkpath("."));
        for (const QString& f : c.inFolder) writeFile(folder.filePath(f), f.toUtf8());
        EXPECT_EQ(logstore::freeBackupName(folder.path(), c.wanted), c.got);
        QString error;
        const QString copy = logstore::copyDatabase(Globals::G_Log_DB_File, folder.path(), c.wanted, &error);
        EXPECT_EQ(copy, QDir::toNativeSeparators(folder.filePath(c.got))) << error.toStdString();
        QString integrity;
        EXPECT_EQ(integrityAndCount(copy, &integrity), 1);
        for (const QString& f : c.inFolder) EXPECT_EQ(readFile(folder.filePath(f)), f) << f.toStdString();
        // Nothing but the files that were there and the copy.
        EXPECT_EQ(folder.entryList(QDir::Files).size(), c.inFolder.size() + 1);
    }
    // Through the backup thread: two copies in one second are two files.
    Globals::BackupLogDB();
    logstore::waitForBackup();
    addRow({{"CALL", "K1ABC"}});
    Globals::BackupLogDB();
    logstore::waitForBackup();
    const QString dir = data.file("Backups");
    ASSERT_EQ(backupFiles(dir), (QStringList{"Sprint.adi on 2019-08-24 at 14.59.41Z (2).rsd",
                                             "Sprint.adi on 2019-08-24 at 14.59.41Z.rsd"}));
    QString integrity;
    EXPECT_EQ(integrityAndCount(dir + "/Sprint.adi on 2019-08-24 at 14.59.41Z.rsd", &integrity), 1);
    EXPECT_EQ(integrityAndCount(dir + "/Sprint.adi on 2019-08-24 at 14.59.41Z (2).rsd", &integrity), 2);
}

TEST_F(LogStoreTest, RequestWhileACopyRunsIsDroppedAndTheCopyWaitsOutAWriter) {
    newLog();
    addRow({{"CALL", "W1AW"}});
    // Another connection holds the database locked, so the copy must wait and retry.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(data.file("LogFileDB.rsd").toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_TRUE(logstore::sql::exec(other, "BEGIN EXCLUSIVE"));
    Globals::BackupLogDB();
    ASSERT_TRUE(logstore::backupRunning());
    clock.advanceSeconds(1);
    Globals::BackupLogDB();  // dropped
    clock.advanceSeconds(1);
    Globals::BackupLogDB();  // dropped
    QThread::msleep(50);
    ASSERT_TRUE(logstore::sql::exec(other, "COMMIT"));
    sqlite3_close(other);
    logstore::waitForBackup();
    EXPECT_EQ(backupFiles(data.file("Backups")), QStringList{"Sprint.adi on 2019-08-24 at 14.59.41Z.rsd"});
    clock.advanceSeconds(1);
    Globals::BackupLogDB();  // the next change after the run has ended starts a copy again
    logstore::waitForBackup();
    EXPECT_EQ(backupFiles(data.file("Backups")).size(), 2);
}

TEST_F(LogStoreTest, BackupsBlockedByAFileWarnOnceAndCopyNothing) {
    writeFile(data.file("Backups"), "a file");
    newLog();
    Globals::BackupLogDB();
    Globals::BackupLogDB();
    logstore::waitForBackup();
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(prompts.texts()[0], "Critcal Error: Unable to create Log Backup Folder\n" +
                                      QDir::toNativeSeparators(data.file("Backups")) +
                                      "\nYou may already have a file by that name that shouod be deleted");
    EXPECT_TRUE(Globals::G_Backup_Dir.isEmpty());
    EXPECT_FALSE(logstore::backupRunning());
}

TEST_F(LogStoreTest, CopiesTakenDuringWritesAreConsistentSnapshots) {
    newLog();
    const QString dbPath = data.file("LogFileDB.rsd");
    std::atomic<bool> stop{false};
    std::atomic<int> committed{0};
    // A writer on its own connection commits two rows per transaction every few ms.
    std::thread writer([&] {
        sqlite3* db = nullptr;
        sqlite3_open(dbPath.toUtf8().constData(), &db);
        sqlite3_busy_timeout(db, 10000);
        for (int i = 0; !stop; ++i) {
            logstore::sql::exec(db, "BEGIN");
            for (int k = 0; k < 2; ++k) {
                logstore::sql::Statement ins(db, "INSERT INTO Log_DB (Log_DB_Key, Log_CALL) VALUES (?1, ?2)");
                ins.bindInt(1, 2 * i + k);
                ins.bindText(2, QStringLiteral("CALL%1").arg(2 * i + k));
                ins.step();
            }
            if (logstore::sql::exec(db, "COMMIT")) committed = 2 * (i + 1);
            QThread::msleep(2);
        }
        sqlite3_close(db);
    });
    for (int n = 0; n < 25; ++n) {
        clock.advanceSeconds(1);  // a new name for every copy
        Globals::BackupLogDB();
        logstore::waitForBackup();
        QThread::msleep(5);
    }
    stop = true;
    writer.join();
    const QStringList files = backupFiles(data.file("Backups"));
    EXPECT_EQ(files.size(), 25);
    int last = -1;
    for (const QString& f : files) {
        QString integrity;
        const int count = integrityAndCount(data.file("Backups/" + f), &integrity);
        EXPECT_EQ(integrity, "ok") << f.toStdString();
        EXPECT_EQ(count % 2, 0) << "a copy taken inside a transaction: " << f.toStdString();
        EXPECT_GE(count, last);
        last = count;
    }
    EXPECT_GT(committed.load(), 0);
}
