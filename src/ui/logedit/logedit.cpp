// The log edit window: its layout and 54 controls, its opening, loading and
// closing, and the single-instance accessor.
#include "ui/logedit/logedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include "app/globals.h"
#include "logstore/edited_contact.h"
#include "loglist/log_list.h"
#include "membership/field_rules.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "ui/common/call_lookup.h"
#include "ui/common/form_fields.h"
#include "ui/common/upper_case_validator.h"
#include "ui/common/window_place.h"

namespace logedit {

namespace {

// The window's fixed width and its starting and minimum height. Layout caps the height at 32000,
// but the width stays 555.
constexpr int kWidth = 555;
constexpr int kHeight = 500;
// The list's top is at 380, so at the default height of 500 the list is 500 − 50 − 380 = 70 high,
// the height its row in the table gives.
constexpr int kListBottomGap = 50;    // the list's bottom stays this far above the window's bottom
// At height 500, Cancel's top is 500 − 15 − 22 = 463, matching its row in the table.
constexpr int kCancelBottomGap = 15;  // and Cancel's bottom this far

// Which widget createControl builds for a table row.
enum class Kind { TextField, Label, PushButton, CheckBox, ListBox, Separator };

// One row of the control table: object name, widget kind, geometry in window coordinates (x, y,
// width, height), caption for labels, buttons and check boxes, Tab position and option letter.
struct ControlSpec {
    const char* name;
    Kind kind;
    QRect box;
    const char* text;
    // The values 0 to 20 each appear exactly once in the table, because CreateControls uses them
    // as indexes into a 21-slot array.
    int tab;      // place in the Tab order; -1 = never reached by Tab
    // Any other letter (here a space) leaves a label left-aligned and a field without a filter.
    char option;  // 'R'/'L'/'C' label alignment, 'U' upper-case while typed
};

// The 54 controls in creation order.
const ControlSpec kControls[] = {
    {"LogEdit_TextField_Date", Kind::TextField, {62, 10, 95, 22}, "", 0, ' '},
    {"LogEdit_TextField_Time", Kind::TextField, {62, 39, 95, 22}, "", 1, ' '},
    {"LogEdit_TextField_Freq", Kind::TextField, {212, 10, 80, 22}, "", 2, ' '},
    {"LogEdit_Label_Date", Kind::Label, {5, 10, 50, 20}, "Date:", -1, 'R'},
    {"LogEdit_Label_Time", Kind::Label, {5, 40, 50, 20}, "Time:", -1, 'R'},
    {"LogEdit_Label_Freq", Kind::Label, {157, 10, 50, 20}, "Freq:", -1, 'R'},
    {"LogEdit_TextField_Call", Kind::TextField, {62, 85, 125, 22}, "", 4, ' '},
    {"LogEdit_TextField_Name", Kind::TextField, {62, 175, 125, 22}, "", 11, ' '},
    {"LogEdit_TextField_TRELK", Kind::TextField, {385, 85, 75, 22}, "", 5, ' '},
    {"LogEdit_Label_Call", Kind::Label, {5, 85, 50, 20}, "Call:", -1, 'R'},
    {"LogEdit_Label_Name", Kind::Label, {5, 175, 50, 20}, "Name:", -1, 'R'},
    {"LogEdit_Label_TRELK", Kind::Label, {330, 85, 50, 20}, "TRELK:", -1, 'R'},
    {"LogEdit_TextField_City", Kind::TextField, {62, 145, 110, 22}, "", 8, ' '},
    {"LogEdit_TextField_State", Kind::TextField, {233, 145, 60, 22}, "", 9, 'U'},
    {"LogEdit_TextField_Country", Kind::TextField, {385, 146, 155, 22}, "", 10, ' '},
    {"LogEdit_Label_City", Kind::Label, {5, 145, 50, 20}, "City:", -1, 'R'},
    {"LogEdit_Label_State", Kind::Label, {176, 146, 50, 20}, "State:", -1, 'R'},
    {"LogEdit_Label_Country", Kind::Label, {300, 145, 80, 20}, "Country:", -1, 'R'},
    {"LogEdit_TextField_RST_Sent", Kind::TextField, {62, 115, 52, 22}, "", 6, ' '},
    {"LogEdit_TextField_RST_Rcvd", Kind::TextField, {245, 115, 50, 22}, "", 7, ' '},
    {"LogEdit_TextField_TX_Pwr", Kind::TextField, {62, 205, 50, 22}, "", 13, ' '},
    {"LogEdit_Label_RST_Sent", Kind::Label, {5, 115, 50, 20}, "RST Tx:", -1, 'R'},
    {"LogEdit_Label_RST_Rcvd", Kind::Label, {190, 115, 50, 20}, "RST Rx:", -1, 'R'},
    {"LogEdit_Label_TX_Pwr", Kind::Label, {5, 205, 50, 20}, "TX Pwr:", -1, 'R'},
    {"LogEdit_ListBox", Kind::ListBox, {15, 380, 525, 70}, "", -1, ' '},
    {"LogEdit_TextField_Comment", Kind::TextField, {15, 255, 525, 22}, "", 16, ' '},
    {"LogEdit_Label_Comment", Kind::Label, {15, 235, 70, 18}, "Comment:", -1, 'L'},
    {"LogEdit_PushButton_Save_Changes", Kind::PushButton, {440, 345, 100, 22}, "Save Changes", 20, ' '},
    {"LogEdit_Label_Freq_Format", Kind::Label, {297, 10, 43, 20}, "MHz", -1, 'L'},
    {"LogEdit_TextField_Band", Kind::TextField, {212, 40, 55, 22}, "", 3, ' '},
    {"LogEdit_Label_Band", Kind::Label, {157, 40, 50, 20}, "Band:", -1, 'R'},
    {"LogEdit_PushButton_Cancel", Kind::PushButton, {460, 463, 80, 22}, "Cancel", -1, ' '},
    {"LogEdit_TextField_RX_Pwr", Kind::TextField, {190, 205, 50, 22}, "", 14, ' '},
    {"LogEdit_Label_RX_Pwr", Kind::Label, {135, 205, 50, 20}, "RX Pwr:", -1, 'R'},
    {"LogEdit_PushButton_Check_Call", Kind::PushButton, {196, 85, 70, 22}, "Check", -1, ' '},
    {"Separator1", Kind::Separator, {0, 69, 555, 4}, "", -1, ' '},
    {"LogEdit_PushButton_Check_TRELK", Kind::PushButton, {470, 85, 70, 22}, "Check", -1, ' '},
    {"LogEdit_Label_PreviousQSOs", Kind::Label, {15, 356, 150, 18}, "Previous QSOs:", -1, 'L'},
    {"LogEdit_PushButton_QRZ", Kind::PushButton, {275, 85, 45, 22}, "QRZ", -1, ' '},
    {"LogEdit_CheckBox_QSL_Rcvd", Kind::CheckBox, {485, 40, 60, 20}, "Rcvd", -1, ' '},
    {"LogEdit_Label_QSL_Status", Kind::Label, {425, 15, 100, 20}, "QSL Sent/Rcvd", -1, 'C'},
    {"LogEdit_CheckBox_QSL_Sent", Kind::CheckBox, {425, 40, 60, 20}, "Sent", -1, ' '},
    {"LogEdit_PushButton_QSO_Notes", Kind::PushButton, {440, 115, 100, 22}, "QSO Notes", -1, ' '},
    {"LogEdit_TextField_Time_Off", Kind::TextField, {380, 205, 95, 22}, "", 15, ' '},
    {"LogEdit_Label_Time_End", Kind::Label, {295, 205, 80, 20}, "Time End:", -1, 'R'},
    {"LogEdit_TextField_Station_Call", Kind::TextField, {15, 315, 100, 22}, "", 17, 'U'},
    {"LogEdit_TextField_Operator_Call", Kind::TextField, {150, 315, 100, 22}, "", 18, 'U'},
    {"LogEdit_Label_Station_Callsign", Kind::Label, {15, 295, 100, 20}, "Station Callsign:", -1, 'L'},
    {"Separator2", Kind::Separator, {0, 285, 555, 4}, "", -1, ' '},
    {"LogEdit_Label_Operator_Callsign", Kind::Label, {150, 295, 100, 20}, "Operator Call:", -1, 'L'},
    {"LogEdit_Label_GridSquare", Kind::Label, {200, 175, 80, 20}, "GridSquare:", -1, 'R'},
    {"LogEdit_TextField_GridSquare", Kind::TextField, {287, 175, 85, 22}, "", 12, ' '},
    {"LogEdit_Label_ContestID", Kind::Label, {285, 295, 100, 20}, "Contest ID:", -1, 'L'},
    {"LogEdit_TextField_ContestID", Kind::TextField, {285, 315, 125, 22}, "", 19, ' '},
};

// A function-local static, so the pointer exists on first use. QPointer becomes null by itself
// once the window is destroyed, and LogEditIfOpen depends on that.
QPointer<LogEdit>& instance() {
    static QPointer<LogEdit> w;
    return w;
}

}  // namespace

// Builds a top-level window that deletes itself when closed, so each opening after a close
// constructs a new one. Focus changes across the whole application are watched. When the focus
// lands on any control inside this window, owedLeave_ is settled, carrying out a field leave that
// eventFilter deferred when the focus went to another window.
LogEdit::LogEdit() : QWidget(nullptr, Qt::Window) {
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && isAncestorOf(now)) owedLeave_.settle(this);
    });
}

