// The radio setup window: its make-up, its Open and Close, the port button
// with the naming of new configurations, and the frequency test.
#include "ui/radiosetup/radio_setup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

#include "app/globals.h"
#include "app/settings.h"
#include "platform/modal.h"
#include "platform/prompts.h"
#include "radio/radio_link.h"
#include "radio/radio_models.h"
#include "ui/common/window_place.h"
#include "ui/radiosetup/edit_radio_configs.h"
#include "ui/radiosetup/naming_dialogs.h"
#include "ui/radiosetup/radio_setup_menu.h"
#include "ui/radiosetup/ui_helpers.h"

using namespace Globals;

namespace radiosetup {
namespace {

// This is the same reserved text the naming dialogs refuse; refillConfigPopup always puts it after
// the stored configurations.
const QString kNewConfig = QStringLiteral("New Config");
// The port button's caption doubles as its state: RadioSetup_PushButton_OpenRadioPort_Action
// chooses open or close by comparing the caption with these two strings.
const QString kOpenPort = QStringLiteral("Open Port");
const QString kClosePort = QStringLiteral("Close Port");
const QString kPortOpened = QStringLiteral("Radio Port Opened");
const QString kPortNotOpened = QStringLiteral("Port Not Opened");
const QString kFrequencyRange = QStringLiteral("Please Enter a Frequency between 0.500 MHz and 500 MHz");

// Null once the window, deleted on close, is gone, so RadioSetup() at the end builds a fresh
// window each time it is reopened.
QPointer<RadioSetup> gWindow;

// The configuration in use, counted from 1; 0 when there is none.
Integer current() { return G_Radio_Current_Config_Nr; }

template <typename T>
T stored(const QVector<T>& array) {
    // value() returns a default for index 0 or past the end, so with no configuration in use every
    // stored field reads as empty text, 0 or false.
    return array.value(static_cast<qsizetype>(current()));
}

bool isNewConfig(const QString& text) { return text.compare(kNewConfig, Qt::CaseInsensitive) == 0; }

QLabel* label(QWidget* parent, const QString& text, QRect box, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(box);
    // Vertical centring is added to the horizontal alignment the caller asked for.
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

template <typename W>
W* control(QWidget* parent, const char* name, QRect box) {
    auto* w = new W(parent);
    w->setObjectName(QLatin1String(name));
    w->setGeometry(box);
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption, QRect box) {
    auto* b = control<QPushButton>(parent, name, box);
    b->setText(caption);
    // Helper buttons are never auto-default, so Return does not press them; only Close Window is
    // made the default afterwards.
    b->setAutoDefault(false);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption, QRect box) {
    auto* c = control<QCheckBox>(parent, name, box);
    c->setText(caption);
    return c;
}

// Hertz as "###.000000": no digit before the point below 1 MHz.
QString setFieldText(Integer hz) {
    // Whole megahertz, then six digits of hertz padded with zeros. 14074000 gives "14.074000", and
    // 500000 gives ".500000" with nothing before the point.
    const Integer whole = hz / 1'000'000;
    return (whole > 0 ? QString::number(whole) : QString()) + QLatin1Char('.') +
           QStringLiteral("%1").arg(hz % 1'000'000, 6, 10, QLatin1Char('0'));
}

bool isTwoHexDigits(const QString& text) {
    // Compiled once and anchored at both ends: "0A" and "a4" match, while "A" and "0A1" do not.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{2}$"));
    return hex.match(text).hasMatch();
}

}  // namespace

RadioSetup::RadioSetup() {
    setObjectName(QStringLiteral("RadioSetup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Radio Setup"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);

    // Layout: the shared menu first, then a fixed 600 x 540 content area.
    menuBar = new QMenuBar(this);
    // The Edit menu and its actions belong to a single shared RadioSetupMenu; each new window adds
    // that same menu to its own bar.
    menuBar->addMenu(RadioSetupMenu::instance().EditMenu);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->setMenuBar(menuBar);
    auto* content = new QWidget(this);
    content->setFixedSize(600, 540);
    frame->addWidget(content);
    // With a fixed size constraint, the window takes the layout's size: the menu bar above the 600
    // x 540 content area.
    frame->setSizeConstraint(QLayout::SetFixedSize);

    QAction* item = RadioSetupMenu::instance().EditConfigurations;
    // The connections use this window as context, so Qt drops them when the window is deleted
    // while the shared actions live on.
    connect(item, &QAction::triggered, this, [this] { _EditConfigurations_Action(); });
    // The Edit Configurations item is enabled or disabled each time the menu is about to open, not
    // when the state changes.
    connect(RadioSetupMenu::instance().EditMenu, &QMenu::aboutToShow, this, [this] { Event_EnableMenuItems(); });

    // CreateControls also runs the Open handlers, so the controls are already filled before the
    // radio link's signals are connected below.
    CreateControls(content);

    // While the window is open the radio link lists its raw traffic here, and
    // its readings go to the frequency field.
    radio::RadioLink& link = radio::RadioLink::instance();
    // Raw rows are requested only while this window exists; Event_Close turns them off again.
    link.setRawRowsWanted(true);
    connect(&link, &radio::RadioLink::rawDataReceived, this, &RadioSetup::addRawRow);
    connect(&link, &radio::RadioLink::frequencyChanged, this,
            [this](qint64, const QString& mhzText) { RadioSetup_TextField_RadioFreq->setText(mhzText); });
    connect(&link, &radio::RadioLink::portChanged, this, [this](radio::RadioLink::PortChange change) {
        // A lost port resets the controls as closing would, for the configuration in use. Only the
        // controls change here; G_Radio_Connected is left as it was.
        if (change == radio::RadioLink::PortChange::Lost) showPortClosed(current());
    });
}

RadioSetup::~RadioSetup() = default;

void RadioSetup::CreateControls(QWidget* c) {
    const auto right = Qt::AlignRight, left = Qt::AlignLeft, centre = Qt::AlignHCenter;

    label(c, QStringLiteral("Radio Model:"), {5, 55, 90, 20}, right);
    label(c, QStringLiteral("COM Port:"), {5, 90, 90, 20}, right);
    label(c, QStringLiteral("Icom CI-V:"), {5, 230, 90, 20}, right);
    RadioSetup_TextField_IcomCIV = control<QLineEdit>(c, "RadioSetup_TextField_IcomCIV", {103, 229, 50, 20});
    RadioSetup_PushButton_OpenRadioPort =
        button(c, "RadioSetup_PushButton_OpenRadioPort", kOpenPort, {80, 325, 100, 22});
    RadioSetup_PopupMenu_RadioModel = control<QComboBox>(c, "RadioSetup_PopupMenu_RadioModel", {102, 54, 150, 20});
    RadioSetup_PopupMenu_CommPort = control<QComboBox>(c, "RadioSetup_PopupMenu_CommPort", {103, 89, 80, 20});
    // Besides the listed ports, a device path can be typed (a by-id link, a pseudo-terminal).
    RadioSetup_PopupMenu_CommPort->setEditable(true);
    // Typed text is not added as a row, but it stays the popup's current text, which is what
    // opening the port and the port-button rule read.
    RadioSetup_PopupMenu_CommPort->setInsertPolicy(QComboBox::NoInsert);
    label(c, QStringLiteral("Baud Rate:"), {5, 125, 90, 20}, right);
    RadioSetup_PopupMenu_BaudRate = control<QComboBox>(c, "RadioSetup_PopupMenu_BaudRate", {103, 124, 80, 20});
    Label_RadioPortStatus = control<QLabel>(c, "Label_RadioPortStatus", {37, 355, 180, 15});
    Label_RadioPortStatus->setAlignment(Qt::AlignCenter);
    RadioSetup_PushButton_ReadFreq = button(c, "RadioSetup_PushButton_ReadFreq", "Read VFO", {140, 411, 100, 22});
    RadioSetup_PushButton_SetFreq = button(c, "RadioSetup_PushButton_SetFreq", "Set VFO", {15, 410, 100, 22});
    RadioSetup_TextField_RadioFreq = control<QLineEdit>(c, "RadioSetup_TextField_RadioFreq", {80, 377, 100, 20});
    label(c, QStringLiteral("MHz"), {184, 378, 35, 20}, left);
    RadioSetup_ListBox_RawData = control<QListWidget>(c, "RadioSetup_ListBox_RawData", {280, 281, 300, 173});
    RadioSetup_ListBox_RawData->setSelectionMode(QAbstractItemView::SingleSelection);
    RadioSetup_ListBox_RawData->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RadioSetup_ListBox_RawData->setFocusPolicy(Qt::NoFocus);
    RadioSetup_PushButton_DoneWithSetUp =
        button(c, "RadioSetup_PushButton_DoneWithSetUp", "Close Window", {75, 498, 110, 22});
    // Close Window is the default button, so Return closes the window.
    RadioSetup_PushButton_DoneWithSetUp->setAutoDefault(true);
    RadioSetup_PushButton_DoneWithSetUp->setDefault(true);
    RadioSetup_CheckBox_DTR_FC = checkBox(c, "RadioSetup_CheckBox_DTR_FC", "DTR-FC", {92, 264, 80, 20});
    RadioSetup_CheckBox_CTS_FC = checkBox(c, "RadioSetup_CheckBox_CTS_FC", "CTS-FC", {7, 264, 80, 20});
    RadioSetup_CheckBox_XonXoff = checkBox(c, "RadioSetup_CheckBox_XonXoff", "Xon/Xoff", {177, 264, 80, 20});
    RadioSetup_CheckBox_DTR_On = checkBox(c, "RadioSetup_CheckBox_DTR_On", "DTR On", {50, 288, 80, 20});
    RadioSetup_CheckBox_RTS_On = checkBox(c, "RadioSetup_CheckBox_RTS_On", "RTS On", {134, 288, 80, 20});
    label(c, QStringLiteral("Parity:"), {5, 160, 90, 20}, right);
    RadioSetup_PopupMenu_Parity = control<QComboBox>(c, "RadioSetup_PopupMenu_Parity", {103, 159, 80, 20});
    label(c, QStringLiteral("Stop Bits:"), {5, 195, 90, 20}, right);
    RadioSetup_PopupMenu_StopBits = control<QComboBox>(c, "RadioSetup_PopupMenu_StopBits", {102, 194, 50, 20});
    label(c, QStringLiteral("=== Raw Data From Radio ==="), {280, 460, 300, 15}, centre);
    RadioSetup_HelpText = control<QTextEdit>(c, "RadioSetup_HelpText", {280, 18, 300, 200});
    // The help box stays disabled until a model change fills it and enables it as read-only.
    RadioSetup_HelpText->setEnabled(false);
    RadioSetup_HelpText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    RadioSetup_HelpText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    label(c, QStringLiteral("=== Radio Connection Setup Help==="), {280, 223, 300, 15}, centre);
    RadioSetup_PushButton_CopyToClipboard =
        button(c, "RadioSetup_PushButton_CopyToClipboard", "Copy to Clipboard", {360, 487, 140, 22});
    RadioSetup_PushButton_CopyToClipboard->setFocusPolicy(Qt::NoFocus);
    auto* vertical = control<QFrame>(c, "VerticalDivider", {262, 0, 5, 540});
    vertical->setFrameShape(QFrame::VLine);
    auto* horizontal = control<QFrame>(c, "HorizontalDivider", {264, 256, 334, 7});
    horizontal->setFrameShape(QFrame::HLine);
    label(c, QStringLiteral("Auto-Read Every"), {3, 455, 125, 20}, right);
    RadioSetup_TextField_Read_Radio_Period =
        control<QLineEdit>(c, "RadioSetup_TextField_Read_Radio_Period", {136, 454, 30, 22});
    RadioSetup_TextField_Read_Radio_Period->setAlignment(Qt::AlignCenter);
    label(c, QStringLiteral("Seconds"), {174, 455, 60, 20}, left);
    label(c, QStringLiteral("Config Name:"), {5, 20, 90, 20}, right);
    RadioSetup_PopupMenu_ConfigName = control<QComboBox>(c, "RadioSetup_PopupMenu_ConfigName", {103, 19, 150, 20});

    // Tab order.
    const QList<QWidget*> tabs = {RadioSetup_PopupMenu_ConfigName, RadioSetup_PopupMenu_RadioModel,
                                  RadioSetup_PopupMenu_CommPort,   RadioSetup_PopupMenu_BaudRate,
                                  RadioSetup_PopupMenu_Parity,     RadioSetup_PopupMenu_StopBits,
                                  RadioSetup_TextField_IcomCIV,    RadioSetup_CheckBox_CTS_FC,
                                  RadioSetup_CheckBox_DTR_FC,      RadioSetup_CheckBox_XonXoff,
                                  RadioSetup_CheckBox_DTR_On,      RadioSetup_CheckBox_RTS_On,
                                  RadioSetup_PushButton_OpenRadioPort, RadioSetup_TextField_RadioFreq,
                                  RadioSetup_PushButton_DoneWithSetUp, RadioSetup_PushButton_SetFreq,
                                  RadioSetup_PushButton_ReadFreq,  RadioSetup_HelpText,
                                  RadioSetup_TextField_Read_Radio_Period};
    // The list is chained pair by pair, so Tab follows it from top to bottom.
    for (int i = 0; i + 1 < tabs.size(); ++i) setTabOrder(tabs[i], tabs[i + 1]);

    // Event bindings.
    for (QWidget* w : QList<QWidget*>{RadioSetup_TextField_IcomCIV,
                       RadioSetup_PopupMenu_RadioModel,
                       RadioSetup_PopupMenu_CommPort,
                       RadioSetup_PopupMenu_BaudRate,
                       RadioSetup_PopupMenu_Parity,
                       RadioSetup_PopupMenu_StopBits,
                       RadioSetup_TextField_Read_Radio_Period,
                       RadioSetup_PopupMenu_ConfigName})
        w->installEventFilter(this);
    connect(RadioSetup_PushButton_OpenRadioPort, &QPushButton::clicked, this,
            [this] { RadioSetup_PushButton_OpenRadioPort_Action(); });
    connect(RadioSetup_PopupMenu_RadioModel, &QComboBox::currentIndexChanged, this,
            [this] { RadioSetup_PopupMenu_RadioModel_Change(); });
    // Any change of port setting re-runs the port-button rule, because the button needs every
    // setting filled in.
    for (QComboBox* popup : {RadioSetup_PopupMenu_CommPort, RadioSetup_PopupMenu_BaudRate,
                             RadioSetup_PopupMenu_Parity, RadioSetup_PopupMenu_StopBits})
        connect(popup, &QComboBox::currentIndexChanged, this, [this] { applyPortButtonRule(); });
    // Typing into the editable port popup does not change its index, so its text changes are
    // watched as well.
    connect(RadioSetup_PopupMenu_CommPort, &QComboBox::editTextChanged, this, [this] { applyPortButtonRule(); });
    connect(RadioSetup_PushButton_ReadFreq, &QPushButton::clicked, this, [this] { RadioSetup_PushButton_ReadFreq_Action(); });
    connect(RadioSetup_PushButton_SetFreq, &QPushButton::clicked, this, [this] { RadioSetup_PushButton_SetFreq_Action(); });
    connect(RadioSetup_PushButton_DoneWithSetUp, &QPushButton::clicked, this, [this] { close(); });
    // The checkboxes keep the five line flags in step; opening the port reads the flags, not the
    // boxes.
    for (QCheckBox* box : {RadioSetup_CheckBox_DTR_FC, RadioSetup_CheckBox_CTS_FC, RadioSetup_CheckBox_XonXoff,
                           RadioSetup_CheckBox_DTR_On, RadioSetup_CheckBox_RTS_On})
        connect(box, &QCheckBox::stateChanged, this, [this] { syncLineFlags(); });
    connect(RadioSetup_PushButton_CopyToClipboard, &QPushButton::clicked, this,
            [this] { RadioSetup_PushButton_CopyToClipboard_Action(); });
    // These signals are connected before RunOpenHandlers fills the popups, so any row change made
    // while filling them also runs the change handlers.
    connect(RadioSetup_PopupMenu_ConfigName, &QComboBox::currentIndexChanged, this,
            [this] { RadioSetup_PopupMenu_ConfigName_Change(); });

    RunOpenHandlers();
}

// The controls' Open handlers in creation order, then the window's own.
void RadioSetup::RunOpenHandlers() {
    // The port state is read once, and every control below is enabled or disabled by it.
    const bool open = G_Radio_PortOpen;

    applyProgramFont(RadioSetup_TextField_IcomCIV);
    // The CI-V field starts disabled; a model change or showPortClosed enables it when the model's
    // CI-V cell is not "N/A".
    RadioSetup_TextField_IcomCIV->setEnabled(false);

    RadioSetup_PushButton_OpenRadioPort->setText(open ? kClosePort : kOpenPort);
    // Enabled here only while the port is open; for a closed port, Event_Open decides at the end
    // of opening.
    RadioSetup_PushButton_OpenRadioPort->setEnabled(open);

    // Models, selecting the one of the configuration in use.
    applyProgramFont(RadioSetup_PopupMenu_RadioModel);
    setRows(RadioSetup_PopupMenu_RadioModel, radio::modelNames());
    // The stored model is selected only when a configuration is in use; otherwise the popup keeps
    // its first row.
    if (current() > 0) chooseRow(RadioSetup_PopupMenu_RadioModel, findRow(RadioSetup_PopupMenu_RadioModel, stored(G_Radio_Model_Name)));
    if (open) RadioSetup_PopupMenu_RadioModel->setEnabled(false);

    // Serial ports the system lists; the last one of the stored name is chosen.
    applyProgramFont(RadioSetup_PopupMenu_CommPort);
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) ports << info.portName();
    const QString storedPort = stored(G_Radio_CommPort);
    // A stored device path that the system does not list is added as a row, so it can still be
    // selected.
    if (storedPort.startsWith(QLatin1Char('/')) && !ports.contains(storedPort, Qt::CaseInsensitive)) ports << storedPort;
    setRows(RadioSetup_PopupMenu_CommPort, ports);
    int portRow = -1;
    for (int r = 0; r < ports.size(); ++r)
        if (ports[r].compare(storedPort, Qt::CaseInsensitive) == 0) portRow = r;
    // When the stored port is not listed, the first port is chosen; with no ports at all the row
    // stays -1.
    if (portRow < 0 && !ports.isEmpty()) portRow = 0;
    chooseRow(RadioSetup_PopupMenu_CommPort, portRow);
    if (open) RadioSetup_PopupMenu_CommPort->setEnabled(false);

    // Baud rates of the stored model.
    applyProgramFont(RadioSetup_PopupMenu_BaudRate);
    if (current() >= 1 && !stored(G_Radio_Model_Name).isEmpty()) {
        // Baud rates are filled only for a stored model found in the table (row above 0);
        // otherwise the popup is left empty.
        if (const Integer row = radio::findModelRow(stored(G_Radio_Model_Name)); row > 0) {
            setRows(RadioSetup_PopupMenu_BaudRate, radio::modelBaudRates(row));
            chooseRow(RadioSetup_PopupMenu_BaudRate, findRow(RadioSetup_PopupMenu_BaudRate, stored(G_Radio_BaudRate)));
        }
    }
    if (open) RadioSetup_PopupMenu_BaudRate->setEnabled(false);

    RadioSetup_PushButton_ReadFreq->setEnabled(open);
    RadioSetup_PushButton_SetFreq->setEnabled(open);
    applyProgramFont(RadioSetup_TextField_RadioFreq);
    RadioSetup_TextField_RadioFreq->setEnabled(open);
    RadioSetup_TextField_RadioFreq->setAlignment(Qt::AlignCenter);

    for (QCheckBox* box : {RadioSetup_CheckBox_DTR_FC, RadioSetup_CheckBox_CTS_FC, RadioSetup_CheckBox_XonXoff,
                           RadioSetup_CheckBox_DTR_On, RadioSetup_CheckBox_RTS_On})
        if (open) box->setEnabled(false);

    struct Fixed { QComboBox* popup; QStringList rows; QString value; };
    // Parity and stop bits use fixed row lists; the stored value is selected by its text.
    for (const Fixed& f : {Fixed{RadioSetup_PopupMenu_Parity, {"None", "Even", "Odd"}, stored(G_Radio_Parity)},
                           Fixed{RadioSetup_PopupMenu_StopBits, {"1.0", "1.5", "2.0"}, stored(G_Radio_Stop_Bits)}}) {
        applyProgramFont(f.popup);
        setRows(f.popup, f.rows);
        chooseRow(f.popup, findRow(f.popup, f.value));
        if (open) f.popup->setEnabled(false);
    }

    applyProgramFont(RadioSetup_TextField_Read_Radio_Period);

    // Configurations: the last one marked connected, else the first.
    applyProgramFont(RadioSetup_PopupMenu_ConfigName);
    refillConfigPopup();
    int chosen = -1;
    // The loop runs to the end, so the last configuration marked "YES" wins. Its popup row is k -
    // 1, because rows follow configuration order.
    for (Integer k = 1; k <= G_Radio_Setups_Count; ++k)
        if (G_Radio_Connected.value(static_cast<qsizetype>(k)) == QStringLiteral("YES")) chosen = static_cast<int>(k - 1);
    // With no configurations, row 0 is the reserved "New Config" row.
    chooseRow(RadioSetup_PopupMenu_ConfigName, chosen >= 0 ? chosen : 0);
    if (open) RadioSetup_PopupMenu_ConfigName->setEnabled(false);

    // A new window opens centred over the window in front; Open may move it to its
    // remembered place.
    ui::centreOverFrontWindow(this);
    // Event_Open runs after centring, so a remembered position can replace the centred one.
    Event_Open();
}

void RadioSetup::Event_Open() {
    const QList<std::pair<QCheckBox*, const BooleanArray*>> boxes = {
        {RadioSetup_CheckBox_CTS_FC, &G_Radio_CTS_FC}, {RadioSetup_CheckBox_DTR_FC, &G_Radio_DTR_FC},
        {RadioSetup_CheckBox_XonXoff, &G_Radio_XonXoff}, {RadioSetup_CheckBox_DTR_On, &G_Radio_DTR_On},
        {RadioSetup_CheckBox_RTS_On, &G_Radio_RTS_On}};
    // setChecked emits stateChanged only when the state changes, so syncLineFlags is called
    // afterwards to cover boxes that already matched.
    for (const auto& [box, array] : boxes) box->setChecked(stored(*array));
    syncLineFlags();
    RadioSetup_TextField_Read_Radio_Period->setText(QString::number(G_Read_Radio_Freq_Period));
    RadioSetup_TextField_IcomCIV->setText(stored(G_Radio_CIVPort));
    // The remembered box is applied as a corner position, since the window's size is fixed by its
    // layout.
    ui::applyRememberedBox(this, G_RadioSetup_TLHW, ui::BoxUse::Corner);
    if (G_Radio_PortOpen) {
        Label_RadioPortStatus->setText(kPortOpened);
        RadioSetup_PushButton_OpenRadioPort->setText(kClosePort);
    } else {
        Label_RadioPortStatus->setText(kPortNotOpened);
        RadioSetup_PushButton_OpenRadioPort->setText(kOpenPort);
        // With the port closed, the button is enabled only for a stored configuration whose fields
        // are all filled. applyPortButtonRule does not check for "New Config"; when that row is
        // chosen, RadioSetup_PB_Open_Port asks for a name first.
        RadioSetup_PushButton_OpenRadioPort->setEnabled(
            !isNewConfig(RadioSetup_PopupMenu_ConfigName->currentText()) && RadioSetup_Okay_To_Open_Port());
    }
}

void RadioSetup::closeEvent(QCloseEvent* event) {
    // The close is recorded before the event is accepted.
    Event_Close();
    // Accepted directly: the dialog's own close handling calls reject(), which here
    // is close() again and would refuse the close while one is under way.
    event->accept();
}

void RadioSetup::Event_Close() {
    // The window is restored from minimised or maximised first, so the remembered box is its
    // normal place and size.
    if (isMinimized() || isMaximized()) showNormal();
    G_RadioSetup_TLHW = ui::windowBox(this);
    G_RadioSetup_Window_Open = false;
    radio::RadioLink& link = radio::RadioLink::instance();
    link.setRawRowsWanted(false);
    // Every link signal to this window is cut, so nothing reaches it between closing and its
    // deferred deletion.
    disconnect(&link, nullptr, this, nullptr);
}

bool RadioSetup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        // Both text fields have their own checks; the popups re-run the port-button rule each time
        // they lose focus.
        if (watched == RadioSetup_TextField_IcomCIV) RadioSetup_TextField_IcomCIV_LostFocus();
        else if (watched == RadioSetup_TextField_Read_Radio_Period) RadioSetup_TextField_Read_Radio_Period_LostFocus();
        else applyPortButtonRule();  // the six popups
    }
    // The filter only watches; every event still reaches its control.
    return QDialog::eventFilter(watched, event);
}

