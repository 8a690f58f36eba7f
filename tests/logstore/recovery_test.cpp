// Crash recovery: a child that logs and is killed with SIGKILL leaves a database
// from which every committed row comes back; key counter and failure reports.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <tuple>

#include "logstore/recovery.h"
#include "logstore_fixture.h"

using namespace logstore_test;

// The child process of the test below, not a test of its own: disabled, so
// neither this program nor CTest runs it unasked. Logs contacts one commit at
// a time, telling the parent each committed key, until killed.
TEST(RecoveryChild, DISABLED_LogUntilKilled) {
    const QString folder = qEnvironmentVariable("TRELK_RECOVERY_CHILD_FOLDER");
    ASSERT_FALSE(folder.isEmpty()) << "only run as the child of KilledProcessLosesNoCommittedRow";
    Globals::G_App_Parent = folder;
    Globals::G_US_SPC_Str = QStringLiteral("NY");
    ASSERT_TRUE(Globals::InitializeLogDatabase());
    logstore::RowInserter inserter(Globals::G_Log_DB);
    for (qint64 key = 0;; ++key) {
        logstore::LogRow row;
        row.key = key;
        row[logstore::CALL] = QStringLiteral("W%1AW").arg(key);
        row[logstore::QSO_DATE] = QStringLiteral("20190824");
        row[logstore::TIME_ON] = QStringLiteral("%1").arg(key % 240000, 6, 10, QLatin1Char('0'));
        ASSERT_TRUE(inserter.insert(row));
        printf("KEY %lld\n", static_cast<long long>(key));
        fflush(stdout);
    }
}

TEST_F(LogStoreTest, KilledProcessLosesNoCommittedRow) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TRELK_RECOVERY_CHILD_FOLDER", data.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=RecoveryChild.DISABLED_LogUntilKilled", "--gtest_also_run_disabled_tests"});
    ASSERT_TRUE(child.waitForStarted());
    qint64 lastKey = -1;
    QByteArray pending;
    while (lastKey < 300 && child.state() == QProcess::Running) {
        child.waitForReadyRead(5000);
        pending += child.readAllStandardOutput();
        qsizetype nl;
        while ((nl = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(nl);
            pending.remove(0, nl + 1);
            if (line.startsWith("KEY ")) lastKey = line.mid(4).toLongLong();
        }
    }
    child.kill();  // SIGKILL: no orderly exit, the database stays behind
    child.waitForFinished();
    ASSERT_GE(lastKey, 300);

    Globals::G_Log_DB_File = QDir::toNativeSeparators(data.file("LogFileDB.rsd"));
    ASSERT_TRUE(Globals::RecoverLastLog());
    const auto recovered = rows();
    ASSERT_GT(recovered.size(), lastKey);  // every key the child reported as committed
    for (qint64 k = 0; k <= lastKey; ++k) EXPECT_EQ(recovered[k]["DB_Key"].toLongLong(), k);
    EXPECT_EQ(Globals::G_Log_DB_DB_Key, recovered.last()["DB_Key"].toLongLong() + 1);
    const QString adi = data.file("Recovered-Log.adi");
    EXPECT_EQ(QDir::fromNativeSeparators(Globals::G_Log_File_Name), adi);
    EXPECT_TRUE(readFile(adi).contains(QStringLiteral("Record Count: %1\n").arg(recovered.size())));
    EXPECT_EQ(prompts.texts(),
              QStringList{"A New ADIF Log File has been created using the Database from the previous session\n\n "
                          "The Recovered Log File is: \n\n" +
                          QDir::toNativeSeparators(adi)});
}