// Unregisters the window as the LogEdit form if it is still the registered one, so the
// registration never names a destroyed window.
LogEdit::~LogEdit() {
    if (membership::registeredQsoForm(membership::FormKind::LogEdit) == this)
        membership::registerQsoForm(membership::FormKind::LogEdit, nullptr);
    // A window destroyed without its close (the program ending) is no longer open.
    if (!closing_ && instance() == this) Globals::G_LogEdit_Window_Open = false;
}

// Sets the title, a frame with only a title bar and a close button, and the size limits. The
// centring here runs before Event_Open applies the remembered box.
void LogEdit::Layout() {
    setWindowTitle(QStringLiteral(" Log Edit"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);
    // The minimum and maximum widths are equal, so the window can only be resized vertically.
    setMaximumSize(kWidth, 32000);
    // A new window opens centred over the window in front (the main window, or the
    // entry window whose list was double-clicked); Open may move it to its remembered box.
    ui::centreOverFrontWindow(this);
}

// Builds every widget from the table in two batches, then looks each one up by object name into
// the c_ pointers. The names here must match the table exactly, or that pointer stays null.
void LogEdit::CreateControls() {
    _CreateControls0();
    _CreateControls1();
    c_.LogEdit_TextField_Date = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Date"));
    c_.LogEdit_TextField_Time = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Time"));
    c_.LogEdit_TextField_Freq = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Freq"));
    c_.LogEdit_Label_Date = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Date"));
    c_.LogEdit_Label_Time = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Time"));
    c_.LogEdit_Label_Freq = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Freq"));
    c_.LogEdit_TextField_Call = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Call"));
    c_.LogEdit_TextField_Name = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Name"));
    c_.LogEdit_TextField_TRELK = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_TRELK"));
    c_.LogEdit_Label_Call = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Call"));
    c_.LogEdit_Label_Name = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Name"));
    c_.LogEdit_Label_TRELK = findChild<QLabel*>(QStringLiteral("LogEdit_Label_TRELK"));
    c_.LogEdit_TextField_City = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_City"));
    c_.LogEdit_TextField_State = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_State"));
    c_.LogEdit_TextField_Country = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Country"));
    c_.LogEdit_Label_City = findChild<QLabel*>(QStringLiteral("LogEdit_Label_City"));
    c_.LogEdit_Label_State = findChild<QLabel*>(QStringLiteral("LogEdit_Label_State"));
    c_.LogEdit_Label_Country = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Country"));
    c_.LogEdit_TextField_RST_Sent = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_RST_Sent"));
    c_.LogEdit_TextField_RST_Rcvd = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_RST_Rcvd"));
    c_.LogEdit_TextField_TX_Pwr = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_TX_Pwr"));
    c_.LogEdit_Label_RST_Sent = findChild<QLabel*>(QStringLiteral("LogEdit_Label_RST_Sent"));
    c_.LogEdit_Label_RST_Rcvd = findChild<QLabel*>(QStringLiteral("LogEdit_Label_RST_Rcvd"));
    c_.LogEdit_Label_TX_Pwr = findChild<QLabel*>(QStringLiteral("LogEdit_Label_TX_Pwr"));
    c_.LogEdit_ListBox = findChild<QTableWidget*>(QStringLiteral("LogEdit_ListBox"));
    c_.LogEdit_TextField_Comment = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Comment"));
    c_.LogEdit_Label_Comment = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Comment"));
    c_.LogEdit_PushButton_Save_Changes = findChild<QPushButton*>(QStringLiteral("LogEdit_PushButton_Save_Changes"));
    c_.LogEdit_Label_Freq_Format = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Freq_Format"));
    c_.LogEdit_TextField_Band = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Band"));
    c_.LogEdit_Label_Band = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Band"));
    c_.LogEdit_PushButton_Cancel = findChild<QPushButton*>(QStringLiteral("LogEdit_PushButton_Cancel"));
    c_.LogEdit_TextField_RX_Pwr = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_RX_Pwr"));
    c_.LogEdit_Label_RX_Pwr = findChild<QLabel*>(QStringLiteral("LogEdit_Label_RX_Pwr"));
    c_.LogEdit_PushButton_Check_Call = findChild<QPushButton*>(QStringLiteral("LogEdit_PushButton_Check_Call"));
    c_.Separator1 = findChild<QFrame*>(QStringLiteral("Separator1"));
    c_.LogEdit_PushButton_Check_TRELK = findChild<QPushButton*>(QStringLiteral("LogEdit_PushButton_Check_TRELK"));
    c_.LogEdit_Label_PreviousQSOs = findChild<QLabel*>(QStringLiteral("LogEdit_Label_PreviousQSOs"));
    c_.LogEdit_PushButton_QRZ = findChild<QPushButton*>(QStringLiteral("LogEdit_PushButton_QRZ"));
    c_.LogEdit_CheckBox_QSL_Rcvd = findChild<QCheckBox*>(QStringLiteral("LogEdit_CheckBox_QSL_Rcvd"));
    c_.LogEdit_Label_QSL_Status = findChild<QLabel*>(QStringLiteral("LogEdit_Label_QSL_Status"));
    c_.LogEdit_CheckBox_QSL_Sent = findChild<QCheckBox*>(QStringLiteral("LogEdit_CheckBox_QSL_Sent"));
    c_.LogEdit_PushButton_QSO_Notes = findChild<QPushButton*>(QStringLiteral("LogEdit_PushButton_QSO_Notes"));
    c_.LogEdit_TextField_Time_Off = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Time_Off"));
    c_.LogEdit_Label_Time_End = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Time_End"));
    c_.LogEdit_TextField_Station_Call = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Station_Call"));
    c_.LogEdit_TextField_Operator_Call = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_Operator_Call"));
    c_.LogEdit_Label_Station_Callsign = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Station_Callsign"));
    c_.Separator2 = findChild<QFrame*>(QStringLiteral("Separator2"));
    c_.LogEdit_Label_Operator_Callsign = findChild<QLabel*>(QStringLiteral("LogEdit_Label_Operator_Callsign"));
    c_.LogEdit_Label_GridSquare = findChild<QLabel*>(QStringLiteral("LogEdit_Label_GridSquare"));
    c_.LogEdit_TextField_GridSquare = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_GridSquare"));
    c_.LogEdit_Label_ContestID = findChild<QLabel*>(QStringLiteral("LogEdit_Label_ContestID"));
    c_.LogEdit_TextField_ContestID = findChild<QLineEdit*>(QStringLiteral("LogEdit_TextField_ContestID"));
    // Tab visits the twenty fields and then Save Changes, in the Tab column's order.
    QVector<QWidget*> order(21, nullptr);
    // Each slot is filled from a row's Tab value; rows with -1 are skipped.
    for (const ControlSpec& s : kControls)
        if (s.tab >= 0) order[s.tab] = findChild<QWidget*>(QLatin1String(s.name));
    // Chaining consecutive pairs gives the order 0 → 1 → … → 20, so every slot from 0 to 20 must
    // be filled for the chain to hold.
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);
    // Start and end times share one format hint.
    const QString timeTip = QStringLiteral("QSO Time Format is \"hh:mm:ssZ\"");
    c_.LogEdit_TextField_Time->setToolTip(timeTip);
    c_.LogEdit_TextField_Time_Off->setToolTip(timeTip);
    // The QRZ button's hint comes from the shared call-lookup code.
    c_.LogEdit_PushButton_QRZ->setToolTip(ui::callLookupToolTip());
    // Handlers are connected only after every control exists and every c_ pointer is set.
    connectHandlers();
}

