// The configuration list editor and the rename dialog: moves, renames and
// deletions that carry whole configurations across the fifteen arrays.
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTreeWidget>

#include "radiosetup_fixture.h"
#include "ui/radiosetup/edit_radio_configs.h"
#include "ui/radiosetup/naming_dialogs.h"

namespace {

using radiosetup::configAt;
using radiosetup::ConfigValues;

// Builds three configurations that differ in name, model, port and serial flags, and stores them
// through radiosetup::appendConfig before the setup window opens, so the window and its editor
// start with A, B and C. A move or delete that drops, mixes or leaves behind any one field then
// fails an equality test on ConfigValues.
class ConfigEditorTest : public RadioSetupTest {
protected:
    void SetUp() override {
        RadioSetupTest::SetUp();
        a = config("A", "Icom IC-7300", "ttyUSB0");
        b = config("B", "Kenwood TS-480", "ttyUSB1");
        // B and C get flags, and B a Connected marker, that A lacks, so configAt(k) == b only
        // holds if every field of B moved as one.
        b.rtsOn = b.ctsFlow = true;
        b.connected = "YES";
        c = config("C", "Yaesu FT-817ND", "ttyUSB2");
        c.dtrOn = true;
        for (const ConfigValues& v : {a, b, c}) radiosetup::appendConfig(v);
        // Set before openWindow; the move test checks that moves leave this number at 2.
        Globals::G_Radio_Current_Config_Nr = 2;
        openWindow();
        // Taken after the setup window is open; the tests drive this editor directly.
        editor = EditRadioConfigs();
    }
    void TearDown() override {
        // Tests that close the editor themselves set it to nullptr, so it is not closed a second
        // time here.
        if (editor) editor->close();
        flushDeletes();
        RadioSetupTest::TearDown();
    }
    // The stored order: configuration numbers run from 1 to G_Radio_Setups_Count, read through
    // configAt. Comparing it with listNames() shows whether the arrays and the list agree.
    QStringList order() const {
        QStringList names;
        for (Globals::Integer k = 1; k <= Globals::G_Radio_Setups_Count; ++k) names << configAt(k).name;
        return names;
    }
    // The order the editor shows: column 0 of each top-level row.
    QStringList listNames() const {
        QStringList names;
        for (int r = 0; r < editor->Config_List->topLevelItemCount(); ++r) names << editor->Config_List->topLevelItem(r)->text(0);
        return names;
    }
    void select(int row) {
        // Cleared first, so that exactly one row is selected when the action runs.
        editor->Config_List->clearSelection();
        editor->Config_List->topLevelItem(row)->setSelected(true);
    }

