// The program options window: its frame, its controls and their arrangement,
// the column box set, the one-window accessor and the event bindings.
#include "ui/settings/program_options.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "ui/common/window_place.h"
#include "ui/settings/settings_support.h"
#include "ui/settings/settings_windows.h"

namespace {

// Holds the one open window. QPointer goes null by itself once the widget is deleted, so after a
// close deletes the window, the next ProgramOptions() call builds a fresh one; the destructor and
// closeEvent also clear it.
QPointer<class ProgramOptions>& current() {
    static QPointer<class ProgramOptions> window;
    return window;
}

// The column boxes: log-list column, caption, distance from the window's top.
struct ColumnBoxDesign {
    // The log-list column this box stands for. It is used both to find the design and as an index
    // into ColumnWidth, whose 22 entries cover every index in the table (4 to 20).
    Globals::Integer index;
    const char* caption;
    int top;
};
// Sixteen entries. Their order, from top to bottom on screen, is the keyboard focus order of the
// boxes. It is not the order they are created in. Each top is measured from the window;
// addColumnBox turns it into a position inside the group box.
constexpr ColumnBoxDesign kColumnBoxes[] = {
    {4, "Time Off", 43},   {6, "Name", 65},        {7, "Freq", 87},       {8, "Band", 109},
    {9, "Mode", 131},      {10, "RST Sent", 153},  {11, "RST Rcvd", 175}, {12, "TRELK", 197},
    {13, "City", 219},     {14, "State", 241},     {15, "Country", 263},  {16, "GridSquare", 284},
    {17, "QSL S/R", 307},  {18, "My Power", 329},  {19, "His Power", 351}, {20, "Comment", 373},
};
// These place GroupBox2. kGroupTop also converts the window-relative tops in kColumnBoxes into
// positions inside the group box.
constexpr int kGroupLeft = 365;
constexpr int kGroupTop = 20;

// Linear search of the sixteen designs; returns nullptr for an index the table lacks.
const ColumnBoxDesign* designOf(Globals::Integer index) {
    for (const auto& d : kColumnBoxes)
        if (d.index == index) return &d;
    return nullptr;
}

// Labels are left-aligned and vertically centred unless the caller passes another alignment.
QLabel* makeLabel(QWidget* parent, const char* text, const QRect& box,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setGeometry(box);
    label->setAlignment(align);
    return label;
}

// Section headings are ordinary labels drawn bold and underlined.
QLabel* makeHeading(QWidget* parent, const char* text, const QRect& box) {
    QLabel* label = makeLabel(parent, text, box);
    QFont font = label->font();
    font.setBold(true);
    font.setUnderline(true);
    label->setFont(font);
    return label;
}

// keepSingleLine receives the upperCase flag; only the two callsign fields pass true.
QLineEdit* makeField(QWidget* parent, const QString& name, const QRect& box, Qt::Alignment align,
                     bool upperCase = false) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(box);
    field->setAlignment(align);
    settings::keepSingleLine(field, upperCase);
    return field;
}

// Every "Yes" box sits at x 255, just right of the 230-wide labels that start at x 20. Only the
// vertical position differs.
QCheckBox* makeYesBox(QWidget* parent, const QString& name, int top) {
    auto* box = new QCheckBox(QStringLiteral("Yes"), parent);
    box->setObjectName(name);
    box->setGeometry(255, top, 60, 22);
    return box;
}

// Both default flags are cleared, so none of the window's buttons takes the default-button role.
QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& box) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(box);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

// All sixteen boxes share one object name. To reach a particular box, use
// ProgramOptions_Checkbox_LogListColumn(index) rather than a lookup by name.
ProgramOptions_Checkbox_LogListColumn::ProgramOptions_Checkbox_LogListColumn(Globals::Integer index,
                                                                             QWidget* parent)
    : QCheckBox(parent), Index(index) {
    setObjectName(QStringLiteral("ProgramOptions_Checkbox_LogListColumn"));
}