// Builds rows 0 to 29; _CreateControls1 builds the rest, so together the two create every row
// once, in table order.
void LogEdit::_CreateControls0() {
    for (int i = 0; i < 30; ++i) createControl(i);
}

void LogEdit::_CreateControls1() {
    // std::size ties the upper bound to the table's length of 54.
    for (int i = 30; i < int(std::size(kControls)); ++i) createControl(i);
}

// Builds the widget for one table row as a child of the window, then names and places it. The
// object name is what CreateControls and the Tab loop use to find it again.
void LogEdit::createControl(int index) {
    const ControlSpec& s = kControls[index];
    const QString name = QLatin1String(s.name);
    QWidget* w = nullptr;
    switch (s.kind) {
    case Kind::TextField: {
        auto* f = new QLineEdit(this);
        // Fields take focus by both Tab and click.
        f->setFocusPolicy(Qt::StrongFocus);
        // Rows marked 'U' (State, Station Call and Operator Call) get a validator owned by the
        // field itself.
        if (s.option == 'U') f->setValidator(new ui::UpperCaseValidator(f));
        QPalette pal = f->palette();
        // Fields start with the valid-field background and black text. These are set for the
        // enabled groups only, so a disabled field still shows the style's disabled colours.
        ui::setEnabledFieldColor(pal, QPalette::Base, membership::kValidFieldColor);
        ui::setEnabledFieldColor(pal, QPalette::Text, Qt::black);
        f->setPalette(pal);
        w = f;
        break;
    }
    case Kind::Label: {
        auto* l = new QLabel(QString::fromLatin1(s.text), this);
        // 'R' aligns right, 'C' centres, and anything else aligns left; every label is vertically
        // centred.
        l->setAlignment((s.option == 'R' ? Qt::AlignRight : s.option == 'C' ? Qt::AlignHCenter : Qt::AlignLeft) |
                        Qt::AlignVCenter);
        w = l;
        break;
    }
    case Kind::PushButton: {
        auto* b = new QPushButton(QString::fromLatin1(s.text), this);
        // No button ever becomes the default, so Return in a field presses none of them.
        b->setAutoDefault(false);
        b->setDefault(false);
        // Only Save Changes has a Tab slot, so it is the only button reachable by keyboard; the
        // others take focus only on a click.
        b->setFocusPolicy(s.tab >= 0 ? Qt::StrongFocus : Qt::ClickFocus);
        w = b;
        break;
    }
    case Kind::CheckBox: {
        auto* c = new QCheckBox(QString::fromLatin1(s.text), this);
        // Starts two-state; loadForm makes the box tri-state when the stored QSL state is unknown.
        c->setTristate(false);
        c->setFocusPolicy(Qt::ClickFocus);
        w = c;
        break;
    }
    case Kind::ListBox: {
        // A one-column table with no headers and no grid, used as a list: single whole-row
        // selection, read-only, rows as tall as their contents and the column stretched to the
        // full width.
        auto* t = new QTableWidget(0, 1, this);
        t->horizontalHeader()->hide();
        t->verticalHeader()->hide();
        t->setShowGrid(false);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        t->horizontalHeader()->setStretchLastSection(true);
        t->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        // The list is never reached by Tab, only by a click.
        t->setFocusPolicy(Qt::ClickFocus);
        w = t;
        break;
    }
    case Kind::Separator: {
        // A sunken horizontal line dividing groups of fields.
        auto* f = new QFrame(this);
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        w = f;
        break;
    }
    }
    // Every widget gets its table name and box, whatever its kind.
    w->setObjectName(name);
    w->setGeometry(s.box);
}

