// The main window's life: start-up in a fresh home, recovery after an abnormal
// end, the single-instance lock, the menu enabling rule (also for shortcuts),
// the log file commands, recovery from a backup and the shut-down.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTime>
#include <ostream>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/file_types.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "membership/member_db.h"
#include "platform/instancelock.h"
#include "program_run_fixture.h"
#include "support/fake_opener.h"
#include "support/test_env.h"
#include "ui/logentry/logentry.h"
#include "ui/main/main_menu.h"
#include "ui/main/main_window.h"

using namespace Globals;

namespace {

const QString kFullNote = QStringLiteral(
    "Main.Open - Note: First Time Use - Please Set Default Program Options\n\n"
    "No Membership Data: Please Visit Program Options and Download Latest Data File\n\n"
    "No Current Log File: You Must Open or Create a Log File Before Starting to Log");

QString lockName() { return QFileInfo(QCoreApplication::applicationDirPath()).fileName(); }

class MainLife : public ProgramRun {
protected:
    // An ADIF file with one contact per call, a minute apart.
    QString writeLog(const QString& path, const QStringList& calls) const {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream out(&f);
        out << "Test log\n<EOH>\n";
        QTime time(17, 0, 5);
        for (const QString& c : calls) {
            out << "<CALL:" << c.size() << ">" << c << " <QSO_DATE:8>20240309 <TIME_ON:6>"
                << time.toString("hhmmss") << " <BAND:3>20M <MODE:2>CW <EOR>\n";
            time = time.addSecs(60);
        }
        return path;
    }
    // Names the log as the last log in the settings file.
    void writeLastLog(const QString& log) const {
        QDir().mkpath(data());
        QFile ini(dataFile("TRELK Brindlewatch.ini"));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("Last Log: " + log + "\n").toUtf8());
    }
    // A backup in Backups of two contacts (W1AW, W2AW), for Recover From Backup to choose.
    QString writeBackupOfTwo() const {
        const QString backup = dataFile("Backups/chosen.rsd");
        QDir().mkpath(dataFile("Backups"));
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(backup).constData(), &db), SQLITE_OK);
        const QByteArray make = (logstore::createTableSql() +
                                 "; INSERT INTO Log_DB (Log_DB_Key, Log_CALL, Log_QSO_DATE, Log_TIME_ON) VALUES "
                                 "(0, 'W1AW', '20240309', '170005'), (1, 'W2AW', '20240309', '170105')")
                                    .toUtf8();
        EXPECT_EQ(sqlite3_exec(db, make.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        return backup;
    }
    // A run opens the last log, "logs/sprint.adi" of three contacts, and ends as a
    // crash would after five more (logFiveAndCrash). The log's path.
    QString startSprintAndCrash() {
        const QString log = writeLog(dataFile("logs/sprint.adi"), {"K1ABC", "W2XYZ", "N3Q"});
        writeLastLog(log);
        [this] {
            ASSERT_TRUE(start());
            logFiveAndCrash();
        }();
        return log;
    }
    // Five contacts (kUnsaved) go into the open log of three, which reach no file
    // before the run ends as a crash would: its working database holds all eight.
    void logFiveAndCrash() {
        for (int i = 0; i < kUnsaved.size(); ++i) {
            const QByteArray insert =
                QStringLiteral("INSERT INTO Log_DB (Log_DB_Key, Log_CALL, Log_QSO_DATE, Log_TIME_ON, "
                               "Log_BAND, Log_MODE) VALUES (%1, '%2', '20240309', '1810%3', '20M', 'CW')")
                    .arg(i + 3)
                    .arg(kUnsaved[i])
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .toUtf8();
            ASSERT_EQ(sqlite3_exec(G_Log_DB, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        }
        endWithoutShutDown();
        ASSERT_EQ(rowsIn(dataFile("LogFileDB.rsd")), 8);
    }
    static inline const QStringList kUnsaved = {"K4AAA", "K4BBB", "K4CCC", "K4DDD", "K4EEE"};
    // The run ends as a crash or a power cut would: no shut-down runs and its
    // working database stays in the data folder.
    void endWithoutShutDown() {
        logstore::waitForBackup();
        logstore::closeLogDatabaseHandle();
        logstore::releaseWorkingDatabaseClaim();
        Main().pMutex.release();
        nextRun();
    }
    // After a run has ended: the next starts as a new process would.
    void nextRun() {
        delete &Main();
        closed_ = false;
        prompts.clear();
        logstore::waitForBackup();
        ResetToInitialValues();
        app::ResetRecentLogs();
    }
    // Rows of Log_DB in a database file, read on a connection of its own.
    static qint64 rowsIn(const QString& file) {
        sqlite3* db = nullptr;
        qint64 n = -1;
        if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
            n = scalar(db, "SELECT COUNT(*) FROM Log_DB");
        sqlite3_close_v2(db);
        return n;
    }
    static qint64 scalar(sqlite3* db, const char* sql) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return -1;
        const qint64 v = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        return v;
    }
    static QString fileText(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

TEST_F(MainLife, FirstStartInAnEmptyHomeGivesOneNoteAndAnOrderlyExit) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(QFileInfo(data()).isDir());
    EXPECT_EQ(prompts.texts(), QStringList{kFullNote});
    EXPECT_TRUE(Main().isVisible());
    EXPECT_EQ(Main().windowTitle(), " " + data() + "/TRELK Brindlewatch");
    EXPECT_EQ(Main().menuBar(), MainMenu());
    EXPECT_FALSE(Main().Main_PushButton_Start_Logging->isEnabled());
    EXPECT_FALSE(QFile::exists(dataFile("TRELK Brindlewatch.ini")));  // first use writes nothing yet
    EXPECT_EQ(G_Radio_Info_Count, 58);  // the radio model table is filled at start-up
    EXPECT_EQ(G_Radio_Info.value(58).value(0), "Yaesu FTDX-5000");

    quit();
    EXPECT_TRUE(QFile::exists(dataFile("TRELK Brindlewatch.ini")));
    EXPECT_FALSE(QFile::exists(dataFile("LogFileDB.rsd")));
    EXPECT_FALSE(Main().pMutex.isLocked());
}

TEST_F(MainLife, LastLogIsReopenedAndASecondRunFindsItAgain) {
    const QString log = writeLog(QDir(data()).filePath("logs/sprint.adi"), {"K1ABC", "W2XYZ", "N3Q"});
    QDir().mkpath(data());
    {
        QFile ini(dataFile("TRELK Brindlewatch.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("Key Type: semi-automatic bug\nLast Log: " + log + "\n").toUtf8());
    }
    ASSERT_TRUE(start());
    EXPECT_EQ(prompts.texts(), QStringList{"Main.Open - No Membership Data: Please Visit Program Options and "
                                           "Download Latest Data File"});
    EXPECT_EQ(G_Log_File_Name, log);
    EXPECT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), 3);
    EXPECT_EQ(app::RecentLogs(), QStringList{log});
    EXPECT_TRUE(Main().Main_PushButton_Start_Logging->isEnabled());
    EXPECT_EQ(G_Key_Type, "Semi-Automatic Bug");
    EXPECT_DOUBLE_EQ(G_Bonus_Mult, 1.5);
    EXPECT_EQ(Main().Main_PopupMenu_KeyType->currentIndex(), 2);
    quit();
    EXPECT_FALSE(QFile::exists(dataFile("LogFileDB.rsd")));
    EXPECT_TRUE(fileText(dataFile("TRELK Brindlewatch.ini")).contains("Last Log: " + log + "\n"));
}

TEST_F(MainLife, MembershipDataFromAnEarlierRunShowsItsCountAtStartUp) {
    QDir().mkpath(data());
    ASSERT_TRUE(QFile::copy(testenv::fixture("settings/TRELK.dat"), dataFile("TRELK.dat")));
    G_App_Parent = data();
    ASSERT_TRUE(LoadMbrDB_From_Dat_File());
    sqlite3_close_v2(G_TRELKData_DB);
    ResetToInitialValues();

    ASSERT_TRUE(start());
    EXPECT_NE(G_TRELKData_DB, nullptr);
    EXPECT_EQ(Main().Main_Label_MemberCount->text(), "Max Mbr Nr in DB: 12,345  (Click to Update)");
    EXPECT_FALSE(prompts.texts().join('\n').contains("No Membership Data"));
}

struct BoxCase {
    const char* settings;
    bool applied;
};

TEST_F(MainLife, SavedWindowBoxIsAppliedOnlyWhenItsCornerLiesOnAScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString inside = QString("Main Window: %1;%2;300;820\n").arg(screen.top() + 10).arg(screen.left() + 20);
    const std::vector<BoxCase> cases = {
        {"", true},
        {"Main Window: 99999;20;300;820\n", false},
        {"Main Window: 10;20;0;820\n", false},
        {"Remember Window Positions: NO\n", false},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.settings);
        QDir().mkpath(data());
        QFile ini(dataFile("TRELK Brindlewatch.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write((inside + QString::fromLatin1(c.settings)).toUtf8());
        ini.close();
        ResetToInitialValues();
        ASSERT_TRUE(start());
        const QRect box = Main().geometry();
        EXPECT_EQ(box.width() == 820 && box.height() == 300 && box.left() == screen.left() + 20, c.applied)
            << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
        Main().pMutex.release();
        delete &Main();
    }
}

TEST_F(MainLife, LeftOverWorkingDatabaseIsRecoveredOnYes) {
    // A first run opens a log and dies without its shut-down.
    writeLastLog(writeLog(QDir(data()).filePath("sprint.adi"), {"K1ABC", "W2XYZ", "N3Q"}));
    ASSERT_TRUE(start());
    ASSERT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), 3);
    ASSERT_EQ(sqlite3_exec(G_Log_DB, "DELETE FROM Log_DB WHERE Log_DB_Key = 0", nullptr, nullptr, nullptr), SQLITE_OK);
    endWithoutShutDown();

    prompts.answer("Yes");
    ASSERT_TRUE(start());
    ASSERT_GE(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, "Recover Last Log");
    EXPECT_EQ(prompts.shown()[0].buttons, (QStringList{"Yes", "No"}));
    EXPECT_EQ(prompts.shown()[0].defaultButton, 1);
    const QString recovered = dataFile("Recovered-Log.adi");
    EXPECT_EQ(G_Log_File_Name, recovered);
    EXPECT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), 2);
    EXPECT_EQ(G_Log_DB_DB_Key, 3);  // continues above the largest key
    EXPECT_EQ(fileText(recovered).count("<EOR>", Qt::CaseInsensitive), 2);
    EXPECT_EQ(app::RecentLogAt(0), recovered);
    EXPECT_TRUE(Main().Main_PushButton_Start_Logging->isEnabled());
    for (const QString& t : prompts.texts()) EXPECT_FALSE(t.contains("No Current Log File"));
}

