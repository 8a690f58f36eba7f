// Main menu bar: the named tree, the recent-logs submenu that mirrors the list,
// and choosing a recent log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTextStream>
#include <sqlite3.h>

#include "app/globals.h"
#include "app/recent_logs.h"
#include "logstore/logdb.h"
#include "support/test_env.h"
#include "ui/main/main_menu.h"

using namespace Globals;

namespace {

// One expected row of the menu tree: the action's object name, its shown text, its shortcut as
// QKeySequence::toString gives it (an empty string for none), and the flag read back through
// MainMenuBar::autoEnable.
struct EntryRow {
    const char* name;
    const char* text;
    const char* shortcut;
    bool autoEnable;
};

// The tree is checked as one flat list in which menu headers, separators (text "-") and commands
// all appear in order, so inserting, moving or renaming any entry breaks this table.
TEST(MainMenuBarTest, TreeHoldsEveryEntryInOrderWithItsTextShortcutAndFlag) {
    const std::vector<EntryRow> expected = {
        {"FileMenu", "&File", "", true},
        {"FileNewLogFile", "Start New ADIF Log File", "", false},
        {"FileOpenLogFile", "Open Existing ADIF Log File", "", false},
        {"UntitledSeparator3", "-", "", true},
        {"FilePrintLog", "Print Log Data", "", true},
        {"UntitledSeparator5", "-", "", true},
        {"FileSaveLog", "Save Log", "Ctrl+S", false},
        {"FileSaveLogAs", "Save Log As ...", "", false},
        {"FileSaveSelectedAs", "Save Selected As ...", "", true},
        {"UntitledSeparator4", "-", "", true},
        {"FileOpenEmberpointWebpage", "Open Emberpoint Webpage", "", true},
        {"FileCreateEmberpointReport", "Create Emberpoint Report", "", true},
        {"UntitledSeparator9", "-", "", true},
        {"FileExportLogToCSV", "Export to Excel-Format CSV File", "", true},
        {"FileExportLogToText", "Export to Pipe-Delimited Text File", "", false},
        {"FileImportMergeIntoCurrentLog", "Merge ADIF File Into Current Log", "", false},
        {"UntitledSeparator", "-", "", true},
        {"FileReOpenRecentLogs", "Re-Open Recent Logs", "", false},
        {"FileClearRecentLogList", "Clear Recent Log List", "", true},
        {"UntitledSeparator2", "-", "", true},
        {"FileQuit", "&Quit", "Ctrl+Q", false},
        {"OptionsMenu", "Options", "", true},
        {"OptionsUpdateMembershipData", "Update Membership Data", "", true},
        {"UntitledSeparator8", "-", "", true},
        {"OptionsProgramOptions", "Set Program Options", "", true},
        {"UntitledSeparator6", "-", "", true},
        {"OptionsRadioSetup", "Configure Radio", "", true},
        {"ToolsMenu", "Tools", "", true},
        {"ToolsFindTextSearch", "Find - Text Search", "Ctrl+F", true},
        {"UntitledSeparator12", "-", "", true},
        {"ToolsRecoverFromBackup", "Recover From Backup", "", true},
        {"UntitledSeparator7", "-", "", true},
        {"ToolsResetSavedWindowPositions", "Reset Saved Window Positions", "", true},
        {"UntitledSeparator11", "-", "", true},
        {"ToolsSetGMTCorrectionFactor", "Set GMT Correction Factor", "", true},
        {"UntitledSeparator0", "-", "", true},
        {"ToolsURLEditor", "URL Editor", "", true},
        {"UntitledSeparator10", "-", "", true},
        {"ToolsCreataQZQSOReport", "Create Q7Z/# QSO Log", "", true},
        {"ToolsCreateQZSummaryReport", "Create Q7Z/# Summary Report", "", true},
        {"HelpMenu", "Help", "", true},
        {"HelpUserGuide", "TRELK Brindlewatch User Guide", "", true},
        {"UntitledSeparator1", "-", "", true},
        {"HelpAbout", "About TRELK Brindlewatch", "", true},
    };
    // Clears the recent-log list before the menu is read, so every run checks the tree from the
    // same starting state.
    app::ResetRecentLogs();
    MainMenuBar* bar = MainMenu();
    // MainMenu() hands back the same bar on each call, and every lookup below relies on that
    // single instance.
    EXPECT_EQ(MainMenu(), bar);  // one instance
    const QList<QAction*> entries = bar->entries();
    // A hard stop here keeps the indexed loop from reading past the end of entries when the counts
    // differ.
    ASSERT_EQ(entries.size(), static_cast<qsizetype>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const EntryRow& row = expected[i];
        // Tags every failure in this pass with the entry's name, because the index alone would not
        // say which row failed.
        SCOPED_TRACE(row.name);
        QAction* entry = entries[static_cast<qsizetype>(i)];
        EXPECT_EQ(entry->objectName(), row.name);
        EXPECT_EQ(MainMenuBar::entryText(entry), row.text);
        EXPECT_EQ(entry->shortcut().toString(), row.shortcut);
        EXPECT_EQ(MainMenuBar::autoEnable(entry), row.autoEnable);
        // find works by object name and must return the very action at this position, so each name
        // in the table is unique.
        EXPECT_EQ(bar->find(row.name), entry);
    }
    // An unknown name gives nullptr instead of failing.
    EXPECT_EQ(bar->find("NoSuchEntry"), nullptr);
    // With QuitRole, Qt may move Quit into the platform's application menu, as it does on macOS.
    EXPECT_EQ(bar->find("FileQuit")->menuRole(), QAction::QuitRole);
}

// Each test starts and ends with an empty recent list. TearDown also closes and deletes the
// working database that a chosen log opened, so G_Log_DB does not carry over into the next test.
class RecentLogsMenu : public ::testing::Test {
protected:
    void SetUp() override { app::ResetRecentLogs(); }
    void TearDown() override {
        logstore::closeAndDeleteWorkingDatabase();
        app::ResetRecentLogs();
    }

