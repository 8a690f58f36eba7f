// Settings file: hand-written files through the reader, the first-run file line
// by line, write/read round trips and the failure paths.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <functional>

#include "app/fixed_tables.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "support/file_size_limit.h"
#include "support/test_env.h"

using namespace Globals;

namespace {

// Each test gets its own temporary data folder, a prompts recorder read through shown() and
// texts(), and a fixed clock whose time appears as the Written line of a saved file.
class SettingsFile : public ::testing::Test {
protected:
    // The recent-log list is process-wide, so it is emptied before and after each test to keep
    // tests from seeing each other's paths.
    void SetUp() override { app::ResetRecentLogs(); }
    void TearDown() override { app::ResetRecentLogs(); }

    QString iniPath() const { return folder.file(G_Ini_File_Name); }

    // Writes each line with a '\n' ending, so an empty list leaves an empty file; a failed open
    // ends the call through ASSERT_TRUE without writing.
    void writeIni(const QStringList& lines) const {
        QFile f(iniPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        for (const QString& l : lines) out << l << '\n';
    }

    // A file that cannot be opened reads as an empty list; line ends are dropped, so a file ending
    // in a blank line gives a last element of "".
    QStringList readIni() const {
        QFile f(iniPath());
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        QStringList lines;
        QTextStream in(&f);
        QString line;
        while (in.readLineInto(&line)) lines << line;
        return lines;
    }

    testenv::TempDataFolder folder;
    testenv::ScriptedPrompts prompts;
    testenv::FixedClock clock{QDateTime(QDate(2024, 3, 9), QTime(17, 4, 5), Qt::UTC)};
};

// One reader case: the lines of a hand-written file, and a check run on the globals once that file
// has been read.
struct ReaderCase {
    const char* name;
    QStringList lines;
    std::function<void()> check;
};

TEST_F(SettingsFile, HandWrittenFilesAreReadByTheKeyRules) {
    const std::vector<ReaderCase> cases = {
        {"empty file changes nothing", {},
         [] {
             EXPECT_TRUE(G_Use_PC_Time);
             // The values ResetToInitialValues leaves when no line sets them: PC time on, at most
             // 5 recent logs, no radio setups.
             EXPECT_EQ(G_Max_Recent_Logs, 5);
             EXPECT_EQ(G_Radio_Setups_Count, 0);
         }},
        {"key and value letter case ignored", {"use pc time: Yes", "callsign: k1abc"},
         [] {
             EXPECT_TRUE(G_Use_PC_Time);
             EXPECT_EQ(G_My_Callsign, "k1abc");
         }},
        {"switch other than YES is off", {"Use PC Time: TRUE", "Auto Log Option: no"},
         [] {
             // Only YES, in any letter case, turns a switch on; TRUE and no both leave it off.
             EXPECT_FALSE(G_Use_PC_Time);
             EXPECT_FALSE(G_AutoLog_Option);
         }},
        {"missing blank after colon", {"Use PC Time:NO", "RST RX:599", "Callsign:W1XYZ"},
         [] {
             EXPECT_TRUE(G_Use_PC_Time);            // key needs the blank: line ignored
             EXPECT_EQ(G_Default_RST_Rcvd, "599");  // key ends in the colon
             EXPECT_EQ(G_My_Callsign, "");
         }},
        {"leading blank or tab matches no key", {" Callsign: K1ABC", "\tOp Callsign: K1ABC"},
         [] {
             // A key must start the line, so a leading blank or tab leaves both callsigns empty.
             EXPECT_EQ(G_My_Callsign, "");
             EXPECT_EQ(G_Op_Callsign, "");
         }},
        {"callsign keys do not swallow each other",
         {"Callsign Partial Matches: YES", "Op Callsign: N0OP", "Callsign: K1ABC"},
         [] {
             // All three keys contain Callsign, yet each sets only its own global.
             EXPECT_TRUE(G_List_Partial_Call_Matches);
             EXPECT_EQ(G_Op_Callsign, "N0OP");
             EXPECT_EQ(G_My_Callsign, "K1ABC");
         }},
        {"whole numbers cut toward zero",
         {"Maximum Recent Log Count: 7.9", "Membership Age Reminder: abc", "Radio Frequency Read Period: -2.5x"},
         [] {
             // Whole numbers keep the integer part of the leading number: 7.9 gives 7, -2.5x gives
             // -2, and abc, with no number, gives 0.
             EXPECT_EQ(G_Max_Recent_Logs, 7);
             EXPECT_EQ(G_Mbr_File_Reminder, 0);
             EXPECT_EQ(G_Read_Radio_Freq_Period, -2);
         }},
        {"GMT correction forms", {"GMT Correction: -4.5"}, [] { EXPECT_DOUBLE_EQ(G_GMT_Correction, -4.5); }},
        {"GMT correction with plus sign", {"GMT Correction: +5.0"}, [] { EXPECT_DOUBLE_EQ(G_GMT_Correction, 5.0); }},
        {"GMT correction not a number", {"GMT Correction: east"}, [] { EXPECT_DOUBLE_EQ(G_GMT_Correction, 0.0); }},
        {"window box needs exactly four parts",
         {"Main Window: 10;20;300;400", "LogEntry Window: 10;20;300", "LogEdit Window: 10;20;300;400;5",
          "QSONotes Window: 10;20;x;400"},
         [] {
             // A box takes four parts split at ';'. Three or five parts leave all four at 0, while
             // four parts with one that is not a number give 0 for that part only, the third here.
             EXPECT_EQ(G_Main_TLHW, (TLHW{10, 20, 300, 400}));
             EXPECT_EQ(G_LogEntry_TLHW, (TLHW{0, 0, 0, 0}));
             EXPECT_EQ(G_LogEdit_TLHW, (TLHW{0, 0, 0, 0}));
             EXPECT_EQ(G_NotesWindow_TLHW, (TLHW{10, 20, 0, 400}));
         }},
        {"values with colons arrive whole",
         {"Last Log: /home/op/logs/a:b.adi", "TRELK Emberpoint URL A: http://h.example:8080/x?a=b:c"},
         [] {
             // The value is everything after the key, so colons inside a path or a URL stay in it.
             EXPECT_EQ(G_Log_File_Name, "/home/op/logs/a:b.adi");
             EXPECT_EQ(G_Emberpoint_URL, "http://h.example:8080/x?a=b:c");
         }},
        {"empty URL replaces the default", {"TRELK Emberpoint URL A: "}, [] { EXPECT_EQ(G_Emberpoint_URL, ""); }},
        {"later line wins", {"Key Type: Straight Key", "Key Type: Keyer/Keyboard"},
         [] { EXPECT_EQ(G_Key_Type, "Keyer/Keyboard"); }},
        {"radio switches", {"Radio Configuration: A", "Radio CTS-FC: on", "Radio DTR-FC: YES", "Radio DTR: ON"},
         [] {
             // Radio arrays are indexed from 1, with entry 0 unused; these switches turn on for on
             // or ON, while YES leaves DTR-FC off.
             EXPECT_EQ(G_Radio_CTS_FC, (BooleanArray{false, true}));
             EXPECT_EQ(G_Radio_DTR_FC, (BooleanArray{false, false}));
             EXPECT_EQ(G_Radio_DTR_On, (BooleanArray{false, true}));
         }},
        {"last configuration marked YES is current",
         {"Radio Configuration: A", "Radio Connected: YES", "Radio Configuration: B", "Radio Connected: yes"},
         [] {
             // Each Radio Configuration line counts a setup; the current one is the last whose
             // Connected value is YES in any case, here setup 2.
             EXPECT_EQ(G_Radio_Setups_Count, 2);
             EXPECT_EQ(G_Radio_Current_Config_Nr, 2);
         }},
        {"old radio block without configuration line",
         {"Radio Connected: YES", "Radio Model Name: IC-7300", "Radio COM Port: /dev/ttyUSB0"},
         [] {
             // A Connected line before any Radio Configuration line starts setup 1 under the name
             // My Radio Setup and makes it current.
             EXPECT_EQ(G_Radio_Setups_Count, 1);
             EXPECT_EQ(G_Radio_Config_Name.value(1), "My Radio Setup");
             EXPECT_EQ(G_Radio_Current_Config_Nr, 1);
             EXPECT_EQ(G_Radio_CommPort.value(1), "/dev/ttyUSB0");
         }},
        {"recent logs come back newest first", {"Recent Log: /l/A.adi", "Recent Log: /l/B.adi", "Recent Log: /l/C.adi"},
         [] { EXPECT_EQ(app::RecentLogs(), (QStringList{"/l/C.adi", "/l/B.adi", "/l/A.adi"})); }},
        {"recent logs over a maximum of 2, paths differing in case",
         {"Maximum Recent Log Count: 2", "Recent Log: /l/A.adi", "Recent Log: /l/B.adi", "Recent Log: /L/a.ADI",
          "Recent Log: /l/C.adi"},
         [] { EXPECT_EQ(app::RecentLogs(), (QStringList{"/l/C.adi", "/l/A.adi"})); }},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader changes only the keys it meets, so each case starts from the initial values;
        // the empty-file case depends on this.
        ResetToInitialValues();
        // Reading puts each Recent Log path on top. With a maximum of 2: A, then B gives B, A;
        // /L/a.ADI matches /l/A.adi ignoring case and moves it up with its stored text, giving A,
        // B; C then drops B, giving C, A.
        app::ResetRecentLogs();
        G_App_Parent = folder.path();
        writeIni(c.lines);
        LoadIniFile(iniPath());
        c.check();
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(SettingsFile, FirstRunFileMatchesTheLayoutLineByLine) {
    LoadGlobals();
    SaveIniFile();
    // Blank lines split the groups; the Written line comes from the fixture's fixed clock, while
    // the compiler line and the URLs are taken from the globals rather than fixed here.
    const QStringList expected = {
        "TRELK Brindlewatch Initialization File",
        "Version: v01.00.05 MacOS",
        "Compiler: " + G_Compiler_Version,
        "Build: 2019-08-24 at 10:59:41 ET",
        "Written: 2024-03-09 17:04:05Z",
        "",
        "RST RX: ",
        "RST TX: ",
        "TX Pwr: ",
        "Key Type: ",
        "Contest ID: ",
        "",
        "Callsign: ",
        "TRELK_Nr: ",
        "Op Callsign: ",
        "Membership Age Reminder: 15",
        "Maximum Recent Log Count: 5",
        "Radio Frequency Read Period: 15",
        "GMT Correction: +0.0",
        "Preferred Font: System",
        "",
        "Copy TRELK to Comment: YES",
        "Refill Log ListBox After Resize: NO",
        "Remember Window Positions: YES",
        "Auto Log Option: YES",
        "QSY Field Auto-Clear: NO",
        "Callsign Partial Matches: NO",
        "Use PC Time: YES",
        "Time End When Logged: NO",
        "",
        "URLs Used By the Program:",
        "TRELK Emberpoint URL A: " + G_Emberpoint_URL,
        app::kLookupUrlKey + G_QRZ_DB_URL,
        "TRELK Mbr Zip File URL A: " + G_TRELK_ZipFile_URL,
        "",
        "Main Window: 0;0;0;0",
        "LogEntry Window: 0;0;0;0",
        "LogEdit Window: 0;0;0;0",
        "QSONotes Window: 0;0;0;0",
        "ProgramOptions Window: 0;0;0;0",
        "RadioSetup Window: 0;0;0;0",
        "SPCDetails Window: 0;0;0;0",
        "QSOTimer Window: 0;0;0;0",
        "Log List Column Widths: DBKey:0; RowNr:50; Date:85; Time_On:80; Time_Off:80; Call:75; Name:80; "
        "Freq:75; Band:50; Mode:50; RST_TX:60; RST_RX:60; TRELK:80; QTH:120; State:55; Country:110; Grid:60; "
        "QSL_SR:45; TXPwr:55; RXPwr:55; Comment:200",
        "",
        "Last Log: ",
        "",
    };
    const QStringList actual = readIni();
    // Sizes are compared first so the line loop never indexes past the shorter list; each mismatch
    // names its line counting from 1.
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
    EXPECT_TRUE(G_Emberpoint_URL.startsWith("http://") && G_Emberpoint_URL.endsWith("/emberpoint.php"));
    EXPECT_TRUE(G_QRZ_DB_URL.startsWith("http://") && G_QRZ_DB_URL.endsWith("/db/"));
    EXPECT_TRUE(G_TRELK_ZipFile_URL.startsWith("http://") && G_TRELK_ZipFile_URL.endsWith("/trelk.zip"));

    // Opened without Text mode so the bytes are seen as written: the file ends in the Last Log
    // line and a blank line, with plain '\n' endings.
    QFile raw(iniPath());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readAll().endsWith("Last Log: \n\n"));
}

TEST_F(SettingsFile, WrittenStateComesBackThroughTheReader) {
    LoadGlobals();
    // The blanks around the callsign do not survive; it reads back as K1ABC.
    G_My_Callsign = "  K1ABC ";
    G_Key_Type = "Semi-Automatic Bug";
    // Written with one decimal as +5.8, so 5.8 is what comes back.
    G_GMT_Correction = 5.76;
    G_Max_Recent_Logs = 7;
    G_Use_PC_Time = false;
    G_RefillLogAfterWindowResize = true;
    G_QRZ_DB_URL = "http://lookup.example/db/";
    G_Main_TLHW = {12, 34, 560, 780};
    G_Log_File_Name = "/home/op/Sprint 1.adi";
    // Two setups in arrays indexed from 1, with entry 0 unused; only setup 1 is connected, so it
    // is the current one after reading.
    G_Radio_Setups_Count = 2;
    G_Radio_Config_Name = {"", "Shack", "Portable"};
    G_Radio_Connected = {"", "YES", "NO"};
    G_Radio_Model_Name = {"", "IC-7300", "KX3"};
    G_Radio_Model_Number = {0, 17, 42};
    G_Radio_Protocol = {0, 3, 11};
    G_Radio_CommPort = {"", "/dev/ttyUSB0", "/dev/ttyUSB1"};
    G_Radio_BaudRate = {"", "19200", "38400"};
    G_Radio_CIVPort = {"", "94", ""};
    G_Radio_Parity = {"", "None", "Even"};
    G_Radio_Stop_Bits = {"", "1.0", "2.0"};
    G_Radio_CTS_FC = {false, true, false};
    G_Radio_DTR_FC = {false, false, true};
    G_Radio_XonXoff = {false, true, true};
    G_Radio_DTR_On = {false, false, false};
    G_Radio_RTS_On = {false, true, false};
    // 21 widths of 33 with DBKey at 0, cleared after the save, so the column text read back can
    // only show the saved widths.
    app::LogListActualWidths = QVector<Integer>(21, 33);
    app::LogListActualWidths[0] = 0;
    // Added oldest first, so /l/new.adi is on top; the file lists them oldest first, and reading
    // them back restores newest first.
    for (const char* p : {"/l/old.adi", "/l/mid.adi", "/l/new.adi"}) AddToRecentLogList(p);
    SaveIniFile();
    app::LogListActualWidths.clear();

    const QStringList lines = readIni();
    // A file with no setups and no recent logs has 45 + 2 lines. Each setup adds 16 lines, and the
    // recent logs add one line each plus a closing blank: 45 + 32 + 2 + 3 + 1 = 83.
    EXPECT_EQ(lines.size(), 45 + 16 * 2 + 2 + 3 + 1);
    EXPECT_TRUE(lines.contains("GMT Correction: +5.8"));
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList{"Recent Log: /l/old.adi", "Recent Log: /l/mid.adi", "Recent Log: /l/new.adi", ""}));

