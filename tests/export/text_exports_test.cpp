// The pipe-delimited and CSV exports: exact header and field order, field forms,
// the shared dialog steps and every way the command can end.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "app/file_types.h"
#include "app/globals.h"
#include "export/exports.h"
#include "export/log_fixture.h"
#include "export/qt_print.h"
#include "export/text_exports.h"
#include "export/text_format.h"
#include "support/test_env.h"

using exporttest::LogFixture;

namespace {

// These are 21 names, with Log_TRELK before Log_STATE, and each pipe line follows this order.
const QString kPipeHeader =
    "Log_DB_Key|Log_BAND|Log_CALL|Log_COMMENT|Log_COUNTRY|Log_FREQ|Log_GRIDSQUARE|Log_MODE|Log_NAME|"
    "Log_QSL_RCVD|Log_QSL_SENT|Log_QSO_DATE|Log_QTH|Log_RST_RCVD|Log_RST_SENT|Log_RX_PWR|Log_TRELK|"
    "Log_STATE|Log_TIME_ON|Log_TIME_OFF|Log_TX_PWR";
// Every name is quoted, starting with the running number, in a different order from the pipe
// header.
const QString kCsvHeader =
    "\"QSO_Nr\",\"QSO_DATE\",\"TIME_ON\",\"TIME_OFF\",\"CALL\",\"TRELK\",\"NAME\",\"STATE\",\"FREQ\","
    "\"BAND\",\"RST_RCVD\",\"RST_SENT\",\"QTH\",\"COUNTRY\",\"MODE\",\"RX_PWR\",\"TX_PWR\",\"QSL_RCVD\","
    "\"QSL_SENT\",\"GRIDSQUARE\",\"COMMENT\"";

// One full contact with awkward text, and a bare one read from a file with
// another mode, logged a day earlier so it comes first.
void fillTwoContacts(LogFixture& log) {
    // The bare row has an earlier date, so it comes first in both exports. Log_CONTEST_ID and
    // Log_SPC are in neither header, so they are never written.
    log.insertAll({
        {{"Log_BAND", "20M"}, {"Log_CALL", "K9XYZ"}, {"Log_COMMENT", "Nice | sig\r\nline2, \"ok\""},
         {"Log_COUNTRY", "United States"}, {"Log_FREQ", "14.050000"}, {"Log_GRIDSQUARE", "EN52"},
         {"Log_MODE", "CW"}, {"Log_NAME", "BOB"}, {"Log_QSL_RCVD", "Y"}, {"Log_QSL_SENT", "N"},
         {"Log_QSO_DATE", "20240315"}, {"Log_QTH", "Chicago, IL"}, {"Log_RST_RCVD", "579"},
         {"Log_RST_SENT", "599"}, {"Log_RX_PWR", "100"}, {"Log_TRELK", "1234"}, {"Log_STATE", "IL"},
         {"Log_TIME_ON", "142501"}, {"Log_TIME_OFF", "142730"}, {"Log_TX_PWR", "5"},
         {"Log_CONTEST_ID", "SPRINT"}, {"Log_SPC", "IL"}},
        {{"Log_BAND", "40M"}, {"Log_CALL", "DL1ABC"}, {"Log_MODE", "SSB"}, {"Log_QSO_DATE", "20240314"},
         {"Log_TIME_ON", "090000"}},
    });
}

// An unreadable file gives "<missing>", so it never matches expected content.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Every line, the last included, ends in a newline.
QByteArray fileOf(const QStringList& lines) { return (lines.join('\n') + '\n').toUtf8(); }

// The two exports differ only in these.
struct ExportCase {
    const char* name;
    void (*command)();
    const char* menuItem;
    const char* caption;
    const char* suggestedName;
    const char* filter;
};
// The menu item names the command in its error messages, after "Main.".
const ExportCase kExports[] = {
    {"pipe", &Globals::ExportLogToText, "FileExportLogToText", "Export Log to Text File",
     "Sprint-PipeDelimited.txt", "Text (*.txt)"},
    {"csv", &Globals::ExportLogToCSV, "FileExportLogToCSV", "Export Log to CSV File",
     "Sprint-Excel-Format.csv", "CSV (*.csv)"},
};

class TextExports : public ::testing::Test {
protected:
    // The CSV date form follows the default locale (3/14/2024). TearDown restores the system
    // locale.
    void SetUp() override {
        FileTypes::_Initialize();
        Globals::G_Log_File = data.file(QStringLiteral("Sprint.adi"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    testenv::TempDataFolder data;
    testenv::ScriptedPrompts prompts;
    testenv::ScriptedDesktop desktop;
    LogFixture log{LogFixture::Working};
};

}  // namespace

// K9XYZ was inserted first and has key 0, yet it comes second because of the date ordering. In its
// comment the bar becomes "/" and CR LF becomes one space. Both rows read CW, though DL1ABC was
// stored as SSB.
TEST_F(TextExports, PipeDelimitedFileHoldsHeaderAndTwentyOneFieldsPerLine) {
    fillTwoContacts(log);
    const QString target = data.file("out.txt");
    desktop.choosePath(target);
    Globals::ExportLogToText();
    EXPECT_EQ(readAll(target),
              fileOf({kPipeHeader, "1|40M|DL1ABC|||||CW||||20240314|||||||090000||",
                      "0|20M|K9XYZ|Nice / sig line2, \"ok\"|United States|14.050000|EN52|CW|BOB|Y|N|20240315|"
                      "Chicago, IL|579|599|100|1234|IL|142501|142730|5"}));
    EXPECT_EQ(prompts.texts(), QStringList{"File Export Complete"});
}

// Numbering starts at 1 on both runs. 090000 becomes 09:00:00 and an empty TIME_OFF stays empty.
// The comment keeps its bar and CR LF, with its quotes doubled.
TEST_F(TextExports, CsvFileQuotesEveryFieldAndNumbersFromOneOnEveryExport) {
    fillTwoContacts(log);
    const QString target = data.file("out.csv");
    const QByteArray expected =
        fileOf({kCsvHeader,
                "\"1\",\"3/14/2024\",\"09:00:00\",\"\",\"DL1ABC\",\"\",\"\",\"\",\"\",\"40M\",\"\",\"\",\"\",\"\","
                "\"CW\",\"\",\"\",\"\",\"\",\"\",\"\"",
                "\"2\",\"3/15/2024\",\"14:25:01\",\"14:27:30\",\"K9XYZ\",\"1234\",\"BOB\",\"IL\",\"14.050000\","
                "\"20M\",\"579\",\"599\",\"Chicago, IL\",\"United States\",\"CW\",\"100\",\"5\",\"Y\",\"N\","
                "\"EN52\",\"Nice | sig\r\nline2, \"\"ok\"\"\""});
    for (int run = 0; run < 2; ++run) {
        desktop.choosePath(target);
        Globals::ExportLogToCSV();
        EXPECT_EQ(readAll(target), expected) << "run " << run;
    }
    EXPECT_EQ(prompts.texts(), (QStringList{"File Export Complete", "File Export Complete"}));
}

// The suffix comes from the suggested name. An empty log still gets a header and the completion
// message.
TEST_F(TextExports, EmptyLogGivesHeaderOnlyThroughTheSharedDialog) {
    for (const ExportCase& c : kExports) {
        SCOPED_TRACE(c.name);
        testenv::ScriptedPrompts seen;
        testenv::ScriptedDesktop chooser;
        const QString target = data.file(QString("empty-") + c.name + "." + QFileInfo(c.suggestedName).suffix());
        chooser.choosePath(target);
        c.command();
        ASSERT_EQ(chooser.dialogs().size(), 1u);
        EXPECT_EQ(chooser.dialogs()[0].caption, c.caption);
        EXPECT_EQ(chooser.dialogs()[0].suggestedPath, QDir(data.path()).filePath(c.suggestedName));
        EXPECT_EQ(chooser.dialogs()[0].filter, c.filter);
        EXPECT_EQ(readAll(target), fileOf({QString(c.name) == "pipe" ? kPipeHeader : kCsvHeader}));
        EXPECT_EQ(seen.texts(), QStringList{"File Export Complete"});
    }
}

// Cancelling gives no message, while the other two endings name the command from its menu item.
TEST_F(TextExports, EndsWithoutFileWhenNoLogCancelledOrQueryFails) {
    for (const ExportCase& c : kExports) {
        const struct {
            const char* name;
            bool logOpen, chooseFile, breakTable;
            QString message;
        } endings[] = {
            {"no log", false, true, false, QString("Main.") + c.menuItem + ": There is No Log File Currently Open"},
            {"cancelled", true, false, false, QString()},
            {"query fails", true, true, true,
             QString("Main.") + c.menuItem + ": Database Retrieval Error: no such table: Log_DB"},
        };
        for (const auto& e : endings) {
            SCOPED_TRACE(std::string(c.name) + ", " + e.name);
            testenv::ScriptedPrompts seen;
            testenv::ScriptedDesktop chooser;
            LogFixture own;
            if (e.breakTable) own.exec("DROP TABLE Log_DB");
            Globals::G_Log_DB = e.logOpen ? own.db() : nullptr;
            const QString target = data.file("never.txt");
            if (e.chooseFile) chooser.choosePath(target);
            c.command();
            EXPECT_EQ(seen.texts(), e.message.isEmpty() ? QStringList() : QStringList{e.message});
            EXPECT_FALSE(QFile::exists(target));
        }
        // Each pass's own fixture is gone by now, so the global points back at the fixture's
        // connection.
        Globals::G_Log_DB = log.db();
    }
}

// The whole value is quoted, inner quotes are doubled and blanks are kept.
TEST(TextExportFields, CsvFieldQuotingAndTimeForms) {
    const std::vector<std::pair<QString, QString>> fields{
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"a, b", "\"a, b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {" keep blanks ", "\" keep blanks \""},
    };
    for (const auto& [value, field] : fields) EXPECT_EQ(exporting::CsvField(value), field);

    exporting::LogRow noTimes;
    noTimes.Log_QSO_DATE = "2024031";  // not a date: written as stored
    const QStringList lines = exporting::CsvLines({noTimes});
    EXPECT_EQ(lines.value(1),
              "\"1\",\"2024031\",\"::\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"CW\",\"\",\"\",\"\","
              "\"\",\"\",\"\"");
}

// Commas pass through. A bar becomes "/", and a LF, CR or CR LF pair each become one space.
TEST(TextExportFields, PipeFieldKeepsCleanValuesAndNeutralisesSeparators) {
    const std::vector<std::pair<QString, QString>> fields{
        {"Chicago, IL", "Chicago, IL"},
        {"a|b", "a/b"},
        {"one\ntwo", "one two"},
        {"one\r\ntwo", "one two"},
        {"one\rtwo|", "one two/"},
        {"", ""},
    };
    for (const auto& [value, field] : fields) EXPECT_EQ(exporting::PipeField(value), field);
}
