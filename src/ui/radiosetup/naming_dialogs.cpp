// Naming and renaming a radio configuration, with the uniqueness rules.
#include "ui/radiosetup/naming_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/globals.h"
#include "platform/prompts.h"
#include "radio/radio_models.h"
#include "ui/radiosetup/config_arrays.h"
#include "ui/radiosetup/radio_setup.h"
#include "ui/radiosetup/ui_helpers.h"

namespace radiosetup {
namespace {

// This reserved name is the same text the setup window always shows as the last row of its
// configuration popup, so no stored configuration may take it.
const QString kNewConfig = QStringLiteral("New Config");

// The comparison ignores case, so "new config" and "NEW CONFIG" both clash with the reserved name
// and with stored names.
bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

NamingDialog::NamingDialog(const QString& title) {
    // The dialog deletes itself on close; callers create it with new and do not keep the pointer
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(400, 150);
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Please Give this Radio Configuration a Unique Name"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 14, 400, 20);
    Label1->setAlignment(Qt::AlignCenter);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);

    ConfigName = new QLineEdit(this);
    ConfigName->setObjectName(QStringLiteral("ConfigName"));
    ConfigName->setGeometry(76, 46, 250, 22);
    ConfigName->setAlignment(Qt::AlignCenter);
    applyProgramFont(ConfigName);

    SaveName = new QPushButton(QStringLiteral("Save Name"), this);
    SaveName->setObjectName(QStringLiteral("SaveName"));
    SaveName->setGeometry(69, 91, 100, 22);
    // Save Name is the default button, so Return saves. Escape is swallowed in keyPressEvent.
    SaveName->setDefault(true);

    Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setGeometry(228, 91, 100, 22);
    Cancel->setAutoDefault(false);

    connect(SaveName, &QPushButton::clicked, this, [this] { SaveName_Action(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Action(); });
}

void NamingDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;  // Escape presses neither button
    QDialog::keyPressEvent(event);
}

// Both the uniqueness checks and the stored value use this trimmed text, so " IC-7300 " and
// "IC-7300" clash.
QString NamingDialog::typedName() const { return ConfigName->text().trimmed(); }

NameRadioConfig::NameRadioConfig() : NamingDialog(QStringLiteral(" Name Radio Configuration")) {
    setObjectName(QStringLiteral("NameRadioConfig"));
    // The proposed name is the model the setup window shows.
    ConfigName->setText(::RadioSetup()->RadioSetup_PopupMenu_RadioModel->currentText());
}

void NameRadioConfig::SaveName_Action() {
    using namespace Globals;
    const QString name = typedName();
    // An empty name is ignored without a message, and the dialog stays open.
    if (name.isEmpty()) return;
    // The reserved name is checked first, and the loop stops at the first stored name that
    // matches.
    bool taken = sameName(name, kNewConfig);
    for (Integer i = 1; i <= G_Radio_Setups_Count && !taken; ++i)
        taken = sameName(G_Radio_Config_Name.value(static_cast<qsizetype>(i)), name);
    if (taken) {
        platform::message(QStringLiteral("Configuration Name Already in Use"));
        return;
    }
    radiosetup::RadioSetup* setup = ::RadioSetup();
    ConfigValues v;
    v.name = name;
    v.connected = QStringLiteral("NO");
    v.modelName = setup->RadioSetup_PopupMenu_RadioModel->currentText();
    // The model row comes from the setup window's current model. RadioSetup_PB_Open_Port refuses
    // row 0 before it ever opens this dialog, and the protocol is read from that same row.
    v.modelNumber = radio::findModelRow(v.modelName);
    v.protocol = radio::protocolOfRow(v.modelNumber);
    v.commPort = setup->RadioSetup_PopupMenu_CommPort->currentText();
    v.baudRate = setup->RadioSetup_PopupMenu_BaudRate->currentText();
    v.civPort = setup->RadioSetup_TextField_IcomCIV->text();
    v.parity = setup->RadioSetup_PopupMenu_Parity->currentText();
    v.stopBits = setup->RadioSetup_PopupMenu_StopBits->currentText();
    v.ctsFlow = setup->RadioSetup_CheckBox_CTS_FC->checkState() == Qt::Checked;
    v.dtrFlow = setup->RadioSetup_CheckBox_DTR_FC->checkState() == Qt::Checked;
    v.xonXoff = setup->RadioSetup_CheckBox_XonXoff->checkState() == Qt::Checked;
    v.dtrOn = setup->RadioSetup_CheckBox_DTR_On->checkState() == Qt::Checked;
    v.rtsOn = setup->RadioSetup_CheckBox_RTS_On->checkState() == Qt::Checked;
    // appendConfig raises G_Radio_Setups_Count, so the number set next points at the configuration
    // just added.
    appendConfig(v);
    G_Radio_Current_Config_Nr = G_Radio_Setups_Count;
    // ConfigAdded is how the open-port path in the setup window learns that a name was saved;
    // Cancel leaves it false, and the port is not opened.
    setup->ConfigAdded = true;
    saved = true;
    close();
}

ReNameRadioConfig::ReNameRadioConfig(qint64 configNr)
    : NamingDialog(QStringLiteral(" ReName Radio Configuration")), configNr_(configNr) {
    setObjectName(QStringLiteral("ReNameRadioConfig"));
    ConfigName->setText(Globals::G_Radio_Config_Name.value(static_cast<qsizetype>(configNr_)));
}

void ReNameRadioConfig::SaveName_Action() {
    using namespace Globals;
    const QString name = typedName();
    if (name.isEmpty()) return;
    bool taken = false;
    // The configuration being renamed is skipped, so keeping its own name passes this check. Every
    // other configuration with the same name, ignoring case, counts as a clash.
    for (Integer i = 1; i <= G_Radio_Setups_Count; ++i) {
        if (i == configNr_ || !sameName(G_Radio_Config_Name.value(static_cast<qsizetype>(i)), name)) continue;
        platform::message(QStringLiteral("Name already in use - Please Enter Unique Name"));
        taken = true;
    }
    // The reserved name is checked only when no stored name clashed, so at most one path leads to
    // this message.
    if (!taken && sameName(name, kNewConfig)) {
        platform::message(QStringLiteral("Name already in use - Please Enter Unique Name"));
        taken = true;
    }
    if (taken) return;
    // The name is written only when configNr_ indexes an existing element and the name differs
    // ignoring case. Typing "ic-7300" over "IC-7300" therefore leaves the stored text as it was.
    if (configNr_ >= 1 && configNr_ < G_Radio_Config_Name.size() &&
        !sameName(name, G_Radio_Config_Name[static_cast<qsizetype>(configNr_)]))
        G_Radio_Config_Name[static_cast<qsizetype>(configNr_)] = name;
    // saved is set after every accepted name, including one that needed no change.
    saved = true;
    close();
}

}  // namespace radiosetup
