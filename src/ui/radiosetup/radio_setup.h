// The radio setup window: choose or name a radio configuration, set its model
// and serial line, open and close the port, test Read VFO / Set VFO while the
// raw data from the radio is listed, and set the radio read period.
#pragma once

#include <QDialog>
#include <QPointer>

#include "app/globals.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenuBar;
class QPushButton;
class QTextEdit;

namespace radiosetup {

class RadioSetup : public QDialog {
    Q_OBJECT

public:
    RadioSetup();
    ~RadioSetup() override;

    // Line flags the port is opened with; each follows its check box.
    bool CTS_FC = false;
    bool DTR_FC = false;
    bool XonXoff = false;
    bool DTR_On = false;
    bool RTS_On = false;
    // Set by the naming dialog when it has appended a configuration.
    bool ConfigAdded = false;

    // Controls, by their names.
    QComboBox* RadioSetup_PopupMenu_ConfigName = nullptr;
    QComboBox* RadioSetup_PopupMenu_RadioModel = nullptr;
    QComboBox* RadioSetup_PopupMenu_CommPort = nullptr;
    QComboBox* RadioSetup_PopupMenu_BaudRate = nullptr;
    QComboBox* RadioSetup_PopupMenu_Parity = nullptr;
    QComboBox* RadioSetup_PopupMenu_StopBits = nullptr;
    QLineEdit* RadioSetup_TextField_IcomCIV = nullptr;
    QCheckBox* RadioSetup_CheckBox_CTS_FC = nullptr;
    QCheckBox* RadioSetup_CheckBox_DTR_FC = nullptr;
    QCheckBox* RadioSetup_CheckBox_XonXoff = nullptr;
    QCheckBox* RadioSetup_CheckBox_DTR_On = nullptr;
    QCheckBox* RadioSetup_CheckBox_RTS_On = nullptr;
    QPushButton* RadioSetup_PushButton_OpenRadioPort = nullptr;
    QLabel* Label_RadioPortStatus = nullptr;
    QLineEdit* RadioSetup_TextField_RadioFreq = nullptr;
    QPushButton* RadioSetup_PushButton_SetFreq = nullptr;
    QPushButton* RadioSetup_PushButton_ReadFreq = nullptr;
    QLineEdit* RadioSetup_TextField_Read_Radio_Period = nullptr;
    QPushButton* RadioSetup_PushButton_DoneWithSetUp = nullptr;
    QTextEdit* RadioSetup_HelpText = nullptr;
    QListWidget* RadioSetup_ListBox_RawData = nullptr;
    QPushButton* RadioSetup_PushButton_CopyToClipboard = nullptr;
    QMenuBar* menuBar = nullptr;

    // The readiness test and the port button rule.
    bool RadioSetup_Okay_To_Open_Port() const;
    void applyPortButtonRule();

    // Handlers (also run from code, as a click or a choice would).
    void RadioSetup_PushButton_OpenRadioPort_Action();
    void RadioSetup_PB_Open_Port();
    void RadioSetup_PB_Close_Port();
    void RadioSetup_PushButton_SetFreq_Action();
    void RadioSetup_PushButton_ReadFreq_Action();
    void RadioSetup_PushButton_CopyToClipboard_Action();
    void RadioSetup_TextField_Read_Radio_Period_LostFocus();
    void RadioSetup_TextField_IcomCIV_LostFocus();
    void RadioSetup_PopupMenu_ConfigName_Change();
    void RadioSetup_PopupMenu_RadioModel_Change();
    void Event_EnableMenuItems();
    bool _EditConfigurations_Action();

    // Rebuilds the configuration popup (names 1..count, then "New Config")
    // without choosing a row.
    void refillConfigPopup();
    // Appends a row to the raw data list, scrolled into view, not highlighted.
    void addRawRow(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override { close(); }

private:
    void CreateControls(QWidget* content);
    void RunOpenHandlers();
    void Event_Open();
    void Event_Close();
    void setSettingsControlsEnabled(bool enabled);
    void setVfoControlsEnabled(bool enabled);
    // The controls as they are while the port is closed (configuration k's CI-V field).
    void showPortClosed(Globals::Integer k);
    void syncLineFlags();
};

}  // namespace radiosetup

// The one radio setup window: the open one, or a new one built (its controls'
// Open handlers and its Open handler run) when none is open. The caller shows it.
radiosetup::RadioSetup* RadioSetup();

namespace radiosetup {
// "Configure Radio": marks the window open, creates it when needed and shows it.
void showRadioSetup();
// Closes the window when it is open (its Close records the box, clears the flag).
void closeRadioSetup();
}  // namespace radiosetup