bool RadioSetup::RadioSetup_Okay_To_Open_Port() const {
    // All seven texts must be non-empty. Their content is not checked here; the model and the CI-V
    // address are checked when the port opens.
    for (const QString& text :
         {RadioSetup_PopupMenu_ConfigName->currentText(), RadioSetup_PopupMenu_RadioModel->currentText(),
          RadioSetup_PopupMenu_CommPort->currentText(), RadioSetup_PopupMenu_BaudRate->currentText(),
          RadioSetup_PopupMenu_Parity->currentText(), RadioSetup_PopupMenu_StopBits->currentText(),
          RadioSetup_TextField_IcomCIV->text()})
        if (text.isEmpty()) return false;
    return true;
}

void RadioSetup::applyPortButtonRule() {
    // Returns when the button has not been created yet.
    if (!RadioSetup_PushButton_OpenRadioPort) return;
    if (G_Radio_PortOpen) {
        RadioSetup_PushButton_OpenRadioPort->setText(kClosePort);
        // While the port is open, the button is always enabled as Close Port.
        RadioSetup_PushButton_OpenRadioPort->setEnabled(true);
    } else {
        RadioSetup_PushButton_OpenRadioPort->setText(kOpenPort);
        RadioSetup_PushButton_OpenRadioPort->setEnabled(RadioSetup_Okay_To_Open_Port());
    }
}

