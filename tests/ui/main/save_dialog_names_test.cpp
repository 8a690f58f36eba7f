// The names the save dialogs give the files they write: every command that saves
// through a dialog, with a name typed without its type's extension, with it in
// another letter case, with another extension, and with a dot inside the name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "loglist/log_list.h"
#include "program_run_fixture.h"
#include "ui/specialevent/anniversary_windows.h"

namespace {

struct SaveCase {
    const char* name;
    std::function<void()> command;  // runs the command up to its save dialog and past it
    const char* typed;              // the name the operator types in the dialog
    const char* written;            // the file it writes; nullptr: none, the command refuses
    bool becomesTheLog;             // New Log and Save Log As: the program's log file from then on
    const char* refusal = nullptr;  // the beginning of what a refusing command says
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

// The special-event form filled in and its Create button pressed.
void createSpecialEventReport(AnniversaryEventWindow* w, QPushButton* create) {
    w->PU_QZ_Call->setCurrentIndex(0);
    w->TF_Op_Call->setText(QStringLiteral("K1ABC"));
    w->TF_Op_Name->setText(QStringLiteral("Pat Smith"));
    w->TF_Sta_Loc->setText(QStringLiteral("Hilo, HI"));
    create->click();
}

std::vector<SaveCase> saveCases() {
    const auto newLog = [] { Main()._FileNewLogFile_Action(); };
    const auto saveLogAs = [] { Main()._FileSaveLogAs_Action(); };
    const auto saveSelected = [] { Main()._FileSaveSelectedAs_Action(); };
    const auto pipeText = [] { Main()._FileExportLogToText_Action(); };
    const auto csv = [] { Main()._FileExportLogToCSV_Action(); };
    const auto scoreReport = [] { Main()._FileCreateEmberpointReport_Action(); };
    const auto qsoLog = [] {
        Main()._ToolsCreataQZQSOReport_Action();
        createSpecialEventReport(AnniversaryQSOLogGenerator::instance(),
                                 AnniversaryQSOLogGenerator::instance()->PB_Create_Log);
    };
    const auto summary = [] {
        Main()._ToolsCreateQZSummaryReport_Action();
        createSpecialEventReport(AnniversarySummaryReport::instance(),
                                 AnniversarySummaryReport::instance()->PB_Create_Report);
    };
    return {
        {"NewLog", newLog, "sprint", "sprint.adi", true},
        // Guard row: a name with the extension in another letter case keeps it as typed.
        {"NewLogTypedWithTheExtensionInCapitals", newLog, "LOG.ADI", "LOG.ADI", true},
        // A dot in the name is no extension of the file's type: the type's is added.
        {"NewLogTypedWithAnotherExtension", newLog, "notes.log", "notes.log.adi", true},
        {"NewLogTypedWithADotInTheName", newLog, "Sprint 12.12", "Sprint 12.12.adi", true},
        {"NewLogTypedEndingInADot", newLog, "sprint.", "sprint.adi", true},
        {"SaveLogAs", saveLogAs, "sprint", "sprint.adi", true},
        {"SaveLogAsTypedWithTheExtensionInMixedCase", saveLogAs, "Sprint.Adi", "Sprint.Adi", true},  // guard row
        {"SaveLogAsTypedWithADotInTheName", saveLogAs, "Sprint 12.12", "Sprint 12.12.adi", true},
        {"SaveLogAsTypedAsADate", saveLogAs, "2024.03.15", "2024.03.15.adi", true},
        {"SaveSelectedAs", saveSelected, "sprint", "sprint.adi", false},
        {"SaveSelectedAsTypedWithADotInTheName", saveSelected, "Sprint 12.12", "Sprint 12.12.adi", false},
        {"SaveSelectedAsTypedWithAnotherExtension", saveSelected, "contest.txt", "contest.txt.adi", false},
        // Typed without its extension, the open log's own name is still the open log's file.
        {"SaveSelectedAsOverTheOpenLog", saveSelected, "contest", nullptr, false,
         "Main.FileSaveSelectedAs: The selected rows cannot be saved over the open log file:"},
        {"PipeTextExport", pipeText, "rep", "rep.txt", false},
        {"PipeTextExportTypedWithTheExtensionInCapitals", pipeText, "rep.TXT", "rep.TXT", false},  // guard row
        {"PipeTextExportTypedWithADotInTheName", pipeText, "Sprint 12.12", "Sprint 12.12.txt", false},
        {"CsvExport", csv, "rep", "rep.csv", false},
        {"CsvExportTypedWithAnotherExtension", csv, "rep.txt", "rep.txt.csv", false},
        {"ScoreReport", scoreReport, "rep", "rep.txt", false},
        {"ScoreReportTypedAsADate", scoreReport, "2024.03.15", "2024.03.15.txt", false},
        {"SpecialEventQsoLog", qsoLog, "rep", "rep.txt", false},
        {"SpecialEventQsoLogTypedWithADotInTheName", qsoLog, "Sprint 12.12", "Sprint 12.12.txt", false},
        {"SpecialEventSummary", summary, "rep", "rep.txt", false},
        {"SpecialEventSummaryTypedWithAnotherExtension", summary, "rep.csv", "rep.csv.txt", false},
    };
}

class SaveDialogNames : public ProgramRun, public ::testing::WithParamInterface<SaveCase> {
protected:
    // A dot in the folder's name is no extension of the file's.
    QString folder() const { return dataFile(QStringLiteral("sprint.logs")); }
    std::string filesInFolder() const {
        return QDir(folder()).entryList(QDir::Files, QDir::Name).join(QStringLiteral(", ")).toStdString();
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<AnniversaryEventWindow*>(w)) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramRun::TearDown();
    }
};

TEST_P(SaveDialogNames, TheFileWrittenHasItsTypesExtensionOnce) {
    const SaveCase& c = GetParam();
    ASSERT_TRUE(start());
    Globals::G_My_Callsign = QStringLiteral("K1ABC");
    // The open log, "contest.adi", with two contacts, both selected in the log list.
    ASSERT_TRUE(QDir().mkpath(folder()));
    const QString log = QDir(folder()).filePath(QStringLiteral("contest.adi"));
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Test log\n<EOH>\n"
                "<CALL:5>K9XYZ <QSO_DATE:8>20240315 <TIME_ON:6>142500 <BAND:3>20M <MODE:2>CW <STATE:2>IL <EOR>\n"
                "<CALL:6>VE3ABC <QSO_DATE:8>20240315 <TIME_ON:6>143000 <BAND:3>40M <MODE:2>CW <EOR>\n");
    }
    desktop.choosePath(log);
    Main()._FileOpenLogFile_Action();
    ASSERT_EQ(Globals::G_Log_File_Name, log);
    loglist::selectAllRows();
    ASSERT_EQ(loglist::selectedKeys().size(), 2);

    const size_t dialogsBefore = desktop.dialogs().size();
    desktop.choosePath(QDir(folder()).filePath(QString::fromLatin1(c.typed)));
    c.command();
    ASSERT_EQ(desktop.dialogs().size(), dialogsBefore + 1) << "the command showed no save dialog";
    EXPECT_EQ(desktop.dialogs().back().kind, platform::FileDialogRequest::Kind::Save);

    QStringList expected{QStringLiteral("contest.adi")};
    if (c.written) expected << QString::fromLatin1(c.written);
    expected.sort();
    EXPECT_EQ(filesInFolder(), expected.join(QStringLiteral(", ")).toStdString());
    if (c.written) {
        const QString written = QDir(folder()).filePath(QString::fromLatin1(c.written));
        QFile f(written);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_FALSE(f.readAll().isEmpty());
        EXPECT_EQ(Globals::G_Log_File_Name.toStdString(), (c.becomesTheLog ? written : log).toStdString());
    } else {
        EXPECT_EQ(Globals::G_Log_File_Name.toStdString(), log.toStdString());
        ASSERT_FALSE(prompts.texts().isEmpty());
        EXPECT_TRUE(prompts.texts().last().startsWith(QString::fromLatin1(c.refusal)))
            << prompts.texts().last().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EverySaveDialog, SaveDialogNames, ::testing::ValuesIn(saveCases()),
                         [](const ::testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

}  // namespace