// Keeps the list's top at 380 while its bottom follows the window's bottom, and pins Cancel to the
// bottom. For example, at height 600 the list is 600 − 50 − 380 = 170 high and Cancel's top is 600
// − 15 − 22 = 563.
void LogEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Guards against a resize event arriving before CreateControls has set the c_ pointers.
    if (!c_.LogEdit_ListBox) return;
    QTableWidget* list = c_.LogEdit_ListBox;
    // The minimum height keeps this at 70 or more; std::max keeps it non-negative in any case.
    list->setGeometry(list->x(), 380, list->width(), std::max(0, height() - kListBottomGap - 380));
    QPushButton* cancel = c_.LogEdit_PushButton_Cancel;
    cancel->move(cancel->x(), height() - kCancelBottomGap - cancel->height());
}

// Maps the membership code's field identifiers to this window's line edits. Only the nine listed
// identifiers have a field here; any other gives null.
QLineEdit* LogEdit::field(membership::QsoField f) const {
    using membership::QsoField;
    switch (f) {
    case QsoField::Call: return c_.LogEdit_TextField_Call;
    case QsoField::Date: return c_.LogEdit_TextField_Date;
    case QsoField::TimeOff: return c_.LogEdit_TextField_Time_Off;
    case QsoField::Time: return c_.LogEdit_TextField_Time;
    case QsoField::Freq: return c_.LogEdit_TextField_Freq;
    case QsoField::Band: return c_.LogEdit_TextField_Band;
    case QsoField::TxPwr: return c_.LogEdit_TextField_TX_Pwr;
    case QsoField::RxPwr: return c_.LogEdit_TextField_RX_Pwr;
    case QsoField::GridSquare: return c_.LogEdit_TextField_GridSquare;
    }
    return nullptr;
}

