// The entry window as a window: its one instance, layout and controls, the event
// routing from controls to handlers, opening, the close guard, closing and menu.
#include "ui/logentry/logentry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/globals.h"
#include "logstore/log_store.h"
#include "membership/field_rules.h"
#include "membership/form_gate.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "radio/radio_link.h"
#include "ui/common/call_lookup.h"
#include "ui/common/form_fields.h"
#include "ui/common/program_font.h"
#include "ui/common/upper_case_validator.h"
#include "ui/common/window_place.h"
#include "ui/logentry/logentry_services.h"

namespace logentry {

namespace {

// The one entry window lives in a function-local QPointer, which becomes null once the window is
// deleted on close, so the accessors below know to build a new one.
QPointer<LogEntry>& instance() {
    static QPointer<LogEntry> window;
    return window;
}

// Paints the previous-contacts cells: the window decides the background of each
// cell (selected rows light red), the text is drawn without the system highlight.
class PreviousContactsDelegate : public QStyledItemDelegate {
public:
    // The window is held as a QPointer, so painting after the window is gone falls back to the
    // default painting.
    PreviousContactsDelegate(LogEntry* window, QObject* parent) : QStyledItemDelegate(parent), window_(window) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        // When the window reports that it painted the cell background, the selected state and
        // background brush are cleared, so the base paint draws only the text over that colour.
        // When it reports false, the normal style paint, including the system highlight, is used.
        if (window_ && window_->LogEntry_ListBox_CellBackgroundPaint(painter, index.row(), index.column(), opt.rect)) {
            opt.state &= ~QStyle::State_Selected;
            opt.backgroundBrush = Qt::NoBrush;
        }
        QStyledItemDelegate::paint(painter, opt, index);
    }

private:
    QPointer<LogEntry> window_;
};

// Runs `then` once, when the mouse press on a button is over: on the button's
// released signal, which comes before its clicked, or, should the press end
// without one (the button let go off its face after no move), right after the
// release has reached the button.
class WhenPressEnds : public QObject {
public:
    // Parented to the button, the helper is deleted along with it. It listens both to released and
    // to the raw release event so that either path ends the wait.
    WhenPressEnds(QAbstractButton* button, std::function<void()> then) : QObject(button), then_(std::move(then)) {
        connect(button, &QAbstractButton::released, this, &WhenPressEnds::run);
        button->installEventFilter(this);
    }

protected:
    // The run is queued so it comes after the release has been delivered to the button. The filter
    // returns false so the button still handles the release itself.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease)
            QMetaObject::invokeMethod(this, &WhenPressEnds::run, Qt::QueuedConnection);
        return false;
    }

private:
    // Both the released signal and the queued call can arrive, and the emptied then_ makes the
    // second one return at once. The callable is moved to a local first, so it stays alive while
    // it runs, and deleteLater only takes effect after this returns.
    void run() {
        if (!then_) return;
        const std::function<void()> then = std::move(then_);
        then_ = nullptr;
        deleteLater();
        then();
    }

    std::function<void()> then_;
};

// The design size of the content area in pixels. The width also fixes the window's width, and the
// bottom row is laid out against this height.
constexpr int kDesignWidth = 555;
constexpr int kDesignHeight = 475;

// The same test decides both whether a focus-out is deferred and whether a focus-in counts as a
// return to the window.
bool ignoredFocusReason(Qt::FocusReason r) {
    // Focus lost or regained because the window was deactivated, a message box or
    // menu appeared: no field was left by the operator.
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shortcuts menu bar

LogEntryMenu::LogEntryMenu() { Untitled0(); }

// The menu bar is created without a parent because it is shared by every entry window. Each window
// borrows it in Layout and gives it back on close.
void LogEntryMenu::Untitled0() {
    bar_ = new QMenuBar();
    bar_->setObjectName(QStringLiteral("LogEntryMenu"));
    menu_ = bar_->addMenu(QStringLiteral("Shortcuts"));
    menu_->setObjectName(QStringLiteral("ShortcutsMenu"));
    menu_->menuAction()->setObjectName(QStringLiteral("ShortcutsMenu"));
    // The letter shortcuts take Alt, so that the same letters typed into a field
    // stay text and the fields keep their own Ctrl keys (copy, paste, undo); Esc
    // stands alone.
    struct Item {
        const char* name;
        const char* text;
        QKeySequence key;
    };
    // Esc and Alt+C both carry the text "Clear All"; each action's object name is the key that
    // item() looks it up by.
    const Item items[] = {
        {"ShortcutsClearAll1", "Clear All", QKeySequence(Qt::Key_Escape)},
        {"ShortcutsClearAll", "&Clear All", QKeySequence(Qt::ALT | Qt::Key_C)},
        {"ShortcutsEnterQSYFrequency", "Enter QSY &Frequency", QKeySequence(Qt::ALT | Qt::Key_F)},
        {"ShortcutsCheckMemberCall", "Check &Member Call", QKeySequence(Qt::ALT | Qt::Key_M)},
        {"ShortcutsCheckTRELKNumber", "Check Member &Number", QKeySequence(Qt::ALT | Qt::Key_N)},
        {"ShortcutsSaveEntry", "&Save Log Entry", QKeySequence(Qt::ALT | Qt::Key_S)},
        {"ShortcutsQRZLookup", "QR&Z Lookup", QKeySequence(Qt::ALT | Qt::Key_Z)},
        {"ShortcutsWipeAll", "&Wipe All", QKeySequence(Qt::ALT | Qt::Key_W)},
    };
    // Window shortcut context means a shortcut fires only while the window that currently holds
    // the bar is the active one.
    for (const Item& it : items) {
        QAction* a = menu_->addAction(QString::fromLatin1(it.text));
        a->setObjectName(QString::fromLatin1(it.name));
        a->setShortcut(it.key);
        a->setShortcutContext(Qt::WindowShortcut);
    }
}

// The menu's own action is not among menu_->actions(), so its name is matched first. Any unknown
// name gives nullptr.
QAction* LogEntryMenu::item(const QString& name) const {
    if (name == QLatin1String("ShortcutsMenu")) return menu_->menuAction();
    for (QAction* a : menu_->actions())
        if (a->objectName() == name) return a;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Construction

LogEntry::LogEntry() {
    // An accepted close deletes the window, which clears the instance pointer so that the next
    // LogEntry() call builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("LogEntry"));
    Layout();
    CreateControls();
    AddMenuHandlers();
    connectRadioLink();
    // Tracks the focus across the whole application. Focus leaving a control of this window for
    // somewhere outside records which control was left and sets away_. Focus landing inside clears
    // away_, records the control that had it before (or null if it came from outside), and settles
    // any owed leave.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && isAncestorOf(old) && !(now && isAncestorOf(now))) {
            awayFrom_ = old;
            away_ = true;
        }
        if (now && isAncestorOf(now)) {
            away_ = false;
            focusBefore_ = (old && isAncestorOf(old)) ? old : nullptr;
            focusNow_ = now;
            owedLeave_.settle(this);
        }
    });
}

