// Every save the operator can start says why it failed with the operating
// system's own words, and leaves the file it would have replaced as it was.
// A limit on the size of this process's files stands in for a full disk: the
// system then refuses the write with "File too large", as the program ignores
// the signal that would otherwise end it. The whole program is also run as a
// process of its own on such a disk, and a quit that cannot save is followed
// to the next start. An answer the test scripts for that process that is no
// button of its box fails the test.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTextEdit>
#include <functional>
#include <ostream>
#include <signal.h>
#include <sys/resource.h>
#include <utility>
#include <vector>

#include "app/settings.h"
#include "loglist/log_list.h"
#include "logstore/log_store.h"
#include "program_run_fixture.h"
#include "support/file_size_limit.h"
#include "ui/tools/notes_window.h"

// Readable QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

using namespace Globals;

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The program as a process of its own (scripted_program.cpp), in the test's
// home. It starts as from a shell: SIGXFSZ at its default disposition (this test
// program ignores it, as the program does, and a child would inherit that), so
// whether the signal ends it or a write just fails is the program's own doing.
class ProgramProcess {
public:
    // `fileSizeLimit`: the largest file the process may write, from its start.
    ProgramProcess(const QString& home, rlim_t fileSizeLimit = RLIM_INFINITY) {
        QDir(home).mkpath("tmp");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.insert("TMPDIR", QDir(home).filePath("tmp"));  // the single-instance lock is its own
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process_.setProcessEnvironment(env);
        process_.setChildProcessModifier([fileSizeLimit] {
            ::signal(SIGXFSZ, SIG_DFL);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = fileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
        process_.start(QStringLiteral(TRELK_SCRIPTED_PROGRAM), QStringList());
    }
    ~ProgramProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    // The button to press in the box of this title (else its default button).
    void answer(const QString& title, const QString& caption) { answers_.emplace_back(title, caption); }

    // Reads up to the line `last`, answering every box on the way; false when the
    // process ended first. boxes() then holds the texts of the boxes shown.
    bool until(const QString& last) {
        boxes_.clear();
        for (;;) {
            while (!pending_.contains('\n') && process_.waitForReadyRead(60000))
                pending_ += process_.readAllStandardOutput();
            const qsizetype nl = pending_.indexOf('\n');
            if (nl < 0) return false;
            const QString line = QString::fromUtf8(pending_.left(nl));
            pending_.remove(0, nl + 1);
            if (line == last) return true;
            if (line.startsWith("UNKNOWN ANSWER ")) ADD_FAILURE() << line.toStdString();
            if (!line.startsWith("BOX ")) continue;
            const qsizetype bar = line.indexOf('|');
            const QString title = line.mid(4, bar - 4);
            boxes_ << line.mid(bar + 1).replace("\\n", "\n");
            QString caption;
            for (const auto& [t, c] : answers_)
                if (t == title) caption = c;
            process_.write(caption.toUtf8() + '\n');
        }
    }
    bool send(const QByteArray& command, const QString& last) {
        process_.write(command + '\n');
        return until(last);
    }
    const QStringList& boxes() const { return boxes_; }
    // Sets the limit while it runs, as a disk filling up would.
    bool limitFileSize(rlim_t bytes) {
        rlimit limit{};
        if (::prlimit(static_cast<pid_t>(process_.processId()), RLIMIT_FSIZE, nullptr, &limit) != 0) return false;
        limit.rlim_cur = bytes;
        return ::prlimit(static_cast<pid_t>(process_.processId()), RLIMIT_FSIZE, &limit, nullptr) == 0;
    }
    // What it wrote to its error output so far.
    QString errors() { return QString::fromUtf8(process_.readAllStandardError()); }
    // How the process ended, or that it runs.
    QString state() {
        if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(0)) return "running";
        return process_.exitStatus() == QProcess::CrashExit
                   ? QStringLiteral("ended by signal %1").arg(process_.exitCode())
                   : QStringLiteral("exited with status %1").arg(process_.exitCode());
    }
    // Ends it as a power cut would: nothing of its own shut-down runs.
    void crash() {
        process_.kill();
        process_.waitForFinished();
    }
    bool ended() { return process_.waitForFinished(60000); }

private:
    QProcess process_;
    QByteArray pending_;
    QStringList boxes_;
    std::vector<std::pair<QString, QString>> answers_;
};

// The process in a home of its own, as the save failure tests run it.
using ScriptedProgram = ProgramRun;

// A caption that is no button of its box is the test's mistake: the process says
// so with the caption, the box's title and its buttons, that fails the test, and
// the box takes its default button (here No: the start goes on without a log).
TEST_F(ScriptedProgram, AnAnswerThatIsNoButtonOfItsBoxFailsTheTest) {
    writeAll(dataFile("LogFileDB.rsd"), {});  // a left-over working database: the start asks about it
    ProgramProcess run(home_.path());
    run.answer("Recover Last Log", "Maybe");
    bool ready = false;
    EXPECT_NONFATAL_FAILURE(ready = run.until("READY"), "UNKNOWN ANSWER Maybe for Recover Last Log (Yes, No)");
    ASSERT_TRUE(ready) << run.state().toStdString();
    ASSERT_FALSE(run.boxes().isEmpty());
    EXPECT_TRUE(run.boxes().last().endsWith(
        "No Current Log File: You Must Open or Create a Log File Before Starting to Log"))
        << run.boxes().join("\n--\n").toStdString();
    ASSERT_TRUE(run.send("QUIT", "EXIT 0")) << run.state().toStdString();
    ASSERT_TRUE(run.ended());
    EXPECT_EQ(run.state(), "exited with status 0") << run.errors().toStdString();
}

class SaveFailure : public ProgramRun {
protected:
    // A log of `contacts` contacts, named as the last log in the settings file:
    // every file made from it is several times the buffer Qt keeps back when writing.
    QString writeLargeLog(int contacts) {
        const QString path = dataFile("logs/sprint.adi");
        QByteArray adif = "Test log\n<EOH>\n";
        for (int i = 0; i < contacts; ++i)
            adif += QStringLiteral("<CALL:6>K1A%1 <QSO_DATE:8>20240309 <TIME_ON:6>17%2 <BAND:3>20M <STATE:2>CT "
                                   "<TRELK:4>%3 <EOR>\n")
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(i % 60 * 100, 4, 10, QLatin1Char('0'))
                        .arg(1000 + i)
                        .toUtf8();
        writeAll(path, adif);
        writeAll(dataFile("TRELK Brindlewatch.ini"), ("Callsign: K1ZZ\nLast Log: " + path + "\n").toUtf8());
        return QDir::toNativeSeparators(path);
    }
    // One more contact in the open log, not yet saved to its file.
    void addUnsavedContact() {
        ASSERT_EQ(sqlite3_exec(G_Log_DB,
                               "INSERT INTO Log_DB (Log_DB_Key, Log_CALL, Log_QSO_DATE, Log_TIME_ON) "
                               "VALUES (300, 'W1NEW', '20240309', '180000')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        logstore::LogStore::instance().setUnsavedChanges(true);
    }
    // Starts the program on a log of 300 contacts.
    QString startWithLargeLog() {
        const QString log = writeLargeLog(300);
        EXPECT_TRUE(start());
        return log;
    }
};

TEST_F(SaveFailure, EverySaveNamesTheSystemsReasonAndKeepsTheOldFile) {
    const QString log = startWithLargeLog();
    ASSERT_NE(G_Log_DB, nullptr);
    ASSERT_EQ(G_Row_Count, 300);

    const QString reason = QStringLiteral("File too large");
    const QString notes = dataFile("Notes/W1AW.txt");
    struct Case {
        const char* name;
        QString target;                // holds earlier contents that the failed save keeps
        QString chosen;                // the path the file dialog answers, if one is asked
        std::function<void()> save;
        QString said;
    };
    const std::vector<Case> cases{
        {"Save Log button", log, {},
         [] {
             logstore::LogStore::instance().setUnsavedChanges(true);
             Main().Main_PushButton_Save_Log_Action();
         },
         "Globals.SaveLogFile: Unable to write the log file " + log + "\n\n" + reason},
        {"Save Log As", dataFile("copy.adi"), dataFile("copy.adi"), [] { Main()._FileSaveLogAs_Action(); },
         "Globals.SaveLogFile: Unable to write the log file " + QDir::toNativeSeparators(dataFile("copy.adi")) +
             "\n\n" + reason},
        {"Save Selected As", dataFile("selected.adi"), dataFile("selected.adi"),
         [] {
             loglist::selectAllRows();
             Main()._FileSaveSelectedAs_Action();
         },
         "Main.FileSaveSelectedAs: Unable to write the file " + QDir::toNativeSeparators(dataFile("selected.adi")) +
             "\n\n" + reason},
        {"Export Log to CSV", dataFile("log.csv"), dataFile("log.csv"), [] { Main()._FileExportLogToCSV_Action(); },
         "File Write Error - " + reason + " - Export Cancelled"},
        {"Export Log to Text", dataFile("log.txt"), dataFile("log.txt"), [] { Main()._FileExportLogToText_Action(); },
         "File Write Error - " + reason + " - Export Cancelled"},
        {"score report", dataFile("report.txt"), dataFile("report.txt"),
         [] { Main()._FileCreateEmberpointReport_Action(); }, "File Write Error - " + reason + " - Export Cancelled"},
        {"settings", dataFile("TRELK Brindlewatch.ini"), {}, [] { SaveIniFile(); },
         "Globals.SaveIniFile - Failed to Save Initialization File\n\n" + reason},
        {"station notes", notes, {},
         [] {
             G_Notes_Callsign = QStringLiteral("W1AW");
             G_Notes_Window_Open = QStringLiteral("LogEntry");
             tools::NotesWindow* w = tools::NotesWindow::instance();
             ASSERT_NE(w, nullptr);
             w->NotesTextArea->setPlainText(QString(40000, QLatin1Char('n')));
             w->PB_Save_Action();
         },
         "Error: Failed to create Notes File\n" + QDir::toNativeSeparators(notes) + "\n" + reason},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.target != log) writeAll(c.target, "earlier contents\n");
        const QByteArray before = readAll(c.target);
        const QString folder = QFileInfo(c.target).absolutePath();
        const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
        prompts.clear();
        if (!c.chosen.isEmpty()) desktop.choosePath(c.chosen);
        {
            const testenv::FileSizeLimit fullDisk(512);
            c.save();
        }
        EXPECT_EQ(prompts.texts(), QStringList{c.said});
        EXPECT_EQ(readAll(c.target), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), filesBefore);  // no temporary file left beside it
    }
    EXPECT_EQ(G_Log_File_Name, log);  // the failed Save Log As keeps the log with its own file