// Creates the window only when none is open; otherwise it returns the existing one unchanged. This
// free function shares the class name and is a friend so it can reach the private constructor.
class ProgramOptions& ProgramOptions() {
    if (!current()) {
        // The "class" keyword is needed because this function's own name hides the class name in
        // this scope.
        auto* window = new class ProgramOptions();
        // Registered before the Open handlers run, so openInstance() already returns the window
        // while they work.
        current() = window;
        for (auto* box : window->columnBoxes_) window->ProgramOptions_Checkbox_LogListColumn_Open(box);
        // The font popup is filled before Event_Open. Its selection fires the change handler that
        // sets the field fonts, and Event_Open's snapshot of G_Font comes after this.
        window->ProgramOptions_PopupMenu_Font_Open();
        window->Event_Open();
        window->show();
    }
    return *current();
}

// Never creates a window; returns nullptr when none is open.
class ProgramOptions* ProgramOptions::openInstance() { return current(); }

ProgramOptions::ProgramOptions() : QWidget(nullptr) {
    // Closing the window deletes it. State that must outlive the window is written to Globals by
    // Event_Close and the field handlers.
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
}

// Cleared only if this window is the registered one, so a newer window's registration is never
// wiped.
ProgramOptions::~ProgramOptions() {
    if (current() == this) current() = nullptr;
}

void ProgramOptions::Layout() {
    setObjectName(QStringLiteral("ProgramOptions"));
    setWindowTitle(QStringLiteral(" Program Options"));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The size is fixed. Event_Open later restores only the remembered corner, never a size.
    setFixedSize(510, 490);
    ui::centreOverFrontWindow(this);
}