void RadioSetup::syncLineFlags() {
    // These members are the flags RadioSetup_PB_Open_Port passes to OpenRadioPort.
    CTS_FC = RadioSetup_CheckBox_CTS_FC->checkState() == Qt::Checked;
    DTR_FC = RadioSetup_CheckBox_DTR_FC->checkState() == Qt::Checked;
    XonXoff = RadioSetup_CheckBox_XonXoff->checkState() == Qt::Checked;
    DTR_On = RadioSetup_CheckBox_DTR_On->checkState() == Qt::Checked;
    RTS_On = RadioSetup_CheckBox_RTS_On->checkState() == Qt::Checked;
}

void RadioSetup::refillConfigPopup() {
    QStringList rows;
    for (Integer k = 1; k <= G_Radio_Setups_Count; ++k) rows << G_Radio_Config_Name.value(static_cast<qsizetype>(k));
    // "New Config" always comes last, so rows 0..count-1 are configurations 1..count, and row
    // count is the reserved row.
    rows << kNewConfig;
    setRows(RadioSetup_PopupMenu_ConfigName, rows);
}

void RadioSetup::setSettingsControlsEnabled(bool enabled) {
    for (QWidget* w : QList<QWidget*>{RadioSetup_PopupMenu_ConfigName,
                       RadioSetup_PopupMenu_RadioModel,
                       RadioSetup_PopupMenu_CommPort,
                       RadioSetup_PopupMenu_BaudRate,
                       RadioSetup_PopupMenu_Parity,
                       RadioSetup_PopupMenu_StopBits,
                       RadioSetup_CheckBox_CTS_FC,
                       RadioSetup_CheckBox_DTR_FC,
                       RadioSetup_CheckBox_XonXoff,
                       RadioSetup_CheckBox_DTR_On,
                       RadioSetup_CheckBox_RTS_On})
        w->setEnabled(enabled);
}

