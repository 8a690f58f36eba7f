// The membership data update window: its opening lines, the download button,
// and Load with a missing, a good and an unreadable member data file.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include "app/globals.h"
#include "settings_fixture.h"
#include "ui/settings/settings_support.h"
#include "ui/settings/settings_windows.h"
#include "ui/settings/update_membership.h"

using namespace Globals;

namespace {

// The US English locale fixes the date and number texts, such as "Mar 9, 2024" and "12,345". The
// destructor puts back the system locale.
class UpdateMembershipTest : public settingstest::SettingsWindowTest {
protected:
    UpdateMembershipTest() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~UpdateMembershipTest() override { QLocale::setDefault(QLocale::system()); }

    class UpdateMembershipData* open() {
        // The window is opened through the navigator call that the main window uses, not by
        // building it directly.
        mainwin::navigator().showUpdateMembershipData();
        return UpdateMembershipData::openInstance();
    }
};

TEST_F(UpdateMembershipTest, OpensWithTheFileDateAndTheDownloadAddress) {
    class UpdateMembershipData* window = open();
    // The fixture's fresh data folder holds no TRELK.dat, so the date line says so.
    EXPECT_EQ(window->Dat_File_Date->text(), QStringLiteral("No TRELK.dat file currently exists"));
    EXPECT_EQ(window->Download_URL->text(), QStringLiteral("Download from: http://www.trelk.org/trelk.zip"));
    // Before any load, the status line and Done are hidden and Load is enabled.
    EXPECT_FALSE(window->Status_2->isVisible());
    EXPECT_TRUE(window->Status_3->text().isEmpty());
    EXPECT_FALSE(window->PB_Done->isVisible());
    EXPECT_TRUE(window->PB_Load_TRELK_DatFile->isEnabled());
    // The window is closed so the next opening builds a new one that reads the file date again;
    // reopening while it is open keeps the old lines.
    window->close();

    putMemberFile();
    QFile dat(folder.file(QStringLiteral("TRELK.dat")));
    ASSERT_TRUE(dat.open(QIODevice::ReadWrite));
    // Setting the modification time makes the date line predictable: Mar 9, 2024, in the US
    // format.
    ASSERT_TRUE(dat.setFileTime(QDateTime(QDate(2024, 3, 9), QTime(12, 0)), QFileDevice::FileModificationTime));
    dat.close();
    window = open();
    EXPECT_EQ(window->Dat_File_Date->text(), QStringLiteral("Current TRELK.dat file is dated: Mar 9, 2024"));
}

// The instructions say where the member data file is read from: the data folder,
// named by its path, shortened in the middle when it is too long for the window.
TEST_F(UpdateMembershipTest, InstructionsNameTheDataFolder) {
    // The short path is shown whole; the long one is too wide for the label and is cut in the
    // middle with an ellipsis, keeping its start and its last folder.
    const struct {
        const char* folder;
        bool shortened;
    } cases[] = {
        {"/home/pat/Documents/TRELKLogger", false},
        {"/home/a-rather-long-user-name/Documents/club-sprints/evening-station/TRELKLogger", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        G_App_Parent = QString::fromLatin1(c.folder);
        class UpdateMembershipData* window = open();
        const QStringList lines = window->Label3->text().split(u'\n');
        // The instructions hold six lines: three steps, the folder path, a blank line and the
        // closing line.
        ASSERT_EQ(lines.size(), 6) << window->Label3->text().toStdString();
        EXPECT_EQ(lines.mid(0, 3), (QStringList{"- Open the downloaded trelk.zip file",
                                                "- Read the info in the  ReadMe.txt file",
                                                "- Save the TRELK.dat in the data folder"}));
        EXPECT_EQ(lines.mid(4), (QStringList{"", "Then Press the \"Load\" Button Below"}));
        const QString shown = lines[3];
        if (c.shortened) {
            EXPECT_TRUE(shown.startsWith(QStringLiteral("/home/a-"))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(shown.endsWith(QStringLiteral("/TRELKLogger"))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, QString::fromLatin1(c.folder));
        }
        // Shortened or not, the path must fit within the label's width.
        EXPECT_LE(window->Label3->fontMetrics().horizontalAdvance(shown), window->Label3->width());
        window->close();
    }
}

TEST_F(UpdateMembershipTest, DownloadOpensTheAddressInForceAtThePress) {
    class UpdateMembershipData* window = open();
    // The address is changed after the window opened: the press uses the value in force at that
    // moment, while the label keeps the text it got when the window opened.
    G_TRELK_ZipFile_URL = QStringLiteral("http://mirror.example.net/trelk.zip");
    window->PB_Download_TRELK_Zip_File->click();
    ASSERT_EQ(desktop.opened().size(), 1u);
    EXPECT_EQ(desktop.opened().front().toString(), QStringLiteral("http://mirror.example.net/trelk.zip"));
    EXPECT_EQ(window->Download_URL->text(), QStringLiteral("Download from: http://www.trelk.org/trelk.zip"));
    EXPECT_FALSE(window->PB_Done->isVisible());
    window->close();

    // An address too long for the line is shortened in the middle, not clipped.
    G_TRELK_ZipFile_URL = QStringLiteral("http://a-very-long-mirror-host-name.example.net/downloads/club/data/trelk.zip");
    window = open();
    const QString line = window->Download_URL->text();
    EXPECT_TRUE(line.startsWith(QStringLiteral("Download from: http://a-"))) << line.toStdString();
    EXPECT_TRUE(line.contains(QChar(0x2026))) << line.toStdString();
    EXPECT_TRUE(line.endsWith(QStringLiteral("trelk.zip"))) << line.toStdString();
    EXPECT_LE(window->Download_URL->fontMetrics().horizontalAdvance(line), window->Download_URL->width());
}

TEST_F(UpdateMembershipTest, LoadWithoutAFileSaysWhereToPutItAndChangesNothing) {
    // The own number is set beforehand to show that a load that finds no file leaves it alone.
    G_My_TRELK_Nr = QStringLiteral("77");
    class UpdateMembershipData* window = open();
    window->PB_Load_TRELK_DatFile->click();
    // The message names the download address and the data folder with the platform's separators.
    EXPECT_EQ(prompts.texts(),
              QStringList{QStringLiteral("Unable to locate TRELK.dat File. Please download the Zip from "
                                         "http://www.trelk.org/trelk.zip and move the TRELK.dat file to ") +
                          QDir::toNativeSeparators(folder.path())});
    EXPECT_EQ(G_TRELKData_DB, nullptr);
    EXPECT_EQ(G_My_TRELK_Nr, QStringLiteral("77"));
    EXPECT_TRUE(memberCountLabel.isEmpty());
    EXPECT_FALSE(window->Status_2->isVisible());
    EXPECT_TRUE(window->Status_3->text().isEmpty());
    EXPECT_TRUE(window->PB_Done->isVisible());
    // Focus is moved to Done, so the operator can close the window straight away.
    EXPECT_EQ(window->focusWidget(), window->PB_Done);
    EXPECT_TRUE(window->PB_Load_TRELK_DatFile->isEnabled());
    // The redraw is still asked for even though nothing was loaded.
    EXPECT_EQ(mainRedraws, 1);
}

// One row: a description, the own call, the own number before the load and the number expected
// after it.
struct OwnCallCase {
    const char* what;
    QString myCall;
    QString numberBefore;
    QString numberAfter;
};

TEST_F(UpdateMembershipTest, LoadBuildsTheDatabaseShowsTheHighestNumberAndFindsTheOwnNumber) {
    putMemberFile();
    // The expected numbers: Q1ABC gets 12345, matching the row description "first of two rows"; a
    // call holding a quote gets 501; a call not in the data clears 77 to empty; no own call leaves
    // 77.
    const std::vector<OwnCallCase> cases = {
        {"member (first of two rows)", "Q1ABC", "", "12345"},
        {"call with a quote", "Q9'Z", "", "501"},
        {"not in the new data", "Q4NEW", "77", ""},
        {"no own call", "", "77", "77"},
    };
    // Each case opens a new window, loads the same file and closes the window with Done.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        G_My_Callsign = c.myCall;
        G_My_TRELK_Nr = c.numberBefore;
        class UpdateMembershipData* window = open();
        window->PB_Load_TRELK_DatFile->click();
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join(u'|').toStdString();
        // The highest number, 12345, is shown with a group separator as "12,345".
        EXPECT_EQ(window->Status_3->text(), QStringLiteral("Max TRELK Number: 12,345"));
        EXPECT_TRUE(window->Status_2->isVisible());
        EXPECT_EQ(G_Max_Mbr_Nr, 12345);
        EXPECT_EQ(memberCountLabel, QStringLiteral("Max Mbr in DB: 12,345  (Click to Update)"));
        EXPECT_EQ(G_My_TRELK_Nr, c.numberAfter);
        EXPECT_TRUE(window->PB_Done->isVisible());
        window->PB_Done->click();
        EXPECT_EQ(UpdateMembershipData::openInstance(), nullptr);
    }
}

TEST_F(UpdateMembershipTest, AnUnreadableMemberFileLeavesTheWorkingDatabaseInUse) {
    loadMembers();
    G_My_Callsign = QStringLiteral("Q2XYZ");
    G_My_TRELK_Nr = QStringLiteral("77");
    // A directory takes the member file's name, so the file seems present yet cannot be read as a
    // file.
    ASSERT_TRUE(QFile::remove(folder.file(QStringLiteral("TRELK.dat"))));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("TRELK.dat")));

