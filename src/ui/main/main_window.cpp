// The main window: creation of its controls at their places, their resizing by
// locked edges, the list view over the log list model, and what it listens to.
#include "ui/main/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSerialPort>
#include <QVector>

#include "app/globals.h"
#include "app/settings.h"
#include "loglist/log_list.h"
#include "loglist/sprint_score.h"
#include "membership/membership_data.h"
#include "platform/prompts.h"
#include "radio/radio_link.h"
#include "ui/main/link_label.h"
#include "ui/main/log_list_layout.h"
#include "ui/main/window_navigator.h"

namespace {

// This is the single window made by Main(); it is reset to null by the destructor.
class Main* theMain = nullptr;

// These are bit flags that are ORed together. An edge that is not locked lets the control move
// with, or stretch towards, the opposite edge.
enum Lock : unsigned { Top = 1, Bottom = 2, Left = 4, Right = 8 };

// Where a control stands in a content area of the design size, and the window
// edges whose distance it keeps when the window is resized.
struct Placement {
    // The widget is owned by the content area, not by the placement.
    QWidget* widget;
    // This is the position and size in a content area of kDesignWidth by kDesignHeight.
    QRect design;
    unsigned locks;
};

// The content area's minimum size is the design size, so a resize never shrinks the area below it
// and the offsets in resizeEvent are never negative.
constexpr int kDesignWidth = 800;
constexpr int kDesignHeight = 251;

// The content area: places its controls by their locked edges on every resize.
class ContentArea : public QWidget {
public:
    using QWidget::QWidget;
    // Every control placed with place(), in the order placed; resizeEvent walks them all.
    QVector<Placement> placements;

    // This records the design box and also sets it at once, so the control stands right before the
    // first resize.
    void place(QWidget* w, int left, int top, int width, int height, unsigned locks) {
        placements.push_back({w, QRect(left, top, width, height), locks});
        w->setGeometry(left, top, width, height);
    }

protected:
    // Each box is worked out afresh from its design box, so repeated resizes do not add up. For
    // example, in a 900 by 300 area, dw is 100 and dh is 49. A control locked Bottom and Right at
    // (630, 221) moves to (730, 270). The list, locked on all four edges at 770 by 117, grows to
    // 870 by 166.
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        const int dw = width() - kDesignWidth;
        const int dh = height() - kDesignHeight;
        for (const Placement& p : placements) {
            QRect r = p.design;
            // Left and Right together stretch the width. Right alone shifts the control. Left
            // alone, or neither, keeps the design x.
            if ((p.locks & Left) && (p.locks & Right)) r.setWidth(r.width() + dw);
            else if (p.locks & Right) r.moveLeft(r.left() + dw);
            // The vertical rule matches the horizontal one: Top and Bottom stretch, Bottom alone
            // shifts, and Top alone keeps the design y.
            if ((p.locks & Top) && (p.locks & Bottom)) r.setHeight(r.height() + dh);
            else if (p.locks & Bottom) r.moveTop(r.top() + dh);
            p.widget->setGeometry(r);
        }
    }
};

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(align | Qt::AlignVCenter);
    // Labels here only show text; they cannot be selected or clicked into.
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(tip);
    // Keeps the button from becoming the default when it takes focus, so Start Logging stays the
    // only default.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* makeScoreField(QWidget* parent, const char* name) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(QLatin1String(name));
    // The field shows figures that the score listener writes; the user cannot type into it.
    f->setReadOnly(true);
    f->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With click-only focus, Tab skips the score fields, in line with the tab order set at the end
    // of createControls.
    f->setFocusPolicy(Qt::ClickFocus);
    f->setFrame(true);
    QPalette pal = f->palette();
    pal.setColor(QPalette::Base, Qt::white);
    f->setPalette(pal);
    return f;
}

}  // namespace

// The window is built on the first call, without a parent. Later calls return the same object
// until the destructor clears theMain.
class Main& Main() {
    if (!theMain) {
        theMain = new class Main();
    }
    return *theMain;
}

// This lets code test for the window without creating it.
bool MainExists() { return theMain != nullptr; }