// These let membership code read and write the form by field identifier, without knowing the
// controls.
QString LogEdit::fieldText(membership::QsoField f) const { return field(f)->text(); }
void LogEdit::setFieldText(membership::QsoField f, const QString& text) { field(f)->setText(text); }

// Colours only the enabled look, through the shared helper.
void LogEdit::setFieldBackground(membership::QsoField f, const QColor& color) { ui::setFieldBackground(field(f), color); }

QColor LogEdit::fieldBackground(const QLineEdit* f) { return ui::fieldBackground(f); }

// The commit action of this form is Save Changes.
void LogEdit::setCommitEnabled(bool enabled) { c_.LogEdit_PushButton_Save_Changes->setEnabled(enabled); }
// No button here is ever a default (createControl turns that off for all of them), so this does
// nothing.
void LogEdit::setCommitDefault(bool) {}

// Acts only on watched objects that have an entry in routes_. Every event passes on to the object
// except a key press that the field's handler uses up.
bool LogEdit::eventFilter(QObject* watched, QEvent* event) {
    const auto it = routes_.constFind(watched);
    if (it == routes_.constEnd()) return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const bool used = ui::deliverFieldKey(static_cast<const QKeyEvent*>(event), it->keyDown);
        // A key press in a routed field also settles any deferred leave, since the operator is
        // typing in this window again.
        owedLeave_.settle(this);
        return used;
    }
    case QEvent::FocusOut: {
        // Once closing has started, or for a field with no leave handler, losing the focus does
        // nothing.
        if (closing_ || !it->lostFocus) return false;
        // Leaving the window (a message box, another window) is not leaving the
        // field yet; it is left once the focus is on another control of the window.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Clicking another window gives ActiveWindowFocusReason, so the leave is held until the
        // focus next lands in this window. A Tab or a click to another field runs lostFocus at
        // once.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            owedLeave_.owe(static_cast<QWidget*>(watched), it->lostFocus);
        else
            it->lostFocus();
        return false;
    }
    case QEvent::FocusIn:
        // Reports the field that now has the focus to owedLeave_.
        owedLeave_.focused(static_cast<QWidget*>(watched));
        return false;
    default:
        return false;
    }
}

