// The radio setup window on an offscreen screen, with a simulated radio on a
// pseudo-terminal behind the port it opens.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "radio/radio_link.h"
#include "radio/radio_models.h"
#include "radiosetup_fixture.h"
#include "support/radio_simulator.h"
#include "ui/logentry/logentry.h"
#include "ui/radiosetup/radio_setup_menu.h"

namespace {

using testenv::RadioSimulator;
using testenv::waitUntil;

// Every item of a combo box, in order, so a test can compare the whole list and not only the
// current text.
QStringList rows(const QComboBox* popup) {
    QStringList out;
    for (int r = 0; r < popup->count(); ++r) out << popup->itemText(r);
    return out;
}

// The texts of the raw data rows, in order.
QStringList rawRows(const radiosetup::RadioSetup* w) {
    QStringList out;
    for (int r = 0; r < w->RadioSetup_ListBox_RawData->count(); ++r) out << w->RadioSetup_ListBox_RawData->item(r)->text();
    return out;
}

// Selects the model by its text; setCurrentIndex fires the combo box's change signal, which is
// what fills in the model's defaults in the tests below.
void chooseModel(radiosetup::RadioSetup* w, const QString& model) {
    QComboBox* popup = w->RadioSetup_PopupMenu_RadioModel;
    popup->setCurrentIndex(popup->findText(model));
}

// With no configuration stored, the name popup offers only "New Config", no model is chosen, the
// baud list is empty, and the port button stays disabled. The menu's Edit Configurations item is
// disabled as well, since there is nothing to edit.
TEST_F(RadioSetupTest, WithoutConfigurationsTheWindowOffersOnlyANewOne) {
    auto* w = openWindow();
    EXPECT_EQ(w->windowTitle(), " Radio Setup");
    EXPECT_EQ(rows(w->RadioSetup_PopupMenu_ConfigName), QStringList{"New Config"});
    EXPECT_EQ(w->RadioSetup_PopupMenu_ConfigName->currentText(), "New Config");
    EXPECT_EQ(w->RadioSetup_PopupMenu_RadioModel->count(), 58);
    EXPECT_EQ(w->RadioSetup_PopupMenu_RadioModel->currentIndex(), -1);
    EXPECT_EQ(w->RadioSetup_PopupMenu_BaudRate->count(), 0);
    EXPECT_TRUE(w->RadioSetup_TextField_IcomCIV->text().isEmpty());
    EXPECT_FALSE(w->RadioSetup_TextField_IcomCIV->isEnabled());
    EXPECT_FALSE(w->RadioSetup_HelpText->isEnabled());
    EXPECT_EQ(w->Label_RadioPortStatus->text(), "Port Not Opened");
    EXPECT_EQ(w->RadioSetup_PushButton_OpenRadioPort->text(), "Open Port");
    EXPECT_FALSE(w->RadioSetup_PushButton_OpenRadioPort->isEnabled());
    EXPECT_FALSE(w->RadioSetup_PushButton_ReadFreq->isEnabled());
    EXPECT_EQ(w->RadioSetup_TextField_Read_Radio_Period->text(), "15");
    EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 0);
    EXPECT_TRUE(w->RadioSetup_PushButton_DoneWithSetUp->isDefault());
    w->Event_EnableMenuItems();
    EXPECT_FALSE(radiosetup::RadioSetupMenu::instance().EditConfigurations->isEnabled());
}

