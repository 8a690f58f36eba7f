// Every save the operator can start says why it failed with the operating
// system's own words, and leaves the file it would have replaced as it was.
// A limit on the size of this process's files stands in for a full disk: the
// system then refuses the write with "File too large".
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>
#include <functional>
#include <ostream>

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

class SaveFailure : public ProgramRun {
protected:
    // Starts the program on a log of 300 contacts, named as the last log: every
    // file made from it is several times the buffer Qt keeps back when writing.
    QString startWithLargeLog() {
        const QString path = dataFile("logs/sprint.adi");
        QByteArray adif = "Test log\n<EOH>\n";
        for (int i = 0; i < 300; ++i)
            adif += QStringLiteral("<CALL:6>K1A%1 <QSO_DATE:8>20240309 <TIME_ON:6>17%2 <BAND:3>20M <STATE:2>CT "
                                   "<TRELK:4>%3 <EOR>\n")
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(i % 60 * 100, 4, 10, QLatin1Char('0'))
                        .arg(1000 + i)
                        .toUtf8();
        writeAll(path, adif);
        writeAll(dataFile("TRELK Brindlewatch.ini"), ("Callsign: K1ZZ\nLast Log: " + path + "\n").toUtf8());
        EXPECT_TRUE(start());
        return QDir::toNativeSeparators(path);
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

}  // namespace