TEST_F(LogStoreTest, RecoveredKeysContinueAboveTheLargestAndFileIsReplaced) {
    struct Case {
        QVector<qint64> keys;
        qint64 next;
    };
    const std::vector<Case> cases{{{}, 0}, {{3}, 4}, {[] {
                                                          QVector<qint64> k;
                                                          for (int i = 0; i <= 41; ++i) k << i;
                                                          return k << 57;
                                                      }(),
                                                      58}};
    for (const auto& c : cases) {
        newLog();
        for (qint64 k : c.keys) {
            Globals::G_Log_DB_DB_Key = k;
            addRow({{"CALL", "W1AW"}, {"STATE", "DX"}, {"SPC", "kept"}});
        }
        writeFile(data.file("Recovered-Log.adi"), "an earlier recovery");
        logstore::closeLogDatabaseHandle();
        Globals::G_Log_DB_DB_Key = 0;
        Globals::G_Log_DB_File = data.file("LogFileDB.rsd");
        ASSERT_TRUE(Globals::RecoverLastLog());
        EXPECT_EQ(Globals::G_Log_DB_DB_Key, c.next);
        EXPECT_TRUE(readFile(data.file("Recovered-Log.adi")).contains(QStringLiteral("Record Count: %1\n").arg(c.keys.size())));
        EXPECT_FALSE(Globals::G_Log_DB_Changed);
        for (const Row& r : rows()) EXPECT_EQ(r["SPC"], "");  // stored forms are not derived again
    }
}

TEST_F(LogStoreTest, RecoveryFailuresSaySoAndKeepTheLeftOverFile) {
    // No file at all.
    Globals::G_Log_DB_File = data.file("LogFileDB.rsd");
    EXPECT_FALSE(Globals::RecoverLastLog());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith("Globals.RecoverLastLog: Database Creation Error: "));
    EXPECT_EQ(Globals::G_Log_DB, nullptr);

    // A database without the table.
    prompts.clear();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(data.file("LogFileDB.rsd").toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_TRUE(logstore::sql::exec(db, "CREATE TABLE other (x)"));
    sqlite3_close(db);
    EXPECT_FALSE(Globals::RecoverLastLog());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].contains("holds no Log_DB table"));
    EXPECT_EQ(Globals::G_Log_DB, nullptr);
    EXPECT_TRUE(Globals::G_Log_File_Name.isEmpty());
    EXPECT_TRUE(QFile::exists(data.file("LogFileDB.rsd")));
    EXPECT_FALSE(QFile::exists(data.file("Recovered-Log.adi")));

    // The recovered log cannot be written: a folder stands in its place.
    prompts.clear();
    newLog();
    addRow({{"CALL", "W1AW"}});
    logstore::closeLogDatabaseHandle();
    Globals::G_Log_File_Name.clear();
    QDir().mkpath(data.file("Recovered-Log.adi"));
    EXPECT_FALSE(Globals::RecoverLastLog());
    EXPECT_EQ(Globals::G_Log_DB, nullptr);
    EXPECT_TRUE(Globals::G_Log_File_Name.isEmpty());
    EXPECT_TRUE(QFile::exists(data.file("LogFileDB.rsd")));
    EXPECT_TRUE(prompts.texts().last().startsWith("Globals.RecoverLastLog: The recovered log could not be written"));
}