// Several models are chosen one after another on the same window, so each case also checks that a
// choice replaces the previous model's values. Example: the Elecraft K2 follows the Kenwood TS-50
// and must cut the baud list from six rates to "4800" alone.
TEST_F(RadioSetupTest, ChoosingAModelPutsItsDefaultsAndHelpInTheWindow) {
    struct Case { const char* model; const char* civ; bool civEnabled; QStringList bauds; const char* stop; QStringList help; };
    const Case cases[] = {
        {"Icom IC-7300", "94", true, {"4800", "9600", "19200", "38400", "57600", "115200"}, "1.0",
         {"Icom IC-7300 Defaults Have Been Set", " ",
          "Change CI-V Port ONLY if you have changed the Default CI-V Address Value in the Radio"}},
        {"Kenwood TS-50", "N/A", false, {"4800", "9600", "19200", "38400", "57600", "115200"}, "2.0",
         {"Kenwood TS-50 Defaults Have Been Set", " ", "If unable to connect try Enabling 'RTS On'"}},
        {"Elecraft K2", "N/A", false, {"4800"}, "1.0",
         {"Elecraft K2 Defaults Have Been Set", " ", "If unable to connect try Enabling 'RTS On'"}},
        {"Elecraft K3", "N/A", false, {"4800", "9600", "19200", "38400"}, "1.0",
         {"Elecraft K3 Defaults Have Been Set", " ", "4800 Baud operation Requires Stop Bits set to '2.0'", " ",
          "All other baud rates require Stop Bits set to '1.0'", "", "If unable to connect try Enabling 'RTS On'"}},
    };
    auto* w = openWindow();
    for (const Case& c : cases) {
        chooseModel(w, c.model);
        EXPECT_EQ(w->RadioSetup_TextField_IcomCIV->text(), c.civ) << c.model;
        EXPECT_EQ(w->RadioSetup_TextField_IcomCIV->isEnabled(), c.civEnabled) << c.model;
        EXPECT_EQ(rows(w->RadioSetup_PopupMenu_BaudRate), c.bauds) << c.model;
        EXPECT_EQ(w->RadioSetup_PopupMenu_BaudRate->currentText(), c.bauds.first()) << c.model;
        EXPECT_EQ(w->RadioSetup_PopupMenu_Parity->currentText(), "None") << c.model;
        EXPECT_EQ(w->RadioSetup_PopupMenu_StopBits->currentText(), c.stop) << c.model;
        EXPECT_TRUE(w->RadioSetup_HelpText->isEnabled() && w->RadioSetup_HelpText->isReadOnly()) << c.model;
        // The expected help is the lines joined by newlines plus a final newline, so every line,
        // the single-space and empty ones too, ends in a newline.
        EXPECT_EQ(w->RadioSetup_HelpText->toPlainText(), c.help.join('\n') + '\n') << c.model;
    }
    // Choosing a model alone writes nothing into the configuration arrays.
    EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 0) << "choosing a model stores nothing";
    EXPECT_EQ(Globals::G_Radio_Setups_Count, 0);
}

// With no configuration marked connected, opening shows configuration 1 even though the current
// number was 3. Once 1 and 2 are both marked "YES", it shows 2, the higher-numbered of them.
TEST_F(RadioSetupTest, OpeningShowsTheLastConnectedConfigurationOrElseTheFirst) {
    for (const char* name : {"A", "B", "C"}) radiosetup::appendConfig(config(name, "Kenwood TS-480"));
    // Index 2 gets CTS flow and RTS so the second opening can prove configuration 2's flags
    // reached both the check boxes and the window's members.
    Globals::G_Radio_CTS_FC[2] = Globals::G_Radio_RTS_On[2] = true;
    Globals::G_Radio_Current_Config_Nr = 3;
    auto* w = openWindow();
    EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 1);
    EXPECT_EQ(w->RadioSetup_PopupMenu_ConfigName->currentText(), "A");
    EXPECT_EQ(rows(w->RadioSetup_PopupMenu_ConfigName), (QStringList{"A", "B", "C", "New Config"}));
    EXPECT_TRUE(w->RadioSetup_PushButton_OpenRadioPort->isEnabled()) << "a named configuration is ready at once";
    closeWindow();

    Globals::G_Radio_Connected[1] = Globals::G_Radio_Connected[2] = "YES";
    w = openWindow();
    EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 2);
    EXPECT_TRUE(w->RadioSetup_CheckBox_CTS_FC->isChecked() && w->CTS_FC);
    EXPECT_TRUE(w->RadioSetup_CheckBox_RTS_On->isChecked() && w->RTS_On);
    EXPECT_FALSE(w->DTR_On || w->XonXoff || w->DTR_FC);
    // "New Config" keeps what is shown.
    w->RadioSetup_PopupMenu_ConfigName->setCurrentIndex(3);
    // Picking "New Config" (index 3, after A, B and C) keeps the current number and the values
    // already shown.
    EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 2);
    EXPECT_TRUE(w->CTS_FC);
    w->Event_EnableMenuItems();
    EXPECT_TRUE(radiosetup::RadioSetupMenu::instance().EditConfigurations->isEnabled());
}