TEST_F(MainLife, LeftOverWorkingDatabaseDeclinedOpensNoLog) {
    const QString log = writeLog(QDir(data()).filePath("sprint.adi"), {"K1ABC"});
    QFile leftover(dataFile("LogFileDB.rsd"));
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();
    {
        QFile ini(dataFile("TRELK Brindlewatch.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("Last Log: " + log + "\n").toUtf8());
    }
    prompts.answer("No");
    ASSERT_TRUE(start());
    EXPECT_EQ(G_Log_DB, nullptr);
    EXPECT_EQ(G_Log_File_Name, "");
    EXPECT_TRUE(prompts.texts().last().endsWith(
        "No Current Log File: You Must Open or Create a Log File Before Starting to Log"));
}

TEST_F(MainLife, SecondCopyIsRefusedAndALockOfADeadRunIsTakenOver) {
    platform::InstanceLock other;
    ASSERT_TRUE(other.tryLock(lockName()));
    EXPECT_FALSE(start());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith("TRELK Brindlewatch has detected an active instance"));
    EXPECT_FALSE(QFileInfo::exists(data()));  // nothing of the start-up ran
    other.release();
    delete &Main();

    // A run killed while holding the lock leaves no obstacle behind.
    const pid_t child = fork();
    if (child == 0) {
        auto* lock = new platform::InstanceLock;  // never released: the process just ends
        _exit(lock->tryLock(lockName()) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_EQ(WEXITSTATUS(status), 0);
    prompts.clear();
    EXPECT_TRUE(start());
}

struct EnableCase {
    bool entryOpen;
    bool logOpen;
    QStringList disabled;
};

TEST_F(MainLife, MenuEnablingFollowsEntryWindowAndLogAlsoForShortcuts) {
    ASSERT_TRUE(start());
    const QStringList commands = {
        "FileNewLogFile", "FileOpenLogFile", "FilePrintLog", "FileSaveLog", "FileSaveLogAs", "FileSaveSelectedAs",
        "FileOpenEmberpointWebpage", "FileCreateEmberpointReport", "FileExportLogToCSV", "FileExportLogToText",
        "FileImportMergeIntoCurrentLog", "FileReOpenRecentLogs", "FileClearRecentLogList", "FileQuit",
        "OptionsUpdateMembershipData", "OptionsProgramOptions", "OptionsRadioSetup", "ToolsFindTextSearch",
        "ToolsRecoverFromBackup", "ToolsResetSavedWindowPositions", "ToolsSetGMTCorrectionFactor", "ToolsURLEditor",
        "ToolsCreataQZQSOReport", "ToolsCreateQZSummaryReport", "HelpUserGuide", "HelpAbout"};
    const QStringList entryGroup = {"FileNewLogFile", "FileOpenLogFile", "FileReOpenRecentLogs",
                                    "FileClearRecentLogList", "FileQuit", "ToolsRecoverFromBackup"};
    const QStringList logGroup = {"FilePrintLog", "FileSaveLog", "FileSaveLogAs", "FileSaveSelectedAs",
                                  "FileExportLogToCSV", "FileExportLogToText", "FileImportMergeIntoCurrentLog"};
    const std::vector<EnableCase> cases = {
        {false, false, logGroup}, {false, true, {}}, {true, true, entryGroup}, {true, false, entryGroup + logGroup}};
    sqlite3* memory = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &memory), SQLITE_OK);
    for (const EnableCase& c : cases) {
        SCOPED_TRACE(QString("entry %1 log %2").arg(c.entryOpen).arg(c.logOpen).toStdString());
        G_LogEntry_Window_Open = c.entryOpen;
        G_Log_DB = c.logOpen ? memory : nullptr;
        Main().Event_EnableMenuItems();
        for (const QString& name : commands)
            EXPECT_EQ(Main().MenuEntry(name)->isEnabled(), !c.disabled.contains(name)) << name.toStdString();
    }

    // A shortcut whose state went stale is checked again when it is used.
    G_LogEntry_Window_Open = false;
    G_Log_DB = memory;
    Main().Event_EnableMenuItems();
    G_Log_DB = nullptr;  // the log went away; no menu has been opened since
    prompts.clear();
    Main().MenuEntry("FileSaveLog")->trigger();
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_FALSE(Main().MenuEntry("FileSaveLog")->isEnabled());
    sqlite3_close(memory);
}

TEST_F(MainLife, NewOpenMergeAndSaveAsRoundTrip) {
    ASSERT_TRUE(start());
    prompts.clear();
    const QString fresh = QDir(data()).filePath("new.adi");
    desktop.choosePath(fresh);
    Main()._FileNewLogFile_Action();
    ASSERT_FALSE(desktop.dialogs().empty());
    EXPECT_EQ(desktop.dialogs().back().caption, "Create New ADIF Log File");
    EXPECT_EQ(desktop.dialogs().back().filter, "ADIF (*.adi)");
    EXPECT_TRUE(desktop.dialogs().back().suggestedPath.endsWith("/logfile.adi"));
    EXPECT_EQ(G_Log_File_Name, fresh);
    EXPECT_TRUE(fileText(fresh).contains("<EOH>", Qt::CaseInsensitive));
    EXPECT_EQ(app::RecentLogAt(0), fresh);
    EXPECT_TRUE(Main().Main_PushButton_Start_Logging->isEnabled());

    const QString other = writeLog(QDir(data()).filePath("other.adi"), {"K1ABC", "W2XYZ"});
    desktop.choosePath(other);
    Main()._FileImportMergeIntoCurrentLog_Action();
    EXPECT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), 2);
    EXPECT_TRUE(G_Log_DB_Changed);
    desktop.choosePath(other);
    Main()._FileImportMergeIntoCurrentLog_Action();  // every record a duplicate
    EXPECT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), 2);

    const QString renamed = QDir(data()).filePath("renamed.adi");
    desktop.choosePath(renamed);
    Main()._FileSaveLogAs_Action();
    EXPECT_EQ(G_Log_File_Name, renamed);
    EXPECT_EQ(fileText(renamed).count("<EOR>", Qt::CaseInsensitive), 2);
    EXPECT_EQ(fileText(fresh).count("<EOR>", Qt::CaseInsensitive), 0);  // the old file is not written again
    EXPECT_EQ(app::RecentLogs(), (QStringList{renamed, fresh}));

    desktop.choosePath(fresh);
    Main()._FileOpenLogFile_Action();
    EXPECT_EQ(G_Log_File_Name, fresh);
    EXPECT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), 0);
    EXPECT_EQ(app::RecentLogs(), (QStringList{fresh, renamed}));
    EXPECT_TRUE(fileText(dataFile("TRELK Brindlewatch.ini")).contains("Last Log: " + fresh + "\n"));
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join("|").toStdString();
}