// Any answer but Yes to the recovery question first keeps the database the
// previous session left as a backup that Recover From Backup can read back, or,
// when no backup can be written, keeps it in place until the operator is asked
// again. One row per kind of left-over and state of the "Backups" folder.
namespace {

// UnreadableWithItsJournal: killed inside a transaction as above, and SQLite can
// neither roll the journal back nor read the file past it (another process holds
// the database open), so its bytes are copied, the journal with them.
enum class LeftOver { CommittedRows, KilledInsideATransaction, UnreadableWithItsJournal, NotADatabase };

struct KeepCase {
    const char* name;
    LeftOver leftOver;
    const char* logName;        // the log the left-over is taken to belong to; "" unknown
    bool backupsBlocked;        // a file stands where the "Backups" folder belongs
    int oldBackups;             // entries already in "Backups"
    bool nameTaken;             // a file already has the kept copy's name
    const char* backupName;     // expected file in "Backups"; nullptr: none written
    int rowsInBackup;           // -1: the backup holds the left-over's bytes, as they are
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

// Each case on this machine's file system and on one with a plain rename alone
// (true), where every copy's name is reserved before the copy is moved in.
class KeepLeftOver : public LogStoreTest, public ::testing::WithParamInterface<std::tuple<KeepCase, bool>> {
protected:
    testenv::PlainRenameFileSystem fileSystem{std::get<1>(GetParam())};
    // The kept copy's mode is that of a new file under this umask.
    testenv::Umask umask{022};

    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_P(KeepLeftOver, KeptAsABackupOrLeftInPlace) {
    const KeepCase& c = std::get<0>(GetParam());
    // This copy holds the data folder; three committed contacts are left over.
    newLog();
    for (const char* call : {"W1AW", "K1ABC", "N3Q"}) addRow({{"CALL", call}, {"QSO_DATE", "20190824"}});
    logstore::closeLogDatabaseHandle();
    const QString leftOver = data.file("LogFileDB.rsd");
    sqlite3* reader = nullptr;  // holds the left-over open, as another process would
    if (c.leftOver == LeftOver::KilledInsideATransaction || c.leftOver == LeftOver::UnreadableWithItsJournal) {
        // The files as a kill leaves them halfway through a transaction that
        // deletes two contacts: its pages already in the database file, the
        // journal that undoes them beside it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(leftOver).constData(), &db), SQLITE_OK);
        ASSERT_TRUE(logstore::sql::exec(db, "PRAGMA synchronous = OFF"));
        ASSERT_TRUE(logstore::sql::exec(db, "BEGIN"));
        ASSERT_TRUE(logstore::sql::exec(db, "DELETE FROM Log_DB WHERE Log_DB_Key > 0"));
        const QString journal = leftOver + "-journal";
        ASSERT_TRUE(QFile::copy(journal, data.file("unfinished-journal")));
        ASSERT_TRUE(logstore::sql::exec(db, "COMMIT"));
        sqlite3_close(db);
        if (c.leftOver == LeftOver::UnreadableWithItsJournal) {
            // A read under way: no connection may roll the journal back meanwhile.
            ASSERT_EQ(sqlite3_open(QFile::encodeName(leftOver).constData(), &reader), SQLITE_OK);
            ASSERT_TRUE(logstore::sql::exec(reader, "BEGIN"));
            ASSERT_TRUE(logstore::sql::exec(reader, "SELECT COUNT(*) FROM Log_DB"));
        }
        ASSERT_TRUE(QFile::rename(data.file("unfinished-journal"), journal));
    } else if (c.leftOver == LeftOver::NotADatabase) {
        writeFile(leftOver, QByteArray("not a database, but the operator's file all the same\n").repeated(100));
    }
    const QByteArray leftOverBytes = bytesOf(leftOver);
    const QString backups = data.file("Backups");
    if (c.backupsBlocked) writeFile(backups, "a file, not a folder");
    if (c.oldBackups) {
        ASSERT_TRUE(QDir().mkpath(backups));
    }
    for (int i = 0; i < c.oldBackups; ++i)
        writeFile(backups + QStringLiteral("/old%1.rsd").arg(i, 2, 10, QLatin1Char('0')), "x");
    if (c.oldBackups) QThread::msleep(20);  // the copy is the newest entry
    const QString takenName = backups + "/Sprint.adi on 2019-08-24 at 14.59.41Z kept.rsd";
    if (c.nameTaken) {
        ASSERT_TRUE(QDir().mkpath(backups));
        writeFile(takenName, "the copy kept after an earlier crash");
    }

    logstore::setLeftOverLogName(QString::fromLatin1(c.logName));
    prompts.clear();
    const bool kept = logstore::keepLeftOverAsBackup();
    if (reader) {
        sqlite3_close_v2(reader);
        // The left-over itself is as it was found: still waiting for its rollback.
        EXPECT_EQ(bytesOf(leftOver), leftOverBytes);
        EXPECT_TRUE(QFile::exists(leftOver + "-journal"));
    }
    if (c.nameTaken) {
        EXPECT_EQ(bytesOf(takenName), "the copy kept after an earlier crash");
    }

    EXPECT_EQ(kept, c.backupName != nullptr);
    EXPECT_EQ(logstore::leftOverUndecided(), !kept);
    if (!c.backupName) {
        EXPECT_EQ(prompts.texts().last(),
                  "The database of the previous session could not be kept as a backup: the folder " + backups +
                      " cannot be used\n\nIt is kept as:\n" + leftOver +
                      "\n\nYou will be asked about it again before anything replaces it.");
        EXPECT_FALSE(logstore::deleteDatabaseFiles(leftOver));  // nothing may replace it now
        EXPECT_EQ(bytesOf(leftOver), leftOverBytes);
        return;
    }
    const QString backup = backups + "/" + c.backupName;
    EXPECT_EQ(prompts.texts(), QStringList{"The database of the previous session is kept as the backup:\n\n" + backup +
                                           "\n\nRecover From Backup in the Tools menu brings its contacts back."});
    // The copy is out of the rotation: the folder keeps 50 others besides it.
    EXPECT_EQ(QDir(backups).entryList(QDir::Files).size(), std::min(c.oldBackups, 50) + 1 + int(c.nameTaken));
    ASSERT_TRUE(QFile::exists(backup));
    EXPECT_FALSE(QFile::exists(backup + "-journal"));  // rolled back into the copy
    EXPECT_EQ(modeOf(backup), 0644u);
    if (c.rowsInBackup < 0) {
        EXPECT_EQ(bytesOf(backup), leftOverBytes);
    } else {
        QString integrity;
        EXPECT_EQ(integrityAndCount(backup, &integrity), c.rowsInBackup);
        EXPECT_EQ(integrity, "ok");
    }
    EXPECT_TRUE(logstore::deleteDatabaseFiles(leftOver));  // kept: the command may replace it
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, KeepLeftOver,
    ::testing::Combine(::testing::Values(
        KeepCase{"CommittedRows", LeftOver::CommittedRows, "Sprint.adi", false, 0, false,
                 "Sprint.adi on 2019-08-24 at 14.59.41Z kept.rsd", 3},
        KeepCase{"LogNotKnown", LeftOver::CommittedRows, "", false, 0, false,
                 "LogFileDB on 2019-08-24 at 14.59.41Z kept.rsd", 3},
        KeepCase{"KilledInsideATransaction", LeftOver::KilledInsideATransaction, "Sprint.adi", false, 0, false,
                 "Sprint.adi on 2019-08-24 at 14.59.41Z kept.rsd", 3},
        KeepCase{"UnreadableWithItsJournal", LeftOver::UnreadableWithItsJournal, "Sprint.adi", false, 0, false,
                 "Sprint.adi on 2019-08-24 at 14.59.41Z kept.rsd", 3},
        KeepCase{"NotADatabase", LeftOver::NotADatabase, "Sprint.adi", false, 0, false,
                 "Sprint.adi on 2019-08-24 at 14.59.41Z kept.rsd", -1},
        KeepCase{"FiftyBackupsAlready", LeftOver::CommittedRows, "Sprint.adi", false, 50, false,
                 "Sprint.adi on 2019-08-24 at 14.59.41Z kept.rsd", 3},
        KeepCase{"NameTaken", LeftOver::CommittedRows, "Sprint.adi", false, 0, true,
                 "Sprint.adi on 2019-08-24 at 14.59.41Z (2) kept.rsd", 3},
        KeepCase{"BackupsBlockedByAFile", LeftOver::CommittedRows, "Sprint.adi", true, 0, false, nullptr, 0}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<KeepCase, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_PlainRenameOnly" : "");
    });

}  // namespace