// The menu bar's first menu is the one held by the RadioSetupMenu singleton, and a reopened window
// gets that same object. Closing records the window's box; indices 2 and 3 are the height and
// width in the top, left, height, width order.
TEST_F(RadioSetupTest, ClosingRecordsTheBoxAndTheMenuIsShared) {
    auto* w = openWindow();
    QMenu* menu = w->menuBar->actions().value(0) ? w->menuBar->actions().value(0)->menu() : nullptr;
    EXPECT_EQ(menu, radiosetup::RadioSetupMenu::instance().EditMenu);
    EXPECT_EQ(menu->title(), "Configuration Editor");
    closeWindow();
    EXPECT_FALSE(Globals::G_RadioSetup_Window_Open);
    EXPECT_GE(Globals::G_RadioSetup_TLHW.value(2), 1);
    EXPECT_GE(Globals::G_RadioSetup_TLHW.value(3), 600);
    w = openWindow();
    EXPECT_EQ(w->menuBar->actions().value(0)->menu(), menu);
}

// Each case starts from reset globals holding one "Shack" configuration, picks "New Config", and
// chooses a model and a port that cannot open. Pressing Open Port then asks for a name. A trimmed,
// case-insensitive clash with "Shack" or with the reserved "NEW CONFIG" shows a message. A blank
// name adds nothing and shows no message. In the last case "Shack" is refused first, and then "
// Portable " is stored as "Portable".
TEST_F(RadioSetupTest, NamingDialogRules) {
    struct Case { QStringList typed; bool added; const char* stored; QStringList messages; };
    const Case cases[] = {
        {{""}, false, "", {}},
        {{"   "}, false, "", {}},
        {{"shack"}, false, "", {"Configuration Name Already in Use"}},
        {{"NEW CONFIG"}, false, "", {"Configuration Name Already in Use"}},
        {{" Shack "}, false, "", {"Configuration Name Already in Use"}},
        {{"Shack", " Portable "}, true, "Portable", {"Configuration Name Already in Use"}},
    };
    for (const Case& c : cases) {
        // Reset on every case, so a configuration added in the previous case does not count here.
        Globals::ResetToInitialValues();
        Globals::LoadRadioInfo();
        Globals::G_App_Parent = folder.path();
        radiosetup::appendConfig(config("Shack", "Kenwood TS-480"));
        prompts.clear();
        auto* w = openWindow();
        // Index 1 is "New Config" because "Shack" is at index 0.
        w->RadioSetup_PopupMenu_ConfigName->setCurrentIndex(1);  // "New Config"
        chooseModel(w, "Yaesu FT-991");
        w->RadioSetup_PopupMenu_CommPort->setEditText("ttyNOSUCHPORT");
        typeNames(c.typed);
        w->RadioSetup_PushButton_OpenRadioPort_Action();
        const QString label = c.typed.join('|');
        EXPECT_EQ(w->ConfigAdded, c.added) << label.toStdString();
        EXPECT_EQ(prompts.texts(), c.messages) << label.toStdString();
        EXPECT_EQ(w->Label_RadioPortStatus->text(), "Port Not Opened");
        if (c.added) {
            EXPECT_EQ(Globals::G_Radio_Setups_Count, 2);
            EXPECT_EQ(Globals::G_Radio_Current_Config_Nr, 2);
            const radiosetup::ConfigValues added = radiosetup::configAt(2);
            EXPECT_EQ(added.name, c.stored);
            EXPECT_EQ(added.modelName, "Yaesu FT-991");
            // The same protocol number that the Family table below pairs with the Yaesu FT-991.
            EXPECT_EQ(added.protocol, 16);
            EXPECT_EQ(added.connected, "NO") << "the port did not open";
            EXPECT_EQ(rows(w->RadioSetup_PopupMenu_ConfigName), (QStringList{"Shack", "Portable", "New Config"}));
            EXPECT_EQ(w->RadioSetup_PopupMenu_ConfigName->currentText(), "Portable");
            EXPECT_TRUE(iniText().contains("Radio Configuration: Portable"));
            EXPECT_EQ(w->RadioSetup_PushButton_OpenRadioPort->text(), "Open Port");
            EXPECT_TRUE(w->RadioSetup_PushButton_OpenRadioPort->isEnabled());
        } else {
            EXPECT_EQ(Globals::G_Radio_Setups_Count, 1) << label.toStdString();
            EXPECT_EQ(w->RadioSetup_PopupMenu_ConfigName->currentText(), "New Config");
            EXPECT_TRUE(iniText().contains("Radio Configuration: Shack")) << "the port button always saves";
        }
        closeWindow();
    }
}