TEST_F(MainLife, UnreadableFileChosenInOpenLeavesTheCurrentLog) {
    ASSERT_TRUE(start());
    const QString log = writeLog(QDir(data()).filePath("good.adi"), {"K1ABC"});
    desktop.choosePath(log);
    Main()._FileOpenLogFile_Action();
    sqlite3* current = G_Log_DB;
    const QString notes = dataFile("notes.adi");
    QFile f(notes);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("no header here\n");
    f.close();
    prompts.clear();
    desktop.choosePath(notes);
    Main()._FileOpenLogFile_Action();
    EXPECT_EQ(prompts.texts(), QStringList{"LoadLogFile: Invalid ADIF File format - No End-of-Header <EOH> Tag found"});
    EXPECT_EQ(G_Log_DB, current);
    EXPECT_EQ(G_Log_File_Name, log);
    EXPECT_EQ(app::RecentLogs(), QStringList{log});
}

TEST_F(MainLife, FailedSaveAtExitKeepsTheWorkingDatabase) {
    ASSERT_TRUE(start());
    const QString log = writeLog(QDir(data()).filePath("gone/sprint.adi"), {"K1ABC"});
    desktop.choosePath(log);
    Main()._FileOpenLogFile_Action();
    G_Log_DB_Changed = true;
    ASSERT_TRUE(QDir(QFileInfo(log).absolutePath()).removeRecursively());  // the log's folder has vanished
    prompts.clear();
    quit();
    EXPECT_FALSE(prompts.texts().isEmpty());  // the failed save was reported
    EXPECT_TRUE(QFile::exists(dataFile("LogFileDB.rsd")));
}