// The registration is cleared only when it still points at this window, so a later window's
// registration is left alone. The shared bar is unparented before the child widgets are destroyed,
// so it survives.
LogEntry::~LogEntry() {
    if (membership::registeredQsoForm(membership::FormKind::LogEntry) == this)
        membership::registerQsoForm(membership::FormKind::LogEntry, nullptr);
    if (QMenuBar* bar = ::LogEntryMenu()->bar(); bar->parent() == this) bar->setParent(nullptr);
}

void LogEntry::Layout() {
    // Zero margins and spacing put the content area directly under the menu bar, keeping the
    // design coordinates of the controls exact.
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    QMenuBar* bar = ::LogEntryMenu()->bar();
    // Setting the bar as the layout's menu bar reparents it to this window until Event_Close gives
    // it back.
    box->setMenuBar(bar);
    bar->show();
    content_ = new QWidget(this);
    content_->setObjectName(QStringLiteral("LogEntryContent"));
    content_->setMinimumSize(kDesignWidth, kDesignHeight);
    box->addWidget(content_);
    // Filtering content_ lets its resize events reposition the bottom row in eventFilter.
    content_->installEventFilter(this);

    setWindowTitle(QStringLiteral(" Add Log Entry"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // The bar's height is added on top of the design height, so the content area itself keeps 555
    // by 475 pixels.
    const int barHeight = bar->sizeHint().height();
    setMinimumSize(kDesignWidth, kDesignHeight + barHeight);
    // Equal minimum and maximum widths fix the width, while the height may grow to 32000, so only
    // the previous-contacts list grows.
    setMaximumSize(kDesignWidth, 32000 + barHeight);
    resize(kDesignWidth, kDesignHeight + barHeight);
}

// Looking up a control creates an empty Routes for it on first use, so callers set only the
// handlers they need. eventFilter checks each handler for emptiness before calling it.
LogEntry::Routes& LogEntry::routes(QObject* control) {
    control->installEventFilter(this);
    return routes_[control];
}

void LogEntry::CreateControls() {
    QWidget* p = content_;
    // Every text field is forced to 22 pixels high whatever height its box gives, and StrongFocus
    // lets both Tab and clicks reach it.
    auto text = [p](QLineEdit*& f, const char* name, QRect box, const QString& tip) {
        f = new QLineEdit(p);
        f->setObjectName(QString::fromLatin1(name));
        f->setGeometry(box.x(), box.y(), box.width(), 22);
        f->setToolTip(tip);
        f->setFocusPolicy(Qt::StrongFocus);
    };
    auto label = [p](QLabel*& l, const char* name, const QString& caption, QRect box, bool left = false) {
        l = new QLabel(caption, p);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(box);
        l->setAlignment((left ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    };
    // Buttons take the focus only on a click and never act as the auto-default, so Tab skips them
    // and Enter in a field does not press them.
    auto button = [p](QPushButton*& b, const char* name, const QString& caption, QRect box, const QString& tip = {}) {
        b = new QPushButton(caption, p);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(box.x(), box.y(), box.width(), 22);
        b->setToolTip(tip);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::ClickFocus);
    };
    auto check = [p](QCheckBox*& c, const char* name, const QString& caption, QRect box, const QString& tip = {}) {
        c = new QCheckBox(caption, p);
        c->setObjectName(QString::fromLatin1(name));
        c->setGeometry(box);
        c->setToolTip(tip);
        c->setFocusPolicy(Qt::ClickFocus);
    };
    // Timers are built as repeating timers with the given interval.
    auto timer = [this](QTimer*& t, const char* name, int period, bool on) {
        t = new QTimer(this);
        t->setObjectName(QString::fromLatin1(name));
        t->setInterval(period);
        t->setSingleShot(false);
        Q_UNUSED(on);  // created stopped; the window's Open starts or stops each timer
    };
    const QString timeTip = QStringLiteral("QSO Time Format is \"hh:mm:ssZ\"");

    text(c_.Date, "LogEntry_TextField_Date", {62, 36, 95, 22}, QStringLiteral("Enter QSO Date"));
    text(c_.Time, "LogEntry_TextField_Time", {62, 66, 95, 22}, timeTip);
    text(c_.Freq, "LogEntry_TextField_Freq", {212, 36, 80, 22}, QStringLiteral("Fequency"));
    label(c_.LDate, "LogEntry_Label_Date", QStringLiteral("Date:"), {5, 36, 50, 20});
    label(c_.LTime, "LogEntry_Label_Time", QStringLiteral("Time:"), {5, 66, 50, 20});
    label(c_.LFreq, "LogEntry_Label_Freq", QStringLiteral("Freq:"), {157, 36, 50, 20});
    text(c_.Call, "LogEntry_TextField_Call", {62, 110, 125, 22}, QStringLiteral("Callsign"));
    text(c_.Name, "LogEntry_TextField_Name", {62, 201, 125, 22}, QStringLiteral("Name"));
    text(c_.TRELK, "LogEntry_TextField_TRELK", {395, 111, 65, 22}, QStringLiteral("TRELK Number"));
    label(c_.LCall, "LogEntry_Label_Call", QStringLiteral("Call:"), {5, 111, 50, 20});
    label(c_.LName, "LogEntry_Label_Name", QStringLiteral("Name:"), {5, 201, 50, 20});
    label(c_.LTRELK, "LogEntry_Label_TRELK", QStringLiteral("TRELK:"), {325, 111, 65, 20});
    text(c_.City, "LogEntry_TextField_City", {62, 171, 110, 22}, QStringLiteral("City"));
    text(c_.State, "LogEntry_TextField_State", {233, 171, 60, 22}, QStringLiteral("State"));
    text(c_.Country, "LogEntry_TextField_Country", {385, 171, 155, 22}, QStringLiteral("Country"));
    label(c_.LCity, "LogEntry_Label_City", QStringLiteral("City:"), {5, 171, 50, 20});
    label(c_.LState, "LogEntry_Label_State", QStringLiteral("State:"), {176, 171, 50, 20});
    label(c_.LCountry, "LogEntry_Label_Country", QStringLiteral("Country:"), {296, 171, 80, 20});
    text(c_.RST_1, "LogEntry_TextField_RST_1", {62, 141, 50, 22}, QStringLiteral("RST Sent"));
    text(c_.RST_2, "LogEntry_TextField_RST_2", {245, 141, 50, 22}, QStringLiteral("RST Rcvd"));
    text(c_.TX_Pwr, "LogEntry_TextField_TX_Pwr", {62, 231, 50, 22}, QStringLiteral("My Power"));
    label(c_.LRST_1, "LogEntry_Label_RST_1", QStringLiteral("RST Tx:"), {5, 141, 50, 20});
    label(c_.LRST_2, "LogEntry_Label_RST_2", QStringLiteral("RST Rx:"), {190, 141, 50, 20});
    label(c_.LTX_Pwr, "LogEntry_Label_TX_Pwr", QStringLiteral("TX Pwr:"), {5, 231, 50, 20});

    // The previous-contacts list is a one-column table with no headers, whole-row single selection
    // and no editing. Its row height is fixed, and its cells are painted through the delegate.
    c_.List = new QTableWidget(p);
    c_.List->setObjectName(QStringLiteral("LogEntry_ListBox"));
    c_.List->setGeometry(15, 341, 525, 89);
    c_.List->setColumnCount(1);
    c_.List->horizontalHeader()->setVisible(false);
    c_.List->horizontalHeader()->setStretchLastSection(true);
    c_.List->verticalHeader()->setVisible(false);
    c_.List->setSelectionMode(QAbstractItemView::SingleSelection);
    c_.List->setSelectionBehavior(QAbstractItemView::SelectRows);
    c_.List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c_.List->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    c_.List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    c_.List->setShowGrid(false);
    c_.List->setWordWrap(false);
    c_.List->setTextElideMode(Qt::ElideRight);
    c_.List->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    c_.List->setFocusPolicy(Qt::ClickFocus);
    c_.List->setItemDelegate(new PreviousContactsDelegate(this, c_.List));
    // A double-click anywhere in the list runs one handler; the cell coordinates from the signal
    // are not passed on.
    connect(c_.List, &QTableWidget::cellDoubleClicked, this, [this] { LogEntry_ListBox_DoubleClick(); });

    text(c_.Comment, "LogEntry_TextField_Comment", {15, 282, 525, 22}, QStringLiteral("QSO Comments"));
    label(c_.LComment, "LogEntry_Label_Comment", QStringLiteral("Comment:"), {15, 261, 70, 18}, true);
    button(c_.Log_It, "LogEntry_PushButton_Log_It", QStringLiteral("Log It"), {460, 313, 80, 22});
    // Log It is the one button with StrongFocus, because it is the last stop of the Tab chain and
    // answers Enter through its keyDown route.
    c_.Log_It->setFocusPolicy(Qt::StrongFocus);
    label(c_.LFreq_Format, "LogEntry_Label_Freq_Format", QStringLiteral("MHz"), {297, 36, 43, 23}, true);
    check(c_.TimeAuto, "LogEntry_CheckBox_TimeAuto", QStringLiteral("Use PC Time"), {60, 11, 105, 20},
          QStringLiteral("Check to have Date & Time entered automatically"));
    check(c_.FreqAuto, "LogEntry_CheckBox_FreqAuto", QStringLiteral("Read VFO"), {214, 11, 100, 20},
          QStringLiteral("Check to have Freq & Band read from Radio"));
    button(c_.Clear_All, "LogEntry_PushButton_Clear_All", QStringLiteral("Clear All"), {15, 442, 80, 22});
    text(c_.Band, "LogEntry_TextField_Band", {212, 66, 55, 22}, QStringLiteral("Band"));
    label(c_.LBand, "LogEntry_Label_Band", QStringLiteral("Band:"), {157, 67, 50, 20});
    check(c_.AutoFill, "LogEntry_CheckBox_AutoFill", QStringLiteral("Auto-Fill"), {326, 141, 85, 20},
          QStringLiteral("Click to Enable Auto-Fill of Fields From the Membership Data and Defaults"));
    button(c_.Close, "LogEntry_PushButton_Close", QStringLiteral("Close"), {460, 442, 80, 22});
    timer(c_.TRadio, "Timer_Radio", 1000, true);
    timer(c_.TDateTime, "Timer_Date_Time", 1000, true);
    button(c_.SaveLog, "LogEntry_PushButton_SaveLog", QStringLiteral("Save Log"), {120, 442, 80, 22});
    text(c_.RX_Pwr, "LogEntry_TextField_RX_Pwr", {190, 231, 50, 22}, QStringLiteral("His Power"));
    label(c_.LTX_Pwr1, "LogEntry_Label_TX_Pwr1", QStringLiteral("RX Pwr:"), {135, 231, 50, 20});
    button(c_.Check_Call, "LogEntry_PushButton_Check_Call", QStringLiteral("Check"), {196, 111, 70, 22},
           QStringLiteral("Click to Check the Callsign in the Membership Database"));
    c_.Sep1 = new QFrame(p);
    c_.Sep1->setObjectName(QStringLiteral("Separator1"));
    c_.Sep1->setFrameShape(QFrame::HLine);
    c_.Sep1->setFrameShadow(QFrame::Sunken);
    c_.Sep1->setGeometry(0, 95, 555, 4);
    button(c_.Check_TRELK, "LogEntry_PushButton_Check_TRELK", QStringLiteral("Check"), {470, 111, 70, 22},
           QStringLiteral("Click to Check the TRELK Number in the Membership Database"));
    button(c_.QRZ, "LogEntry_PushButton_QRZ", QStringLiteral("QRZ"), {275, 111, 45, 22}, ui::callLookupToolTip());
    label(c_.LPreviousQSOs, "LogEntry_Label_PreviousQSOs", QStringLiteral("Previous QSOs:"), {15, 313, 150, 18}, true);
    check(c_.AutoLog, "LogEntry_CheckBox_AutoLog", QStringLiteral("Auto Log"), {354, 313, 80, 22},
          QStringLiteral("Auto Log Option"));
    button(c_.Now, "LogEntry_PushButton_Now", QStringLiteral("Now"), {3, 9, 50, 22},
           QStringLiteral("Click to Update Date & Time to Current"));
    label(c_.LQSYFreq, "LogEntry_Label_QSYFreq", QStringLiteral("MHz"), {507, 35, 33, 23}, true);
    button(c_.QSY, "LogEntry_PushButton_QSY", QStringLiteral("QSY"), {365, 35, 45, 22},
           QStringLiteral("Click to QSY to Entered Frequency"));
    text(c_.QSYFreq, "LogEntry_TextField_QSYFreq", {418, 35, 80, 22},
         QStringLiteral("Enter a Frequency in MHz and press Enter, Tab, or the QSY Button"));
    // The QSY field is left out of the Tab chain; it is reached by a click or by Alt+F.
    c_.QSYFreq->setFocusPolicy(Qt::ClickFocus);
    check(c_.QSYAutoClear, "LogEntry_CheckBox_QSYAutoClear", QStringLiteral("Auto Clear"), {418, 11, 100, 20},
          QStringLiteral("Check to Clear QSY Frequency Field When it is Selected"));
    button(c_.Run, "LogEntry_PushButton_Run", QStringLiteral("Run"), {135, 141, 50, 22},
           QStringLiteral("Click to switch between Run and S&P Modes"));
    check(c_.ShowPartialMatches, "LogEntry_CheckBox_ShowPartialMatches", QStringLiteral("Show Partial Matches"),
          {182, 313, 160, 20}, QStringLiteral("Show Partial Match Option"));
    button(c_.QSO_Notes, "LogEntry_PushButton_QSO_Notes", QStringLiteral("QSO Notes"), {440, 141, 100, 22});
    text(c_.Time_Off, "LogEntry_TextField_Time_Off", {380, 231, 95, 22}, timeTip);
    // Time End is likewise reached only by a click.
    c_.Time_Off->setFocusPolicy(Qt::ClickFocus);
    label(c_.LTime_End, "LogEntry_Label_Time_End", QStringLiteral("Time End:"), {295, 231, 80, 20});
    button(c_.TimeEndNow, "LogEntry_PushButton_TimeEndNow", QStringLiteral("Now"), {490, 231, 50, 22},
           QStringLiteral("Click to Update Date & Time to Current"));
    check(c_.TimeEndWhenLogged, "LogEntry_CheckBox_TimeEndWhenLogged", QStringLiteral("Time End When Logged, If Blank"),
          {332, 258, 220, 20});
    timer(c_.TNotesCheck, "Timer_Notes_Check", 100, false);
    text(c_.GridSquare, "LogEntry_TextField_GridSquare", {287, 201, 85, 22}, QString());
    label(c_.LGridSquare, "LogEntry_Label_GridSquare", QStringLiteral("GridSquare:"), {200, 201, 80, 20});

    // The Time label is underlined: a click opens the QSO timer.
    QFont f = c_.LTime->font();
    f.setUnderline(true);
    c_.LTime->setFont(f);
    c_.LTime->setToolTip(QStringLiteral("Click to Open QSO Timer Window"));

    c_.Call->setValidator(new ui::UpperCaseValidator(c_.Call));
    c_.State->setValidator(new ui::UpperCaseValidator(c_.State));

    // Tab order: the seventeen stops of the form; every other control is reached by mouse.
    QWidget* const chain[] = {c_.Date, c_.Time, c_.Freq, c_.Band, c_.Call, c_.TRELK, c_.RST_1, c_.RST_2, c_.City,
                              c_.State, c_.Country, c_.Name, c_.GridSquare, c_.TX_Pwr, c_.RX_Pwr, c_.Comment,
                              c_.Log_It};
    // Links each stop to the next in turn, so Tab walks Date through Log It in this order.
    for (size_t i = 1; i < std::size(chain); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);

    // --- events routed to the handlers ---
    auto bindField = [this](QLineEdit* f, std::function<bool(const QString&)> key, std::function<void()> lost,
                            std::function<void()> got) {
        Routes& r = routes(f);
        r.keyDown = std::move(key);
        r.lostFocus = std::move(lost);
        r.gotFocus = std::move(got);
    };
// Token pasting builds the handler names from the control name, so TRELK_BIND_FIELD(RST_1) binds
// LogEntry_TextField_RST_1_KeyDown, _LostFocus and _GotFocus.
#define TRELK_BIND_FIELD(F)                                                                               \
    bindField(c_.F, [this](const QString& k) { return LogEntry_TextField_##F##_KeyDown(k); },             \
              [this] { LogEntry_TextField_##F##_LostFocus(); }, [this] { LogEntry_TextField_##F##_GotFocus(); })
    TRELK_BIND_FIELD(Date);
    TRELK_BIND_FIELD(Time);
    TRELK_BIND_FIELD(Freq);
    TRELK_BIND_FIELD(Band);
    TRELK_BIND_FIELD(Call);
    TRELK_BIND_FIELD(Name);
    TRELK_BIND_FIELD(TRELK);
    TRELK_BIND_FIELD(City);
    TRELK_BIND_FIELD(State);
    TRELK_BIND_FIELD(Country);
    TRELK_BIND_FIELD(RST_1);
    TRELK_BIND_FIELD(RST_2);
    TRELK_BIND_FIELD(TX_Pwr);
    TRELK_BIND_FIELD(RX_Pwr);
    TRELK_BIND_FIELD(Comment);
    TRELK_BIND_FIELD(Time_Off);
    TRELK_BIND_FIELD(GridSquare);
#undef TRELK_BIND_FIELD
    {
        // The QSY field has no leave handler, so leaving it runs nothing. It does take mouse
        // presses and wheel steps.
        Routes& r = routes(c_.QSYFreq);
        r.keyDown = [this](const QString& k) { return LogEntry_TextField_QSYFreq_KeyDown(k); };
        r.gotFocus = [this] { LogEntry_TextField_QSYFreq_GotFocus(); };
        r.mouseDown = [this](qint64 x, qint64 y) { return LogEntry_TextField_QSYFreq_MouseDown(x, y); };
        r.mouseWheel = [this](qint64 x, qint64 y, qint64 dx, qint64 dy) {
            return LogEntry_TextField_QSYFreq_MouseWheel(x, y, dx, dy);
        };
    }
    // This fires on every change to the call text, including text set by code, not only on typing.
    connect(c_.Call, &QLineEdit::textChanged, this, [this] { LogEntry_TextField_Call_TextChange(); });

    {
        // The Time label never takes the focus, so only its hover and press routes are used.
        Routes& r = routes(c_.LTime);
        r.mouseEnter = [this] { LogEntry_Label_Time_MouseEnter(); };
        r.mouseExit = [this] { LogEntry_Label_Time_MouseExit(); };
        r.mouseDown = [this](qint64 x, qint64 y) { return LogEntry_Label_Time_MouseDown(x, y); };
    }
    routes(c_.SaveLog).mouseDown = [this](qint64 x, qint64 y) { return LogEntry_PushButton_SaveLog_MouseDown(x, y); };
    // Log It answers Enter and Return while it has the focus.
    routes(c_.Log_It).keyDown = [this](const QString& k) {
        // The key arrives as text, so Enter and Return are matched as the one-character strings of
        // codes 3 and 13, the same codes chainKey uses.
        if (k == QChar(3) || k == QChar(13)) {
            c_.Log_It->click();
            return true;
        }
        return false;
    };

// Each click runs the control's action and then settles any leave owed by a field whose focus a
// box shown by the action took.
#define TRELK_BIND_BUTTON(CTRL, NAME)                                                                        \
    connect(c_.CTRL, &QAbstractButton::clicked, this, [this] {                                               \
        NAME##_Action();                                                                                     \
        owedLeave_.settle(this);                                                                             \
    })
// A mouse-down route runs before the control sees the press, and a true return swallows the press.
#define TRELK_BIND_MOUSEDOWN(CTRL, NAME)                                                                     \
    routes(c_.CTRL).mouseDown = [this](qint64 x, qint64 y) { return NAME##_MouseDown(x, y); }
    TRELK_BIND_BUTTON(Log_It, LogEntry_PushButton_Log_It);
    TRELK_BIND_BUTTON(TimeAuto, LogEntry_CheckBox_TimeAuto);
    TRELK_BIND_MOUSEDOWN(TimeAuto, LogEntry_CheckBox_TimeAuto);
    TRELK_BIND_BUTTON(FreqAuto, LogEntry_CheckBox_FreqAuto);
    TRELK_BIND_MOUSEDOWN(FreqAuto, LogEntry_CheckBox_FreqAuto);
    TRELK_BIND_BUTTON(Clear_All, LogEntry_PushButton_Clear_All);
    TRELK_BIND_BUTTON(AutoFill, LogEntry_CheckBox_AutoFill);
    TRELK_BIND_MOUSEDOWN(AutoFill, LogEntry_CheckBox_AutoFill);
    TRELK_BIND_BUTTON(Close, LogEntry_PushButton_Close);
    TRELK_BIND_BUTTON(Check_Call, LogEntry_PushButton_Check_Call);
    TRELK_BIND_BUTTON(Check_TRELK, LogEntry_PushButton_Check_TRELK);
    TRELK_BIND_MOUSEDOWN(Check_TRELK, LogEntry_PushButton_Check_TRELK);
    TRELK_BIND_BUTTON(QRZ, LogEntry_PushButton_QRZ);
    TRELK_BIND_MOUSEDOWN(QRZ, LogEntry_PushButton_QRZ);
    TRELK_BIND_BUTTON(AutoLog, LogEntry_CheckBox_AutoLog);
    TRELK_BIND_MOUSEDOWN(AutoLog, LogEntry_CheckBox_AutoLog);
    TRELK_BIND_BUTTON(Now, LogEntry_PushButton_Now);
    TRELK_BIND_MOUSEDOWN(Now, LogEntry_PushButton_Now);
    TRELK_BIND_BUTTON(QSY, LogEntry_PushButton_QSY);
    TRELK_BIND_BUTTON(QSYAutoClear, LogEntry_CheckBox_QSYAutoClear);
    TRELK_BIND_MOUSEDOWN(QSYAutoClear, LogEntry_CheckBox_QSYAutoClear);
    TRELK_BIND_BUTTON(Run, LogEntry_PushButton_Run);
    TRELK_BIND_MOUSEDOWN(Run, LogEntry_PushButton_Run);
    TRELK_BIND_BUTTON(ShowPartialMatches, LogEntry_CheckBox_ShowPartialMatches);
    TRELK_BIND_MOUSEDOWN(ShowPartialMatches, LogEntry_CheckBox_ShowPartialMatches);
    TRELK_BIND_BUTTON(QSO_Notes, LogEntry_PushButton_QSO_Notes);
    TRELK_BIND_MOUSEDOWN(QSO_Notes, LogEntry_PushButton_QSO_Notes);
    TRELK_BIND_BUTTON(TimeEndNow, LogEntry_PushButton_TimeEndNow);
    TRELK_BIND_MOUSEDOWN(TimeEndNow, LogEntry_PushButton_TimeEndNow);
    TRELK_BIND_BUTTON(TimeEndWhenLogged, LogEntry_CheckBox_TimeEndWhenLogged);
    TRELK_BIND_MOUSEDOWN(TimeEndWhenLogged, LogEntry_CheckBox_TimeEndWhenLogged);
#undef TRELK_BIND_BUTTON
#undef TRELK_BIND_MOUSEDOWN
    // The timers only fire once Event_Open starts them.
    connect(c_.TRadio, &QTimer::timeout, this, [this] { Timer_Radio_Action(); });
    connect(c_.TDateTime, &QTimer::timeout, this, [this] { Timer_Date_Time_Action(); });
    connect(c_.TNotesCheck, &QTimer::timeout, this, [this] { Timer_Notes_Check_Action(); });
}

// The list fills the height left below y 341, stopping 45 pixels short of the bottom, with the
// bottom buttons 33 pixels above the bottom. At the design height of 475, the list is 89 pixels
// high and the buttons sit at y 442. std::max keeps the height at zero or more.
void LogEntry::placeBottomRow() {
    const int h = content_->height();
    c_.List->setGeometry(15, 341, 525, std::max(0, h - 341 - 45));
    c_.Clear_All->move(15, h - 33);
    c_.SaveLog->move(120, h - 33);
    c_.Close->move(460, h - 33);
}

bool LogEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == content_) {
        if (event->type() == QEvent::Resize) placeBottomRow();
        return false;
    }
    // A watched object with no routes is passed on untouched.
    const auto it = routes_.constFind(watched);
    if (it == routes_.constEnd()) return false;
    const Routes& r = it.value();
    switch (event->type()) {
    case QEvent::KeyPress: {
        // deliverFieldKey hands the key to the field's key handler. A true result stops the key,
        // so it is not typed into the field.
        const bool used = ui::deliverFieldKey(static_cast<QKeyEvent*>(event), r.keyDown);
        // A box the handler showed took the focus, and the handler moved it on
        // before the window was active again: the field was left all the same.
        owedLeave_.settle(this);
        return used;
    }
    // While closing, no leave handler runs. A focus-out with an ignored reason is owed to the
    // field instead of run, so the clean-up waits until the focus is seen again elsewhere.
    // Returning false lets the field still process its focus-out.
    case QEvent::FocusOut:
        if (closing_ || !r.lostFocus) return false;
        if (ignoredFocusReason(static_cast<QFocusEvent*>(event)->reason()))
            owedLeave_.owe(static_cast<QWidget*>(watched), r.lostFocus);
        else
            r.lostFocus();
        return false;
    case QEvent::FocusIn: {
        // The owed-leave bookkeeping learns of every focus-in, even while closing and for controls
        // without an enter handler.
        owedLeave_.focused(static_cast<QWidget*>(watched));
        if (closing_ || !r.gotFocus) return false;
        // Coming back to the window brings the focus back to where it was, which
        // enters nothing; but a field the focus was moved to while a box or another
        // window had it is entered now, as the operator sees it.
        const bool returned = ignoredFocusReason(static_cast<QFocusEvent*>(event)->reason());
        // The enter handler runs for an ordinary entry. For a return to the window, it runs only
        // if the focus was away and has landed on a control other than the one that was left.
        if (!returned || (away_ && awayFrom_ != watched)) r.gotFocus();
        return false;
    }
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Only the left button is routed, with the press position in the control's own
        // coordinates; the handler's answer decides whether the press is swallowed.
        if (r.mouseDown && me->button() == Qt::LeftButton) {
            const QPoint pos = me->position().toPoint();
            return r.mouseDown(pos.x(), pos.y());
        }
        return false;
    }
    case QEvent::Enter:
        if (r.mouseEnter) r.mouseEnter();
        return false;
    case QEvent::Leave:
        if (r.mouseExit) r.mouseExit();
        return false;
    case QEvent::Wheel: {
        if (!r.mouseWheel) return false;
        auto* we = static_cast<QWheelEvent*>(event);
        const QPoint pos = we->position().toPoint();
        // A wheel turned towards the user is a positive step, as the handlers count it.
        const QPoint d = we->angleDelta();
        // Each wheel event gives one step per axis whatever its size. A positive angle delta,
        // which Qt reports for a turn away from the user, becomes -1. For example, dy of 120 gives
        // -1, and dy of -240 gives +1.
        auto step = [](int v) { return v > 0 ? -1 : (v < 0 ? 1 : 0); };
        return r.mouseWheel(pos.x(), pos.y(), step(d.x()), step(d.y()));
    }
    default: return false;
    }
}

// ---------------------------------------------------------------------------
// Focus helpers

void LogEntry::storeLastFocus(QWidget* clicked) {
    // The mouse press has already moved the focus to a control that takes it on a
    // click; the control typed in before is the one that had it until then.
    QWidget* now = QApplication::focusWidget();
    // This relies on focusBefore_ having been recorded by the focusChanged handler when the click
    // moved the focus.
    if (now == clicked)
        LastFocus = focusBefore_;
    else
        LastFocus = (now && isAncestorOf(now)) ? now : nullptr;
}

void LogEntry::giveFocusBack() {
    // Nothing happens while no control has been recorded.
    if (LastFocus) LastFocus->setFocus(Qt::OtherFocusReason);
}

void LogEntry::focusLater(QWidget* control) {
    // A QPointer target means a control deleted before the deferred call is simply skipped.
    QPointer<QWidget> target(control);
    // The zero-delay shot runs after the current event, so the focus moves only once the handler
    // that asked for it has returned.
    QTimer::singleShot(0, this, [this, target] {
        const auto move = [this, target] {
            if (target) target->setFocus(Qt::OtherFocusReason);
            owedLeave_.settle(this);
        };
        // The field was left by a mouse press on a button or check box that is
        // still held down. A button that loses the focus before the release drops
        // the press, so the focus moves when the press is over, just before the
        // button acts; its action then hands the focus on as after any move.
        auto* pressed = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        // The wait applies only while a button or check box of this window has the focus, is shown
        // pressed, and the left mouse button is still held. In every other case the focus moves at
        // once.
        if (pressed && isAncestorOf(pressed) && pressed->isDown() &&
            (QGuiApplication::mouseButtons() & Qt::LeftButton))
            new WhenPressEnds(pressed, move);
        else
            move();
    });
}

void LogEntry::selectAllOnFocus(QLineEdit* f) {
    f->selectAll();
    // A click places the cursor after the focus arrived; select again once it has.
    QPointer<QLineEdit> target(f);
    // The second select runs after the click has placed the cursor, and only if the field still
    // has the focus.
    QTimer::singleShot(0, this, [target] {
        if (target && target->hasFocus()) target->selectAll();
    });
}

void LogEntry::applyFont(QWidget* control) { ui::applyProgramFont(control); }

// ---------------------------------------------------------------------------
// The form as the field rules see it

QLineEdit* LogEntry::field(membership::QsoField f) const {
    using membership::QsoField;
    // Maps the field rules' fields to line edits; nine fields are mapped.
    switch (f) {
    case QsoField::Call: return c_.Call;
    case QsoField::Date: return c_.Date;
    case QsoField::TimeOff: return c_.Time_Off;
    case QsoField::Time: return c_.Time;
    case QsoField::Freq: return c_.Freq;
    case QsoField::Band: return c_.Band;
    case QsoField::TxPwr: return c_.TX_Pwr;
    case QsoField::RxPwr: return c_.RX_Pwr;
    case QsoField::GridSquare: return c_.GridSquare;
    }
    // An unmapped field gives nullptr, so fieldText and setFieldText must be passed one of the
    // nine mapped fields.
    return nullptr;
}

QString LogEntry::fieldText(membership::QsoField f) const { return field(f)->text(); }
void LogEntry::setFieldText(membership::QsoField f, const QString& text) { field(f)->setText(text); }

void LogEntry::setFieldBackground(membership::QsoField f, const QColor& color) { ui::setFieldBackground(field(f), color); }

QColor LogEntry::fieldBackground(const QLineEdit* f) { return ui::fieldBackground(f); }

void LogEntry::setCommitEnabled(bool enabled) { c_.Log_It->setEnabled(enabled); }

void LogEntry::setCommitDefault(bool isDefault) {
    // The default state is kept alongside the button's own flag.
    logItDefault_ = isDefault;
    c_.Log_It->setDefault(isDefault);
}

// Runs the shared gate under this form's name and returns its answer, unlike the edit window,
// which drops it.
bool LogEntry::formGate() { return Globals::OkayToLog(QStringLiteral("LogEntry")); }

QString& LogEntry::Last_Call() {
    // One call shared by every entry window, which survives the window's close.
    static QString value;
    return value;
}

bool& LogEntry::radio_read_failed() {
    // One flag shared by all windows, false until set, and kept across window closes.
    static bool value = false;
    return value;
}

// ---------------------------------------------------------------------------
// Menu

QAction* LogEntry::ShortcutsMenu() const { return ::LogEntryMenu()->item(QStringLiteral("ShortcutsMenu")); }
// Each accessor looks its action up by name on the shared menu, so it gives the same action
// whichever window asks.
QAction* LogEntry::ShortcutsWipeAll() const { return ::LogEntryMenu()->item(QStringLiteral("ShortcutsWipeAll")); }
QAction* LogEntry::ShortcutsQRZLookup() const { return ::LogEntryMenu()->item(QStringLiteral("ShortcutsQRZLookup")); }
QAction* LogEntry::ShortcutsSaveEntry() const { return ::LogEntryMenu()->item(QStringLiteral("ShortcutsSaveEntry")); }
QAction* LogEntry::ShortcutsCheckTRELKNumber() const {
    return ::LogEntryMenu()->item(QStringLiteral("ShortcutsCheckTRELKNumber"));
}
QAction* LogEntry::ShortcutsCheckMemberCall() const {
    return ::LogEntryMenu()->item(QStringLiteral("ShortcutsCheckMemberCall"));
}
QAction* LogEntry::ShortcutsEnterQSYFrequency() const {
    return ::LogEntryMenu()->item(QStringLiteral("ShortcutsEnterQSYFrequency"));
}
QAction* LogEntry::ShortcutsClearAll() const { return ::LogEntryMenu()->item(QStringLiteral("ShortcutsClearAll")); }
QAction* LogEntry::ShortcutsClearAll1() const { return ::LogEntryMenu()->item(QStringLiteral("ShortcutsClearAll1")); }

// The bar outlives any window, so each new window connects its own handlers. With this as the
// context, those connections end when the window is destroyed.
void LogEntry::AddMenuHandlers() {
    const std::pair<QAction*, bool (LogEntry::*)()> bindings[] = {
        {ShortcutsCheckMemberCall(), &LogEntry::_ShortcutsCheckMemberCall_Action},
        {ShortcutsCheckTRELKNumber(), &LogEntry::_ShortcutsCheckTRELKNumber_Action},
        {ShortcutsClearAll(), &LogEntry::_ShortcutsClearAll_Action},
        {ShortcutsQRZLookup(), &LogEntry::_ShortcutsQRZLookup_Action},
        {ShortcutsSaveEntry(), &LogEntry::_ShortcutsSaveEntry_Action},
        {ShortcutsClearAll1(), &LogEntry::_ShortcutsClearAll1_Action},
        {ShortcutsEnterQSYFrequency(), &LogEntry::_ShortcutsEnterQSYFrequency_Action},
        {ShortcutsWipeAll(), &LogEntry::_ShortcutsWipeAll_Action},
    };
    for (const auto& [action, handler] : bindings)
        connect(action, &QAction::triggered, this, [this, h = handler] {
            (this->*h)();
            owedLeave_.settle(this);
        });
}

// Esc, Alt+C and Alt+W all press Clear All through the button's click, so they run that button's
// action the same way a mouse click would.
bool LogEntry::_ShortcutsClearAll1_Action() {
    c_.Clear_All->click();
    return true;
}
bool LogEntry::_ShortcutsClearAll_Action() {
    c_.Clear_All->click();
    return true;
}
bool LogEntry::_ShortcutsWipeAll_Action() {
    c_.Clear_All->click();
    return true;
}
bool LogEntry::_ShortcutsCheckMemberCall_Action() {
    c_.Check_Call->click();
    return true;
}
bool LogEntry::_ShortcutsCheckTRELKNumber_Action() {
    c_.Check_TRELK->click();
    return true;
}
bool LogEntry::_ShortcutsSaveEntry_Action() {
    // Pressed whether or not Log It is enabled: its own gate stops an invalid form.
    LogEntry_PushButton_Log_It_Action();
    return true;
}
bool LogEntry::_ShortcutsQRZLookup_Action() {
    c_.QRZ->click();
    return true;
}
bool LogEntry::_ShortcutsEnterQSYFrequency_Action() {
    QWidget* now = QApplication::focusWidget();
    // The control in use is recorded before the jump, so the QSY handlers can give the focus back
    // to it.
    LastFocus = (now && isAncestorOf(now)) ? now : nullptr;
    // ShortcutFocusReason is not an ignored reason, so the QSY field's enter handler runs.
    c_.QSYFreq->setFocus(Qt::ShortcutFocusReason);
    return true;
}

// ---------------------------------------------------------------------------
// Opening, the close guard and closing

void LogEntry::Show() {
    // A minimized window is restored, then raised and activated so it comes to the front.
    show();
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void LogEntry::Event_Open() {
    using namespace Globals;
    G_LogEntry_Window_Open = true;
    membership::registerQsoForm(membership::FormKind::LogEntry, this);
    // Save Log follows the log's unsaved changes for as long as this window lives.
    logstore::LogStore& store = logstore::LogStore::instance();
    // The connection belongs to the Save Log button and ends with it.
    connect(&store, &logstore::LogStore::unsavedChangesChanged, c_.SaveLog, &QPushButton::setEnabled);
    // The previous-contacts list shows keys of the log: when contacts are replaced
    // or deleted, or the log is read in or started afresh, it is made again.
    connect(&store, &logstore::LogStore::rowReplaced, this, [this] { relistPreviousContacts(); });
    connect(&store, &logstore::LogStore::rowsDeleted, this, [this] { relistPreviousContacts(); });
    connect(&store, &logstore::LogStore::logLoaded, this, [this] { relistPreviousContacts(); });
    connect(&store, &logstore::LogStore::logCleared, this, [this] { relistPreviousContacts(); });

    // The title grows only when the own call is set; the member number is appended only as well.
    if (!G_My_Callsign.isEmpty()) {
        QString title = windowTitle() + QStringLiteral(" - ") + G_My_Callsign;
        if (!G_My_TRELK_Nr.isEmpty()) title += QStringLiteral(" - TRELK: ") + G_My_TRELK_Nr;
        setWindowTitle(title);
    }

    // With PC time, Date and Time are locked, refreshed every second, cleared, and then filled
    // right away instead of after the first tick.
    if (G_Use_PC_Time) {
        c_.TimeAuto->setChecked(true);
        c_.Time->setEnabled(false);
        c_.Date->setEnabled(false);
        c_.TDateTime->setSingleShot(false);
        c_.TDateTime->start(1000);
        c_.Date->clear();
        c_.Time->clear();
        SetDateTimeTextField();
    } else {
        c_.TimeAuto->setChecked(false);
        c_.Time->setEnabled(true);
        c_.Date->setEnabled(true);
        c_.TDateTime->stop();
    }

    c_.AutoFill->setEnabled(true);
    c_.AutoFill->setChecked(true);

    // With the radio port open, frequency and band are read from the radio and locked. The poll
    // period is given in seconds and converted to milliseconds, truncated, so 0.5 gives 500.
    if (G_Radio_PortOpen) {
        c_.FreqAuto->setEnabled(true);
        c_.FreqAuto->setChecked(true);
        c_.Freq->setEnabled(false);
        c_.Band->setEnabled(false);
        c_.TRadio->setSingleShot(false);
        c_.TRadio->start(static_cast<int>(G_Read_Radio_Freq_Period * 1000));
        c_.QSYFreq->setEnabled(true);
        c_.QSY->setEnabled(true);
    } else {
        c_.FreqAuto->setEnabled(false);
        c_.FreqAuto->setChecked(false);
        c_.Freq->setEnabled(true);
        c_.Band->setEnabled(true);
        c_.TRadio->stop();
        c_.QSYFreq->setEnabled(false);
        c_.QSY->setEnabled(false);
    }

    c_.TNotesCheck->setSingleShot(false);
    // Started at one second, although the timer was built with 100 ms.
    c_.TNotesCheck->start(1000);
    c_.TimeEndWhenLogged->setChecked(G_TimeEndWhenLogged);

    // The first field to take the focus is Freq when it can be typed in, otherwise Call.
    if (c_.Freq->isEnabled())
        c_.Freq->setFocus(Qt::OtherFocusReason);
    else
        c_.Call->setFocus(Qt::OtherFocusReason);

    c_.SaveLog->setEnabled(G_Log_DB_Changed);
    // Log It starts disabled and waits for the form gate to enable it.
    c_.Log_It->setEnabled(false);
    c_.Date->setToolTip(QStringLiteral("Enter QSO Date, e.g.: ") +
                        membership::formatShownDate(platform::utcNow().date()));

    ui::applyRememberedBox(this, G_LogEntry_TLHW, ui::BoxUse::CornerAndHeight);

    c_.AutoLog->setChecked(G_AutoLog_Option);
    c_.QSYAutoClear->setChecked(G_QSY_Field_Auto_Clear);
    c_.ShowPartialMatches->setChecked(G_List_Partial_Call_Matches);
}

bool LogEntry::Event_CancelClose(bool appQuitting) {
    Q_UNUSED(appQuitting);
    // A notes window that is still open always stops the close, and that window is brought
    // forward.
    if (!Globals::G_Notes_Window_Open.isEmpty()) {
        platform::message(QStringLiteral("Error: QSO Notes Window is Still Open"));
        raiseNotesWindow();
        return true;
    }
    // Only these eleven fields count as an unfinished entry, so text in Date, Time, Freq, Band,
    // Comment or Time End alone closes without asking.
    QLineEdit* const unfinished[] = {c_.Call, c_.TRELK, c_.Name, c_.City, c_.State, c_.Country,
                                     c_.RST_1, c_.RST_2, c_.TX_Pwr, c_.RX_Pwr, c_.GridSquare};
    bool anyText = false;
    for (QLineEdit* f : unfinished)
        if (!f->text().isEmpty()) {
            anyText = true;
            break;
        }
    if (!anyText) return false;
    platform::Prompt p;
    p.title = QStringLiteral("Confirm Log Entry Close");
    p.icon = platform::Icon::Caution;
    p.text = QStringLiteral("It appears that you may have an incomplete log entry.");
    p.explanation = QStringLiteral("Please choose either \"Don't Close\" or \"Okay to Close\"");
    p.buttons = {QStringLiteral("Don't Close"), QStringLiteral("Okay to Close")};
    p.defaultButton = 0;
    p.cancelButton = -1;
    // True cancels the close. Any answer other than index 1, "Okay to Close", keeps the window
    // open.
    return platform::ask(p) != 1;
}

void LogEntry::Event_Close() {
    using namespace Globals;
    // The window is restored before its box is saved, so the remembered position and height are
    // those of the normal window.
    if (isMinimized()) showNormal();
    G_LogEntry_TLHW = ui::windowBox(this);
    if (QSOTimer_Window_Opened) closeQsoTimerWindow();
    G_LogEntry_Window_Open = false;
    c_.TNotesCheck->stop();
    c_.TDateTime->stop();
    // The radio poll ends with the window; no tick and no announcement of the
    // radio link may reach a closed window.
    c_.TRadio->stop();
    disconnect(&radio::RadioLink::instance(), nullptr, this, nullptr);
    // From here on, focus events run no handlers and a second close is accepted without the guard.
    closing_ = true;
    owedLeave_.forget();  // nothing is owed from now on: a closing window's focus-outs owe nothing
    if (membership::registeredQsoForm(membership::FormKind::LogEntry) == this)
        membership::registerQsoForm(membership::FormKind::LogEntry, nullptr);
    // The Shortcuts menu bar lives on for the next entry window.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout())) box->setMenuBar(nullptr);
    // The bar is hidden and unparented so the window's deletion does not take it along.
    if (QMenuBar* bar = ::LogEntryMenu()->bar(); bar->parent() == this) {
        bar->hide();
        bar->setParent(nullptr);
    }
}

void LogEntry::closeEvent(QCloseEvent* event) {
    // A close after Event_Close has already run is accepted without asking again.
    if (closing_) {
        event->accept();
        return;
    }
    // The guard can stop the close; only when it does not does the clean-up run.
    if (Event_CancelClose(false)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}

// Goes through closeEvent, so the close guard applies.
void LogEntry::LogEntry_PushButton_Close_Action() { close(); }

}  // namespace logentry

// ---------------------------------------------------------------------------
// Accessors

logentry::LogEntry* LogEntryIfOpen() {
    logentry::LogEntry* w = logentry::instance();
    // The flag matters as well as the pointer, because Event_Close clears it before the window is
    // deleted.
    return (w && Globals::G_LogEntry_Window_Open) ? w : nullptr;
}

logentry::LogEntry* LogEntry() {
    if (logentry::LogEntry* open = LogEntryIfOpen()) return open;
    // The new window is stored as the instance before its Open calls run.
    auto* w = new logentry::LogEntry();
    logentry::instance() = w;
    // The controls open first, then the window.
    w->LogEntry_TextField_Date_Open();
    w->LogEntry_TextField_Time_Open();
    w->LogEntry_TextField_Freq_Open();
    w->LogEntry_TextField_Call_Open();
    w->LogEntry_TextField_Name_Open();
    w->LogEntry_TextField_TRELK_Open();
    w->LogEntry_TextField_City_Open();
    w->LogEntry_TextField_State_Open();
    w->LogEntry_TextField_Country_Open();
    w->LogEntry_TextField_RST_1_Open();
    w->LogEntry_TextField_RST_2_Open();
    w->LogEntry_TextField_TX_Pwr_Open();
    w->LogEntry_ListBox_Open();
    w->LogEntry_TextField_Comment_Open();
    w->LogEntry_TextField_Band_Open();
    w->LogEntry_TextField_RX_Pwr_Open();
    w->LogEntry_TextField_QSYFreq_Open();
    w->LogEntry_TextField_Time_Off_Open();
    w->LogEntry_TextField_GridSquare_Open();
    w->show();
    w->Event_Open();
    return w;
}

logentry::LogEntryMenu* LogEntryMenu() {
    // Built on first call, which the first window's Layout makes, and never deleted, so the bar
    // and its actions last for the whole program.
    static logentry::LogEntryMenu* menu = new logentry::LogEntryMenu();
    return menu;
}