    ConfigValues a, b, c;
    radiosetup::EditRadioConfigs* editor = nullptr;
};

TEST_F(ConfigEditorTest, ListShowsEveryConfigurationWithTheFirstSelected) {
    EXPECT_EQ(editor->windowTitle(), " Edit Radio Configurations");
    EXPECT_EQ(editor->Config_List->headerItem()->text(0), "Configuration Name");
    EXPECT_EQ(editor->Config_List->headerItem()->text(2), "Comm Port");
    EXPECT_EQ(listNames(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(editor->Config_List->topLevelItem(1)->text(1), "Kenwood TS-480");
    EXPECT_EQ(editor->selectedRow(), 0);
}

// Each step selects a row, moves it, then checks the stored order, the shown order and the row
// left selected. Example: B at row 1 moved up gives B, A, C with row 0 selected. The steps at the
// first and last rows expect no change.
TEST_F(ConfigEditorTest, MovesCarryWholeConfigurations) {
    struct Step { int selected; bool up; QStringList order; int selectedAfter; };
    const Step steps[] = {
        {1, true, {"B", "A", "C"}, 0},   // B up
        {0, true, {"B", "A", "C"}, 0},   // first row up: nothing
        {0, false, {"A", "B", "C"}, 1},  // B down again
        {1, false, {"A", "C", "B"}, 2},  // B down
        {2, false, {"A", "C", "B"}, 2},  // last row down: nothing
    };
    for (const Step& s : steps) {
        select(s.selected);
        if (s.up) editor->PrevNext_Up();
        else editor->PrevNext_Down();
        EXPECT_EQ(order(), s.order);
        EXPECT_EQ(listNames(), s.order);
        EXPECT_EQ(editor->selectedRow(), s.selectedAfter);
    }
    // After the steps the order is A, C, B; whole ConfigValues are compared, not just names.
    EXPECT_EQ(configAt(1), a);
    EXPECT_EQ(configAt(2), c);
    EXPECT_EQ(configAt(3), b) << "every field, the Connected marker too, moves with the configuration";
    EXPECT_EQ(Globals::G_Radio_Setups_Count, 3);
    EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 2) << "a move leaves the number in use alone";
    EXPECT_TRUE(prompts.texts().isEmpty());

    // With nothing selected, each of the three actions shows its own message, in call order, and
    // changes nothing.
    editor->Config_List->clearSelection();
    editor->PrevNext_Up();
    editor->PrevNext_Down();
    editor->RenameSelected_Action();
    EXPECT_EQ(prompts.texts(), (QStringList{"No Row Selected to Move", "No Row Selected to Move",
                                            "No Row Selected to Rename"}));
}

TEST_F(ConfigEditorTest, RenameKeepsTheRowSelected) {
    select(1);
    // Scripts the name the rename dialog will read; the list keeps row 1 selected after the
    // rename.
    typeNames({"Portable"});
    editor->RenameSelected_Action();
    EXPECT_EQ(order(), (QStringList{"A", "Portable", "C"}));
    EXPECT_EQ(listNames(), order());
    EXPECT_EQ(editor->selectedRow(), 1);
    ConfigValues renamed = b;
    renamed.name = "Portable";
    EXPECT_EQ(configAt(2), renamed);

    typeNames({});  // Cancel
    editor->RenameSelected_Action();
    EXPECT_EQ(order(), (QStringList{"A", "Portable", "C"}));
    EXPECT_EQ(editor->selectedRow(), 1);
}

// Each case opens a fresh dialog on configuration 2 and types one name. The name is trimmed, then
// compared without regard to case with the other names and with the reserved "NEW CONFIG". A clash
// shows one message; an empty or all-blank name is refused silently. Typing "b" for B closes the
// dialog but stores "B" unchanged.
TEST_F(ConfigEditorTest, RenameDialogRules) {
    struct Case { const char* typed; bool closes; const char* stored; int messages; };
    const Case cases[] = {
        {"a", false, "B", 1},           // another configuration's name, other case
        {"NEW CONFIG", false, "B", 1},  // reserved
        {" C ", false, "B", 1},         // taken once the blanks are gone
        {"", false, "B", 0},
        {"   ", false, "B", 0},
        {"b", true, "B", 0},            // a change of case alone stores nothing
        {" Mobile ", true, "Mobile", 0},
    };
    for (const Case& cs : cases) {
        // Reset for each case, because " Mobile " in an earlier run of the loop may have stored a
        // new name in slot 2.
        Globals::G_Radio_Config_Name[2] = "B";
        prompts.clear();
        auto* dialog = new radiosetup::ReNameRadioConfig(2);
        EXPECT_EQ(dialog->windowTitle(), " ReName Radio Configuration");
        EXPECT_EQ(dialog->ConfigName->text(), "B");
        dialog->ConfigName->setText(cs.typed);
        dialog->SaveName_Action();
        EXPECT_EQ(dialog->saved, cs.closes) << cs.typed;
        EXPECT_EQ(Globals::G_Radio_Config_Name[2], cs.stored) << cs.typed;
        EXPECT_EQ(prompts.texts().size(), cs.messages) << cs.typed;
        if (cs.messages) {
            EXPECT_EQ(prompts.texts()[0], "Name already in use - Please Enter Unique Name");
        }
        // A dialog that refused the name is still open and is closed through Cancel before the
        // pending deletes are flushed.
        if (!dialog->saved) dialog->Cancel_Action();
        flushDeletes();
    }
}

TEST_F(ConfigEditorTest, DeleteRemovesOneConfigurationAfterConfirmation) {
    select(1);
    // Cancel leaves all three configurations; the prompt's default button is index 1, Cancel.
    prompts.answer("Cancel");
    editor->DeleteSelected_Action();
    EXPECT_EQ(order(), (QStringList{"A", "B", "C"}));
    ASSERT_EQ(prompts.shown().size(), 1);
    const platform::Prompt& asked = prompts.shown()[0];
    EXPECT_EQ(asked.text, "Please Confirm Deletion of Configuration\n\n\"B\"\n");
    EXPECT_EQ(asked.title, "Configuration Deletion");
    EXPECT_EQ(asked.buttons, (QStringList{"OK", "Cancel"}));
    EXPECT_EQ(asked.defaultButton, 1);

    prompts.answer("OK");
    editor->DeleteSelected_Action();
    EXPECT_EQ(order(), (QStringList{"A", "C"}));
    EXPECT_EQ(configAt(2), c);
    EXPECT_EQ(Globals::G_Radio_Setups_Count, 2);
    EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 1);
    // The arrays hold one entry more than the count: 3 for 2 configurations, and 1 once the count
    // reaches 0.
    EXPECT_EQ(Globals::G_Radio_RTS_On.size(), 3);
    EXPECT_EQ(Globals::G_Radio_Config_Name.size(), 3);
    // Row 1 now holds C, which followed the deleted B.
    EXPECT_EQ(editor->selectedRow(), 1) << "the row of the configuration that followed";

    prompts.answer("OK");
    editor->DeleteSelected_Action();  // the last row
    EXPECT_EQ(order(), QStringList{"A"});
    // Deleting the last row leaves nothing selected, so the next delete needs an explicit select.
    EXPECT_EQ(editor->selectedRow(), -1);

    select(0);
    prompts.answer("OK");
    editor->DeleteSelected_Action();
    EXPECT_EQ(Globals::G_Radio_Setups_Count, 0);
    EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 0);
    EXPECT_EQ(Globals::G_Radio_Protocol.size(), 1);
    editor->close();
    editor = nullptr;
    // Closing the editor rebuilds the setup window's popup, which keeps only "New Config" once no
    // configuration is left, and saves a settings file with no configuration lines.
    EXPECT_EQ(window->RadioSetup_PopupMenu_ConfigName->count(), 1);
    EXPECT_EQ(window->RadioSetup_PopupMenu_ConfigName->currentText(), "New Config");
    EXPECT_FALSE(iniText().contains("Radio Configuration:"));
}

