// Crash recovery: a child that logs and is killed with SIGKILL leaves a database
// from which every committed row comes back; key counter and failure reports.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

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