    ResetToInitialValues();
    app::ResetRecentLogs();
    G_App_Parent = folder.path();
    LoadGlobals();
    LoadIniFile(iniPath());
    EXPECT_EQ(G_My_Callsign, "K1ABC");
    EXPECT_EQ(G_Key_Type, "Semi-Automatic Bug");
    EXPECT_DOUBLE_EQ(G_GMT_Correction, 5.8);
    EXPECT_EQ(G_Max_Recent_Logs, 7);
    EXPECT_FALSE(G_Use_PC_Time);
    EXPECT_TRUE(G_RefillLogAfterWindowResize);
    EXPECT_EQ(G_QRZ_DB_URL, "http://lookup.example/db/");
    EXPECT_EQ(G_Main_TLHW, (TLHW{12, 34, 560, 780}));
    EXPECT_EQ(G_Log_File_Name, "/home/op/Sprint 1.adi");
    EXPECT_TRUE(G_LogListColumnWidths.startsWith("DBKey:0; RowNr:33; Date:33;"));
    EXPECT_EQ(G_Radio_Setups_Count, 2);
    EXPECT_EQ(G_Radio_Current_Config_Nr, 1);
    EXPECT_EQ(G_Radio_Config_Name, (StringArray{"", "Shack", "Portable"}));
    EXPECT_EQ(G_Radio_Model_Number, (IntegerArray{0, 17, 42}));
    EXPECT_EQ(G_Radio_Protocol, (IntegerArray{0, 3, 11}));
    EXPECT_EQ(G_Radio_CIVPort, (StringArray{"", "94", ""}));
    EXPECT_EQ(G_Radio_Stop_Bits, (StringArray{"", "1.0", "2.0"}));
    EXPECT_EQ(G_Radio_XonXoff, (BooleanArray{false, true, true}));
    EXPECT_EQ(G_Radio_RTS_On, (BooleanArray{false, true, false}));
    EXPECT_EQ(app::RecentLogs(), (QStringList{"/l/new.adi", "/l/mid.adi", "/l/old.adi"}));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(SettingsFile, GmtCorrectionIsWrittenWithSignAndOneDecimal) {
    // Always a sign and one decimal, rounded: 5.76 gives +5.8, and -0.04 rounds to zero and is
    // written +0.0, not -0.0.
    const std::vector<std::pair<double, QString>> cases = {
        {0.0, "+0.0"}, {-5.0, "-5.0"}, {5.5, "+5.5"}, {10.0, "+10.0"}, {5.76, "+5.8"}, {-0.04, "+0.0"}};
    for (const auto& [hours, text] : cases) EXPECT_EQ(app::FormatGmtCorrection(hours), text) << hours;
}

TEST_F(SettingsFile, LineBreaksInValuesCannotInjectLines) {
    G_My_Callsign = "K1ABC\r\nUse PC Time: NO";
    G_Log_File_Name = "/l/a\nRecent Log: /evil.adi";
    SaveIniFile();
    // Still the 47 lines of a file with no setups or recent logs, so the line breaks inside the
    // values wrote no lines of their own.
    EXPECT_EQ(readIni().size(), 47);
    ResetToInitialValues();
    G_App_Parent = folder.path();
    LoadIniFile(iniPath());
    EXPECT_TRUE(G_Use_PC_Time);
    // The callsign comes back with its CR and LF gone and the text after them joined on, so no Use
    // PC Time or Recent Log line was read.
    EXPECT_EQ(G_My_Callsign, "K1ABCUse PC Time: NO");
    EXPECT_TRUE(app::RecentLogs().isEmpty());
}

TEST_F(SettingsFile, RadioBlocksOutOfStepNeverIndexPastTheArrays) {
    // Two configurations counted but one connected marker, and a block cut short.
    writeIni({"Radio Configuration: A", "Radio Configuration: B", "Radio Connected: YES", "Radio Model Name: X"});
    LoadIniFile(iniPath());
    EXPECT_EQ(G_Radio_Setups_Count, 2);
    EXPECT_EQ(G_Radio_Current_Config_Nr, 0);  // entry 2 of the markers was missing: not connected
    // Every radio array holds at least count + 1 entries, so indexes 1 and 2 are valid after
    // reading.
    for (auto size : {G_Radio_Config_Name.size(), G_Radio_Connected.size(), G_Radio_Model_Name.size(),
                      G_Radio_Model_Number.size(), G_Radio_Protocol.size(), G_Radio_CommPort.size(),
                      G_Radio_BaudRate.size(), G_Radio_CIVPort.size(), G_Radio_Parity.size(),
                      G_Radio_Stop_Bits.size(), G_Radio_CTS_FC.size(), G_Radio_DTR_FC.size(),
                      G_Radio_XonXoff.size(), G_Radio_DTR_On.size(), G_Radio_RTS_On.size()})
        EXPECT_GE(size, 3);
    // The missing Connected entry for setup 2 reads as NO.
    EXPECT_EQ(G_Radio_Connected.value(2), "NO");

    // The writer copes with arrays shorter than the count as well.
    G_Radio_Setups_Count = 4;
    // Four setups against arrays of three entries still give 16 lines each: 45 + 64 + 2 = 111.
    SaveIniFile();
    EXPECT_EQ(readIni().size(), 45 + 16 * 4 + 2);
}

TEST_F(SettingsFile, MissingOrUnreadableFileIsReportedAndReadsNothing) {
    const QString expected = "Globals.LoadIniFile: TRELK Brindlewatch.ini file failed to load !!!";
    // A missing file, a folder with the settings name and an empty path each give the same single
    // message, and no setting is read.
    LoadIniFile(folder.file("absent.ini"));
    QDir(folder.path()).mkdir("dir.ini");
    LoadIniFile(folder.file("dir.ini"));
    LoadIniFile(QString());
    EXPECT_EQ(prompts.texts(), (QStringList{expected, expected, expected}));
    EXPECT_EQ(G_Radio_Setups_Count, 0);
}

TEST_F(SettingsFile, FailedSaveIsReportedAndLeavesTheOldFile) {
    writeIni({"Callsign: OLD"});
    G_App_Parent = folder.file("no such folder");
    G_My_Callsign = "NEW";
    SaveIniFile();
    G_App_Parent.clear();
    SaveIniFile();
    G_App_Parent = folder.path();
    {
        const testenv::FileSizeLimit fullDisk(256);  // the new file fills the disk part-way
        SaveIniFile();
    }
    // No data folder at all has no system reason; a failed write says the system's.
    EXPECT_EQ(prompts.texts(),
              (QStringList{"Globals.SaveIniFile - Failed to Save Initialization File\n\nNo such file or directory",
                           "Globals.SaveIniFile - Failed to Save Initialization File",
                           "Globals.SaveIniFile - Failed to Save Initialization File\n\nFile too large"}));
    // After all three failures, the old one-line file is still there.
    EXPECT_EQ(readIni(), (QStringList{"Callsign: OLD"}));
    // A failed save leaves the globals as they were set.
    EXPECT_EQ(G_My_Callsign, "NEW");
}

}  // namespace