void RadioSetup::setVfoControlsEnabled(bool enabled) {
    RadioSetup_TextField_RadioFreq->setEnabled(enabled);
    RadioSetup_PushButton_SetFreq->setEnabled(enabled);
    RadioSetup_PushButton_ReadFreq->setEnabled(enabled);
}

void RadioSetup::RadioSetup_PushButton_OpenRadioPort_Action() {
    const QString caption = RadioSetup_PushButton_OpenRadioPort->text();
    // Any other caption does nothing, though the settings are still saved.
    if (caption == kOpenPort) RadioSetup_PB_Open_Port();
    else if (caption == kClosePort) RadioSetup_PB_Close_Port();
    SaveIniFile();
}

void RadioSetup::RadioSetup_PB_Open_Port() {
    // A model outside the table or a CI-V address the radio cannot be sent
    // would open a port that no command can use: say what to fix instead.
    const Integer modelRow = radio::findModelRow(RadioSetup_PopupMenu_RadioModel->currentText());
    if (modelRow == 0) {
        platform::message(QStringLiteral("Please choose a Radio Model from the list before opening the port"),
                          platform::Icon::Caution);
        return;
    }
    // A model whose CI-V cell is not "N/A" needs an address, and the message quotes that cell as
    // an example.
    const bool civModel = radio::radioInfoCell(modelRow, radio::ColCIV) != QStringLiteral("N/A");
    if (civModel && !isTwoHexDigits(RadioSetup_TextField_IcomCIV->text())) {
        platform::message(QStringLiteral("The Icom CI-V address must be two hexadecimal digits (such as %1) - "
                                         "please correct it before opening the port")
                              .arg(radio::radioInfoCell(modelRow, radio::ColCIV)),
                          platform::Icon::Caution);
        return;
    }

    if (isNewConfig(RadioSetup_PopupMenu_ConfigName->currentText())) {
        // The flag is cleared before the naming dialog, so only a successful save in that dialog
        // can set it.
        ConfigAdded = false;
        auto* dialog = new NameRadioConfig;
        platform::runModal(*dialog);
        // If naming was cancelled, the port is not opened.
        if (!ConfigAdded) {
            update();
            return;
        }
        refillConfigPopup();
        // The new configuration is the last one, which is popup row count - 1, just above "New
        // Config".
        chooseRow(RadioSetup_PopupMenu_ConfigName, static_cast<int>(G_Radio_Current_Config_Nr - 1));
    }
    // The port is opened from the controls' current texts and the member flags, not from the
    // stored arrays, and its result becomes the program's port-open state.
    G_Radio_PortOpen = OpenRadioPort(
        RadioSetup_PopupMenu_RadioModel->currentText(), RadioSetup_PopupMenu_CommPort->currentText(),
        RadioSetup_PopupMenu_BaudRate->currentText(), RadioSetup_PopupMenu_Parity->currentText(),
        RadioSetup_PopupMenu_StopBits->currentText(), RadioSetup_TextField_IcomCIV->text(), CTS_FC, DTR_FC, XonXoff,
        DTR_On, RTS_On);
    if (G_Radio_PortOpen) {
        Label_RadioPortStatus->setText(kPortOpened);
        RadioSetup_PushButton_OpenRadioPort->setText(kClosePort);
        setSettingsControlsEnabled(false);
        RadioSetup_TextField_IcomCIV->setEnabled(false);
        setVfoControlsEnabled(true);
        // The configuration is marked "YES" only when its index exists; the next opening of the
        // window selects the last configuration marked this way.
        if (current() >= 1 && current() < G_Radio_Connected.size()) G_Radio_Connected[current()] = QStringLiteral("YES");
        // Line settings this computer could not apply are said, not dropped.
        if (const QString notes = radio::RadioLink::instance().lastError(); !notes.isEmpty())
            platform::message(notes, platform::Icon::Caution);
    } else {
        Label_RadioPortStatus->setText(kPortNotOpened);
    }
    update();
}