// Runs once per window, after show() in createWindow. It marks the window open and registers it as
// the LogEdit form before the contact is loaded.
void LogEdit::Event_Open() {
    using namespace Globals;
    G_LogEdit_Window_Open = true;
    membership::registerQsoForm(membership::FormKind::LogEdit, this);
    // Save Changes starts enabled for each opening.
    c_.LogEdit_PushButton_Save_Changes->setEnabled(true);
    c_.LogEdit_TextField_Date->setFocus(Qt::OtherFocusReason);
    loadForm();
    // The hint shows today's UTC date in the format the form displays dates in.
    c_.LogEdit_TextField_Date->setToolTip(QStringLiteral("Enter QSO Date, e.g.: ") +
                                          membership::formatShownDate(platform::utcNow().date()));
    // A height below the window's minimum of 500 is raised to it.
    ui::applyRememberedBox(this, G_LogEdit_TLHW, ui::BoxUse::CornerAndHeight);
}

// Reads the contact at G_Edit_Row_DB_Key from G_Log_DB into every field and both QSL boxes. On any
// status other than Loaded it shows the returned message and leaves the fields untouched, with
// loaded_ unset and the list unfilled.
void LogEdit::loadForm() {
    using logstore::QslBox;
    const logstore::LoadResult r = logstore::loadContact(Globals::G_Log_DB, Globals::G_Edit_Row_DB_Key);
    if (r.status != logstore::LoadResult::Status::Loaded) {
        platform::message(r.message);
        return;
    }
    const logstore::ContactTexts& t = r.contact;
    c_.LogEdit_TextField_Band->setText(t.band);
    c_.LogEdit_TextField_Call->setText(t.call);
    c_.LogEdit_TextField_City->setText(t.city);
    c_.LogEdit_TextField_ContestID->setText(t.contestId);
    c_.LogEdit_TextField_Comment->setText(t.comment);
    c_.LogEdit_TextField_Country->setText(t.country);
    c_.LogEdit_TextField_Date->setText(t.date);
    c_.LogEdit_TextField_Freq->setText(t.freq);
    c_.LogEdit_TextField_GridSquare->setText(t.grid);
    c_.LogEdit_TextField_Name->setText(t.name);
    c_.LogEdit_TextField_RST_Rcvd->setText(t.rstRcvd);
    c_.LogEdit_TextField_RST_Sent->setText(t.rstSent);
    c_.LogEdit_TextField_Station_Call->setText(t.stationCall);
    c_.LogEdit_TextField_Operator_Call->setText(t.operatorCall);
    c_.LogEdit_TextField_RX_Pwr->setText(t.rxPwr);
    c_.LogEdit_TextField_TRELK->setText(t.trelk);
    c_.LogEdit_TextField_State->setText(t.state);
    c_.LogEdit_TextField_Time->setText(t.time);
    c_.LogEdit_TextField_Time_Off->setText(t.timeOff);
    c_.LogEdit_TextField_TX_Pwr->setText(t.txPwr);
    // A box is tri-state only while its state is Unknown, which shows as partly checked; Ticked
    // and Cleared give an ordinary two-state box.
    auto setQsl = [](QCheckBox* box, QslBox state) {
        box->setTristate(state == QslBox::Unknown);
        box->setCheckState(state == QslBox::Ticked ? Qt::Checked
                           : state == QslBox::Cleared ? Qt::Unchecked
                                                      : Qt::PartiallyChecked);
    };
    setQsl(c_.LogEdit_CheckBox_QSL_Rcvd, t.qslRcvd);
    setQsl(c_.LogEdit_CheckBox_QSL_Sent, t.qslSent);
    // Set only after every field holds the loaded contact.
    loaded_ = true;
    // Fills the previous-QSOs list from the call and band just loaded.
    ListMatchingLogEntries(c_.LogEdit_TextField_Call->text(), c_.LogEdit_TextField_Band->text());
}