// Both configurations point at the simulator. Configuration 1 has a model name no protocol knows,
// so opening it fails with a message about the Radio Model. Configuration 2 is refused while its
// CI-V field holds "9", and opens once the field holds "94", the value the IC-7300 defaults put
// there.
TEST_F(RadioSetupTest, AConfigurationNoCommandCanUseIsNotOpened) {
    auto bogus = config("Odd", "Icom IC-7300");
    bogus.modelName = "Nonesuch 9000";
    radiosetup::appendConfig(bogus);
    radiosetup::appendConfig(config("Icom", "Icom IC-7300"));
    RadioSimulator sim(2);
    Globals::G_Radio_CommPort[1] = Globals::G_Radio_CommPort[2] = sim.portPath();
    auto* w = openWindow();
    // No configuration is marked connected, so opening shows configuration 1.
    ASSERT_EQ(Globals::G_Radio_Current_Config_Nr, 1);
    w->RadioSetup_PushButton_OpenRadioPort_Action();
    EXPECT_FALSE(Globals::G_Radio_PortOpen);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].contains("Radio Model"));

    w->RadioSetup_PopupMenu_ConfigName->setCurrentIndex(1);
    w->RadioSetup_TextField_IcomCIV->setText("9");
    w->RadioSetup_PushButton_OpenRadioPort_Action();
    EXPECT_FALSE(Globals::G_Radio_PortOpen);
    ASSERT_EQ(prompts.texts().size(), 2);
    EXPECT_TRUE(prompts.texts()[1].contains("CI-V"));

    w->RadioSetup_TextField_IcomCIV->setText("94");
    w->RadioSetup_PushButton_OpenRadioPort_Action();
    EXPECT_TRUE(Globals::G_Radio_PortOpen);
}

// One radio family: the model chosen, the protocol number the simulator speaks, and the exact
// bytes expected on the line when 14.025 MHz is set.
struct Family {
    const char* model;
    int protocol;
    QByteArray setBytes;  // Set VFO 14.025
};

class EveryFamily : public RadioSetupTest, public ::testing::WithParamInterface<Family> {};