void RadioSetup::RadioSetup_PB_Close_Port() {
    // Closing announces it: an open entry window turns its radio controls off
    // and gives its Freq and Band fields back to the keyboard.
    const Integer k = current();
    // k was taken before closing, so the controls and the "NO" mark below apply to the
    // configuration that was in use.
    CloseRadioPort();
    showPortClosed(k);
    // Marked "NO" only when the index exists in the array.
    if (k >= 1 && k < G_Radio_Connected.size()) G_Radio_Connected[k] = QStringLiteral("NO");
}

void RadioSetup::showPortClosed(Integer k) {
    Label_RadioPortStatus->setText(kPortNotOpened);
    setSettingsControlsEnabled(true);
    // The CI-V field follows the stored model number of configuration k, not the model popup; it
    // is enabled only when that row's CI-V cell is not "N/A".
    RadioSetup_TextField_IcomCIV->setEnabled(
        radio::radioInfoCell(G_Radio_Model_Number.value(static_cast<qsizetype>(k)), radio::ColCIV) != QStringLiteral("N/A"));
    // A closed port never shows "Close Port": the rule decides caption and enabling.
    applyPortButtonRule();
    // The VFO field and buttons work only with an open port.
    setVfoControlsEnabled(false);
}

void RadioSetup::RadioSetup_PushButton_SetFreq_Action() {
    // A negative result means the typed text was refused, and the range message is shown.
    // Otherwise the field is rewritten in the fixed format before sending.
    const Integer hz = radio::parseTypedFrequency(RadioSetup_TextField_RadioFreq->text());
    if (hz < 0) {
        platform::message(kFrequencyRange);
        return;
    }
    RadioSetup_TextField_RadioFreq->setText(setFieldText(hz));
    // The raw list is cleared, so it shows only the traffic for this command.
    RadioSetup_ListBox_RawData->clear();
    SetRadioFreq(hz);
}

