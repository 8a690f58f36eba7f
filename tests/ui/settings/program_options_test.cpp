// The program options window on screen (offscreen): field rules, the own member
// number lookup, snapshot and Cancel, Save and the settings file, the column
// boxes acting on the main log list, the font choice, one window at a time.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <sqlite3.h>

#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "settings_fixture.h"
#include "ui/settings/program_options.h"
#include "ui/settings/settings_windows.h"
#include "ui/settings/update_membership.h"

using namespace Globals;

namespace {

// open() goes through the main window's navigator as the menu does, then fetches the single live
// instance. While a window is open, a second call returns that same window.
class ProgramOptionsTest : public settingstest::SettingsWindowTest {
protected:
    class ProgramOptions* open() {
        mainwin::navigator().showProgramOptions();
        return ProgramOptions::openInstance();
    }
};

// Expected prompt texts, compared word for word with the texts the scripted prompts recorded.
const QString kNoDatabase = QStringLiteral(
    "Note: The Membership Database has not been downloaded yet\n\nPlease Update the Membership Database First");
const QString kNoCallsign =
    QStringLiteral("Note: You will not be able to create an Emberpoint Report without a callsign");
const QString kNotFound = QStringLiteral(
    "Note: The Callsign you entered was not found in your local copy of the membership database.\n\n"
    "You may want to download a fresh copy.\n\n"
    "Enter your Callsign Exactly as it appears in the online Membership Records.");
const QString kBadMaxRecent = QStringLiteral("Invalid Value: Please enter a value between 2 and 25");

// One row of the field rules: the field to type into, the text typed before focus leaves, what the
// field shows afterwards, a getter for the global the field writes, the value expected there, and
// the prompts expected in order.
struct FieldCase {
    const char* what;
    std::function<QLineEdit*(class ProgramOptions&)> field;
    QString typed;
    QString shownAfter;
    std::function<QString()> stored;
    QString storedAfter;
    QStringList messages;
};

// Integer settings are turned into text so every row's stored() getter returns one QString type.
QString integerText(Integer v) { return QString::number(v); }

TEST_F(ProgramOptionsTest, EachFieldRuleTrimsNormalisesOrRefusesItsText) {
    const auto rstRcvd = [](class ProgramOptions& w) { return w.ProgramOptions_TextField_RST_Rcvd; };
    const auto rstSent = [](class ProgramOptions& w) { return w.ProgramOptions_TextField_RST_Sent; };
    const auto txPwr = [](class ProgramOptions& w) { return w.ProgramOptions_TextField_TX_Pwr; };
    const auto contest = [](class ProgramOptions& w) { return w.ProgramOptions_TextField_Contest_ID; };
    const auto opCall = [](class ProgramOptions& w) { return w.ProgramOptions_TextField_Op_Callsign; };
    const auto maxRecent = [](class ProgramOptions& w) { return w.ProgramOptions_TextField_MaxRecent; };
    const auto age = [](class ProgramOptions& w) { return w.ProgramOptions_TextField_MbrFileAge; };
    const auto gRst = [] { return G_Default_RST_Rcvd; };
    const auto gMax = [] { return integerText(G_Max_Recent_Logs); };
    const auto gAge = [] { return integerText(G_Mbr_File_Reminder); };

    // The recent-logs field refuses anything outside 2 to 25 and any non-number. It puts back the
    // prior 5 and prompts. " 7.9" is kept as typed in the field but stored truncated to 7. The age
    // field quietly turns empty or non-numeric text into 1 and negatives into 0. Non-numeric TX
    // power is blanked.
    const std::vector<FieldCase> cases = {
        {"RST Rcvd trimmed", rstRcvd, "  599 ", "599", gRst, "599", {}},
        {"RST Rcvd emptied", rstRcvd, "", "", gRst, "", {}},
        {"RST Sent trimmed", rstSent, " 579", "579", [] { return G_Default_RST_Sent; }, "579", {}},
        {"Contest ID trimmed", contest, " CW-SPRINT  ", "CW-SPRINT", [] { return G_Contest_ID; }, "CW-SPRINT", {}},
        {"TX power numeric", txPwr, " 100 ", "100", [] { return G_Default_TX_Pwr; }, "100", {}},
        {"TX power not numeric", txPwr, "abc", "", [] { return G_Default_TX_Pwr; }, "", {}},
        {"TX power empty", txPwr, "", "", [] { return G_Default_TX_Pwr; }, "", {}},
        {"operator call upper-cased", opCall, " q1abc/p ", "Q1ABC/P", [] { return G_Op_Callsign; }, "Q1ABC/P", {}},
        {"recent logs 1", maxRecent, "1", "5", gMax, "5", {kBadMaxRecent}},
        {"recent logs 26", maxRecent, "26", "5", gMax, "5", {kBadMaxRecent}},
        {"recent logs abc", maxRecent, "abc", "5", gMax, "5", {kBadMaxRecent}},
        {"recent logs empty", maxRecent, "", "5", gMax, "5", {kBadMaxRecent}},
        {"recent logs 7.9", maxRecent, " 7.9", "7.9", gMax, "7", {}},
        {"recent logs 25", maxRecent, "25", "25", gMax, "25", {}},
        {"age empty", age, "", "1", gAge, "1", {}},
        {"age abc", age, "abc", "1", gAge, "1", {}},
        {"age 0", age, "0", "0", gAge, "0", {}},
        {"age -5", age, "-5", "0", gAge, "0", {}},
        {"age 2.9", age, "2.9", "2.9", gAge, "2", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both globals are reset for every row. Refused rows must show 5 from this reset, not a
        // value left by an earlier row. Age starts at 15, so a stored "1" or "0" proves the field
        // wrote it.
        G_Max_Recent_Logs = 5;
        G_Mbr_File_Reminder = 15;
        // Cleared so each row's expected message list holds only the prompts that row caused.
        prompts.clear();
        class ProgramOptions* window = open();
        typeAndLeave(c.field(*window), c.typed);
        EXPECT_EQ(c.field(*window)->text(), c.shownAfter);
        EXPECT_EQ(c.stored(), c.storedAfter);
        EXPECT_EQ(prompts.texts(), c.messages);
        // Closed so the next row's open() shows the window afresh with the globals just reset.
        window->close();
    }
}

TEST_F(ProgramOptionsTest, FieldsKeepToOneLineAndCallsignsShowInCapitals) {
    class ProgramOptions* window = open();
    // Pasted or set text loses its line breaks and other control characters.
    window->ProgramOptions_TextField_Contest_ID->insert(QStringLiteral("SPRINT\r\nExtra: line\t1"));
    // Leaving the field is what copies its text into G_Contest_ID. The setText call below is
    // filtered at once, without any focus change.
    leave(window->ProgramOptions_TextField_Contest_ID);
    EXPECT_EQ(G_Contest_ID, QStringLiteral("SPRINTExtra: line1"));
    window->ProgramOptions_TextField_RST_Rcvd->setText(QStringLiteral("5\n99"));
    EXPECT_EQ(window->ProgramOptions_TextField_RST_Rcvd->text(), QStringLiteral("599"));

    // Lower-case letters show in upper case while they are typed.
    QTest::keyClicks(window->ProgramOptions_TextField_My_Callsign, QStringLiteral("q1abc"));
    QTest::keyClicks(window->ProgramOptions_TextField_Op_Callsign, QStringLiteral("w9xyz"));
    EXPECT_EQ(window->ProgramOptions_TextField_My_Callsign->text(), QStringLiteral("Q1ABC"));
    EXPECT_EQ(window->ProgramOptions_TextField_Op_Callsign->text(), QStringLiteral("W9XYZ"));
}

// withDatabase says whether the membership database must be open for the row. callBefore and
// numberBefore seed the own call and member number before typing.
struct CallCase {
    const char* what;
    bool withDatabase;
    QString callBefore;
    QString numberBefore;
    QString typed;
    QString callAfter;
    QString numberAfter;
    QStringList messages;
};

TEST_F(ProgramOptionsTest, StationCallsignLooksUpTheOwnMemberNumber) {
    // The rows show three rules. The typed call is trimmed and upper-cased before lookup. A quote
    // in the call is matched as plain text ("Q9'Z" finds 501). Without a database, the old number
    // survives only if the call is unchanged.
    const std::vector<CallCase> cases = {
        {"lower case with blanks, first of two rows", true, "", "", " q1abc ", "Q1ABC", "12345", {}},
        {"a quote inside the call is only data", true, "", "", "q9'z", "Q9'Z", "501", {}},
        {"quote, not a member", true, "Q1ABC", "12345", "Q8'X", "Q8'X", "", {kNotFound}},
        {"not a member", true, "Q1ABC", "12345", "Q4NEW", "Q4NEW", "", {kNotFound}},
        {"left empty", true, "Q1ABC", "12345", "", "", "", {kNoCallsign}},
        {"no database, same call keeps its number", false, "Q1ABC", "12345", "Q1ABC", "Q1ABC", "12345",
         {kNoDatabase}},
        {"no database, another call drops the old number", false, "Q1ABC", "12345", "Q2XYZ", "Q2XYZ", "",
         {kNoDatabase}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The database is loaded only when missing and closed only when present, so the rows work
        // in any order. A null handle is what the rows expect to produce the no-database prompt.
        if (c.withDatabase && !G_TRELKData_DB) loadMembers();
        if (!c.withDatabase && G_TRELKData_DB) {
            sqlite3_close_v2(G_TRELKData_DB);
            G_TRELKData_DB = nullptr;
        }
        G_My_Callsign = c.callBefore;
        G_My_TRELK_Nr = c.numberBefore;
        prompts.clear();
        class ProgramOptions* window = open();
        typeAndLeave(window->ProgramOptions_TextField_My_Callsign, c.typed);
        EXPECT_EQ(window->ProgramOptions_TextField_My_Callsign->text(), c.callAfter);
        EXPECT_EQ(G_My_Callsign, c.callAfter);
        EXPECT_EQ(G_My_TRELK_Nr, c.numberAfter);
        EXPECT_EQ(prompts.texts(), c.messages);
        window->close();
    }
}

TEST_F(ProgramOptionsTest, CancelPutsBackEverySettingTheWindowCanChange) {
    loadMembers();
    G_Default_RST_Rcvd = QStringLiteral("599");
    G_Default_RST_Sent = QStringLiteral("579");
    G_Default_TX_Pwr = QStringLiteral("5");
    G_Contest_ID = QStringLiteral("SPRINT");
    G_My_Callsign = QStringLiteral("Q2XYZ");
    G_My_TRELK_Nr = QStringLiteral("77");
    G_Op_Callsign = QStringLiteral("Q2XYZ");
    G_CopyTRELKNrToComment = true;
    G_RefillLogAfterWindowResize = false;
    G_RememberWindowPositions = true;
    G_Max_Recent_Logs = 10;
    G_Mbr_File_Reminder = 30;
    G_Font = QStringLiteral("System");

    class ProgramOptions* window = open();
    typeAndLeave(window->ProgramOptions_TextField_RST_Rcvd, QStringLiteral("449"));
    typeAndLeave(window->ProgramOptions_TextField_RST_Sent, QStringLiteral("339"));
    typeAndLeave(window->ProgramOptions_TextField_TX_Pwr, QStringLiteral("100"));
    typeAndLeave(window->ProgramOptions_TextField_Contest_ID, QStringLiteral("OTHER"));
    typeAndLeave(window->ProgramOptions_TextField_My_Callsign, QStringLiteral("Q1ABC"));
    typeAndLeave(window->ProgramOptions_TextField_Op_Callsign, QStringLiteral("Q9OP"));
    typeAndLeave(window->ProgramOptions_TextField_MaxRecent, QStringLiteral("3"));
    typeAndLeave(window->ProgramOptions_TextField_MbrFileAge, QStringLiteral("0"));
    window->ProgramOptions_CheckBox_CopyTRELK->click();
    window->ProgramOptions_CheckBox_RefillLog->click();
    window->ProgramOptions_CheckBox_RememberWindowPositions->click();
    // These checks prove the edits took effect live, before Cancel. Typing Q1ABC looked up 12345.
    // The later checks therefore show Cancel restoring values, not values merely left untouched.
    ASSERT_EQ(G_My_TRELK_Nr, QStringLiteral("12345"));
    ASSERT_FALSE(G_CopyTRELKNrToComment);
    ASSERT_TRUE(G_RefillLogAfterWindowResize);
    ASSERT_FALSE(G_RememberWindowPositions);

    // The membership window, opened from here, looks the own number up again.
    window->ProgramOptions_PushButton_GetMemberFile->click();
    ASSERT_NE(UpdateMembershipData::openInstance(), nullptr);
    G_My_Callsign = QStringLiteral("Q1ABC");
    UpdateMembershipData::openInstance()->PB_Load_TRELK_DatFile->click();
    ASSERT_EQ(G_My_TRELK_Nr, QStringLiteral("12345"));
    // G_Font is changed behind the window's back. Cancel still ends with "System", showing it
    // restores the values taken when the window opened.
    G_Font = QStringLiteral("Changed Elsewhere");

    window->ProgramOptions_PushButton_Cancel->click();
    EXPECT_EQ(ProgramOptions::openInstance(), nullptr);
    EXPECT_FALSE(G_Program_Options_Window_Open);
    EXPECT_EQ(G_Default_RST_Rcvd, QStringLiteral("599"));
    EXPECT_EQ(G_Default_RST_Sent, QStringLiteral("579"));
    EXPECT_EQ(G_Default_TX_Pwr, QStringLiteral("5"));
    EXPECT_EQ(G_Contest_ID, QStringLiteral("SPRINT"));
    EXPECT_EQ(G_My_Callsign, QStringLiteral("Q2XYZ"));
    EXPECT_EQ(G_My_TRELK_Nr, QStringLiteral("77"));
    EXPECT_EQ(G_Op_Callsign, QStringLiteral("Q2XYZ"));
    EXPECT_TRUE(G_CopyTRELKNrToComment);
    EXPECT_FALSE(G_RefillLogAfterWindowResize);
    EXPECT_TRUE(G_RememberWindowPositions);
    EXPECT_EQ(G_Max_Recent_Logs, 10);
    EXPECT_EQ(G_Mbr_File_Reminder, 30);
    EXPECT_EQ(G_Font, QStringLiteral("System"));
    EXPECT_TRUE(settingsLines().isEmpty()) << "Cancel writes no settings file";
}

TEST_F(ProgramOptionsTest, LoweringTheRecentLogsMaximumDropsTheBottomEntriesForGood) {
    G_Max_Recent_Logs = 10;
    // Each add puts the newest path first, so eight adds give log8 down to log1. Lowering the
    // maximum to 3 keeps log8, log7 and log6.
    for (int i = 1; i <= 8; ++i) Globals::AddToRecentLogList(QStringLiteral("/logs/log%1.adi").arg(i));
    ASSERT_EQ(app::RecentLogCount(), 8);

    class ProgramOptions* window = open();
    typeAndLeave(window->ProgramOptions_TextField_MaxRecent, QStringLiteral("3"));
    EXPECT_EQ(G_Max_Recent_Logs, 3);
    EXPECT_EQ(app::RecentLogs(), (QStringList{"/logs/log8.adi", "/logs/log7.adi", "/logs/log6.adi"}));

    // Raising the maximum again does not bring back dropped entries: the count stays 3.
    typeAndLeave(window->ProgramOptions_TextField_MaxRecent, QStringLiteral("12"));
    EXPECT_EQ(G_Max_Recent_Logs, 12);
    EXPECT_EQ(app::RecentLogCount(), 3);

    // Cancel restores the maximum of 10 but not the three entries already dropped.
    window->ProgramOptions_PushButton_Cancel->click();
    EXPECT_EQ(G_Max_Recent_Logs, 10);
    EXPECT_EQ(app::RecentLogCount(), 3);
}

TEST_F(ProgramOptionsTest, SaveWritesTheValuesInForceToTheSettingsFile) {
    loadMembers();
    class ProgramOptions* window = open();
    typeAndLeave(window->ProgramOptions_TextField_RST_Rcvd, QStringLiteral(" 599 "));
    typeAndLeave(window->ProgramOptions_TextField_TX_Pwr, QStringLiteral("100"));
    typeAndLeave(window->ProgramOptions_TextField_My_Callsign, QStringLiteral("q1abc"));
    typeAndLeave(window->ProgramOptions_TextField_MaxRecent, QStringLiteral("7"));
    // "-2" is stored as 0, the same rule as the age rows in the field-rules test.
    typeAndLeave(window->ProgramOptions_TextField_MbrFileAge, QStringLiteral("-2"));
    window->ProgramOptions_CheckBox_CopyTRELK->click();
    window->ProgramOptions_Checkbox_LogListColumn(15)->click();  // hide "Country"

    window->ProgramOptions_PushButton_Save->click();
    EXPECT_EQ(ProgramOptions::openInstance(), nullptr);
    const QStringList lines = settingsLines();
    // The lower-case call is saved upper-cased, together with the member number its lookup found.
    // The font line shows Save writes the font in force even when none was chosen.
    for (const char* line : {"RST RX: 599", "TX Pwr: 100", "Callsign: Q1ABC", "TRELK_Nr: 12345",
                             "Maximum Recent Log Count: 7", "Membership Age Reminder: 0",
                             "Copy TRELK to Comment: NO", "Preferred Font: System"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // All column widths sit on one line as "Name:width;" pairs. The hidden Country column is
    // written with width 0.
    const auto widths = lines.filter(QStringLiteral("Log List Column Widths: "));
    ASSERT_EQ(widths.size(), 1);
    EXPECT_TRUE(widths.first().contains(QStringLiteral("Country:0;"))) << widths.first().toStdString();
}

struct BoxCase {
    QString caption;
    int column;
};

TEST_F(ProgramOptionsTest, ColumnBoxesStandForTheirLogListColumns) {
    const std::vector<BoxCase> cases = {
        {"Time Off", 4}, {"Name", 6},      {"Freq", 7},        {"Band", 8},           {"Mode", 9},
        {"RST Sent", 10}, {"RST Rcvd", 11}, {"TRELK", 12},      {"City", 13},          {"State", 14},
        {"Country", 15}, {"GridSquare", 16}, {"QSL S/R", 17},  {"My Power", 18},      {"His Power", 19},
        {"Comment", 20},
    };
    class ProgramOptions* window = open();
    // Sixteen boxes: one each for column 4 and columns 6 through 20.
    ASSERT_EQ(window->columnBoxes().size(), 16);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        auto* box = window->ProgramOptions_Checkbox_LogListColumn(c.column);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), c.caption);
        // Each box hides its column by setting width 0. A second click brings back the width the
        // column had before.
        const int before = listWidths[static_cast<size_t>(c.column)];
        box->click();
        EXPECT_EQ(listWidths[static_cast<size_t>(c.column)], 0);
        box->click();
        EXPECT_EQ(listWidths[static_cast<size_t>(c.column)], before);
    }
    // Columns 0 to 3 and 5 have no box, so the lookup returns null for them.
    for (int column : {0, 1, 2, 3, 5}) EXPECT_EQ(window->ProgramOptions_Checkbox_LogListColumn(column), nullptr);
}

TEST_F(ProgramOptionsTest, ColumnsComeBackAtTheirWidthOfOpeningOrTheirDefault) {
    listWidths[9] = 0;    // Mode hidden before the window opens
    listWidths[16] = 0;   // GridSq hidden too
    // Hidden columns are also marked not resizable, the state the box is expected to give a hidden
    // column.
    listResizable[9] = listResizable[16] = false;
    const std::vector<int> atOpening = listWidths;

    class ProgramOptions* window = open();
    EXPECT_EQ(listWidths, atOpening) << "opening changes no column";
    EXPECT_TRUE(window->ProgramOptions_Checkbox_LogListColumn(6)->isChecked());
    EXPECT_FALSE(window->ProgramOptions_Checkbox_LogListColumn(9)->isChecked());

    // A column widened in the list after opening returns at its opening width.
    listWidths[6] = 150;
    window->ProgramOptions_Checkbox_LogListColumn(6)->click();
    EXPECT_EQ(listWidths[6], 0);
    EXPECT_FALSE(listResizable[6]);
    window->ProgramOptions_Checkbox_LogListColumn(6)->click();
    // The column widened to 150 after opening comes back at 80, the width it had when the window
    // opened, not at 150.
    EXPECT_EQ(listWidths[6], 80);
    EXPECT_TRUE(listResizable[6]);

    // Columns hidden at opening come back at their default widths.
    window->ProgramOptions_Checkbox_LogListColumn(9)->click();
    window->ProgramOptions_Checkbox_LogListColumn(16)->click();
    // Mode and GridSquare had width 0 at opening, so they return at their defaults of 50 and 60
    // instead.
    EXPECT_EQ(listWidths[9], 50);
    EXPECT_EQ(listWidths[16], 60);
    EXPECT_TRUE(listResizable[16]);

    // Cancel leaves column changes alone; the next settings write keeps them.
    window->ProgramOptions_Checkbox_LogListColumn(20)->click();
    window->ProgramOptions_PushButton_Cancel->click();
    EXPECT_EQ(listWidths[20], 0);
    // The settings write takes the current widths, and Comment is last on the line, so the hidden
    // Comment makes the line end in "Comment:0".
    Globals::SaveIniFile();
    EXPECT_TRUE(settingsLines().filter(QStringLiteral("Log List Column Widths: ")).value(0).endsWith(
        QStringLiteral("Comment:0")));
}

TEST_F(ProgramOptionsTest, FontChoiceIsPreviewedAndAppliedToTheMainWindowOnlyBySave) {
    const QStringList families = QFontDatabase::families();
    // The test needs a real installed family to select, so it is skipped when the font database
    // lists none.
    if (families.isEmpty()) GTEST_SKIP() << "no fonts installed";
    const QString family = families.first();

    // "System" names no installed font: no row is selected, and Save keeps it.
    G_Font = QStringLiteral("System");
    class ProgramOptions* window = open();
    // Index -1 means no row of the font list is selected.
    EXPECT_EQ(window->ProgramOptions_PopupMenu_Font->currentIndex(), -1);
    window->ProgramOptions_PushButton_Save->click();
    EXPECT_EQ(G_Font, QStringLiteral("System"));
    // mainFonts records each font handed to the main window. Empty means Save passed on nothing
    // while the font was unchanged.
    EXPECT_TRUE(mainFonts.empty());

    // A choice shows in the seven fields at once; Cancel drops it.
    window = open();
    window->ProgramOptions_PopupMenu_Font->setCurrentText(family);
    // The preview applies the font to the window's own fields at once, before any Save.
    EXPECT_EQ(window->ProgramOptions_TextField_My_Callsign->font().families().value(0), family);
    EXPECT_EQ(window->ProgramOptions_TextField_Contest_ID->font().families().value(0), family);
    window->ProgramOptions_PushButton_Cancel->click();
    EXPECT_EQ(G_Font, QStringLiteral("System"));
    EXPECT_TRUE(mainFonts.empty());

    // Save makes it the font in force and gives it to the main window.
    window = open();
    window->ProgramOptions_PopupMenu_Font->setCurrentText(family);
    window->ProgramOptions_PushButton_Save->click();
    EXPECT_EQ(G_Font, family);
    // Exactly one font was handed to the main window: the one saved.
    EXPECT_EQ(mainFonts, std::vector<QString>{family});

    // The same name in other letters is no change.
    G_Font = family.toUpper();
    window = open();
    EXPECT_EQ(window->ProgramOptions_PopupMenu_Font->currentText(), family);
    window->ProgramOptions_PushButton_Save->click();
    // The upper-cased name matched the same family, so Save left G_Font spelled as it was. It also
    // passed no second font to the main window.
    EXPECT_EQ(G_Font, family.toUpper());
    EXPECT_EQ(mainFonts.size(), 1u);
}

TEST_F(ProgramOptionsTest, OneWindowKeepsItsFirstSnapshotAndTheCloseBoxKeepsEdits) {
    G_Default_RST_Rcvd = QStringLiteral("599");
    class ProgramOptions* first = open();
    typeAndLeave(first->ProgramOptions_TextField_RST_Rcvd, QStringLiteral("449"));
    // A second open() returns the same window, keeping the edit made in it. The snapshot is the
    // one taken at first opening.
    EXPECT_EQ(open(), first);
    EXPECT_EQ(first->ProgramOptions_TextField_RST_Rcvd->text(), QStringLiteral("449"));
    first->ProgramOptions_PushButton_Cancel->click();
    EXPECT_EQ(G_Default_RST_Rcvd, QStringLiteral("599"));

    class ProgramOptions* second = open();
    EXPECT_TRUE(G_Program_Options_Window_Open);
    typeAndLeave(second->ProgramOptions_TextField_RST_Rcvd, QStringLiteral("339"));
    const QRect box = second->geometry();
    // Closing this way keeps the live edit and stores the window's box in top, left, height, width
    // order. It writes no settings file.
    settings::closeProgramOptions();
    EXPECT_EQ(ProgramOptions::openInstance(), nullptr);
    EXPECT_FALSE(G_Program_Options_Window_Open);
    EXPECT_EQ(G_Default_RST_Rcvd, QStringLiteral("339"));
    EXPECT_EQ(G_ProgramOptions_TLHW, (TLHW{box.y(), box.x(), box.height(), box.width()}));
    EXPECT_TRUE(settingsLines().isEmpty());
}

TEST_F(ProgramOptionsTest, RememberedBoxMovesTheWindowButNeverResizesIt) {
    G_RememberWindowPositions = true;
    // A zero height and width still leave a place to move to. The first opening records the
    // designed position for the final check.
    G_ProgramOptions_TLHW = TLHW{40, 60, 0, 0};
    class ProgramOptions* window = open();
    const QPoint designPlace = window->pos();
    window->close();

    // TLHW{40, 60, 1, 900} means top 40 and left 60, so the window's top-left is QPoint(60, 40).
    // Height 1 and width 900 are ignored, and the size stays 510 by 490.
    G_ProgramOptions_TLHW = TLHW{40, 60, 1, 900};
    window = open();
    EXPECT_EQ(window->geometry().topLeft(), QPoint(60, 40));
    EXPECT_EQ(window->size(), QSize(510, 490));
    window->close();

    // With remembering off, the stored box is ignored and the window opens at its designed
    // position.
    G_RememberWindowPositions = false;
    G_ProgramOptions_TLHW = TLHW{40, 60, 1, 900};
    window = open();
    EXPECT_EQ(window->pos(), designPlace);
}

TEST_F(ProgramOptionsTest, OpensCentredOverTheFrontWindowButOnTheScreen) {
    QWidget front;
    // A wide, short front window at the origin.
    front.setGeometry(0, 0, 800, 120);
    front.show();
    QApplication::setActiveWindow(&front);
    ASSERT_EQ(QApplication::activeWindow(), &front);
    class ProgramOptions* window = open();
    const QRect room = window->screen()->availableGeometry();
    // The frame must lie wholly inside the screen's available area. Only the horizontal centre is
    // compared with the front window's, within 5 pixels.
    EXPECT_TRUE(room.contains(window->frameGeometry())) << "placed at " << window->x() << "," << window->y();
    EXPECT_NEAR(window->frameGeometry().center().x(), front.frameGeometry().center().x(), 5);
}

}  // namespace