// Controls are built in two halves. The column boxes are created in the order 6, 7, 8, 10–15, 18,
// 19, 20, 9, 17, 4, 16, which columnBoxes_ keeps. The tab chain below follows kColumnBoxes
// instead.
void ProgramOptions::CreateControls() {
    _CreateControls0();
    _CreateControls1();

    // Keyboard focus order: the logging defaults, the button, the two callsigns,
    // the general options, the font, the column boxes, Save, Cancel, Contest ID.
    QList<QWidget*> chain{ProgramOptions_TextField_RST_Rcvd,
                          ProgramOptions_TextField_RST_Sent,
                          ProgramOptions_TextField_TX_Pwr,
                          ProgramOptions_PushButton_GetMemberFile,
                          ProgramOptions_TextField_My_Callsign,
                          ProgramOptions_TextField_Op_Callsign,
                          ProgramOptions_CheckBox_CopyTRELK,
                          ProgramOptions_CheckBox_RefillLog,
                          ProgramOptions_CheckBox_RememberWindowPositions,
                          ProgramOptions_TextField_MaxRecent,
                          ProgramOptions_TextField_MbrFileAge,
                          ProgramOptions_PopupMenu_Font};
    // Each box is looked up by its index, so the boxes join the focus chain in table order, top to
    // bottom.
    for (const auto& d : kColumnBoxes) chain << ProgramOptions_Checkbox_LogListColumn(d.index);
    chain << ProgramOptions_PushButton_Save << ProgramOptions_PushButton_Cancel
          << ProgramOptions_TextField_Contest_ID;
    // Links each neighbouring pair of widgets. A chain of n widgets takes n−1 calls, and the first
    // widget gets no predecessor.
    for (int i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

    // Event bindings.
    const QList<QLineEdit*> fields{ProgramOptions_TextField_RST_Rcvd,   ProgramOptions_TextField_RST_Sent,
                                   ProgramOptions_TextField_TX_Pwr,     ProgramOptions_TextField_MaxRecent,
                                   ProgramOptions_TextField_My_Callsign, ProgramOptions_TextField_Op_Callsign,
                                   ProgramOptions_TextField_MbrFileAge, ProgramOptions_TextField_Contest_ID};
    // These eight fields have no signal connections. Their lost-focus rules run only through
    // eventFilter on FocusOut.
    for (QLineEdit* field : fields) field->installEventFilter(this);
    connect(ProgramOptions_PushButton_Save, &QPushButton::clicked, this,
            [this] { ProgramOptions_PushButton_Save_Action(); });
    connect(ProgramOptions_PushButton_Cancel, &QPushButton::clicked, this,
            [this] { ProgramOptions_PushButton_Cancel_Action(); });
    connect(ProgramOptions_PushButton_GetMemberFile, &QPushButton::clicked, this,
            [this] { ProgramOptions_PushButton_GetMemberFile_Action(); });
    connect(ProgramOptions_CheckBox_CopyTRELK, &QCheckBox::clicked, this,
            [this] { ProgramOptions_CheckBox_CopyTRELK_Action(); });
    connect(ProgramOptions_CheckBox_RefillLog, &QCheckBox::clicked, this,
            [this] { ProgramOptions_CheckBox_RefillLog_Action(); });
    connect(ProgramOptions_CheckBox_RememberWindowPositions, &QCheckBox::clicked, this,
            [this] { ProgramOptions_CheckBox_RememberWindowPositions_Action(); });
    for (auto* box : columnBoxes_)
        connect(box, &QCheckBox::clicked, this, [this, box] { ProgramOptions_Checkbox_LogListColumn_Action(box); });
    // This connection exists before ProgramOptions_PopupMenu_Font_Open runs. That is why the final
    // setCurrentIndex there also runs the change handler.
    connect(ProgramOptions_PopupMenu_Font, &QComboBox::currentIndexChanged, this,
            [this] { ProgramOptions_PopupMenu_Font_Change(); });
}

// Every geometry here is in window coordinates. The only exception is the column boxes, which
// addColumnBox places inside GroupBox2.
void ProgramOptions::_CreateControls0() {
    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    Label4 = makeHeading(this, "Logging Defaults:", {20, 12, 200, 20});
    Label5 = makeLabel(this, "RST Rcvd:", {20, 38, 70, 22}, right);
    Label6 = makeLabel(this, "RST Sent:", {20, 65, 70, 22}, right);
    Label7 = makeLabel(this, "TX Pwr:", {20, 92, 70, 22}, right);
    ProgramOptions_TextField_RST_Rcvd =
        makeField(this, QStringLiteral("ProgramOptions_TextField_RST_Rcvd"), {95, 38, 55, 22}, Qt::AlignCenter);
    ProgramOptions_TextField_RST_Sent =
        makeField(this, QStringLiteral("ProgramOptions_TextField_RST_Sent"), {95, 65, 55, 22}, Qt::AlignCenter);
    ProgramOptions_TextField_TX_Pwr =
        makeField(this, QStringLiteral("ProgramOptions_TextField_TX_Pwr"), {95, 92, 55, 22}, Qt::AlignCenter);
    ProgramOptions_PushButton_Save = makeButton(this, QStringLiteral("ProgramOptions_PushButton_Save"),
                                                QStringLiteral("Save"), {215, 413, 80, 25});
    ProgramOptions_PushButton_Cancel = makeButton(this, QStringLiteral("ProgramOptions_PushButton_Cancel"),
                                                  QStringLiteral("Cancel"), {215, 446, 80, 25});
    ProgramOptions_PushButton_GetMemberFile =
        makeButton(this, QStringLiteral("ProgramOptions_PushButton_GetMemberFile"),
                   QStringLiteral("Update Membership Data"), {160, 36, 200, 26});
    QFont bold = ProgramOptions_PushButton_GetMemberFile->font();
    bold.setBold(true);
    ProgramOptions_PushButton_GetMemberFile->setFont(bold);
    Label1 = makeLabel(this, "Copy TRELK Number to Comment:", {20, 245, 230, 22});
    Label8 = makeLabel(this, "Membership File Age Reminder:", {20, 345, 230, 22});
    ProgramOptions_CheckBox_CopyTRELK = makeYesBox(this, QStringLiteral("ProgramOptions_CheckBox_CopyTRELK"), 245);
    // Horizontal rule between the logging defaults and the "My Station" section.
    Separator1 = new QFrame(this);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(20, 124, 340, 4);
    Label14 = makeHeading(this, "My Station:", {20, 134, 200, 20});
    Label15 = makeLabel(this, "Refill Log List After Resize:", {20, 270, 230, 22});
    ProgramOptions_CheckBox_RefillLog = makeYesBox(this, QStringLiteral("ProgramOptions_CheckBox_RefillLog"), 270);
    Label17 = makeLabel(this, "Remember Window Positions:", {20, 295, 230, 22});
    ProgramOptions_CheckBox_RememberWindowPositions =
        makeYesBox(this, QStringLiteral("ProgramOptions_CheckBox_RememberWindowPositions"), 295);

    GroupBox2 = new QGroupBox(QStringLiteral("Log List Columns"), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    // Its 383-pixel height fits the last box: "Comment" at window top 373, plus a 20-pixel box,
    // ends at 393 against a group bottom of 403.
    GroupBox2->setGeometry(kGroupLeft, kGroupTop, 132, 383);
    QFont caption = GroupBox2->font();
    caption.setBold(true);
    caption.setUnderline(true);
    // Children inherit this bold, underlined font, which addColumnBox undoes for each box.
    GroupBox2->setFont(caption);

    // The first ten column boxes; _CreateControls1 adds the other six, giving one box per
    // kColumnBoxes entry.
    for (Globals::Integer index : {6, 7, 8, 10, 11, 12, 13, 14, 15, 18}) addColumnBox(index);
}

void ProgramOptions::_CreateControls1() {
    // Must run after _CreateControls0 because GroupBox2, the boxes' parent, is created there.
    for (Globals::Integer index : {19, 20, 9, 17, 4, 16}) addColumnBox(index);

    Label18 = makeLabel(this, "Recent Logs List, Max Count:", {20, 320, 230, 22});
    ProgramOptions_TextField_MaxRecent = makeField(this, QStringLiteral("ProgramOptions_TextField_MaxRecent"),
                                                   {255, 320, 30, 22}, Qt::AlignRight | Qt::AlignVCenter);
    ProgramOptions_TextField_MaxRecent->setToolTip(
        QStringLiteral("Number of Recent Logs to Maintain\nEnter a Number between 2 and 25"));
    Label12 = makeLabel(this, "Logs", {290, 320, 60, 22});
    Label19 = makeLabel(this, "My Station Callsign:", {20, 159, 150, 22});
    ProgramOptions_TextField_My_Callsign = makeField(this, QStringLiteral("ProgramOptions_TextField_My_Callsign"),
                                                     {175, 159, 100, 22}, Qt::AlignRight | Qt::AlignVCenter, true);
    Label20 = makeLabel(this, "Font:", {20, 377, 40, 22});
    // Left empty here; ProgramOptions_PopupMenu_Font_Open fills it after construction.
    ProgramOptions_PopupMenu_Font = new QComboBox(this);
    ProgramOptions_PopupMenu_Font->setObjectName(QStringLiteral("ProgramOptions_PopupMenu_Font"));
    ProgramOptions_PopupMenu_Font->setGeometry(65, 375, 220, 26);
    Label21 = makeHeading(this, "General Program Options:", {20, 220, 250, 20});
    Label23 = makeLabel(this, "Operator Callsign:", {20, 186, 150, 22});
    ProgramOptions_TextField_Op_Callsign = makeField(this, QStringLiteral("ProgramOptions_TextField_Op_Callsign"),
                                                     {175, 186, 100, 22}, Qt::AlignRight | Qt::AlignVCenter, true);
    ProgramOptions_TextField_MbrFileAge = makeField(this, QStringLiteral("ProgramOptions_TextField_MbrFileAge"),
                                                    {255, 345, 30, 22}, Qt::AlignRight | Qt::AlignVCenter);
    Label13 = makeLabel(this, "Days", {290, 345, 60, 22});
    Label24 = makeLabel(this, "Contest ID:", {160, 68, 200, 20});
    ProgramOptions_TextField_Contest_ID = makeField(this, QStringLiteral("ProgramOptions_TextField_Contest_ID"),
                                                    {160, 92, 200, 22}, Qt::AlignLeft | Qt::AlignVCenter);
}

// The index must be in kColumnBoxes, because design is used without a null check.
void ProgramOptions::addColumnBox(Globals::Integer index) {
    const ColumnBoxDesign* design = designOf(index);
    auto* box = new class ProgramOptions_Checkbox_LogListColumn(index, GroupBox2);
    box->setText(QString::fromUtf8(design->caption));
    // The group box caption's bold and underline stay with the caption.
    QFont plain = box->font();
    plain.setBold(false);
    plain.setUnderline(false);
    box->setFont(plain);
    // Converts the window-relative top into group coordinates. For example, "Comment" with top 373
    // lands at y 353 inside GroupBox2.
    box->setGeometry(12, design->top - kGroupTop, 100, 20);
    // Appended in creation order, which is the order columnBoxes() reports.
    columnBoxes_.append(box);
}

// Linear search over the sixteen boxes by Index; nullptr when no box has that index.
class ProgramOptions_Checkbox_LogListColumn* ProgramOptions::ProgramOptions_Checkbox_LogListColumn(
    Globals::Integer index) const {
    for (auto* box : columnBoxes_)
        if (box->Index == index) return box;
    return nullptr;
}

bool ProgramOptions::eventFilter(QObject* watched, QEvent* event) {
    // Only FocusOut matters here. The event is always passed on to the base filter afterwards, so
    // focus handling itself is never blocked.
    if (event->type() == QEvent::FocusOut) {
        // Focus lost because the window went to the back or a message box came up
        // is not the operator leaving the field: the rule waits for a real exit.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) runLostFocusRule(watched);
    }
    return QWidget::eventFilter(watched, event);
}

// Matches the watched object to its field rule. Objects that are not one of the eight fields fall
// through with no rule run.
void ProgramOptions::runLostFocusRule(QObject* field) {
    // A FocusOut that arrives while a rule is running, for example one caused by the message a
    // rule shows, is dropped. A rule therefore never runs inside another.
    if (inRule_) return;
    inRule_ = true;
    if (field == ProgramOptions_TextField_RST_Rcvd) ProgramOptions_TextField_RST_Rcvd_LostFocus();
    else if (field == ProgramOptions_TextField_RST_Sent) ProgramOptions_TextField_RST_Sent_LostFocus();
    else if (field == ProgramOptions_TextField_TX_Pwr) ProgramOptions_TextField_TX_Pwr_LostFocus();
    else if (field == ProgramOptions_TextField_MaxRecent) ProgramOptions_TextField_MaxRecent_LostFocus();
    else if (field == ProgramOptions_TextField_My_Callsign) ProgramOptions_TextField_My_Callsign_LostFocus();
    else if (field == ProgramOptions_TextField_Op_Callsign) ProgramOptions_TextField_Op_Callsign_LostFocus();
    else if (field == ProgramOptions_TextField_MbrFileAge) ProgramOptions_TextField_MbrFileAge_LostFocus();
    else if (field == ProgramOptions_TextField_Contest_ID) ProgramOptions_TextField_Contest_ID_LostFocus();
    inRule_ = false;
}

// Runs on every close path: Save, Cancel, the title-bar button and closeProgramOptions.
void ProgramOptions::closeEvent(QCloseEvent* event) {
    // Stores the window box and clears the open flag.
    Event_Close();
    // Cleared now, before the deferred deletion, so openInstance() reports no window right after
    // the close.
    if (current() == this) current() = nullptr;
    // Accepting lets WA_DeleteOnClose delete the window.
    event->accept();
}

namespace settings {

void showProgramOptions() {
    // The flag is set before the window exists; Event_Close clears it again.
    Globals::G_Program_Options_Window_Open = true;
    // Either creates the window or returns the one already open, which is then brought to the
    // front.
    class ProgramOptions& window = ProgramOptions();
    settings::bringToFront(&window);
}

// Does nothing when no window is open. This close does not go through Cancel, so edits the field
// handlers already wrote into Globals stay in force.
void closeProgramOptions() {
    if (class ProgramOptions* window = ProgramOptions::openInstance()) window->close();
}

}  // namespace settings