void RadioSetup::RadioSetup_PushButton_ReadFreq_Action() {
    RadioSetup_ListBox_RawData->clear();
    GetRadioFreq();
}

void RadioSetup::addRawRow(const QString& text) {
    RadioSetup_ListBox_RawData->addItem(text);
    // The newest row is kept in view and left unselected.
    RadioSetup_ListBox_RawData->scrollToBottom();
    RadioSetup_ListBox_RawData->clearSelection();
}

void RadioSetup::RadioSetup_PushButton_CopyToClipboard_Action() {
    QStringList rows;
    for (int r = 0; r < RadioSetup_ListBox_RawData->count(); ++r) rows << RadioSetup_ListBox_RawData->item(r)->text();
    // Rows are joined with newlines, with none after the last row.
    QApplication::clipboard()->setText(rows.join(QLatin1Char('\n')));
}

void RadioSetup::RadioSetup_TextField_Read_Radio_Period_LostFocus() {
    QLineEdit* field = RadioSetup_TextField_Read_Radio_Period;
    field->setText(field->text().trimmed());
    bool ok = false;
    // The C locale always reads '.' as the decimal point, whatever the system language.
    double value = QLocale::c().toDouble(field->text(), &ok);
    if (field->text().isEmpty() || !ok) {
        field->setText(QStringLiteral("15"));
        value = 15;
    }
    // The fraction is dropped: "2.9" sets 2 while the field keeps showing "2.9". "0.5" gives 0 and
    // "1000" gives 1000, and both fall back to 15.
    const double whole = std::trunc(value);
    if (whole < 1 || whole > 999) {
        G_Read_Radio_Freq_Period = 15;
        field->setText(QStringLiteral("15"));
    } else {
        G_Read_Radio_Freq_Period = static_cast<Integer>(whole);
    }
    // The period is saved every time the field loses focus, even when it is unchanged.
    SaveIniFile();
}