// Walks one family end to end with a simulator that starts at 14,070,000 Hz. Naming and opening a
// new configuration stores it as number 1 and marks it connected, locks the settings and saves the
// file. A read shows 14.070000 (Hz divided by 1,000,000, to six places). Setting 14.025 sends the
// family's bytes. Pressing the port button again closes the port and unlocks the settings.
TEST_P(EveryFamily, NameOpenReadSetAndClose) {
    const Family f = GetParam();
    RadioSimulator sim(f.protocol, 14'070'000, char(0x94));
    ASSERT_TRUE(sim.isValid());
    auto* w = openWindow();
    chooseModel(w, f.model);
    w->RadioSetup_PopupMenu_CommPort->setEditText(sim.portPath());
    EXPECT_TRUE(w->RadioSetup_PushButton_OpenRadioPort->isEnabled());
    // Scripts the name asked for when Open Port is pressed on a new configuration.
    typeNames({QStringLiteral("Shack %1").arg(f.protocol)});

    w->RadioSetup_PushButton_OpenRadioPort_Action();
    ASSERT_TRUE(Globals::G_Radio_PortOpen) << radio::RadioLink::instance().lastError().toStdString();
    EXPECT_EQ(Globals::G_Radio_Setups_Count, 1);
    EXPECT_EQ(w->RadioSetup_PopupMenu_ConfigName->currentText(), QStringLiteral("Shack %1").arg(f.protocol));
    EXPECT_EQ(Globals::G_Radio_Protocol[1], f.protocol);
    EXPECT_EQ(Globals::G_Radio_Connected[1], "YES");
    EXPECT_EQ(w->Label_RadioPortStatus->text(), "Radio Port Opened");
    EXPECT_EQ(w->RadioSetup_PushButton_OpenRadioPort->text(), "Close Port");
    for (QWidget* locked : {static_cast<QWidget*>(w->RadioSetup_PopupMenu_ConfigName),
                            static_cast<QWidget*>(w->RadioSetup_PopupMenu_RadioModel),
                            static_cast<QWidget*>(w->RadioSetup_TextField_IcomCIV),
                            static_cast<QWidget*>(w->RadioSetup_CheckBox_RTS_On)})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_TRUE(w->RadioSetup_PushButton_ReadFreq->isEnabled() && w->RadioSetup_PushButton_SetFreq->isEnabled());
    EXPECT_TRUE(iniText().contains("Radio Connected: YES"));
    w->Event_EnableMenuItems();
    // While the port is open the menu's Edit Configurations item is disabled.
    EXPECT_FALSE(radiosetup::RadioSetupMenu::instance().EditConfigurations->isEnabled());

    w->RadioSetup_PushButton_ReadFreq_Action();
    // The reply arrives asynchronously, so the test polls until the field changes.
    ASSERT_TRUE(waitUntil([&] { return w->RadioSetup_TextField_RadioFreq->text() == "14.070000"; }));
    const QStringList read = rawRows(w);
    ASSERT_GE(read.size(), 2);
    EXPECT_EQ(read[0], "Sending Read Command To Radio");

    // Cleared so that only the set command's bytes are compared with the family's bytes.
    sim.clearReceived();
    w->RadioSetup_TextField_RadioFreq->setText("14.025");
    w->RadioSetup_PushButton_SetFreq_Action();
    EXPECT_EQ(w->RadioSetup_TextField_RadioFreq->text(), "14.025000");
    // The set command replaces the earlier read rows with this single row.
    EXPECT_EQ(rawRows(w), QStringList{"Sending Write Command To Radio"});
    ASSERT_TRUE(waitUntil([&] { return sim.vfoHz() == 14'025'000; }));
    EXPECT_EQ(sim.received().toHex(' '), f.setBytes.toHex(' '));

    w->RadioSetup_PushButton_OpenRadioPort_Action();
    EXPECT_FALSE(Globals::G_Radio_PortOpen);
    EXPECT_EQ(Globals::G_Radio_Connected[1], "NO");
    EXPECT_EQ(w->Label_RadioPortStatus->text(), "Port Not Opened");
    EXPECT_EQ(w->RadioSetup_PushButton_OpenRadioPort->text(), "Open Port");
    EXPECT_TRUE(w->RadioSetup_PushButton_OpenRadioPort->isEnabled());
    EXPECT_TRUE(w->RadioSetup_PopupMenu_RadioModel->isEnabled());
    // After closing, the CI-V field is enabled again only for protocol 2, the Icom family in the
    // table.
    EXPECT_EQ(w->RadioSetup_TextField_IcomCIV->isEnabled(), f.protocol == 2);
    EXPECT_FALSE(w->RadioSetup_PushButton_ReadFreq->isEnabled() || w->RadioSetup_TextField_RadioFreq->isEnabled());
    EXPECT_TRUE(iniText().contains("Radio Connected: NO"));
}

// Test names become "Protocol" plus the protocol number, for example Protocol16.
INSTANTIATE_TEST_SUITE_P(
    RadioSetup, EveryFamily,
    ::testing::Values(Family{"Kenwood TS-480", 1, "FA00014025000;"},
                      Family{"Icom IC-7300", 2, QByteArray::fromHex("FEFE94E0050050021400FD")},
                      Family{"Yaesu FT-450", 3, "FA14025000;"},
                      Family{"Yaesu FT-817ND", 4, QByteArray::fromHex("0140250001")},
                      Family{"Yaesu FT-1000MP", 5, QByteArray::fromHex("002540010A")},
                      Family{"Ten-Tec Orion", 6, QByteArray::fromHex("2A4100D601280D")},
                      Family{"Ten-Tec Eagle", 11, "*AF14025000\r"},
                      Family{"Yaesu FT-991", 16, "FA014025000;"}),
    [](const ::testing::TestParamInfo<Family>& info) { return "Protocol" + std::to_string(info.param.protocol); });

