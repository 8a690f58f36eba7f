// Two copies of the program running side by side share the data folder: only
// the copy that holds the working database creates, recovers, deletes or
// replaces it or prunes the backups; the other leaves every shared file alone,
// the settings file's last log included. A copy that takes the lock over from
// one that crashed asks before it replaces the database that one left.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <sqlite3.h>
#include <ostream>
#include <sys/stat.h>

#include "app/file_types.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "program_run_fixture.h"
#include "support/test_env.h"
#include "ui/main/main_window.h"

// Readable QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace Globals;

namespace {

// The other copy (other_copy.cpp), started with this test's home.
class OtherCopy {
public:
    explicit OtherCopy(const QString& log) {
        process_.start(QStringLiteral(TRELK_OTHER_COPY), log.isEmpty() ? QStringList() : QStringList{log});
    }
    ~OtherCopy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    // The lines it printed up to the first that starts with `prefix` (the last
    // line); what it printed before the process ended when no such line came.
    QStringList until(const QString& prefix) {
        QStringList lines;
        for (;;) {
            while (!pending_.contains('\n') && process_.waitForReadyRead(30000)) pending_ += process_.readAllStandardOutput();
            const qsizetype nl = pending_.indexOf('\n');
            if (nl < 0) return lines;
            lines << QString::fromUtf8(pending_.left(nl));
            pending_.remove(0, nl + 1);
            if (lines.last().startsWith(prefix)) return lines;
        }
    }
    QStringList send(const QByteArray& command, const QString& replyPrefix) {
        process_.write(command + '\n');
        return until(replyPrefix);
    }
    bool ended() { return process_.waitForFinished(30000) && process_.exitCode() == 0; }
    // Ends it as a crash or a power cut would: no shut-down of its own runs.
    void crash() {
        process_.kill();
        process_.waitForFinished();
    }

private:
    QProcess process_;
    QByteArray pending_;
};

class SideBySide : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        QDir().mkpath(data());
    }

    QString workingDb() const { return dataFile("LogFileDB.rsd"); }
    QStringList backups() const { return QDir(dataFile("Backups")).entryList(QDir::Files, QDir::Name); }

    // A log of three contacts, named as the last log in the settings file.
    QString lastLog() const {
        const QString path = dataFile("logs/sprint.adi");
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Test log\n<EOH>\n"
                "<CALL:5>K1ABC <QSO_DATE:8>20240309 <TIME_ON:6>170005 <BAND:3>20M <EOR>\n"
                "<CALL:5>W2XYZ <QSO_DATE:8>20240309 <TIME_ON:6>170105 <BAND:3>20M <EOR>\n"
                "<CALL:3>N3Q <QSO_DATE:8>20240309 <TIME_ON:6>170205 <BAND:3>20M <EOR>\n");
        QFile ini(dataFile("TRELK Brindlewatch.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("Last Log: " + path + "\n").toUtf8());
        return path;
    }
    // This copy starts beside another that holds the last log, logs a fourth
    // contact and then crashes without its shut-down: the working database it
    // leaves is its unsaved work. Gives the last log.
    QString startBesideACopyThatCrashes() {
        const QString log = lastLog();
        OtherCopy first(log);
        EXPECT_EQ(first.until("READY").last(), "READY " + data());
        EXPECT_EQ(first.send("ADD K4AAA", "ROWS").last(), "ROWS 4");
        EXPECT_TRUE(start());
        EXPECT_EQ(G_Log_DB, nullptr);
        first.crash();
        return log;
    }
    void writeIni(const QByteArray& bytes) const {
        QFile ini(dataFile("TRELK Brindlewatch.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(bytes);
    }
    // The "Last Log" the settings file holds ("<none>" without the line).
    QString lastLogInIni() const {
        QFile ini(dataFile("TRELK Brindlewatch.ini"));
        if (!ini.open(QIODevice::ReadOnly | QIODevice::Text)) return "<no file>";
        QString found = "<none>";
        for (const QByteArray& line : ini.readAll().split('\n'))
            if (line.startsWith("Last Log: ")) found = QString::fromUtf8(line.mid(10));
        return found;
    }
    // Rows of Log_DB in the working database file found in the data folder.
    qint64 rowsInWorkingDb() const { return rowsIn(workingDb()); }
    // Rows of Log_DB in a database file.
    static qint64 rowsIn(const QString& file) {
        sqlite3* db = nullptr;
        qint64 n = -1;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Log_DB", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                n = sqlite3_column_int64(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close_v2(db);
        return n;
    }
    // Identity of the working database file: a file deleted and made anew differs.
    ino_t workingDbInode() const {
        struct stat st {};
        return ::stat(QFile::encodeName(workingDb()).constData(), &st) == 0 ? st.st_ino : 0;
    }
};

const QString kAnotherCopy = QStringLiteral("Another copy of TRELK Brindlewatch is using the data folder");

// The other copy has the log open when this one starts: every command of this
// copy that would make, replace or recover a working database is refused, and
// its shut-down leaves the other copy's database, backups and files as they were.
TEST_F(SideBySide, SecondCopyLeavesTheFirstCopysFilesAlone) {
    const QString log = lastLog();
    OtherCopy first(log);
    ASSERT_EQ(first.until("READY").last(), "READY " + data());
    ASSERT_EQ(rowsInWorkingDb(), 3);
    const ino_t inode = workingDbInode();
    const QStringList backupsBefore = backups();
    ASSERT_EQ(backupsBefore.size(), 1);

    ASSERT_TRUE(Main().Event_Open());
    EXPECT_EQ(G_Log_DB, nullptr);
    desktop.choosePath(dataFile("new.adi"));
    Main()._FileNewLogFile_Action();
    desktop.choosePath(log);
    Main()._FileOpenLogFile_Action();
    desktop.choosePath(QDir(dataFile("Backups")).filePath(backupsBefore[0]));
    Main()._ToolsRecoverFromBackup_Action();
    EXPECT_EQ(G_Log_DB, nullptr);
    quit();
    // No more is said than that the folder is in use, once for each attempt.
    QStringList said = prompts.texts();
    said.removeIf([](const QString& t) { return t.startsWith("Main.Open - "); });
    ASSERT_EQ(said.size(), 4) << said.join('|').toStdString();
    for (const QString& t : said) EXPECT_TRUE(t.startsWith(kAnotherCopy)) << t.toStdString();

    EXPECT_EQ(workingDbInode(), inode);
    EXPECT_EQ(rowsInWorkingDb(), 3);
    EXPECT_EQ(backups(), backupsBefore);
    EXPECT_FALSE(QFile::exists(dataFile("Recovered-Log.adi")));
    EXPECT_FALSE(QFile::exists(dataFile("new.adi")));

    // The first copy logs on into the file in the folder, and its backups go on.
    EXPECT_EQ(first.send("ADD K4AAA", "ROWS").last(), "ROWS 4");
    EXPECT_EQ(rowsInWorkingDb(), 4);
    EXPECT_EQ(backups().size(), 2);
    // Its own orderly end removes the database it holds.
    EXPECT_EQ(first.send("QUIT", "BYE").last(), "BYE");
    EXPECT_TRUE(first.ended());
    EXPECT_FALSE(QFile::exists(workingDb()));
}

// The roles reversed: this copy holds the working database, and the other one,
// refused its own, ends while this copy goes on logging into the file.
TEST_F(SideBySide, CopyWithoutTheWorkingDatabaseEndsWithoutTouchingIt) {
    lastLog();
    ASSERT_TRUE(Main().Event_Open());
    ASSERT_NE(G_Log_DB, nullptr);
    const ino_t inode = workingDbInode();

    OtherCopy second({});
    const QStringList lines = second.until("READY");
    ASSERT_EQ(lines.size(), 2) << lines.join('|').toStdString();
    EXPECT_TRUE(lines[0].startsWith("BOX " + kAnotherCopy));
    EXPECT_EQ(second.send("QUIT", "BYE").last(), "BYE");
    EXPECT_TRUE(second.ended());
    EXPECT_EQ(lastLogInIni(), QDir::toNativeSeparators(G_Log_File_Name));  // its settings left this copy's log named

    EXPECT_EQ(workingDbInode(), inode);
    ASSERT_EQ(sqlite3_exec(G_Log_DB, "INSERT INTO Log_DB (Log_DB_Key, Log_CALL) VALUES (3, 'K4AAA')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(rowsInWorkingDb(), 4);
    quit();
    EXPECT_FALSE(QFile::exists(workingDb()));
}

// The settings file's last log belongs to the copy that holds the working
// database. A copy refused it writes its settings with the last log it finds in
// the file: quitting last, it neither empties it (the next start would open no
// log) nor names a log it was refused.
TEST_F(SideBySide, CopyWithoutTheWorkingDatabaseLeavesTheLastLogToTheOther) {
    const QString log = lastLog();
    const QString older = dataFile("logs/older.adi");
    writeIni(("Last Log: " + older + "\n").toUtf8());
    OtherCopy first(log);
    ASSERT_EQ(first.until("READY").last(), "READY " + data());

    ASSERT_TRUE(start());
    ASSERT_EQ(G_Log_DB, nullptr);
    const QString refused = dataFile("logs/mine.adi");
    {
        QFile mine(refused);
        ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
        mine.write("<EOH>\n<CALL:4>W1AW <QSO_DATE:8>20240309 <TIME_ON:6>170005 <EOR>\n");
    }
    desktop.choosePath(refused);
    Main()._FileOpenLogFile_Action();
    ASSERT_EQ(G_Log_DB, nullptr);
    SaveIniFile();  // a settings change while the other copy runs
    EXPECT_EQ(lastLogInIni(), older);

    // The other copy ends first and names its own log; this one quits last.
    EXPECT_EQ(first.send("QUIT", "BYE").last(), "BYE");
    EXPECT_TRUE(first.ended());
    ASSERT_EQ(lastLogInIni(), log);
    quit();
    EXPECT_EQ(lastLogInIni(), log);
    QFile ini(dataFile("TRELK Brindlewatch.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("mine.adi"));  // the refused log is named nowhere
}

// The copy holding the working database ends without its shut-down (killed):
// its database, with a contact not yet in any file, is all that is left of its
// work. The copy beside it that takes over the lock replaces nothing before it
// has asked the start-up's recovery question; Yes recovers the log as a start
// with that database left behind does.
TEST_F(SideBySide, TakingOverFromACrashedCopyOffersItsDatabaseForRecoveryFirst) {
    startBesideACopyThatCrashes();
    ASSERT_FALSE(HasFailure());
    const ino_t inode = workingDbInode();

    prompts.clear();
    prompts.answer("Yes");
    desktop.choosePath(dataFile("new.adi"));
    Main()._FileNewLogFile_Action();

    ASSERT_FALSE(prompts.shown().empty());
    const platform::Prompt& asked = prompts.shown()[0];
    EXPECT_EQ(asked.title, "Recover Last Log");
    EXPECT_EQ(asked.text,
              "TRELK Brindlewatch has detected an Abnormal Shutdown during the previous session\n\n"
              "You can either recover the Last Log File or start with No Log File\n\n"
              "Do you want recover the last log used ?\n\n");
    EXPECT_EQ(asked.buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(asked.defaultButton, 1);
    const QString recovered = QDir::toNativeSeparators(dataFile("Recovered-Log.adi"));
    EXPECT_EQ(prompts.texts().mid(1),
              QStringList{"A New ADIF Log File has been created using the Database from the previous session\n\n "
                          "The Recovered Log File is: \n\n" +
                          recovered});

    // The crashed copy's database is the open log, whole, and nothing was made anew.
    EXPECT_EQ(workingDbInode(), inode);
    EXPECT_EQ(rowsInWorkingDb(), 4);
    EXPECT_NE(G_Log_DB, nullptr);
    EXPECT_EQ(G_Row_Count, 4);
    EXPECT_EQ(G_Log_File_Name, recovered);
    QFile written(recovered);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains("<CALL:5>K4AAA"));
    EXPECT_FALSE(QFile::exists(dataFile("new.adi")));
    EXPECT_EQ(app::RecentLogs().value(0), recovered);
    EXPECT_EQ(lastLogInIni(), recovered);
    EXPECT_TRUE(Main().Main_PushButton_Start_Logging->isEnabled());

    // Held now: its own orderly end removes the database.
    quit();
    EXPECT_FALSE(QFile::exists(workingDb()));
}

// No to the same question lets the command go on, as the start-up's No does,
// once the crashed copy's database is kept as a backup, named after the working
// database since its log is not known here: the log opened replaces it.
TEST_F(SideBySide, TakingOverFromACrashedCopyAndDecliningTheRecoveryGoesOn) {
    const QString log = startBesideACopyThatCrashes();
    ASSERT_FALSE(HasFailure());

    prompts.clear();
    prompts.answer("No");
    desktop.choosePath(log);
    Main()._FileOpenLogFile_Action();
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown()[0].title, "Recover Last Log");
    ASSERT_EQ(prompts.shown().size(), 2u);
    const QString keptAs = "The database of the previous session is kept as the backup:\n\n" +
                           QDir::toNativeSeparators(dataFile("Backups/LogFileDB on "));
    EXPECT_TRUE(prompts.texts()[1].startsWith(keptAs)) << prompts.texts()[1].toStdString();
    EXPECT_EQ(rowsIn(prompts.texts()[1].section("\n\n", 1, 1)), 4);
    EXPECT_EQ(rowsInWorkingDb(), 3);
    EXPECT_EQ(G_Row_Count, 3);
    EXPECT_EQ(G_Log_File_Name, QDir::toNativeSeparators(log));
    EXPECT_FALSE(QFile::exists(dataFile("Recovered-Log.adi")));
    quit();
}

// The recovery of a crashed copy's database fails ("Recovered-Log.adi" cannot be
// written): the copy that took the lock over keeps holding it, so a third copy
// is refused, and its own shut-down leaves the database, with every contact,
// for the next start to offer again.
TEST_F(SideBySide, TakingOverFromACrashedCopyWhoseRecoveryFailsKeepsItsDatabase) {
    startBesideACopyThatCrashes();
    ASSERT_FALSE(HasFailure());
    const ino_t inode = workingDbInode();
    ASSERT_TRUE(QDir().mkpath(dataFile("Recovered-Log.adi")));

    prompts.clear();
    prompts.answer("Yes");
    desktop.choosePath(dataFile("new.adi"));
    Main()._FileNewLogFile_Action();
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown()[0].title, "Recover Last Log");
    EXPECT_TRUE(prompts.texts().last().startsWith("Globals.RecoverLastLog: The recovered log could not be written"));
    EXPECT_EQ(G_Log_DB, nullptr);
    EXPECT_FALSE(QFile::exists(dataFile("new.adi")));

    OtherCopy third({});
    const QStringList lines = third.until("READY");
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[0].startsWith("BOX " + kAnotherCopy)) << lines.join('|').toStdString();
    EXPECT_EQ(third.send("QUIT", "BYE").last(), "BYE");
    EXPECT_TRUE(third.ended());

    quit();
    EXPECT_EQ(workingDbInode(), inode);
    EXPECT_EQ(rowsInWorkingDb(), 4);
}

}  // namespace