void RadioSetup::RadioSetup_TextField_IcomCIV_LostFocus() {
    // The address is shown in upper case; isTwoHexDigits accepts either case.
    RadioSetup_TextField_IcomCIV->setText(RadioSetup_TextField_IcomCIV->text().toUpper());
    applyPortButtonRule();
}

void RadioSetup::RadioSetup_PopupMenu_ConfigName_Change() {
    const QString text = RadioSetup_PopupMenu_ConfigName->currentText();
    // Choosing "New Config", or having no configurations, leaves the controls as they are, ready
    // for a new setup.
    if (G_Radio_Setups_Count == 0 || isNewConfig(text)) return;
    Integer k = 0;
    // The first name that matches ignoring case is taken; the naming dialogs keep names unique in
    // that sense.
    for (Integer i = 1; i <= G_Radio_Setups_Count && k == 0; ++i)
        if (G_Radio_Config_Name.value(static_cast<qsizetype>(i)).compare(text, Qt::CaseInsensitive) == 0) k = i;
    if (k == 0) return;
    // This is set before the list below, because stored() reads the configuration in use.
    G_Radio_Current_Config_Nr = k;
    const QList<std::pair<QComboBox*, QString>> popups = {
        {RadioSetup_PopupMenu_RadioModel, stored(G_Radio_Model_Name)},
        {RadioSetup_PopupMenu_CommPort, stored(G_Radio_CommPort)},
        {RadioSetup_PopupMenu_BaudRate, stored(G_Radio_BaudRate)},
        {RadioSetup_PopupMenu_Parity, stored(G_Radio_Parity)},
        {RadioSetup_PopupMenu_StopBits, stored(G_Radio_Stop_Bits)}};
    for (const auto& [popup, value] : popups) {
        int row = findRow(popup, value);
        // A stored device path the system does not list is added, as at opening, so it can still
        // be selected.
        if (row < 0 && popup == RadioSetup_PopupMenu_CommPort && value.startsWith(QLatin1Char('/'))) {
            popup->addItem(value);  // a device path stored with the configuration
            row = popup->count() - 1;
        }
        chooseRow(popup, row);
    }
    RadioSetup_TextField_IcomCIV->setText(stored(G_Radio_CIVPort));
    RadioSetup_CheckBox_CTS_FC->setChecked(stored(G_Radio_CTS_FC));
    RadioSetup_CheckBox_DTR_FC->setChecked(stored(G_Radio_DTR_FC));
    RadioSetup_CheckBox_XonXoff->setChecked(stored(G_Radio_XonXoff));
    RadioSetup_CheckBox_DTR_On->setChecked(stored(G_Radio_DTR_On));
    RadioSetup_CheckBox_RTS_On->setChecked(stored(G_Radio_RTS_On));
    // Explicit sync covers boxes whose state did not change, since they emit no signal.
    syncLineFlags();
}