// The typed number's size decides its unit. Up to 500 it is read as MHz ("500" gives 500,000,000
// Hz); up to 500,000 as kHz ("7030" gives 7,030,000 Hz and "500.5" gives 500,500 Hz); beyond that
// as Hz ("500000.5" gives 500,000 Hz). A result under 0.5 MHz or over 500 MHz is refused with a
// message, and the field keeps the text as typed. An accepted value under 1 MHz is shown without
// its leading zero, as in ".500000".
TEST_F(RadioSetupTest, SetVfoReadsTheTypedNumberExactly) {
    RadioSimulator sim(1);
    radiosetup::appendConfig(config("Shack", "Kenwood TS-480", sim.portPath()));
    auto* w = openWindow();
    w->RadioSetup_PushButton_OpenRadioPort_Action();
    ASSERT_TRUE(Globals::G_Radio_PortOpen);
    struct Case { const char* typed; const char* shown; std::int64_t hz; };
    const Case cases[] = {
        {"0.5", ".500000", 500'000},         {"500", "500.000000", 500'000'000}, {"500.5", ".500500", 500'500},
        {"7030", "7.030000", 7'030'000},     {"500000", "500.000000", 500'000'000},
        {"500000.5", ".500000", 500'000},    {"1.001", "1.001000", 1'001'000},   {"14.0255", "14.025500", 14'025'500},
        {"7030.7", "7.030700", 7'030'700},   {"0.4999", "0.4999", -1},           {"500000001", "500000001", -1},
        {"-7", "-7", -1},                    {"abc", "abc", -1},                 {"", "", -1},
    };
    for (const Case& c : cases) {
        prompts.clear();
        // The radio is set to 1 Hz first, so reaching c.hz can only come from this case's write.
        sim.setVfoHz(1);
        // A row put there beforehand; a refused value must leave it first in the list.
        w->RadioSetup_ListBox_RawData->addItem("earlier row");
        w->RadioSetup_TextField_RadioFreq->setText(c.typed);
        w->RadioSetup_PushButton_SetFreq_Action();
        EXPECT_EQ(w->RadioSetup_TextField_RadioFreq->text(), c.shown) << c.typed;
        if (c.hz < 0) {
            EXPECT_EQ(prompts.texts(), QStringList{"Please Enter a Frequency between 0.500 MHz and 500 MHz"}) << c.typed;
            EXPECT_EQ(rawRows(w).value(0), "earlier row") << c.typed;
        } else {
            EXPECT_TRUE(prompts.texts().isEmpty()) << c.typed;
            EXPECT_TRUE(waitUntil([&] { return sim.vfoHz() == c.hz; })) << c.typed << " radio at " << sim.vfoHz();
        }
        w->RadioSetup_ListBox_RawData->clear();
    }
}

// Only whole values from 1 to 999 are taken: " 20 " is trimmed to 20, and "2.7" stores 2 but keeps
// its text. Empty, non-numeric, zero, negative, "1000" and "1e9" store and show 15. The settings
// file is removed on each case, so every case must write the period again.
TEST_F(RadioSetupTest, ReadPeriodIsTakenWithinOneTo999Seconds) {
    struct Case { const char* typed; std::int64_t period; const char* shown; };
    const Case cases[] = {
        {" 20 ", 20, "20"}, {"", 15, "15"},   {"abc", 15, "15"}, {"0", 15, "15"},   {"1000", 15, "15"},
        {"-3", 15, "15"},   {"1", 1, "1"},    {"999", 999, "999"}, {"2.7", 2, "2.7"}, {"1e9", 15, "15"},
    };
    auto* w = openWindow();
    for (const Case& c : cases) {
        QFile::remove(folder.file(Globals::G_Ini_File_Name));
        w->RadioSetup_TextField_Read_Radio_Period->setText(c.typed);
        w->RadioSetup_TextField_Read_Radio_Period_LostFocus();
        EXPECT_EQ(Globals::G_Read_Radio_Freq_Period, c.period) << c.typed;
        EXPECT_EQ(w->RadioSetup_TextField_Read_Radio_Period->text(), c.shown) << c.typed;
        EXPECT_TRUE(iniText().contains(QStringLiteral("Radio Frequency Read Period: %1").arg(c.period))) << c.typed;
    }
}

// The port is opened through Globals::OpenRadioPort before the window exists. The window must
// still show it open, lock every setting that shapes the link, and keep only the close button and
// reading enabled.
TEST_F(RadioSetupTest, PortOpenBeforeTheWindowLocksTheSettings) {
    RadioSimulator sim(2);
    radiosetup::appendConfig(config("Icom", "Icom IC-7300", sim.portPath()));
    Globals::G_Radio_Current_Config_Nr = 1;
    ASSERT_TRUE(Globals::OpenRadioPort("Icom IC-7300", sim.portPath(), "4800", "None", "1.0", "94", false, false,
                                       false, false, false));
    auto* w = openWindow();
    EXPECT_EQ(w->Label_RadioPortStatus->text(), "Radio Port Opened");
    EXPECT_EQ(w->RadioSetup_PushButton_OpenRadioPort->text(), "Close Port");
    EXPECT_TRUE(w->RadioSetup_PushButton_OpenRadioPort->isEnabled());
    for (QWidget* locked : {static_cast<QWidget*>(w->RadioSetup_PopupMenu_ConfigName),
                            static_cast<QWidget*>(w->RadioSetup_PopupMenu_RadioModel),
                            static_cast<QWidget*>(w->RadioSetup_PopupMenu_CommPort),
                            static_cast<QWidget*>(w->RadioSetup_PopupMenu_BaudRate),
                            static_cast<QWidget*>(w->RadioSetup_TextField_IcomCIV),
                            static_cast<QWidget*>(w->RadioSetup_CheckBox_DTR_FC)})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    EXPECT_TRUE(w->RadioSetup_PushButton_ReadFreq->isEnabled());
    EXPECT_EQ(w->RadioSetup_PopupMenu_CommPort->currentText(), sim.portPath());

    // Raw rows and the clipboard.
    w->RadioSetup_PushButton_ReadFreq_Action();
    ASSERT_TRUE(waitUntil([&] { return w->RadioSetup_TextField_RadioFreq->text() == "14.070000"; }));
    EXPECT_EQ(rawRows(w), (QStringList{"Sending Read Command To Radio", "FEFEE094030000071400FD"}));
    // Nothing is selected, yet the copy below takes every row, joined by newlines.
    EXPECT_TRUE(w->RadioSetup_ListBox_RawData->selectedItems().isEmpty());
    w->RadioSetup_PushButton_CopyToClipboard_Action();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Sending Read Command To Radio\nFEFEE094030000071400FD");

    // Closing the window leaves the port open.
    closeWindow();
    EXPECT_TRUE(Globals::G_Radio_PortOpen);
}

// Closes a real entry window without its questions.
void closeEntryWindow(logentry::LogEntry* entry) {
    for (QLineEdit* f : entry->findChildren<QLineEdit*>()) f->blockSignals(true), f->clear();
    entry->close();
    flushDeletes();
}

// Runs once without an entry window, which opening the port must not create, and once with one.
// Opening the port enables the entry form's automatic frequency box and QSY controls. Ticking the
// box starts the radio timer and takes Freq out of manual use. Closing the port must stop the
// timer and give Freq and Band back to the keyboard.
TEST_F(RadioSetupTest, ClosePortHandsTheEntryFormBackToTheKeyboard) {
    RadioSimulator sim(1);
    radiosetup::appendConfig(config("Shack", "Kenwood TS-480", sim.portPath()));
    Globals::G_Read_Radio_Freq_Period = 3600;
    for (bool entryOpen : {false, true}) {
        logentry::LogEntry* entry = entryOpen ? LogEntry() : nullptr;
        auto* w = openWindow();
        w->RadioSetup_PushButton_OpenRadioPort_Action();
        ASSERT_TRUE(Globals::G_Radio_PortOpen);
        if (entry) {
            QCheckBox* readVfo = entry->LogEntry_CheckBox_FreqAuto();
            EXPECT_TRUE(readVfo->isEnabled() && !readVfo->isChecked());
            EXPECT_TRUE(entry->LogEntry_TextField_QSYFreq()->isEnabled() && entry->LogEntry_PushButton_QSY()->isEnabled());
            readVfo->click();  // the operator lets the radio fill Freq and Band
            ASSERT_TRUE(entry->Timer_Radio()->isActive());
            ASSERT_FALSE(entry->LogEntry_TextField_Freq()->isEnabled());
        }
        w->RadioSetup_PushButton_OpenRadioPort_Action();
        ASSERT_FALSE(Globals::G_Radio_PortOpen);
        if (entry) {
            EXPECT_FALSE(entry->Timer_Radio()->isActive());
            EXPECT_FALSE(entry->LogEntry_CheckBox_FreqAuto()->isEnabled());
            EXPECT_FALSE(entry->LogEntry_CheckBox_FreqAuto()->isChecked());
            EXPECT_TRUE(entry->LogEntry_TextField_Freq()->isEnabled() && entry->LogEntry_TextField_Band()->isEnabled());
            EXPECT_FALSE(entry->LogEntry_TextField_QSYFreq()->isEnabled());
            EXPECT_FALSE(entry->LogEntry_PushButton_QSY()->isEnabled());
            closeEntryWindow(entry);
        } else {
            EXPECT_EQ(LogEntryIfOpen(), nullptr) << "no entry window is made for it";
        }
        closeWindow();
    }
}

// The radio's line goes away while the window is open: it shows the port
// closed, ready to be opened again.
TEST_F(RadioSetupTest, ALostLineShowsThePortClosed) {
    RadioSimulator sim(1);
    radiosetup::appendConfig(config("Shack", "Kenwood TS-480", sim.portPath()));
    auto* w = openWindow();
    w->RadioSetup_PushButton_OpenRadioPort_Action();
    ASSERT_TRUE(Globals::G_Radio_PortOpen);
    sim.hangUp();
    ASSERT_TRUE(waitUntil([] { return !radio::RadioLink::instance().isOpen(); }));
    EXPECT_FALSE(Globals::G_Radio_PortOpen);
    EXPECT_EQ(w->Label_RadioPortStatus->text(), "Port Not Opened");
    EXPECT_EQ(w->RadioSetup_PushButton_OpenRadioPort->text(), "Open Port");
    EXPECT_TRUE(w->RadioSetup_PopupMenu_ConfigName->isEnabled() && w->RadioSetup_PopupMenu_CommPort->isEnabled());
    EXPECT_FALSE(w->RadioSetup_PushButton_ReadFreq->isEnabled() || w->RadioSetup_PushButton_SetFreq->isEnabled());
    EXPECT_EQ(Globals::G_Radio_Connected[1], "YES") << "the next start tries the radio again";
}

}  // namespace

// Opens the window through radiosetup::showRadioSetup and closes it once with a real mouse click
// on the Done button and once with Escape.
TEST_F(RadioSetupTest, CloseWindowButtonAndEscapeCloseTheShownWindow) {
    const struct {
        const char* how;
        void (*act)(radiosetup::RadioSetup*);
    } cases[] = {
        {"button click",
         [](radiosetup::RadioSetup* w) {
             QPushButton* b = w->RadioSetup_PushButton_DoneWithSetUp;
             // Clicks at the button's centre, so the click takes the same path as an operator's
             // mouse.
             QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
         }},
        {"Escape", [](radiosetup::RadioSetup* w) { QTest::keyClick(w, Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        radiosetup::showRadioSetup();
        QPointer<radiosetup::RadioSetup> w = RadioSetup();
        ASSERT_TRUE(w->isVisible());
        c.act(w);
        flushDeletes();
        // A null QPointer after the flush shows the window was deleted, not merely hidden.
        EXPECT_TRUE(w.isNull());
        EXPECT_FALSE(Globals::G_RadioSetup_Window_Open);
    }
}