// Returns true to veto the close. The window stays open while the QSO Notes window belongs to it
// (G_Notes_Window_Open equals "LogEdit" in any letter case). The quitting flag is not consulted,
// so the veto also holds while the application quits.
bool LogEdit::Event_CancelClose(bool /*appQuitting*/) {
    if (Globals::G_Notes_Window_Open.compare(QLatin1String("LogEdit"), Qt::CaseInsensitive) == 0) {
        platform::message(QStringLiteral("Error: QSO Notes Window is Still Open"));
        return true;
    }
    return false;
}

// Runs once per close. It stores the window's box, clears the row selection in the log list,
// unregisters the form and marks the window closed. Setting closing_ first makes later focus-outs
// and close requests do nothing.
void LogEdit::Event_Close() {
    closing_ = true;
    owedLeave_.forget();  // nothing is owed from now on: a closing window's focus-outs owe nothing
    // Restores the normal state first, so the stored box is the normal size and place rather than
    // the minimized or maximized one.
    if (isMinimized() || isMaximized()) showNormal();
    Globals::G_LogEdit_TLHW = ui::windowBox(this);
    loglist::deselectAllRows();
    if (membership::registeredQsoForm(membership::FormKind::LogEdit) == this)
        membership::registerQsoForm(membership::FormKind::LogEdit, nullptr);
    Globals::G_LogEdit_Window_Open = false;
}

