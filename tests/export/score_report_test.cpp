// The Emberpoint score report: fixed columns, running SPC numbers, points, the
// missing-data list, and the command's dialog, file and messages.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "app/file_types.h"
#include "app/globals.h"
#include "export/export_file.h"
#include "export/exports.h"
#include "export/log_fixture.h"
#include "export/qt_print.h"
#include "export/score_report.h"
#include "support/fake_opener.h"
#include "support/file_size_limit.h"
#include "support/test_env.h"

using exporttest::LogFixture;

namespace {

// A small sprint with the awkward cases, inserted out of time order.
void fillAwkwardLog(LogFixture& log) {
    // The rows go in with 14:40 first, yet the expected lines run from 1425 to 1450, so the report
    // orders rows by time. They cover a missing state, lowercase "on" then "ON", empty and "NONE"
    // member numbers, and bands stored as "20" and "20m".
    log.insertAll({
        {{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "144000"}, {"Log_CALL", "N1ABCDEFGHIJ"},
         {"Log_BAND", "70CM"}, {"Log_STATE", "ON"}, {"Log_COUNTRY", "Canada"}, {"Log_TRELK", "567"}},
        {{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "142501"}, {"Log_CALL", "K9XYZ"},
         {"Log_BAND", "20M"}, {"Log_STATE", "IL"}, {"Log_COUNTRY", "United States"}, {"Log_TRELK", "1234"}},
        {{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "143000"}, {"Log_CALL", "DL1ABC"},
         {"Log_BAND", "20M"}, {"Log_COUNTRY", "Germany"}, {"Log_TRELK", "NONE"}},
        {{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "143500"}, {"Log_CALL", "VE3XYZ/P"},
         {"Log_BAND", "40M"}, {"Log_STATE", "on"}, {"Log_COUNTRY", "Canada"}, {"Log_TRELK", ""}},
        {{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "144500"}, {"Log_CALL", "W1AW"},
         {"Log_BAND", "20"}, {"Log_COUNTRY", ""}, {"Log_TRELK", "42"}},
        {{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "145000"}, {"Log_CALL", "K9XYZ"},
         {"Log_BAND", "20m"}, {"Log_STATE", ""}, {"Log_TRELK", ""}},
    });
}

// Fields start at fixed columns: own call 0, band 13, time 19, call 25, state 38, member number
// 44, SPC number 52, points 62. A field that runs past the next column is followed directly by the
// next one: "Germany" fills 38 to 44, so "NONE" starts at 45 and three blanks pad to 52. With no
// state, the country fills that column. Points are 2 for a member number and 1 otherwise. "ON"
// after "on" is a repeat ("-"). The first blank gets number 4 and the second blank is a repeat.
const QStringList kAwkwardLines{
    "K1ABC        20    1425  K9XYZ        IL    1234    1         2",
    "K1ABC        20    1430  DL1ABC       GermanyNONE   2         1",
    "K1ABC        40    1435  VE3XYZ/P     on            3         1",
    "K1ABC        70C   1440  N1ABCDEFGHIJ ON    567     -         2",
    "K1ABC        20    1445  W1AW               42      4         2",
    "K1ABC        20    1450  K9XYZ                      -         1",
};

// Within a row, the SPC error comes before the member number error. "NONE" raises no error, but an
// empty member number does. Bands stored as "20" and "20m" show as 20M, and each entry ends with a
// blank line.
const QString kAwkwardErrors =
    " * Member Number is missing from QSO with VE3XYZ/P at 14:35:00 on 40M\n\n"
    " * SPC is missing from QSO with W1AW at 14:45:00 on 20M\n\n"
    " * SPC is missing from QSO with K9XYZ at 14:50:00 on 20M\n\n"
    " * Member Number is missing from QSO with K9XYZ at 14:50:00 on 20M\n\n";

// An unreadable file gives "<missing>", so it never matches an expected empty file.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Each case starts with callsign K1ABC and a log named Sprint.ADI in a temporary folder. The
// scripted prompts and desktop record messages, dialogs and openings.
class ScoreReportCommand : public ::testing::Test {
protected:
    void SetUp() override {
        FileTypes::_Initialize();
        Globals::G_My_Callsign = QStringLiteral("K1ABC");
        Globals::G_Log_File = data.file(QStringLiteral("Sprint.ADI"));
    }
    testenv::TempDataFolder data;
    testenv::ScriptedPrompts prompts;
    testenv::ScriptedDesktop desktop;
    LogFixture log{LogFixture::Working};
};

}  // namespace

