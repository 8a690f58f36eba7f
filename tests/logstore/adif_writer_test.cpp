// The whole-log writer: exact header and record form, value rules per tag,
// the saved state afterwards, and failures that leave the old file intact.
#include <QDir>
#include <QFile>

#include "logstore/adif_format.h"
#include "logstore/adif_reader.h"
#include "logstore/adif_writer.h"
#include "logstore_fixture.h"
#include "support/file_size_limit.h"

using namespace logstore_test;

namespace {
// Builds the exact header the writer must produce, with the record count and the log path (in
// native separators) filled in; the version, compiler, build date and number must match what
// WriterTest::SetUp stores, and the blank Callsign line is what the writer gives when no own call
// has been set.
QString expectedHeader(const QString& path, int count) {
    return QStringLiteral(
               "ADIF Log Created by TRELK Brindlewatch\nVersion: 1.2\nCompiler: GCC\nBuild: 2019-08-01\n\n"
               "Callsign: \nTRELK Nr.: 77\nLog Created: 2019-08-24 14:59:41Z\nRecord Count: %1\n"
               "Log Filename: %2\n\n<EOH>\n\n")
        .arg(count)
        .arg(QDir::toNativeSeparators(path));
}

class WriterTest : public LogStoreTest {
protected:
    // Sets the globals printed in the header, so every header in these tests is byte-for-byte
    // predictable and comparable with expectedHeader().
    void SetUp() override {
        LogStoreTest::SetUp();
        Globals::G_Version = QStringLiteral("1.2");
        Globals::G_Compiler_Version = QStringLiteral("GCC");
        Globals::G_Build_Date = QStringLiteral("2019-08-01");
        Globals::G_My_TRELK_Nr = QStringLiteral("77");
    }
};
}  // namespace

// Counting the header text gives thirteen lines: the four program lines, a blank, five log lines,
// a blank, <EOH> and a final blank. With no contacts, nothing follows them.
TEST_F(WriterTest, EmptyLogIsTheThirteenHeaderLines) {
    newLog();
    ASSERT_TRUE(Globals::SaveLogFile());
    EXPECT_EQ(readFile(Globals::G_Log_File_Name), expectedHeader(Globals::G_Log_File_Name, 0));
}

// Three things are checked at once. The row with no date sorts first and writes a bare <EOR>. Tags
// come out in a fixed order that is not alphabetical (TRELK before STATE). Values are written with
// the per-tag rules: a blank COMMENT keeps its length of 2, QSL_RCVD "N" is dropped, "y" becomes
// "Y", FREQ gets six decimals, and Montréal counts 8 characters, not its 9 UTF-8 bytes.
TEST_F(WriterTest, RecordsInDateTimeOrderWithTagsInFixedOrder) {
    newLog();
    addRow({{"CALL", "K1ABC"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "150000"}});
    addRow({{"TX_PWR", "5"}, {"TIME_ON", "140000"}, {"TIME_OFF", "140100"}, {"STATION_CALLSIGN", "N0XX"},
            {"STATE", "ON"}, {"TRELK", "1234"}, {"RX_PWR", "100"}, {"RST_SENT", "599"}, {"RST_RCVD", "579"},
            {"QTH", "Montréal"}, {"QSO_DATE", "20190824"}, {"QSL_SENT", "y"}, {"QSL_RCVD", "N"},
            {"OPERATOR", "N0XX"}, {"NAME", "Ann"}, {"MODE", "CW"}, {"GRIDSQUARE", "FN35"}, {"FREQ", "14.0605"},
            {"COUNTRY", "Canada"}, {"CONTEST_ID", "SPRINT"}, {"COMMENT", "  "}, {"CALL", "VE2ABC"}, {"BAND", "20M"}});
    addRow({});  // every column empty
    ASSERT_TRUE(Globals::SaveLogFile());
    EXPECT_EQ(readFile(Globals::G_Log_File_Name),
              expectedHeader(Globals::G_Log_File_Name, 3) +
                  "<EOR>\n\n"
                  "<BAND:3>20M\n<CALL:6>VE2ABC\n<COMMENT:2>  \n<CONTEST_ID:6>SPRINT\n<COUNTRY:6>Canada\n"
                  "<FREQ:9>14.060500\n<GRIDSQUARE:4>FN35\n<MODE:2>CW\n<NAME:3>Ann\n<OPERATOR:4>N0XX\n"
                  "<QSL_SENT:1>Y\n<QSO_DATE:8>20190824\n<QTH:8>Montréal\n<RST_RCVD:3>579\n<RST_SENT:3>599\n"
                  "<RX_PWR:3>100\n<TRELK:4>1234\n<STATE:2>ON\n<STATION_CALLSIGN:4>N0XX\n<TIME_OFF:6>140100\n"
                  "<TIME_ON:6>140000\n<TX_PWR:1>5\n<EOR>\n\n"
                  "<CALL:5>K1ABC\n<QSO_DATE:8>20190824\n<TIME_ON:6>150000\n<EOR>\n\n");
}