    if (tools::NotesWindow* w = tools::NotesWindow::existing()) {
        w->TextChanged = false;  // closes without asking to save again
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The whole program as the operator runs it on a full disk: Ctrl+S with the
// disk filled after the start, and the recovery of that run's contacts at the
// next start, on the same full disk. Each write that does not fit fails and says
// why; the process goes on, and the files it would have replaced stay as they were.
TEST_F(SaveFailure, TheProgramOnAFullDiskSaysSoAndGoesOn) {
    const QString log = writeLargeLog(400);
    const QByteArray before = readAll(log);
    {
        ProgramProcess run(home_.path());
        ASSERT_TRUE(run.until("READY")) << run.state().toStdString();
        ASSERT_TRUE(run.limitFileSize(4096));
        ASSERT_TRUE(run.send("KEY Ctrl+S", "DONE")) << run.state().toStdString();
        EXPECT_EQ(run.boxes(), QStringList{"Globals.SaveLogFile: Unable to write the log file " + log +
                                           "\n\nFile too large"});
        EXPECT_EQ(run.state(), "running");
        EXPECT_EQ(readAll(log), before);
        run.crash();  // its working database stays behind
    }
    const QString recovered = QDir::toNativeSeparators(dataFile("Recovered-Log.adi"));
    {
        ProgramProcess run(home_.path(), 4096);
        run.answer("Recover Last Log", "Yes");
        ASSERT_TRUE(run.until("READY")) << run.state().toStdString();
        EXPECT_TRUE(run.boxes().contains("Globals.SaveLogFile: Unable to write the log file " + recovered +
                                         "\n\nFile too large"))
            << run.boxes().join("\n--\n").toStdString();
        EXPECT_EQ(run.state(), "running");
        EXPECT_EQ(QDir(data()).entryList({"Recovered-Log.adi*"}, QDir::Files), QStringList());
        ASSERT_TRUE(run.send("QUIT", "EXIT 0")) << run.state().toStdString();
        ASSERT_TRUE(run.ended());
        EXPECT_EQ(run.state(), "exited with status 0") << run.errors().toStdString();
    }
}

// Quitting with a contact the log file does not have yet, on a full disk: the
// log file stays as it was, the message of the failed save says where the
// contacts are kept, and the next start offers them back.
TEST_F(SaveFailure, QuitThatCannotSaveSaysWhereTheContactsAreKept) {
    const QString log = startWithLargeLog();
    ASSERT_NO_FATAL_FAILURE(addUnsavedContact());
    const QByteArray before = readAll(log);
    prompts.clear();
    {
        const testenv::FileSizeLimit fullDisk(512);
        quit();
    }
    EXPECT_EQ(prompts.texts(),
              (QStringList{"Globals.SaveLogFile: Unable to write the log file " + log +
                               "\n\nFile too large\n\nYour contacts are kept in the working database " +
                               QDir::toNativeSeparators(dataFile("LogFileDB.rsd")) +
                               "; the next start of TRELK Brindlewatch offers to recover them.",
                           "Globals.SaveIniFile - Failed to Save Initialization File\n\nFile too large"}));
    EXPECT_EQ(readAll(log), before);

    delete &Main();
    closed_ = false;
    ResetToInitialValues();
    app::ResetRecentLogs();
    prompts.clear();
    prompts.answer("Yes");
    ASSERT_TRUE(start());
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_EQ(prompts.shown()[0].title, "Recover Last Log");
    EXPECT_EQ(G_Row_Count, 301);
}

// A log whose file was only partly read asks before it replaces that file; Cancel
// at Quit keeps the file and the working database, and says where the contacts are.
TEST_F(SaveFailure, QuitThatKeepsAPartlyReadFileSaysWhereTheContactsAreKept) {
    const QString log = writeLargeLog(300);
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("<CALL:5>K9UNR <QSO_DATE:8>2024");  // a last record cut short
    }
    prompts.answer("OK");
    ASSERT_TRUE(start());
    ASSERT_EQ(G_Row_Count, 300);
    ASSERT_NO_FATAL_FAILURE(addUnsavedContact());
    const QByteArray before = readAll(log);
    prompts.clear();
    prompts.answer("Cancel");
    quit();
    ASSERT_EQ(prompts.texts().size(), 2) << prompts.texts().join('|').toStdString();
    EXPECT_TRUE(prompts.texts()[0].contains("was only partly read"));
    EXPECT_EQ(prompts.texts()[1], "Your contacts are kept in the working database " +
                                      QDir::toNativeSeparators(dataFile("LogFileDB.rsd")) +
                                      "; the next start of TRELK Brindlewatch offers to recover them.");
    EXPECT_EQ(readAll(log), before);
    EXPECT_TRUE(QFile::exists(dataFile("LogFileDB.rsd")));
}

}  // namespace