TEST_F(ConfigEditorTest, ClosingRebuildsTheSetupPopupAndSaves) {
    select(2);
    // Row 2 (C) up gives A, C, B; then row 1 (C) up again gives C, A, B.
    editor->PrevNext_Up();  // A, C, B
    select(1);
    editor->PrevNext_Up();  // C, A, B
    editor->close();
    editor = nullptr;
    QStringList popup;
    for (int r = 0; r < window->RadioSetup_PopupMenu_ConfigName->count(); ++r)
        popup << window->RadioSetup_PopupMenu_ConfigName->itemText(r);
    EXPECT_EQ(popup, (QStringList{"C", "A", "B", "New Config"}));
    // Current number 1 is now C, so the setup window shows C's name and C's model.
    EXPECT_EQ(window->RadioSetup_PopupMenu_ConfigName->currentText(), "C");
    EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 1);
    EXPECT_EQ(window->RadioSetup_PopupMenu_RadioModel->currentText(), "Yaesu FT-817ND");
    const QString ini = iniText();
    const qsizetype posC = ini.indexOf("Radio Configuration: C"), posA = ini.indexOf("Radio Configuration: A"),
                    posB = ini.indexOf("Radio Configuration: B");
    // posC >= 0 together with posC < posA < posB proves all three lines are present and in the new
    // order.
    EXPECT_TRUE(posC >= 0 && posC < posA && posA < posB) << ini.toStdString();

    // The menu item opens a fresh editor; closing it again saves again.
    QFile::remove(folder.file(Globals::G_Ini_File_Name));
    EXPECT_TRUE(window->_EditConfigurations_Action());
    // The settings file was removed just before, so this check passes only if the file was written
    // again.
    EXPECT_TRUE(iniText().contains("Radio Configuration: C"));
}

}  // namespace