// Rows entered out of order, with equal dates and times and a deleted row between
// them, come out in the order SQLite gives for the date and start time.
TEST_F(WriterTest, RecordOrderIsTheDatabaseOrderByDateAndTime) {
    // Ties (A and C, B and E) and rows missing a date or a time are deliberate. The expected order
    // is taken from SQLite's own ORDER BY, so the test pins the writer to that query rather than
    // to a hand-picked order.
    newLog();
    const char* const rows[][3] = {{"A", "20190825", "010000"}, {"B", "20190824", "230000"},
                                   {"GONE", "20190801", "000000"}, {"C", "20190825", "010000"},
                                   {"D", "20190824", ""}, {"E", "20190824", "230000"}, {"F", "", "120000"}};
    for (const auto& r : rows) {
        QMap<QString, QString> row{{"CALL", r[0]}, {"QSO_DATE", r[1]}};
        // An empty time leaves TIME_ON out of the row entirely, so D is stored without a start
        // time instead of with an empty string.
        if (*r[2]) row["TIME_ON"] = r[2];
        addRow(row);
    }
    ASSERT_TRUE(logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("DELETE FROM Log_DB WHERE Log_CALL = 'GONE'")));
    QStringList expected;
    logstore::sql::Statement sorted(Globals::G_Log_DB,
                                    QStringLiteral("SELECT Log_CALL FROM Log_DB ORDER BY Log_QSO_DATE, Log_TIME_ON"));
    while (sorted.step() == SQLITE_ROW) expected << sorted.text(0);
    // Seven rows were added and GONE was deleted, so six remain.
    ASSERT_EQ(expected.size(), 6);

    ASSERT_TRUE(Globals::SaveLogFile());
    QStringList written;
    for (const QString& line : readFile(Globals::G_Log_File_Name).split('\n'))
        if (line.startsWith("<CALL:")) written << line.section('>', 1);
    EXPECT_EQ(written, expected);
    // The count reflects the rows actually written, 6, not the 7 keys that were handed out.
    EXPECT_TRUE(readFile(Globals::G_Log_File_Name).contains("Record Count: 6\n"));
}

// Frequencies always get six decimals. Text that is not a number ("QRP") and a value too large for
// a double ("1e400") both become 0.000000. 3.5000004 rounds down to 3.500000. Lengths count
// characters: the clef is one character even though it takes two UTF-16 units.
TEST(AdifFormat, FreqAndFieldValueRules) {
    struct Case {
        const char* stored;
        const char* written;
    };
    const std::vector<Case> freqs{{"14.0605", "14.060500"}, {"7.03", "7.030000"},   {"0.1357", "0.135700"},
                                  {"1296.1", "1296.100000"}, {"QRP", "0.000000"},  {"14.060500", "14.060500"},
                                  {"1e400", "0.000000"},     {"3.5000004", "3.500000"}};
    for (const auto& c : freqs)
        EXPECT_EQ(logstore::adif::freqForFile(QString::fromUtf8(c.stored)), QString::fromUtf8(c.written)) << c.stored;
    EXPECT_EQ(logstore::adif::fieldLine("QTH", QStringLiteral("Montréal")), QStringLiteral("<QTH:8>Montréal"));
    EXPECT_EQ(logstore::adif::fieldLine("NAME", QStringLiteral("𝄞x")), QStringLiteral("<NAME:2>𝄞x"));
}