Main::Main() {
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("TRELK Brindlewatch"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    // The order matters. The controls must exist before the connections and listeners that name
    // them. The navigator is set once the window is complete, and the key-type list is filled
    // last.
    createControls();
    connectEvents();
    listenToLogAndScore();
    listenToMembershipAndColumns();
    // The window owns the navigator, and other code reaches it through mainwin::setNavigator.
    windows_ = std::make_unique<mainwin::WindowNavigator>(*this);
    mainwin::setNavigator(windows_.get());
    Main_PopupMenu_KeyType_Open();
}

Main::~Main() {
    // This unhooks the navigator first, so nothing reaches the one that unique_ptr frees with this
    // window. It also drops the column widths this window published.
    mainwin::setNavigator(nullptr);
    app::LogListActualWidths.clear();
    // theMain is cleared only when it points at this window, so a second Main does not reset the
    // pointer to the first.
    if (theMain == this) theMain = nullptr;
}

void Main::createControls() {
    auto* area = new ContentArea(this);
    area->setObjectName(QStringLiteral("MainContent"));
    // The minimum size is the design size, so ContentArea's offsets never go negative; the maximum
    // is effectively unbounded.
    area->setMinimumSize(kDesignWidth, kDesignHeight);
    area->setMaximumSize(32000, 32000);
    setCentralWidget(area);
    resize(kDesignWidth, kDesignHeight);

    const auto right = Qt::AlignRight;
    const auto left = Qt::AlignLeft;

    Label5 = makeLabel(area, "Label5", QStringLiteral("Sprint Score:"), right);
    area->place(Label5, 630, 221, 85, 20, Bottom | Right);
    Label1 = makeLabel(area, "Label1", QStringLiteral("Total QSOs"), right);
    area->place(Label1, 320, 171, 85, 20, Bottom | Right);
    Label2 = makeLabel(area, "Label2", QStringLiteral("Raw Score:"), right);
    area->place(Label2, 474, 221, 85, 20, Bottom | Right);

    Main_ListBox_LogBook = new QTableView(area);
    Main_ListBox_LogBook->setObjectName(QStringLiteral("Main_ListBox_LogBook"));
    // The view shows the shared log list model and its selection model, which the loglist
    // functions also use to select rows and read keys.
    Main_ListBox_LogBook->setModel(&loglist::model());
    Main_ListBox_LogBook->setSelectionModel(&loglist::selection());
    Main_ListBox_LogBook->verticalHeader()->setVisible(false);
    Main_ListBox_LogBook->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Main_ListBox_LogBook->setWordWrap(false);
    fitRowHeight();
    Main_ListBox_LogBook->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Main_ListBox_LogBook->setSelectionBehavior(QAbstractItemView::SelectRows);
    // SelectRows with SingleSelection lets a click pick one whole row; the loglist functions can
    // still select more.
    Main_ListBox_LogBook->setSelectionMode(QAbstractItemView::SingleSelection);
    Main_ListBox_LogBook->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Main_ListBox_LogBook->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Main_ListBox_LogBook->setFocusPolicy(Qt::ClickFocus);
    // A right-click emits customContextMenuRequested instead of showing a built-in menu;
    // connectEvents routes that signal to showListContextMenu.
    Main_ListBox_LogBook->setContextMenuPolicy(Qt::CustomContextMenu);
    Main_ListBox_LogBook->horizontalHeader()->setSectionsClickable(true);
    area->place(Main_ListBox_LogBook, 12, 45, 770, 117, Top | Bottom | Left | Right);
    // Until the start-up lays the list out: its first column alone, no heading.
    Main_ListBox_LogBook->horizontalHeader()->setVisible(false);
    // This hides every column but column 0, so a heading-less single-column list shows until the
    // start-up lays the list out.
    for (int c = 1; c < loglist::kColumnCount; ++c) Main_ListBox_LogBook->horizontalHeader()->hideSection(c);

    Main_Label_LogFile = makeLabel(area, "Main_Label_LogFile", QStringLiteral("Log File:"), left);
    area->place(Main_Label_LogFile, 15, 221, 300, 22, Bottom | Left | Right);
    Main_Label_RadioStatus = makeLabel(area, "Main_Label_RadioStatus",
                                       QStringLiteral("Name of Radio Connected or Not Connected"), left);
    area->place(Main_Label_RadioStatus, 15, 196, 300, 22, Bottom | Left | Right);

    // The radio link owns the program's one serial port; the window names it
    // and shows the link's status text.
    RadioPort = &radio::RadioLink::instance().port();
    connect(&radio::RadioLink::instance(), &radio::RadioLink::statusChanged, Main_Label_RadioStatus,
            &QLabel::setText);
    // These settings are applied only when the port is closed, so a port that is already open
    // keeps its settings: 57600 baud, 8 data bits, no parity, one stop bit, no flow control.
    if (!RadioPort->isOpen()) {
        RadioPort->setBaudRate(57600);
        RadioPort->setDataBits(QSerialPort::Data8);
        RadioPort->setParity(QSerialPort::NoParity);
        RadioPort->setStopBits(QSerialPort::OneStop);
        RadioPort->setFlowControl(QSerialPort::NoFlowControl);
    }

    Main_PushButton_Start_Logging = makeButton(area, "Main_PushButton_Start_Logging", QStringLiteral("Start Logging"),
                                               QStringLiteral("Open Log Entry Window"));
    mainwin::setBold(Main_PushButton_Start_Logging, true);
    // This is the default button; keyPressEvent also clicks it on Return or Enter.
    Main_PushButton_Start_Logging->setDefault(true);
    area->place(Main_PushButton_Start_Logging, 12, 10, 125, 25, Top | Left);

    // LinkLabel adds mouse enter, exit and press signals; connectEvents hooks these to the
    // member-count handlers.
    Main_Label_MemberCount = new mainwin::LinkLabel(QStringLiteral("Max Mbr in DB:"), area);
    Main_Label_MemberCount->setObjectName(QStringLiteral("Main_Label_MemberCount"));
    Main_Label_MemberCount->setToolTip(QStringLiteral("Click to Download Current Data File"));
    Main_Label_MemberCount->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    area->place(Main_Label_MemberCount, 15, 171, 300, 22, Bottom | Left);

    Main_PushButton_Save_Log =
        makeButton(area, "Main_PushButton_Save_Log", QStringLiteral("Save Log"), QStringLiteral("Save ADIF Log File"));
    area->place(Main_PushButton_Save_Log, 175, 10, 110, 25, Top | Left);

    Main_TF_QSO_Count = makeScoreField(area, "Main_TF_QSO_Count");
    area->place(Main_TF_QSO_Count, 413, 171, 60, 22, Bottom | Right);
    Main_TF_SPC_Count = makeScoreField(area, "Main_TF_SPC_Count");
    area->place(Main_TF_SPC_Count, 567, 196, 60, 22, Bottom | Right);
    Main_TF_Raw_Score = makeScoreField(area, "Main_TF_Raw_Score");
    area->place(Main_TF_Raw_Score, 567, 221, 60, 22, Bottom | Right);
    Main_TF_Sprint_Score = makeScoreField(area, "Main_TF_Sprint_Score");
    area->place(Main_TF_Sprint_Score, 722, 221, 60, 22, Bottom | Right);

    Label6 = new mainwin::LinkLabel(QStringLiteral("SPC Count:"), area);
    Label6->setObjectName(QStringLiteral("Label6"));
    Label6->setToolTip(QStringLiteral("Click for SPC Details"));
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    area->place(Label6, 474, 196, 85, 20, Bottom | Right);

    Main_PushButton_Delete_Row = makeButton(area, "Main_PushButton_Delete_Row", QStringLiteral("Delete Row(s)"),
                                            QStringLiteral("Delete Selected Row(s)"));
    area->place(Main_PushButton_Delete_Row, 435, 10, 110, 25, Top | Left);
    Main_PushButton_Edit_Row = makeButton(area, "Main_PushButton_Edit_Row", QStringLiteral("Edit Row(s)"),
                                          QStringLiteral("Edit Selected Row(s)"));
    area->place(Main_PushButton_Edit_Row, 305, 10, 110, 25, Top | Left);

    Label7 = makeLabel(area, "Label7", QStringLiteral("Mbr QSOs"), right);
    area->place(Label7, 320, 196, 85, 20, Bottom | Right);
    Main_TF_Mbr_QSO_Count = makeScoreField(area, "Main_TF_Mbr_QSO_Count");
    area->place(Main_TF_Mbr_QSO_Count, 413, 196, 60, 22, Bottom | Right);
    Label8 = makeLabel(area, "Label8", QStringLiteral("QSO Points"), right);
    area->place(Label8, 320, 221, 85, 20, Bottom | Right);
    Main_TF_QSO_Points = makeScoreField(area, "Main_TF_QSO_Points");
    area->place(Main_TF_QSO_Points, 413, 221, 60, 22, Bottom | Right);

    // The items are filled in by Main_PopupMenu_KeyType_Open at the end of the constructor.
    Main_PopupMenu_KeyType = new QComboBox(area);
    Main_PopupMenu_KeyType->setObjectName(QStringLiteral("Main_PopupMenu_KeyType"));
    area->place(Main_PopupMenu_KeyType, 567, 171, 215, 22, Bottom | Right);

    Label9 = makeLabel(area, "Label9", QStringLiteral("KeyType:"), right);
    Label9->setAttribute(Qt::WA_TranslucentBackground);
    area->place(Label9, 474, 171, 85, 20, Bottom | Right);

    // Tab visits the four buttons and the key-type popup only.
    Main_PushButton_Start_Logging->setFocusPolicy(Qt::StrongFocus);
    Main_PushButton_Save_Log->setFocusPolicy(Qt::StrongFocus);
    Main_PushButton_Delete_Row->setFocusPolicy(Qt::StrongFocus);
    Main_PushButton_Edit_Row->setFocusPolicy(Qt::StrongFocus);
    Main_PopupMenu_KeyType->setFocusPolicy(Qt::StrongFocus);
    // The tab chain runs from Start Logging to Save Log, Delete Row(s), Edit Row(s) and then the
    // key-type popup.
    setTabOrder(Main_PushButton_Start_Logging, Main_PushButton_Save_Log);
    setTabOrder(Main_PushButton_Save_Log, Main_PushButton_Delete_Row);
    setTabOrder(Main_PushButton_Delete_Row, Main_PushButton_Edit_Row);
    setTabOrder(Main_PushButton_Edit_Row, Main_PopupMenu_KeyType);
}

void Main::connectEvents() {
    QTableView* list = Main_ListBox_LogBook;
    connect(list, &QWidget::customContextMenuRequested, this, &Main::showListContextMenu);
    connect(list, &QAbstractItemView::doubleClicked, this, [this] { Main_ListBox_LogBook_DoubleClick(); });
    // The filter on the view catches Show and key presses; the filter on its viewport catches
    // mouse buttons, which the viewport receives.
    list->installEventFilter(this);
    mainwin::keepMinimumWidths(*list);
    list->viewport()->installEventFilter(this);
    connect(list->horizontalHeader(), &QHeaderView::sectionClicked, this, [list](int column) {
        // A click on column 0's heading does not sort.
        if (column < 1) return;
        auto& m = loglist::model();
        // The same column, when sorted ascending, flips to descending; otherwise the sort is
        // ascending. For example, clicking column 3 twice sorts it ascending and then descending,
        // and a later click on column 5 sorts that column ascending.
        const Qt::SortOrder order = (m.sortColumn() == column && m.sortOrder() == Qt::AscendingOrder)
                                        ? Qt::DescendingOrder
                                        : Qt::AscendingOrder;
        list->horizontalHeader()->setSortIndicatorShown(true);
        list->horizontalHeader()->setSortIndicator(column, order);
        m.sort(column, order);
    });
    // Keep the current row in view, as the list does when the program makes a
    // row current. Queued: a fill replaces every row, and the view lays them out
    // only when the event loop runs again.
    connect(&loglist::selection(), &QItemSelectionModel::currentRowChanged, list,
            [this](const QModelIndex& current) {
                // Only a valid current index scrolls; clearing the current row scrolls nothing.
                if (current.isValid()) scrollCurrentRowIntoView();
            });
    connect(Main_PushButton_Start_Logging, &QPushButton::clicked, this, [this] { Main_PushButton_Start_Logging_Action(); });
    connect(Main_Label_MemberCount, &mainwin::LinkLabel::mouseEntered, this, [this] { Main_Label_MemberCount_MouseEnter(); });
    connect(Main_Label_MemberCount, &mainwin::LinkLabel::mouseExited, this, [this] { Main_Label_MemberCount_MouseExit(); });
    connect(Main_Label_MemberCount, &mainwin::LinkLabel::mousePressed, this, [this] { Main_Label_MemberCount_MouseDown(); });
    connect(Main_PushButton_Save_Log, &QPushButton::clicked, this, [this] { Main_PushButton_Save_Log_Action(); });
    connect(Label6, &mainwin::LinkLabel::mousePressed, this, [this] { Label6_MouseDown(); });
    connect(Label6, &mainwin::LinkLabel::mouseEntered, this, [this] { Label6_MouseEnter(); });
    connect(Label6, &mainwin::LinkLabel::mouseExited, this, [this] { Label6_MouseExit(); });
    connect(Main_PushButton_Delete_Row, &QPushButton::clicked, this, [this] { Main_PushButton_Delete_Row_Action(); });
    connect(Main_PushButton_Edit_Row, &QPushButton::clicked, this, [this] { Main_PushButton_Edit_Row_Action(); });
    // activated fires only on a user's choice, not on setCurrentIndex, so the start-up calls
    // Main_PopupMenu_KeyType_Change itself after it sets the index.
    connect(Main_PopupMenu_KeyType, &QComboBox::activated, this, [this] { Main_PopupMenu_KeyType_Change(); });
}

void Main::listenToMembershipAndColumns() {
    // Connected before the start-up opens the membership database, whose member
    // count is the label's first text.
    connect(&membership::MembershipData::instance(), &membership::MembershipData::memberCountChanged,
            Main_Label_MemberCount, &QLabel::setText);
    // The settings writer and the options window read the widths the columns
    // have on screen; every change of a column's width or visibility passes
    // through the header's sectionResized.
    QHeaderView* header = Main_ListBox_LogBook->horizontalHeader();
    // The widths come from the view as it stands on screen and replace the whole published list
    // each time.
    const auto keepWidths = [list = Main_ListBox_LogBook] { app::LogListActualWidths = mainwin::columnWidths(*list); };
    connect(header, &QHeaderView::sectionResized, this, keepWidths);
    connect(header, &QHeaderView::sectionCountChanged, this, keepWidths);
    // This seeds the published widths before any header signal arrives.
    keepWidths();
}

void Main::setLogListColumnWidth(int column, int width) {
    // A column outside 0 to kColumnCount minus 1 is ignored.
    if (column < 0 || column >= loglist::kColumnCount) return;
    mainwin::setColumnWidth(*Main_ListBox_LogBook, column, width);
    Main_ListBox_LogBook->viewport()->update();
}

void Main::applyFontGroup(const QString& fontName) {
    const QFont f = mainwin::fontNamed(fontName);
    Main_ListBox_LogBook->setFont(f);
    // The row height follows the font's metrics, so it is recomputed after each font change.
    fitRowHeight();
    for (QLineEdit* e : {Main_TF_QSO_Count, Main_TF_Mbr_QSO_Count, Main_TF_QSO_Points, Main_TF_SPC_Count,
                         Main_TF_Raw_Score, Main_TF_Sprint_Score})
        e->setFont(f);
    Main_PopupMenu_KeyType->setFont(f);
}

void Main::scrollCurrentRowIntoView() {
    // Queued on the list's thread, the call runs after pending layout work. The current index is
    // read when the call runs, not when it is queued.
    QMetaObject::invokeMethod(
        Main_ListBox_LogBook,
        [list = Main_ListBox_LogBook] {
            const QModelIndex current = loglist::selection().currentIndex();
            if (!current.isValid()) return;
            list->doItemsLayout();  // the scroll range must know every row first
            // The view will not scroll to a cell of a hidden column (the key column).
            int column = 0;
            while (column < loglist::kColumnCount - 1 && list->isColumnHidden(column)) ++column;
            // This scrolls to the first visible column in the current row. For example, with
            // column 0 hidden it uses column 1; if every column but the last is hidden, it uses
            // the last.
            list->scrollTo(current.siblingAtColumn(column));
        },
        Qt::QueuedConnection);
}

void Main::fitRowHeight() {
    QHeaderView* rows = Main_ListBox_LogBook->verticalHeader();
    // A minimum of 1 lets the default size below take effect even when it is under the style's own
    // minimum.
    rows->setMinimumSectionSize(1);
    // The row height is the font's line height plus 6 pixels; a 16-pixel font gives 22-pixel rows.
    rows->setDefaultSectionSize(QFontMetrics(Main_ListBox_LogBook->font()).height() + 6);
}

bool Main::eventFilter(QObject* watched, QEvent* event) {
    // The start-up fills the list while the window is hidden: bring the current
    // (newest) row into view once the list is shown.
    if (watched == Main_ListBox_LogBook && event->type() == QEvent::Show) scrollCurrentRowIntoView();
    // A right-click opens the context menu without changing the selection: the
    // menu adds its row to the rows already selected.
    if (watched == Main_ListBox_LogBook->viewport() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
         event->type() == QEvent::MouseButtonDblClick) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
        return true;
    if (watched == Main_ListBox_LogBook && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        QString key = k->text();
        // When Ctrl+A produces no text, the filter builds the "\x01" that
        // Main_ListBox_LogBook_KeyDown expects.
        if (key.isEmpty() && k->key() == Qt::Key_A && (k->modifiers() & Qt::ControlModifier)) key = QStringLiteral("\x01");
        // The key is consumed only when the handler says it used it; otherwise the view receives
        // it as usual.
        if (!key.isEmpty() && Main_ListBox_LogBook_KeyDown(key)) return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Main::keyPressEvent(QKeyEvent* event) {
    // A main window has no default-button handling of its own (a dialog has): a
    // key that the focused control ignores comes up to the window, and Return or
    // Enter, alone or from the keypad, starts logging from anywhere in it. A
    // control that uses the key (an open drop-down list) keeps it.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad flag is masked off, so keypad Enter counts as a plain key. Shift+Enter or
    // Ctrl+Return still carries a modifier and does not start logging.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // When Start Logging is disabled, as with no open log, the key passes to the base class.
    if (enter && mods == Qt::NoModifier && Main_PushButton_Start_Logging->isEnabled()) {
        Main_PushButton_Start_Logging->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void Main::showListContextMenu(const QPoint& pos) {
    QMenu menu(this);
    Main_ListBox_LogBook_ConstructContextualMenu(menu, pos.x(), pos.y());
    // The builder leaves the menu empty when the click is not on a row, and then no menu is shown.
    if (menu.actions().isEmpty()) return;
    // exec blocks until the menu closes and returns null when nothing was chosen, so no action
    // runs then.
    if (QAction* chosen = menu.exec(Main_ListBox_LogBook->viewport()->mapToGlobal(pos)))
        Main_ListBox_LogBook_ContextualMenuAction(chosen);
}

// The radio link receives the port's data itself; this is the same handler.
void Main::RadioPort_DataAvailable() { radio::RadioLink::instance().RadioPort_DataAvailable(); }

void Main::Main_PopupMenu_KeyType_Open() {
    Main_PopupMenu_KeyType->setFont(mainwin::fontNamed(Globals::G_Font));
    Main_PopupMenu_KeyType->clear();
    // Index 0 is an empty entry for "no key type"; indexes 1 to 3 are the rows the start-up's
    // key-type table names.
    Main_PopupMenu_KeyType->addItems({QString(), QStringLiteral("Straight Key"), QStringLiteral("Semi-Automatic Bug"),
                                      QStringLiteral("Keyer/Keyboard")});
    Main_PopupMenu_KeyType->setCurrentIndex(0);
}

void Main::Main_PopupMenu_KeyType_Change() {
    const QString text = Main_PopupMenu_KeyType->currentText();
    // The text is stored as the key type even when it is empty.
    Globals::G_Key_Type = text;
    static const struct {
        const char* name;
        double mult;
    } kMultipliers[] = {{"Straight Key", 2.0}, {"Semi-Automatic Bug", 1.5}, {"Keyer/Keyboard", 1.0}, {"", 0.0}};
    // The loop goes through every entry without stopping; the empty entry maps empty text to a
    // bonus of 0. Text that matches no entry leaves G_Bonus_Mult as it was.
    for (const auto& m : kMultipliers)
        if (text.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0) Globals::G_Bonus_Mult = m.mult;
    // This recomputes the sprint figures with the new multiplier.
    Globals::UpdateSprintStats();
}