void RadioSetup::RadioSetup_PopupMenu_RadioModel_Change() {
    // Without a model table there is nothing to fill.
    if (G_Radio_Info_Count == 0) return;
    const Integer r = radio::findModelRow(RadioSetup_PopupMenu_RadioModel->currentText());
    if (r == 0) return;
    const QString civ = radio::radioInfoCell(r, radio::ColCIV);
    // Changing the model replaces the CI-V field with that model's default from the table, and it
    // is enabled only when the model has CI-V and the port is closed.
    RadioSetup_TextField_IcomCIV->setText(civ);
    RadioSetup_TextField_IcomCIV->setEnabled(civ != QStringLiteral("N/A") && !G_Radio_PortOpen);
    setRows(RadioSetup_PopupMenu_BaudRate, radio::modelBaudRates(r));
    // The first baud rate of the new model is chosen, not a stored one.
    chooseRow(RadioSetup_PopupMenu_BaudRate, 0);
    const QString parity = radio::radioInfoCell(r, radio::ColParity);
    // "N", "E" and "O" map to rows 0..2 of the fixed None/Even/Odd list; anything else gives -1.
    const int parityRow = parity == QStringLiteral("N") ? 0 : parity == QStringLiteral("E") ? 1 : parity == QStringLiteral("O") ? 2 : -1;
    chooseRow(RadioSetup_PopupMenu_Parity, parityRow);
    chooseRow(RadioSetup_PopupMenu_StopBits, findRow(RadioSetup_PopupMenu_StopBits, radio::radioInfoCell(r, radio::ColStopBits)));

    QTextEdit* help = RadioSetup_HelpText;
    help->setEnabled(true);
    help->setReadOnly(true);
    help->setStyleSheet(QStringLiteral("QTextEdit { background-color: #EBEBEB; }"));
    QFont font = help->font();
    font.setBold(true);
    font.setPointSize(10);
    help->setFont(font);
    help->clear();
    const QStringList lines = radio::modelHelpLines(r);
    // Help lines end with a newline; a model with no help lines leaves the box cleared.
    if (!lines.isEmpty()) help->setPlainText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

void RadioSetup::Event_EnableMenuItems() {
    // Editing is offered only with the port closed and at least one configuration stored.
    RadioSetupMenu::instance().EditConfigurations->setEnabled(!G_Radio_PortOpen && G_Radio_Setups_Count > 0);
}

bool RadioSetup::_EditConfigurations_Action() {
    radiosetup::EditRadioConfigs* editor = ::EditRadioConfigs();
    // The editor runs modally; on closing it rebuilds this window's configuration popup and saves
    // the settings.
    platform::runModal(*editor);
    return true;
}

void showRadioSetup() {
    // The open flag is set before the window is built or reused; Event_Close clears it.
    G_RadioSetup_Window_Open = true;
    radiosetup::RadioSetup* window = ::RadioSetup();
    window->show();
    window->raise();
    window->activateWindow();
}

void closeRadioSetup() {
    // With no window open this does nothing, and no window is created.
    if (gWindow) gWindow->close();
}

}  // namespace radiosetup

radiosetup::RadioSetup* RadioSetup() {
    // The window is built on first use and again after each close, because closing deletes it.
    if (!radiosetup::gWindow) radiosetup::gWindow = new radiosetup::RadioSetup;
    return radiosetup::gWindow;
}