TEST_F(WriterTest, StateQslFreqAndLengthRules) {
    struct Case {
        const char* column;
        const char* value;
        const char* line;  // "" = no line for that tag
    };
    // STATE "DX" in either case, or empty, writes no line. QSL fields write only for a yes value,
    // upper-cased. "N" and "YES" write nothing. FREQ is reformatted before its length is taken: a
    // leading zero or space is dropped and missing decimals are padded, so the count is that of
    // the rewritten text (16 for the nine-digit value).
    const std::vector<Case> cases{{"STATE", "DX", ""},         {"STATE", "dx", ""},
                                  {"STATE", "", ""},           {"STATE", "ON", "<STATE:2>ON"},
                                  {"QSL_RCVD", "y", "<QSL_RCVD:1>Y"}, {"QSL_RCVD", "N", ""},
                                  {"QSL_RCVD", "YES", ""},     {"QSL_SENT", "Y", "<QSL_SENT:1>Y"},
                                  {"FREQ", "14.060500", "<FREQ:9>14.060500"},
                                  {"FREQ", "014.060500", "<FREQ:9>14.060500"},
                                  {"FREQ", " 7.030000", "<FREQ:8>7.030000"},
                                  {"FREQ", "14.06050", "<FREQ:9>14.060500"},
                                  {"FREQ", "123456789.000000", "<FREQ:16>123456789.000000"},
                                  {"FREQ", "-7.030000", "<FREQ:9>-7.030000"},
                                  {"NAME", "𝄞x", "<NAME:2>𝄞x"},
                                  {"QTH", "Montréal", "<QTH:8>Montréal"}};
    for (const auto& c : cases) {
        newLog();
        addRow({{QString::fromLatin1(c.column), QString::fromUtf8(c.value)}});
        ASSERT_TRUE(Globals::SaveLogFile());
        // Keeps only what follows the header, so each case compares just its single record.
        const QString body = readFile(Globals::G_Log_File_Name).section(QStringLiteral("<EOH>\n\n"), 1);
        EXPECT_EQ(body, (*c.line ? QString::fromUtf8(c.line) + "\n" : QString()) + "<EOR>\n\n")
            << c.column << "=" << c.value;
    }
}

// After a save of a changed log, the changed flag is cleared, the unsaved-buttons callback
// receives false once, and one backup is made.
TEST_F(WriterTest, SavingChangedLogClearsFlagSwitchesButtonsAndStartsBackup) {
    newLog();
    addRow({{"CALL", "W1AW"}});
    Globals::G_Log_DB_Changed = true;
    unsaved.clear();
    ASSERT_TRUE(Globals::SaveLogFile());
    // The backup runs on its own thread; waiting makes the file count deterministic.
    logstore::waitForBackup();
    EXPECT_FALSE(Globals::G_Log_DB_Changed);
    EXPECT_EQ(unsaved, QVector<bool>{false});
    EXPECT_EQ(QDir(data.file("Backups")).entryList(QDir::Files).size(), 1);

    // An unchanged log is rewritten but starts no backup; the buttons are switched off again.
    QFile::remove(data.file("Backups/Sprint.adi on 2019-08-24 at 14.59.41Z.rsd"));
    // The flag is already false here, so this save rewrites the file without a backup, but still
    // reports false to the buttons.
    ASSERT_TRUE(Globals::SaveLogFile());
    logstore::waitForBackup();
    EXPECT_EQ(unsaved, (QVector<bool>{false, false}));
    EXPECT_TRUE(QDir(data.file("Backups")).entryList(QDir::Files).isEmpty());
}

// No newLog() was called, so there is no database. The save reports the error and creates no file.
TEST_F(WriterTest, WithoutLogOnlyTheMessage) {
    Globals::G_Log_File_Name = data.file("x.adi");
    EXPECT_FALSE(Globals::SaveLogFile());
    EXPECT_EQ(prompts.texts(),
              QStringList{"Globals.SaveLogFile - SaveLogFile Error: Attempt to Save Log without Log DB or Log File"});
    EXPECT_FALSE(QFile::exists(data.file("x.adi")));
}