// A second close request after Event_Close is accepted without running Event_Close again. A veto
// ignores the event, so the window stays open.
void LogEdit::closeEvent(QCloseEvent* event) {
    if (closing_ || Event_CancelClose(QApplication::closingDown())) {
        if (!closing_) event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

// Goes through closeEvent, so the same veto and close steps apply as for the title-bar close
// button.
void LogEdit::LogEdit_PushButton_Cancel_Action() { close(); }

}  // namespace logedit

// Both the live pointer and the open flag must hold. The flag becomes true only in Event_Open and
// false on close or destruction, so a window still being built gives null.
logedit::LogEdit* LogEditIfOpen() {
    logedit::LogEdit* w = logedit::instance();
    return (w && Globals::G_LogEdit_Window_Open) ? w : nullptr;
}

namespace logedit {
namespace {
// Constructs the window, records it as the single instance, runs each control's open handler,
// shows and raises the window, then calls Event_Open.
LogEdit* createWindow(bool modal) {
    auto* w = new LogEdit();
    instance() = w;
    // The controls open first, then the window.
    w->LogEdit_TextField_Date_Open();
    w->LogEdit_TextField_Time_Open();
    w->LogEdit_TextField_Freq_Open();
    w->LogEdit_TextField_Call_Open();
    w->LogEdit_TextField_Name_Open();
    w->LogEdit_TextField_TRELK_Open();
    w->LogEdit_TextField_City_Open();
    w->LogEdit_TextField_State_Open();
    w->LogEdit_TextField_Country_Open();
    w->LogEdit_TextField_RST_Sent_Open();
    w->LogEdit_TextField_RST_Rcvd_Open();
    w->LogEdit_TextField_TX_Pwr_Open();
    w->LogEdit_ListBox_Open();
    w->LogEdit_TextField_Comment_Open();
    w->LogEdit_TextField_Band_Open();
    w->LogEdit_TextField_RX_Pwr_Open();
    w->LogEdit_TextField_Time_Off_Open();
    w->LogEdit_TextField_Station_Call_Open();
    w->LogEdit_TextField_Operator_Call_Open();
    w->LogEdit_TextField_GridSquare_Open();
    w->LogEdit_TextField_ContestID_Open();
    // Set before show(), since Qt applies modality when a window is shown; a modal window blocks
    // input to every other window of the application.
    if (modal) w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->Event_Open();
    return w;
}
}  // namespace

// An open window is only shown and raised, whatever modal says. Otherwise a new window is made.
// When modal, this call waits in a local event loop until the window is destroyed, which
// WA_DeleteOnClose makes happen once it closes.
void showLogEdit(bool modal) {
    if (LogEdit* open = LogEditIfOpen()) {
        open->show();
        open->raise();
        return;
    }
    QPointer<LogEdit> w = createWindow(modal);
    if (!modal) return;
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    // If the window is already gone, the loop is not started, because destroyed would never be
    // emitted to end it.
    if (w) loop.exec();
}

}  // namespace logedit

// Returns the open window, or creates a non-modal one; unlike showLogEdit, it does not raise a
// window that is already open.
logedit::LogEdit* LogEdit() {
    if (logedit::LogEdit* open = LogEditIfOpen()) return open;
    return logedit::createWindow(false);
}