// Builds the report straight from the rows, so line and error text are checked without any dialog
// or file.
TEST(ScoreReportLines, AwkwardLogGivesExactLinesAndErrorsInRowOrder) {
    LogFixture log;
    fillAwkwardLog(log);
    QVector<exporting::LogRow> rows;
    QString error;
    ASSERT_TRUE(exporting::ReadWholeLog(log.db(), rows, error)) << error.toStdString();
    const exporting::ScoreReport report = exporting::BuildScoreReport(rows, QStringLiteral("K1ABC"));
    EXPECT_EQ(report.lines, kAwkwardLines);
    EXPECT_EQ(report.errors, kAwkwardErrors);
}

// Worked example: the 15-character call ends at 40, so "TX" sits at 40 and two blanks pad to 44.
// The 11-digit number ends at 55, past column 52, so "1" follows it directly and six blanks pad
// the points to 62.
TEST(ScoreReportLines, LongOwnCallPushesFieldsRightWithoutCutting) {
    exporting::LogRow row;
    row.Log_BAND = QStringLiteral("160M");
    row.Log_TIME_ON = QStringLiteral("0102");
    row.Log_CALL = QStringLiteral("AB1CDEFGHIJKLMN");
    row.Log_STATE = QStringLiteral("TX");
    row.Log_TRELK = QStringLiteral("12345678901");
    const auto report = exporting::BuildScoreReport({row}, QStringLiteral("VE3ABC/VY2XYZ"));
    EXPECT_EQ(report.lines,
              QStringList{"VE3ABC/VY2XYZ160   0102  AB1CDEFGHIJKLMNTX  123456789011      2"});
    EXPECT_TRUE(report.errors.isEmpty());
}

// A final M is dropped in either case and nothing else, so "70CM" keeps its C. Member numbers are
// digits once outer blanks are trimmed.
TEST(ScoreReportLines, BandStemAndMemberTest) {
    const std::vector<std::pair<QString, QString>> stems{
        {"20M", "20"}, {"70CM", "70C"}, {"20m", "20"}, {"20", "20"}, {"", ""}, {"1.25M", "1.25"}};
    for (const auto& [band, stem] : stems) EXPECT_EQ(exporting::BandStem(band), stem) << band.toStdString();

    const std::vector<std::pair<QString, bool>> members{
        {"1234", true}, {"42", true}, {" 42 ", true}, {"NONE", false}, {"", false}, {"12a", false}};
    for (const auto& [text, member] : members)
        EXPECT_EQ(exporting::IsMemberNumber(text), member) << text.toStdString();
}