TEST_F(MainLife, CloseIsRefusedWhileTheEntryWindowIsOpen) {
    ASSERT_TRUE(start());
    G_LogEntry_Window_Open = true;
    prompts.clear();
    EXPECT_TRUE(Main().Event_CancelClose(false));
    EXPECT_TRUE(Main().Event_CancelClose(true));  // quitting without unsaved changes
    EXPECT_EQ(prompts.texts(), (QStringList{"Log Entry Window is Open", "Log Entry Window is Open"}));
    G_LogEntry_Window_Open = false;
    EXPECT_FALSE(Main().Event_CancelClose(false));
}

TEST_F(MainLife, QuitWithTheEntryWindowOpenAndChangesSavesClosesAndEnds) {
    ASSERT_TRUE(start());
    const QString log = writeLog(QDir(data()).filePath("sprint.adi"), {"K1ABC"});
    desktop.choosePath(log);
    Main()._FileOpenLogFile_Action();
    ASSERT_EQ(sqlite3_exec(G_Log_DB, "DELETE FROM Log_DB", nullptr, nullptr, nullptr), SQLITE_OK);
    G_Log_DB_Changed = true;
    ASSERT_NE(LogEntry(), nullptr);
    ASSERT_TRUE(G_LogEntry_Window_Open);
    prompts.clear();
    quit();
    EXPECT_FALSE(G_LogEntry_Window_Open);
    EXPECT_EQ(LogEntryIfOpen(), nullptr);
    EXPECT_EQ(fileText(log).count("<EOR>", Qt::CaseInsensitive), 0);  // the change reached the file
    EXPECT_FALSE(QFile::exists(dataFile("LogFileDB.rsd")));
    EXPECT_FALSE(prompts.texts().contains("Log Entry Window is Open"));
}

TEST_F(MainLife, RecoverFromBackupRebuildsTheLogWithKeysFromZero) {
    ASSERT_TRUE(start());
    // A backup database whose keys run 7 to 9.
    const QString log = writeLog(QDir(data()).filePath("sprint.adi"), {"K1ABC", "W2XYZ", "N3Q"});
    desktop.choosePath(log);
    Main()._FileOpenLogFile_Action();
    ASSERT_EQ(sqlite3_exec(G_Log_DB, "UPDATE Log_DB SET Log_DB_Key = Log_DB_Key + 7", nullptr, nullptr, nullptr),
              SQLITE_OK);
    logstore::waitForBackup();
    const QString backup = dataFile("chosen.rsd");
    ASSERT_TRUE(QFile::copy(dataFile("LogFileDB.rsd"), backup));
    const QString notDb = dataFile("junk.rsd");
    QFile junk(notDb);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database at all, just some text that is long enough to be read");
    junk.close();

    prompts.clear();
    sqlite3* before = G_Log_DB;
    desktop.choosePath(notDb);
    Main()._ToolsRecoverFromBackup_Action();
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith("Main.ToolsRecoverFromBackup: Database Creation Error: "));
    EXPECT_EQ(G_Log_DB, before);  // the previous log stays
    EXPECT_EQ(G_Log_File_Name, log);

    desktop.choosePath(backup);
    Main()._ToolsRecoverFromBackup_Action();
    EXPECT_EQ(desktop.dialogs().back().caption, "Recover ADIF From Backup Database File");
    EXPECT_EQ(desktop.dialogs().back().filter, "RSD (*.rsd)");
    EXPECT_EQ(G_Log_File_Name, dataFile("Recovered-Log.adi"));
    EXPECT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), 3);
    EXPECT_EQ(scalar(G_Log_DB, "SELECT MIN(Log_DB_Key) FROM Log_DB"), 0);
    EXPECT_EQ(scalar(G_Log_DB, "SELECT MAX(Log_DB_Key) FROM Log_DB"), 2);
    EXPECT_FALSE(G_Log_DB_Changed);
    EXPECT_TRUE(prompts.shown().back().title == "Warning: Recovered Log File");
}

TEST_F(MainLife, ClearRecentLogListKeepsTheNewestOnOk) {
    ASSERT_TRUE(start());
    for (const char* p : {"/l/a.adi", "/l/b.adi", "/l/c.adi"}) AddToRecentLogList(p);
    prompts.clear();
    prompts.answer("Cancel");
    Main()._FileClearRecentLogList_Action();
    EXPECT_EQ(app::RecentLogCount(), 3);
    prompts.answer("OK");
    Main()._FileClearRecentLogList_Action();
    EXPECT_EQ(app::RecentLogs(), QStringList{"/l/c.adi"});
    EXPECT_EQ(prompts.shown().back().title, "Confirm Recent Log List Clear");
    EXPECT_EQ(MainMenu()->recentLogsMenu()->actions().size(), 1);
}