TEST_F(WriterTest, FailedWriteKeepsOldFileAndUnsavedState) {
    const QString folder = data.file("logs");
    QDir().mkpath(folder);
    newLog();
    Globals::G_Log_File_Name = folder + "/Sprint.adi";
    writeFile(Globals::G_Log_File_Name, "old contents");
    addRow({{"CALL", "W1AW"}});
    Globals::G_Log_DB_Changed = true;
    unsaved.clear();
    bool saved;
    {
        // A 64-byte limit is smaller than the header alone, so the write fails part-way. The limit
        // ends at the closing brace, before the checks run.
        const testenv::FileSizeLimit fullDisk(64);  // the new file fills up part-way, even for root
        saved = Globals::SaveLogFile();
    }
    EXPECT_FALSE(saved);
    // The old contents surviving, together with the folder holding only Sprint.adi afterwards,
    // show that the new file is built apart from the target and discarded on failure.
    EXPECT_EQ(readFile(Globals::G_Log_File_Name), "old contents");
    EXPECT_TRUE(Globals::G_Log_DB_Changed);
    // On failure the buttons are not switched, because the log is still unsaved.
    EXPECT_TRUE(unsaved.isEmpty());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith("Globals.SaveLogFile: Unable to write the log file " +
                                              QDir::toNativeSeparators(Globals::G_Log_File_Name)));
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Sprint.adi"});  // no temporary left behind
}

// The question before saving over a file that was only partly read guards that
// file: Return (the default button) and Escape both answer Cancel.
TEST_F(WriterTest, PartlyReadFileIsKeptWhenTheQuestionIsAnsweredWithReturn) {
    newLog();
    // The <CALL:99> length runs past the end of the file, so the load reads only the first record
    // and marks the file as partly read.
    const QByteArray original = "h\n<EOH>\n<CALL:4>K1AA <QSO_DATE:8>20190801 <EOR>\n<CALL:99>K1ZZ <EOR>\n";
    writeFile(Globals::G_Log_File_Name, original);
    Globals::LoadLogFile(Globals::G_Log_File_Name, false);
    Globals::G_Log_DB_Changed = true;
    prompts.clear();
    // With no scripted answer, the default button (Cancel) is chosen, so the save returns false
    // and the file is untouched.
    EXPECT_FALSE(Globals::SaveLogFile());  // no answer scripted: the default button is pressed
    EXPECT_EQ(readFile(Globals::G_Log_File_Name), QString::fromUtf8(original));
    EXPECT_TRUE(Globals::G_Log_DB_Changed);
    ASSERT_EQ(prompts.shown().size(), 1u);
    const platform::Prompt& asked = prompts.shown()[0];
    EXPECT_EQ(asked.text, "Globals.SaveLogFile: The log file " + QDir::toNativeSeparators(Globals::G_Log_File_Name) +
                              " was only partly read when it was opened.");
    EXPECT_EQ(asked.explanation, "Saving now replaces the file with the contacts that were read. Press \"Cancel\" "
                                 "and use \"Save Log As...\" to keep the original file.");
    EXPECT_EQ(asked.buttons, (QStringList{"Save Anyway", "Cancel"}));
    EXPECT_EQ(asked.buttons.value(asked.defaultButton), "Cancel");
    EXPECT_EQ(asked.buttons.value(asked.cancelButton), "Cancel");
    EXPECT_EQ(asked.icon, platform::Icon::Caution);
}

TEST_F(WriterTest, UnwritableTargetsReportAndKeepTheLogUnsaved) {
    const QString blocker = data.file("blocker");
    writeFile(blocker, "a file, not a folder");
    QDir().mkpath(data.file("folder.adi"));
    // The targets are a folder named like a log file, and a path whose parent is a regular file.
    // Both must fail the same way.
    for (const QString& target : {data.file("folder.adi"), blocker + "/Sprint.adi"}) {
        prompts.clear();
        newLog();
        Globals::G_Log_File_Name = target;
        Globals::G_Log_DB_Changed = true;
        unsaved.clear();
        EXPECT_FALSE(Globals::SaveLogFile()) << target.toStdString();
        EXPECT_TRUE(Globals::G_Log_DB_Changed);
        EXPECT_TRUE(unsaved.isEmpty());
        ASSERT_EQ(prompts.texts().size(), 1);
        EXPECT_TRUE(prompts.texts()[0].startsWith("Globals.SaveLogFile: Unable to write the log file "));
    }
    // The failed save under the blocking file must not replace or alter that file.
    EXPECT_EQ(readFile(blocker), "a file, not a folder");
}