// The cut is at the first ".adi" matched without case, so ".Adif" counts. A name without one gets
// the fallback.
TEST(ExportFileRule, SuggestedNameCutsAtFirstAdiInAnyCase) {
    const struct {
        const char* display;
        const char* expected;
    } cases[] = {
        {"Sprint.adi", "Sprint-Emberpoint.txt"},
        {"Sprint.ADI", "Sprint-Emberpoint.txt"},
        {"May.adi.adi", "May-Emberpoint.txt"},
        {"My.Adif.backup", "My-Emberpoint.txt"},
        {".adi", "-Emberpoint.txt"},
        {"Sprint.log", "logfile.txt"},
        {"", "logfile.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exporting::SuggestedExportName(c.display, "-Emberpoint.txt", "logfile.txt"), c.expected)
            << c.display;
}

// The suggested name comes from "Sprint.ADI" in the log's folder. The report is written whole even
// with errors. The error list follows the fixed heading in one message, and nothing is opened.
TEST_F(ScoreReportCommand, ReportWithErrorsIsWrittenWholeAndListedButNotOpened) {
    fillAwkwardLog(log);
    const QString target = data.file(QStringLiteral("report.txt"));
    desktop.choosePath(target);
    Globals::CreateEmberpointReport();

    ASSERT_EQ(desktop.dialogs().size(), 1u);
    const auto& dialog = desktop.dialogs()[0];
    EXPECT_EQ(dialog.caption, "Create Emberpoint Text File");
    EXPECT_EQ(dialog.filter, "Text (*.txt)");
    EXPECT_EQ(dialog.suggestedPath, QDir(data.path()).filePath("Sprint-Emberpoint.txt"));
    EXPECT_EQ(readAll(target), (kAwkwardLines.join('\n') + '\n').toUtf8());
    EXPECT_EQ(prompts.texts(),
              QStringList{"Errors were found that must be fixed before submitting to Emberpoint: \n" + kAwkwardErrors});
    EXPECT_TRUE(desktop.opened().empty());
}

// With no errors there is no message, and the written file is the one opened.
TEST_F(ScoreReportCommand, CleanReportIsOpenedWithoutMessage) {
    log.insert({{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "142501"}, {"Log_CALL", "K9XYZ"},
                {"Log_BAND", "20M"}, {"Log_STATE", "IL"}, {"Log_TRELK", "1234"}});
    const QString target = data.file(QStringLiteral("report.txt"));
    desktop.choosePath(target);
    Globals::CreateEmberpointReport();
    EXPECT_EQ(readAll(target), QByteArray("K1ABC        20    1425  K9XYZ        IL    1234    1         2\n"));
    EXPECT_TRUE(prompts.texts().isEmpty());
    ASSERT_EQ(desktop.opened().size(), 1u);
    EXPECT_EQ(desktop.opened()[0].toLocalFile(), target);
}

// The opening is still tried once. When it fails, the message gives the name and the full saved
// path.
TEST_F(ScoreReportCommand, CleanReportTheDesktopCannotOpenIsNamedWithWhereItWasSaved) {
    log.insert({{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "142501"}, {"Log_CALL", "K9XYZ"},
                {"Log_BAND", "20M"}, {"Log_STATE", "IL"}, {"Log_TRELK", "1234"}});
    const QString target = data.file(QStringLiteral("report.txt"));
    desktop.choosePath(target);
    desktop.refuseToOpen();
    Globals::CreateEmberpointReport();
    EXPECT_EQ(desktop.opened().size(), 1u);
    EXPECT_EQ(prompts.texts(), QStringList{"Unable to open report.txt\nThe file was saved as " + target});
    EXPECT_FALSE(readAll(target).isEmpty());
}

// A clean report goes to the desktop's opener; when there is none, or it fails, the
// report is named with where it was saved, once the opener has ended.
TEST_F(ScoreReportCommand, CleanReportTheDesktopsOpenerCannotOpenIsNamedWithWhereItWasSaved) {
    using Kind = testenv::FakeDesktopOpener::Kind;
    log.insert({{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "142501"}, {"Log_CALL", "K9XYZ"},
                {"Log_BAND", "20M"}, {"Log_STATE", "IL"}, {"Log_TRELK", "1234"}});
    const QString target = data.file(QStringLiteral("report.txt"));
    // Prompts are cleared so each kind sees only its own message. waitForOpenings lets the opener
    // end first, since the message only comes after. A missing opener is handed nothing, so only
    // the other kinds check what it was handed.
    for (const Kind kind : {Kind::Opens, Kind::Fails, Kind::Missing}) {
        SCOPED_TRACE(testenv::kindName(kind));
        prompts.clear();
        desktop.choosePath(target);
        testenv::FakeDesktopOpener opener(kind);
        Globals::CreateEmberpointReport();
        ASSERT_TRUE(opener.waitForOpenings());
        EXPECT_EQ(prompts.texts(), kind == Kind::Opens
                                       ? QStringList()
                                       : QStringList{"Unable to open report.txt\nThe file was saved as " + target});
        if (kind != Kind::Missing) {
            EXPECT_EQ(opener.handed(), QStringList{target});
        }
        EXPECT_FALSE(readAll(target).isEmpty());
    }
}

// The earlier file is replaced by an empty one. An empty report has no errors, so it is opened.
TEST_F(ScoreReportCommand, EmptyLogGivesEmptyFileThatIsOpened) {
    const QString target = data.file(QStringLiteral("report.txt"));
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old report\n");
    old.close();
    desktop.choosePath(target);
    Globals::CreateEmberpointReport();
    EXPECT_EQ(readAll(target), QByteArray());
    EXPECT_EQ(desktop.opened().size(), 1u);
}

// The callsign check comes first: with neither call nor log, only the callsign message shows.
// Missing call or log ends before the dialog, while cancelling or a failed query ends after it. No
// case leaves a file or opens one.
TEST_F(ScoreReportCommand, StopsBeforeWritingWhenSomethingIsMissing) {
    const QString target = data.file(QStringLiteral("report.txt"));
    const QString callMessage =
        "Emberpoint report needs a Callsign - Please enter your Station callsign into the Program Options Window";
    const struct {
        const char* name;
        QString myCall;
        bool logOpen;
        bool chooseFile;
        bool breakTable;
        QStringList messages;
        size_t dialogs;
    } cases[] = {
        {"no call, no log", "", false, true, false, {callMessage}, 0},
        {"no call", "", true, true, false, {callMessage}, 0},
        {"no log", "K1ABC", false, true, false, {"Main.FileCreateEmberpointReport: There is No Log File Currently Open"}, 0},
        {"cancelled", "K1ABC", true, false, false, {}, 1},
        {"query fails", "K1ABC", true, true, true,
         {"Main.FileCreateEmberpointReport: Database Retrieval Error: no such table: Log_DB"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::ScriptedPrompts seen;
        testenv::ScriptedDesktop chooser;
        LogFixture own;
        // Dropping the table makes the query fail after the file is chosen.
        if (c.breakTable) own.exec("DROP TABLE Log_DB");
        Globals::G_My_Callsign = c.myCall;
        Globals::G_Log_DB = c.logOpen ? own.db() : nullptr;
        if (c.chooseFile) chooser.choosePath(target);
        Globals::CreateEmberpointReport();
        EXPECT_EQ(seen.texts(), c.messages);
        EXPECT_EQ(chooser.dialogs().size(), c.dialogs);
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_TRUE(chooser.opened().empty());
        Globals::G_Log_DB = log.db();  // the fixture closes its own connection, not this case's
    }
}

// Each case checks the target reads the same afterwards, so a failed write leaves an earlier
// report as it was.
TEST_F(ScoreReportCommand, UnwritableTargetOrProgramFileIsReportedAndNeverOpened) {
    log.insert({{"Log_CALL", "W1AW"}, {"Log_BAND", "20M"}, {"Log_TIME_ON", "143000"}, {"Log_TRELK", "1234"},
                {"Log_SPC", "CT"}, {"Log_STATE", "CT"}});
    const QString oldReport = data.file("old report.txt");
    {
        QFile old(oldReport);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an earlier report\n");
    }
    const struct {
        const char* name;
        QString target;
        QString message;
        bool fullDisk = false;
        QString logFile = {};  // the open log's file, when not the usual one
        QString written = {};  // the report written beside the target instead; nothing said
    } cases[] = {
        {"disk fills part-way", oldReport, "File Write Error - File too large - Export Cancelled", true},
        {"missing folder", data.file("no/such/folder/report.txt"),
         "File Creation Error - File may be already open - Export Cancelled"},
        {"a log file of the report's type", data.file("Sprint log.txt"),
         "This file is in use by the program and cannot be replaced - Export Cancelled", false,
         data.file("Sprint log.txt")},
        // The report's file always ends in ".txt", so the program's other files are
        // never its target: the report goes beside them and they stay as they are.
        {"the log file", Globals::G_Log_File, {}, false, {}, Globals::G_Log_File + ".txt"},
        {"the settings file", data.file("TRELK Brindlewatch.ini"), {}, false, {},
         data.file("TRELK Brindlewatch.ini.txt")},
        {"the working database", data.file("LogFileDB.rsd"), {}, false, {}, data.file("LogFileDB.rsd.txt")},
    };
    // The usual log path is kept so each case that sets its own is undone by the next.
    const QString usualLog = Globals::G_Log_File;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testenv::ScriptedPrompts seen;
        testenv::ScriptedDesktop chooser;
        Globals::G_Log_File = c.logFile.isEmpty() ? usualLog : c.logFile;
        if (!c.logFile.isEmpty()) {
            QFile logFile(c.logFile);
            ASSERT_TRUE(logFile.open(QIODevice::WriteOnly));
            logFile.write("the open log\n");
        }
        const QByteArray before = readAll(c.target);
        chooser.choosePath(c.target);
        {
            // The limit is the 18-byte earlier report plus one, so writing stops part-way. It ends
            // with the block, before the file is read back.
            std::optional<testenv::FileSizeLimit> limit;
            if (c.fullDisk) limit.emplace(before.size() + 1);
            Globals::CreateEmberpointReport();
        }
        EXPECT_EQ(seen.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(readAll(c.target), before);
        // When the report went beside the target, that file holds the contact and is the one
        // opened.
        if (c.written.isEmpty()) {
            EXPECT_TRUE(chooser.opened().empty());
        } else {
            EXPECT_TRUE(readAll(c.written).contains("W1AW")) << readAll(c.written).toStdString();
            ASSERT_EQ(chooser.opened().size(), 1u);
            EXPECT_EQ(chooser.opened().front().toLocalFile(), c.written);
        }
    }
}