    class UpdateMembershipData* window = open();
    window->PB_Load_TRELK_DatFile->click();
    EXPECT_FALSE(prompts.texts().isEmpty()) << "the loader reports why it failed";
    EXPECT_TRUE(window->Status_3->text().isEmpty());
    EXPECT_TRUE(window->PB_Done->isVisible());
    // The failed load keeps the previous highest number and own number, and the lookup still
    // answers from the working database.
    EXPECT_EQ(G_Max_Mbr_Nr, 12345);
    EXPECT_EQ(G_My_TRELK_Nr, QStringLiteral("77"));
    ASSERT_NE(G_TRELKData_DB, nullptr);
    EXPECT_EQ(settings::memberNumberOfCall(QStringLiteral("Q2XYZ")), QStringLiteral("77"));
}

TEST_F(UpdateMembershipTest, OpeningAgainBringsTheSameWindowWithItsLines) {
    class UpdateMembershipData* window = open();
    // Load with no file shows Done; the file is put in place only after that press.
    window->PB_Load_TRELK_DatFile->click();
    putMemberFile();
    // Reopening while the window is open returns the same window without rereading the file, so
    // its date line still says no file exists.
    EXPECT_EQ(open(), window);
    EXPECT_EQ(window->Dat_File_Date->text(), QStringLiteral("No TRELK.dat file currently exists"));
    EXPECT_TRUE(window->PB_Done->isVisible());
}

}  // namespace