TEST_F(MainLife, UserGuideAndWebPageOpenOnlyWhatIsThere) {
    ASSERT_TRUE(start());
    prompts.clear();
    Main()._HelpUserGuide_Action();
    EXPECT_EQ(prompts.texts(), QStringList{"Sorry - The User Guide is not available on this platform"});
    QFile pdf(dataFile("TRELK Brindlewatch User Guide.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    Main()._HelpUserGuide_Action();
    ASSERT_EQ(desktop.opened().size(), 1u);
    EXPECT_TRUE(desktop.opened()[0].toLocalFile().endsWith("User Guide.pdf"));

    G_Emberpoint_URL = "file:///etc/passwd";
    Main()._FileOpenEmberpointWebpage_Action();
    EXPECT_EQ(desktop.opened().size(), 1u);
    G_Emberpoint_URL = "https://score.example/emberpoint.php";
    Main()._FileOpenEmberpointWebpage_Action();
    ASSERT_EQ(desktop.opened().size(), 2u);
    EXPECT_EQ(desktop.opened()[1].toString(), "https://score.example/emberpoint.php");
}

// File > Open Emberpoint Webpage hands the page to the desktop's opener; when there
// is none, or it fails, the address is named once the opener has ended.
TEST_F(MainLife, EmberpointWebpageTheDesktopCannotOpenIsNamed) {
    using Kind = testenv::FakeDesktopOpener::Kind;
    ASSERT_TRUE(start());
    G_Emberpoint_URL = "https://score.example/emberpoint.php";
    for (const Kind kind : {Kind::Opens, Kind::Fails, Kind::Missing}) {
        SCOPED_TRACE(testenv::kindName(kind));
        prompts.clear();
        testenv::FakeDesktopOpener opener(kind);
        Main().MenuEntry("FileOpenEmberpointWebpage")->trigger();
        ASSERT_TRUE(opener.waitForOpenings());
        EXPECT_EQ(prompts.texts(), kind == Kind::Opens
                                       ? QStringList()
                                       : QStringList{"Unable to open https://score.example/emberpoint.php"});
        if (kind != Kind::Missing) {
            EXPECT_EQ(opener.handed(), QStringList{"https://score.example/emberpoint.php"});
        }
    }
}

TEST_F(MainLife, ResetSavedWindowPositionsClearsSixBoxesOnOk) {
    ASSERT_TRUE(start());
    const TLHW box{10, 20, 300, 400};
    for (TLHW* b : {&G_Main_TLHW, &G_LogEntry_TLHW, &G_LogEdit_TLHW, &G_NotesWindow_TLHW, &G_ProgramOptions_TLHW,
                    &G_RadioSetup_TLHW, &G_SPCDetails_TLHW, &G_QSOTimer_TLHW})
        *b = box;
    prompts.answer("Cancel");
    Main()._ToolsResetSavedWindowPositions_Action();
    EXPECT_EQ(G_LogEntry_TLHW, box);
    prompts.answer("OK");
    Main()._ToolsResetSavedWindowPositions_Action();
    for (TLHW* b : {&G_LogEntry_TLHW, &G_LogEdit_TLHW, &G_NotesWindow_TLHW, &G_ProgramOptions_TLHW,
                    &G_RadioSetup_TLHW, &G_SPCDetails_TLHW})
        EXPECT_EQ(*b, (TLHW{0, 0, 0, 0}));
    EXPECT_EQ(G_Main_TLHW, box);
    EXPECT_EQ(G_QSOTimer_TLHW, box);
}

// A recovery that cannot write "Recovered-Log.adi" (a folder of that name stands
// in its place, as a full disk would stand in its way) keeps the database the
// previous session left: every row survives the shut-down, the next start asks
// again, and File > New asks before it replaces the database, as often as the
// recovery fails again.
TEST_F(MainLife, FailedRecoveryKeepsTheLeftOverDatabaseUntilTheOperatorDecides) {
    QStringList calls;
    for (int i = 0; i < 301; ++i) calls << QString("K%1A").arg(i);
    writeLastLog(writeLog(dataFile("logs/sprint.adi"), calls));
    ASSERT_TRUE(start());
    ASSERT_EQ(G_Row_Count, 301);
    endWithoutShutDown();
    ASSERT_TRUE(QDir().mkpath(dataFile("Recovered-Log.adi")));
    const QString leftOver = QDir::toNativeSeparators(dataFile("LogFileDB.rsd"));
    const QString recovered = QDir::toNativeSeparators(dataFile("Recovered-Log.adi"));
    const QStringList failed = {
        "Globals.SaveLogFile: Unable to write the log file " + recovered + "\n\nFilename refers to a directory",
        "Globals.RecoverLastLog: The recovered log could not be written to " + recovered +
            ".\n\nThe database of the previous session is kept as:\n" + leftOver};

    // Run 1: Yes, the recovery fails, quit.
    prompts.answer("Yes");
    ASSERT_TRUE(start());
    ASSERT_EQ(prompts.texts().size(), 4) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(prompts.shown()[0].title, "Recover Last Log");
    EXPECT_EQ(prompts.texts().mid(1, 2), failed);
    EXPECT_TRUE(prompts.texts()[3].endsWith("No Current Log File: You Must Open or Create a Log File Before Starting to Log"));
    EXPECT_EQ(G_Log_DB, nullptr);
    quit();
    EXPECT_EQ(rowsIn(leftOver), 301);

    // Run 2: the start asks again; the recovery fails again.
    nextRun();
    prompts.answer("Yes");
    ASSERT_TRUE(start());
    ASSERT_GE(prompts.texts().size(), 3);
    EXPECT_EQ(prompts.shown()[0].title, "Recover Last Log");
    EXPECT_EQ(prompts.texts().mid(1, 2), failed);
    EXPECT_EQ(G_Log_DB, nullptr);

    // New asks before it replaces the database; Yes tries the recovery again
    // and ends the command, No lets it make the new log.
    const QString fresh = dataFile("new.adi");
    prompts.clear();
    prompts.answer("Yes");
    desktop.choosePath(fresh);
    Main()._FileNewLogFile_Action();
    ASSERT_EQ(prompts.texts().size(), 3) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(prompts.shown()[0].title, "Recover Last Log");
    EXPECT_EQ(prompts.texts().mid(1), failed);
    EXPECT_EQ(rowsIn(leftOver), 301);
    EXPECT_FALSE(QFile::exists(fresh));

    prompts.clear();
    prompts.answer("No");
    desktop.choosePath(fresh);
    Main()._FileNewLogFile_Action();
    ASSERT_EQ(prompts.texts().size(), 2) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(prompts.shown()[0].title, "Recover Last Log");
    const QString keptAs = "The database of the previous session is kept as the backup:\n\n" +
                           QDir::toNativeSeparators(dataFile("Backups/sprint.adi on "));
    ASSERT_TRUE(prompts.texts()[1].startsWith(keptAs)) << prompts.texts()[1].toStdString();
    const QString kept = prompts.texts()[1].section("\n\n", 1, 1);  // its full path
    EXPECT_EQ(rowsIn(kept), 301);
    EXPECT_EQ(rowsIn(leftOver), 0);
    EXPECT_EQ(G_Log_File_Name, QDir::toNativeSeparators(fresh));
    quit();
    EXPECT_FALSE(QFile::exists(leftOver));
    EXPECT_EQ(rowsIn(kept), 301);
}

// After a recovery that failed, each command that replaces the working database
// asks the recovery question first. Yes recovers (or fails again and keeps the
// database, once more undecided) and ends the command; No lets it go on.
enum class Command { New, Open, RecentLog, RecoverFromBackup };

// Runs one of the commands that replace the working database: New names `fresh`,
// Open and the recent-logs entry open `log`, Recover From Backup chooses `backup`.
void runReplacingCommand(testenv::ScriptedDesktop& desktop, Command command, const QString& fresh,
                         const QString& log, const QString& backup) {
    switch (command) {
    case Command::New:
        desktop.choosePath(fresh);
        Main()._FileNewLogFile_Action();
        break;
    case Command::Open:
        desktop.choosePath(log);
        Main()._FileOpenLogFile_Action();
        break;
    case Command::RecentLog: {
        OpenRecentMenuItem* entry = nullptr;
        for (QAction* a : MainMenu()->recentLogsMenu()->actions())
            if (auto* item = qobject_cast<OpenRecentMenuItem*>(a); item && item->path() == log && !entry) entry = item;
        ASSERT_NE(entry, nullptr);
        entry->Action();
        break;
    }
    case Command::RecoverFromBackup:
        desktop.choosePath(backup);
        Main()._ToolsRecoverFromBackup_Action();
        break;
    }
}
enum class Reply { YesStillBlocked, YesUnblocked, No };

struct Retry {
    const char* name;
    Command command;
    Reply reply;
    qint64 rowsAfter;     // in the working database file once the command is done
    const char* openLog;  // file name of the log then open; nullptr: none
    bool keptAtQuit;      // the working database is still there after the shut-down
};

void PrintTo(const Retry& r, std::ostream* os) { *os << r.name; }

class RetryAfterFailedRecovery : public MainLife, public ::testing::WithParamInterface<Retry> {};

TEST_P(RetryAfterFailedRecovery, CommandAsksBeforeReplacingTheLeftOver) {
    const Retry& row = GetParam();
    // A session with a contact that is in no file yet ends without its shut-down.
    const QString log = writeLog(dataFile("logs/sprint.adi"), {"K1ABC", "W2XYZ", "N3Q"});
    writeLastLog(log);
    ASSERT_TRUE(start());
    ASSERT_EQ(sqlite3_exec(G_Log_DB, "INSERT INTO Log_DB (Log_DB_Key, Log_CALL) VALUES (3, 'K4AAA')", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    endWithoutShutDown();
    const QString leftOver = dataFile("LogFileDB.rsd");
    ASSERT_EQ(rowsIn(leftOver), 4);

    const QString backup = writeBackupOfTwo();

    const QString blocker = dataFile("Recovered-Log.adi");
    ASSERT_TRUE(QDir().mkpath(blocker));
    prompts.answer("Yes");
    ASSERT_TRUE(start());
    ASSERT_EQ(G_Log_DB, nullptr);
    ASSERT_TRUE(QFile::exists(leftOver));

    if (row.reply != Reply::YesStillBlocked) {
        ASSERT_TRUE(QDir().rmdir(blocker));
    }
    prompts.clear();
    prompts.answer(row.reply == Reply::No ? "No" : "Yes");
    const QString fresh = dataFile("new.adi");
    runReplacingCommand(desktop, row.command, fresh, log, backup);
    if (HasFatalFailure()) return;

    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown()[0].title, "Recover Last Log");
    int asked = 0;
    for (const platform::Prompt& p : prompts.shown()) asked += p.title == "Recover Last Log";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(rowsIn(leftOver), row.rowsAfter);
    if (row.openLog) {
        ASSERT_NE(G_Log_DB, nullptr);
        EXPECT_EQ(QFileInfo(G_Log_File_Name).fileName(), row.openLog);
    } else {
        EXPECT_EQ(G_Log_DB, nullptr);
    }
    if (row.command == Command::New) {
        EXPECT_EQ(QFile::exists(fresh), row.reply == Reply::No);
    }

    quit();
    EXPECT_EQ(QFile::exists(leftOver), row.keptAtQuit);
    if (row.keptAtQuit) {
        EXPECT_EQ(rowsIn(leftOver), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, RetryAfterFailedRecovery,
    ::testing::Values(
        Retry{"New_YesFailsAgain", Command::New, Reply::YesStillBlocked, 4, nullptr, true},
        Retry{"New_YesRecovers", Command::New, Reply::YesUnblocked, 4, "Recovered-Log.adi", false},
        Retry{"New_No", Command::New, Reply::No, 0, "new.adi", false},
        Retry{"Open_YesFailsAgain", Command::Open, Reply::YesStillBlocked, 4, nullptr, true},
        Retry{"Open_YesRecovers", Command::Open, Reply::YesUnblocked, 4, "Recovered-Log.adi", false},
        Retry{"Open_No", Command::Open, Reply::No, 3, "sprint.adi", false},
        Retry{"RecentLog_YesFailsAgain", Command::RecentLog, Reply::YesStillBlocked, 4, nullptr, true},
        Retry{"RecentLog_YesRecovers", Command::RecentLog, Reply::YesUnblocked, 4, "Recovered-Log.adi", false},
        Retry{"RecentLog_No", Command::RecentLog, Reply::No, 3, "sprint.adi", false},
        Retry{"Backup_YesFailsAgain", Command::RecoverFromBackup, Reply::YesStillBlocked, 4, nullptr, true},
        Retry{"Backup_YesRecovers", Command::RecoverFromBackup, Reply::YesUnblocked, 4, "Recovered-Log.adi", false},
        Retry{"Backup_No", Command::RecoverFromBackup, Reply::No, 2, "Recovered-Log.adi", false}),
    [](const ::testing::TestParamInfo<Retry>& info) { return std::string(info.param.name); });

// Every way of ending the recovery question without Yes (the No button, Return
// on the default No, Escape or closing the box), at start-up and at the question
// a command asks after a failed recovery, first keeps the database the previous
// session left as a backup: the operator is told its name, it holds the five
// contacts that reached no file, no later copy replaces it, it outlives the
// shut-down, and Recover From Backup brings every contact back.
enum class Decline { NoButton, Return, Escape };
enum class Asked { AtStartUp, AfterFailedRecovery };

struct DeclineCase {
    const char* name;
    Asked asked;
    Decline how;
    Command then;          // what the operator does next
    bool recoveredBlocked; // "Recovered-Log.adi" cannot be written while the command runs
    const char* openLog;   // file name of the log open after the command; nullptr: none
    qint64 rowsOpen;       // contacts in that log
};

void PrintTo(const DeclineCase& c, std::ostream* os) { *os << c.name; }

class DeclinedRecovery : public MainLife, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(DeclinedRecovery, KeepsTheLeftOverAsABackupThatRecoverFromBackupRestores) {
    const DeclineCase& row = GetParam();
    // One clock second for the whole test: every backup of a log falls on one name.
    testenv::FixedClock clock(QDateTime(QDate(2024, 3, 9), QTime(18, 0, 7), Qt::UTC));
    const QString log = startSprintAndCrash();
    if (HasFatalFailure()) return;
    const QString leftOver = dataFile("LogFileDB.rsd");

    const QString chosen = writeBackupOfTwo();

    const auto decline = [&] {
        switch (row.how) {
        case Decline::NoButton: prompts.answer("No"); break;
        case Decline::Return: prompts.pressReturn(); break;
        case Decline::Escape: prompts.pressEscape(); break;
        }
    };
    const QString blocker = dataFile("Recovered-Log.adi");
    if (row.asked == Asked::AtStartUp) {
        decline();
        ASSERT_TRUE(start());
        EXPECT_EQ(G_Log_DB, nullptr);
        EXPECT_EQ(G_Backup_Dir, QDir::toNativeSeparators(dataFile("Backups")));  // where Recover From Backup looks
    } else {
        ASSERT_TRUE(QDir().mkpath(blocker));
        prompts.answer("Yes");
        ASSERT_TRUE(start());
        ASSERT_EQ(G_Log_DB, nullptr);
        ASSERT_EQ(rowsIn(leftOver), 8);
        prompts.clear();
        decline();
    }
    if (!row.recoveredBlocked) QDir().rmdir(blocker);

    const QString fresh = dataFile("new.adi");
    runReplacingCommand(desktop, row.then, fresh, log, chosen);
    if (HasFatalFailure()) return;

    int asked = 0;
    for (const platform::Prompt& p : prompts.shown()) asked += p.title == "Recover Last Log";
    EXPECT_EQ(asked, 1);
    const QString kept = QDir::toNativeSeparators(dataFile("Backups/sprint.adi on 2024-03-09 at 18.00.07Z kept.rsd"));
    EXPECT_TRUE(prompts.texts().contains("The database of the previous session is kept as the backup:\n\n" + kept +
                                         "\n\nRecover From Backup in the Tools menu brings its contacts back."))
        << prompts.texts().join('|').toStdString();
    EXPECT_EQ(rowsIn(kept), 8);
    if (row.openLog) {
        ASSERT_NE(G_Log_DB, nullptr);
        EXPECT_EQ(QFileInfo(G_Log_File_Name).fileName(), row.openLog);
        EXPECT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), row.rowsOpen);
    } else {
        EXPECT_EQ(G_Log_DB, nullptr);
    }

    quit();
    EXPECT_EQ(rowsIn(kept), 8);

    // A later run brings the five contacts back from the backup.
    nextRun();
    clock.advanceSeconds(60);
    QDir().rmdir(blocker);
    ASSERT_TRUE(start());
    prompts.clear();
    desktop.choosePath(kept);
    Main()._ToolsRecoverFromBackup_Action();
    EXPECT_EQ(G_Log_File_Name, QDir::toNativeSeparators(blocker));
    EXPECT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), 8);
    const QString written = fileText(blocker);
    for (const QString& call : QStringList{"K1ABC", "W2XYZ", "N3Q"} + kUnsaved)
        EXPECT_TRUE(written.contains(call)) << call.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DeclinedRecovery,
    ::testing::Values(
        DeclineCase{"StartUp_No_New", Asked::AtStartUp, Decline::NoButton, Command::New, false, "new.adi", 0},
        DeclineCase{"StartUp_Return_Open", Asked::AtStartUp, Decline::Return, Command::Open, false, "sprint.adi", 3},
        DeclineCase{"StartUp_Escape_RecentLog", Asked::AtStartUp, Decline::Escape, Command::RecentLog, false,
                    "sprint.adi", 3},
        DeclineCase{"Failed_No_New", Asked::AfterFailedRecovery, Decline::NoButton, Command::New, false, "new.adi", 0},
        DeclineCase{"Failed_Return_Open", Asked::AfterFailedRecovery, Decline::Return, Command::Open, false,
                    "sprint.adi", 3},
        DeclineCase{"Failed_Escape_RecentLog", Asked::AfterFailedRecovery, Decline::Escape, Command::RecentLog, false,
                    "sprint.adi", 3},
        DeclineCase{"Failed_Return_RecoverFromBackup", Asked::AfterFailedRecovery, Decline::Return,
                    Command::RecoverFromBackup, false, "Recovered-Log.adi", 2},
        DeclineCase{"Failed_No_RecoverFromBackupWhoseWriteFails", Asked::AfterFailedRecovery, Decline::NoButton,
                    Command::RecoverFromBackup, true, nullptr, 0},
        DeclineCase{"Failed_Escape_RecoverFromBackupWhoseWriteFails", Asked::AfterFailedRecovery, Decline::Escape,
                    Command::RecoverFromBackup, true, nullptr, 0}),
    [](const ::testing::TestParamInfo<DeclineCase>& info) { return std::string(info.param.name); });

// The copy kept at the recovery question is kept for good: the backups of 60
// contacts logged after it, a restart and 60 more leave it as it was, and
// Recover From Backup then brings back every contact. Nothing in the folder is
// written over: not a kept copy of an earlier crash that has its name, nor the
// backups of the first run when the clock was set back before the second. The
// same holds where the data folder's file system renames plainly and no more.
struct KeptCase {
    const char* name;
    bool nameTaken;     // an earlier kept copy has the name of this one
    bool clockSetBack;  // the second run's clock starts 20 s before the first run's last backup
    const char* kept;   // the file name the copy gets
    bool plainRenameOnly = false;  // the data folder's file system has neither no-replace rename nor hard links
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptCopy : public MainLife, public ::testing::WithParamInterface<KeptCase> {
protected:
    // One backup per logged contact, a second apart, as Log It makes them; the
    // calls name the run.
    void logWithBackups(testenv::FixedClock& clock, int run, int contacts) {
        for (int i = 0; i < contacts; ++i) {
            clock.advanceSeconds(1);
            const QByteArray insert = QStringLiteral("INSERT INTO Log_DB (Log_DB_Key, Log_CALL) VALUES (%1, 'N%2R%1')")
                                          .arg(G_Log_DB_DB_Key++)
                                          .arg(run)
                                          .toUtf8();
            ASSERT_EQ(sqlite3_exec(G_Log_DB, insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            BackupLogDB();
            logstore::waitForBackup();
        }
    }
    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
};

TEST_P(KeptCopy, OutlivesTheRotationAndRestartsAndRecoverFromBackupRestoresIt) {
    const KeptCase& row = GetParam();
    const testenv::PlainRenameFileSystem fileSystem(row.plainRenameOnly);
    const QDateTime crash(QDate(2024, 3, 9), QTime(18, 0, 7), Qt::UTC);
    testenv::FixedClock clock(crash);
    const QString log = startSprintAndCrash();
    if (HasFatalFailure()) return;
    const QString earlier = dataFile("Backups/sprint.adi on 2024-03-09 at 18.00.07Z kept.rsd");
    if (row.nameTaken) {
        QDir().mkpath(dataFile("Backups"));
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the copy kept at an earlier crash");
    }

    prompts.answer("No");
    ASSERT_TRUE(start());
    const QString kept = QDir::toNativeSeparators(dataFile(QStringLiteral("Backups/") + row.kept));
    ASSERT_TRUE(prompts.texts().contains("The database of the previous session is kept as the backup:\n\n" + kept +
                                         "\n\nRecover From Backup in the Tools menu brings its contacts back."))
        << prompts.texts().join('|').toStdString();
    const QByteArray keptBytes = bytesOf(kept);
    ASSERT_EQ(rowsIn(kept), 8);

    // The sprint goes on in the saved log; then the program ends and starts again.
    runReplacingCommand(desktop, Command::Open, {}, log, {});
    ASSERT_NE(G_Log_DB, nullptr);
    logWithBackups(clock, 1, 60);
    QMap<QString, QByteArray> firstRunBytes;
    for (const QString& f : QDir(dataFile("Backups")).entryList(QDir::Files))
        firstRunBytes[f] = bytesOf(dataFile("Backups/" + f));
    quit();
    nextRun();
    // Set back, the second run's copies fall on the names of the first run's
    // newest copies while the rotation still keeps those.
    if (row.clockSetBack) clock.advanceSeconds(-20);
    ASSERT_TRUE(start());
    ASSERT_NE(G_Log_DB, nullptr);
    logWithBackups(clock, 2, 60);

    EXPECT_EQ(bytesOf(kept), keptBytes);
    if (row.nameTaken) {
        EXPECT_EQ(bytesOf(earlier), "the copy kept at an earlier crash");
    }
    int others = 0;
    for (const QString& f : QDir(dataFile("Backups")).entryList(QDir::Files)) {
        if (f.endsWith(" kept.rsd")) continue;
        ++others;
        // A file of the first run that is still there holds what it held.
        if (firstRunBytes.contains(f)) {
            EXPECT_EQ(bytesOf(dataFile("Backups/" + f)), firstRunBytes[f]) << f.toStdString();
        }
    }
    EXPECT_EQ(others, 50);
    if (row.clockSetBack) {  // the names did fall on kept files of the first run
        EXPECT_FALSE(QDir(dataFile("Backups")).entryList({"* (2).rsd"}, QDir::Files).isEmpty());
    }

    prompts.clear();
    desktop.choosePath(kept);
    Main()._ToolsRecoverFromBackup_Action();
    EXPECT_EQ(scalar(G_Log_DB, "SELECT COUNT(*) FROM Log_DB"), 8);
    const QString written = fileText(dataFile("Recovered-Log.adi"));
    for (const QString& call : QStringList{"K1ABC", "W2XYZ", "N3Q"} + kUnsaved)
        EXPECT_TRUE(written.contains(call)) << call.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Runs, KeptCopy,
    ::testing::Values(KeptCase{"TwoRuns", false, false, "sprint.adi on 2024-03-09 at 18.00.07Z kept.rsd"},
                      KeptCase{"NameTaken", true, false, "sprint.adi on 2024-03-09 at 18.00.07Z (2) kept.rsd"},
                      KeptCase{"ClockSetBack", false, true, "sprint.adi on 2024-03-09 at 18.00.07Z kept.rsd"},
                      KeptCase{"TwoRunsOnAPlainRenameFileSystem", false, false,
                               "sprint.adi on 2024-03-09 at 18.00.07Z kept.rsd", true},
                      KeptCase{"NameTakenOnAPlainRenameFileSystem", true, false,
                               "sprint.adi on 2024-03-09 at 18.00.07Z (2) kept.rsd", true},
                      KeptCase{"ClockSetBackOnAPlainRenameFileSystem", false, true,
                               "sprint.adi on 2024-03-09 at 18.00.07Z kept.rsd", true}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

}  // namespace
