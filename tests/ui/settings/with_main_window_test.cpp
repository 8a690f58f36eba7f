// The settings windows together with the real main window: the column boxes act
// on its log list and the settings file's widths line follows, the membership
// load shows in its member-count label, a saved font reaches its list, and a
// quit with the options window open stores that window's box.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <sqlite3.h>

#include "app/file_types.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "support/test_env.h"
#include "ui/main/link_label.h"
#include "ui/main/main_window.h"
#include "ui/main/navigator.h"
#include "ui/settings/program_options.h"
#include "ui/settings/update_membership.h"

using namespace Globals;

namespace {

class WithMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // HOME is pointed at a temporary folder, and the old value is kept, so anything the
        // program reads or writes under the home folder lands there.
        oldHome_ = qgetenv("HOME");
        qputenv("HOME", home_.path().toUtf8());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ResetToInitialValues();
        app::ResetRecentLogs();
        FileTypes::_Initialize();
        // The main window must open successfully before any test runs; the prompts are cleared
        // afterwards so opening messages do not count.
        ASSERT_TRUE(Main().Event_Open());
        prompts_.clear();
    }
    void TearDown() override {
        // After QuitProgram the main window is not closed a second time, but it is still deleted.
        if (MainExists()) {
            if (!quit_) Main().close();
            delete &Main();
        }
        // A running backup is waited for before the log database handle is closed and the working
        // database claim is released.
        logstore::waitForBackup();
        logstore::closeLogDatabaseHandle();
        logstore::releaseWorkingDatabaseClaim();
        if (G_TRELKData_DB) sqlite3_close_v2(G_TRELKData_DB);
        G_TRELKData_DB = nullptr;
        ResetToInitialValues();
        app::ResetRecentLogs();
        QLocale::setDefault(QLocale::system());
        // HOME is restored last, after everything that might still use it has been shut down.
        qputenv("HOME", oldHome_);
    }

    QString dataFile(const QString& name) const { return QDir(G_App_Parent).filePath(name); }
    QString settingsLine(const QString& key) const {
        QFile file(dataFile(G_Ini_File_Name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
        // The first line that begins with the key is returned whole, or an empty string when there
        // is none.
        for (const QString& line : QTextStream(&file).readAll().split(u'\n'))
            if (line.startsWith(key)) return line;
        return {};
    }
    class ProgramOptions* options() {
        mainwin::navigator().showProgramOptions();
        return ProgramOptions::openInstance();
    }

    QTemporaryDir home_;
    QByteArray oldHome_;
    testenv::ScriptedPrompts prompts_;
    bool quit_ = false;
};

TEST_F(WithMainWindow, ColumnBoxesHideAndShowTheListColumnsAndTheWidthsLineFollows) {
    QTableView* list = Main().Main_ListBox_LogBook;
    ASSERT_FALSE(list->isColumnHidden(15));
    class ProgramOptions* window = options();
    // The test uses column 15, whose width 110 and the "Country" entry in the widths line are
    // checked below.
    ASSERT_TRUE(window->ProgramOptions_Checkbox_LogListColumn(15)->isChecked());

    window->ProgramOptions_Checkbox_LogListColumn(15)->click();
    // Unchecking either hides the column or gives it zero width, and fixes its header size; the
    // widths line then stores 0 for it.
    EXPECT_TRUE(list->isColumnHidden(15) || list->columnWidth(15) == 0);
    EXPECT_EQ(list->horizontalHeader()->sectionResizeMode(15), QHeaderView::Fixed);
    SaveIniFile();
    EXPECT_TRUE(settingsLine(QStringLiteral("Log List Column Widths: ")).contains(QStringLiteral("Country:0;")));

    // Checking the box again restores the column's width of 110 and makes it resizable by hand;
    // Save writes that width to the file.
    window->ProgramOptions_Checkbox_LogListColumn(15)->click();
    EXPECT_FALSE(list->isColumnHidden(15));
    EXPECT_EQ(list->columnWidth(15), 110);
    EXPECT_EQ(list->horizontalHeader()->sectionResizeMode(15), QHeaderView::Interactive);
    window->ProgramOptions_PushButton_Save->click();
    EXPECT_TRUE(settingsLine(QStringLiteral("Log List Column Widths: ")).contains(QStringLiteral("Country:110;")));
}

TEST_F(WithMainWindow, MembershipLoadShowsTheHighestNumberInTheMainWindow) {
    ASSERT_TRUE(QFile::copy(testenv::fixture(QStringLiteral("settings/TRELK.dat")), dataFile("TRELK.dat")));
    mainwin::navigator().showUpdateMembershipData();
    UpdateMembershipData::openInstance()->PB_Load_TRELK_DatFile->click();
    EXPECT_EQ(Main().Main_Label_MemberCount->text(), QStringLiteral("Max Mbr in DB: 12,345  (Click to Update)"));
    EXPECT_EQ(UpdateMembershipData::openInstance()->Status_3->text(), QStringLiteral("Max TRELK Number: 12,345"));
}

TEST_F(WithMainWindow, SavedFontReachesTheMainWindowsList) {
    const QStringList families = QFontDatabase::families();
    // The test needs at least one installed font family and is skipped without one; the last
    // family is chosen.
    if (families.isEmpty()) GTEST_SKIP() << "no fonts installed";
    class ProgramOptions* window = options();
    window->ProgramOptions_PopupMenu_Font->setCurrentText(families.last());
    window->ProgramOptions_PushButton_Save->click();
    EXPECT_EQ(Main().Main_ListBox_LogBook->font().family(), families.last());
    EXPECT_EQ(settingsLine(QStringLiteral("Preferred Font: ")), QStringLiteral("Preferred Font: ") + families.last());
}

TEST_F(WithMainWindow, QuittingWithTheOptionsWindowOpenStoresItsBox) {
    class ProgramOptions* window = options();
    window->move(70, 90);
    // The expected settings line stores the corner of the content area, which may differ from the
    // frame position given to move.
    const QPoint at = window->geometry().topLeft();  // the content area's corner
    // Quitting closes the options window and writes its box as top;left;490;510. quit_ keeps
    // TearDown from closing the main window again.
    Main().QuitProgram();
    quit_ = true;
    EXPECT_EQ(ProgramOptions::openInstance(), nullptr);
    EXPECT_FALSE(G_Program_Options_Window_Open);
    EXPECT_EQ(settingsLine(QStringLiteral("ProgramOptions Window: ")),
              QStringLiteral("ProgramOptions Window: %1;%2;490;510").arg(at.y()).arg(at.x()));
}

}  // namespace