    // Writes a minimal ADIF file: a header line, <EOH>, then one record per call, each with its
    // length prefix. For example, "K1ABC" becomes <CALL:5>K1ABC. Every record shares the same
    // date, time, band and mode.
    QString writeLog(const QString& name, const QStringList& calls) const {
        const QString path = folder.file(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream out(&f);
        out << "Test log\n<EOH>\n";
        for (const QString& c : calls)
            out << "<CALL:" << c.size() << ">" << c << " <QSO_DATE:8>20240309 <TIME_ON:6>170405 "
                << "<BAND:3>20M <MODE:2>CW <EOR>\n";
        return path;
    }
    // Reads the submenu in the order it shows, newest first. The cast assumes every action in
    // recentLogsMenu is an OpenRecentMenuItem.
    static QStringList submenuPaths() {
        QStringList out;
        for (QAction* a : MainMenu()->recentLogsMenu()->actions())
            out << static_cast<OpenRecentMenuItem*>(a)->path();
        return out;
    }
    static OpenRecentMenuItem* entry(int i) {
        return static_cast<OpenRecentMenuItem*>(MainMenu()->recentLogsMenu()->actions().at(i));
    }
    // Counts the rows of Log_DB in whichever working database G_Log_DB currently points to.
    static qint64 rowCount() {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(G_Log_DB, "SELECT COUNT(*) FROM Log_DB", -1, &st, nullptr);
        sqlite3_step(st);
        const qint64 n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return n;
    }

    // Log files and the ini file live in this temporary folder, and prompts records each message
    // so that failures can be checked by their text.
    testenv::TempDataFolder folder;
    testenv::ScriptedPrompts prompts;
};

TEST_F(RecentLogsMenu, SubmenuMirrorsTheListAndIsPlainWhileEmpty) {
    QAction* parent = FileReOpenRecentLogs();
    ASSERT_NE(parent, nullptr);
    // While the list is empty, Re-Open Recent Logs is a plain entry with no submenu attached.
    EXPECT_EQ(parent->menu(), nullptr);
    AddToRecentLogList("/l/A.adi");
    AddToRecentLogList("/l/R&D.adi");
    EXPECT_EQ(parent->menu(), MainMenu()->recentLogsMenu());
    // Each AddToRecentLogList puts its path at the top, so the later R&D entry comes first.
    EXPECT_EQ(submenuPaths(), (QStringList{"/l/R&D.adi", "/l/A.adi"}));
    EXPECT_EQ(entry(0)->text(), "/l/R&&D.adi");  // shown without turning D into an access key
    // Position 1 holds A.adi here, and the submenu drops it as soon as the list changes.
    app::RemoveRecentLogAt(1);
    EXPECT_EQ(submenuPaths(), QStringList{"/l/R&D.adi"});

    // EnableMenu turns an entry off while the log entry window is open and back on once it is
    // closed.
    G_LogEntry_Window_Open = true;
    entry(0)->EnableMenu();
    EXPECT_FALSE(entry(0)->isEnabled());
    G_LogEntry_Window_Open = false;
    entry(0)->EnableMenu();
    EXPECT_TRUE(entry(0)->isEnabled());
}

TEST_F(RecentLogsMenu, ChoosingAnOlderEntryLoadsItAndMovesItToTheTop) {
    const QString one = writeLog("one.adi", {"K1ABC", "W2XYZ"});
    const QString two = writeLog("two.adi", {"N3Q"});
    AddToRecentLogList(one);
    AddToRecentLogList(two);
    // Action returns true once the file at position 1, the older "one", has been loaded.
    EXPECT_TRUE(entry(1)->Action());
    // The stored name uses native separators, so the expected path is converted before comparing.
    EXPECT_EQ(G_Log_File_Name, QDir::toNativeSeparators(one));
    ASSERT_NE(G_Log_DB, nullptr);
    // one.adi holds two records, so the new working database has exactly two rows.
    EXPECT_EQ(rowCount(), 2);
    // A successful load moves the chosen path to the top.
    EXPECT_EQ(submenuPaths(), (QStringList{one, two}));
    QFile ini(folder.file(G_Ini_File_Name));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(ini.readAll());
    // The ini file lists the recent logs in the reverse of the submenu's order and ends with a
    // blank line. Last Log names the file that was just loaded.
    EXPECT_TRUE(written.endsWith("Recent Log: " + two + "\nRecent Log: " + one + "\n\n"));
    EXPECT_TRUE(written.contains("Last Log: " + one + "\n"));
}

TEST_F(RecentLogsMenu, MissingOrUnreadableFileLeavesTheCurrentLog) {
    const QString good = writeLog("good.adi", {"K1ABC"});
    const QString notAdif = folder.file("notes.adi");
    {
        QFile f(notAdif);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("just some notes\n");
    }
    const QString gone = folder.file("gone.adi");
    AddToRecentLogList(gone);
    AddToRecentLogList(notAdif);
    AddToRecentLogList(good);
    // A good log is loaded first so that there is a current log the failed choices must leave
    // alone.
    ASSERT_TRUE(entry(0)->Action());
    // The connection pointer is kept so the test can show that the same database is still open
    // afterwards.
    sqlite3* current = G_Log_DB;

    // The paths were added in reverse, so good.adi sits at 0, notes.adi at 1 and gone.adi at 2.
    entry(2)->Action();  // gone.adi
    entry(1)->Action();  // notes.adi
    // Each failure raises exactly one prompt. A missing file is reported with its path, and a file
    // without <EOH> is refused by the loader's header check.
    EXPECT_EQ(prompts.texts(),
              (QStringList{"OpenRecentMenuItem.Action: Failed To Open Log File: " + gone,
                           "LoadLogFile: Invalid ADIF File format - No End-of-Header <EOH> Tag found"}));
    EXPECT_EQ(G_Log_DB, current);
    EXPECT_EQ(G_Log_File_Name, QDir::toNativeSeparators(good));
    EXPECT_EQ(rowCount(), 1);
    // Failed entries are neither removed nor moved to the top, so the order stays as it was before
    // the failed choices.
    EXPECT_EQ(submenuPaths(), (QStringList{good, notAdif, gone}));
}

}  // namespace
