// The text search window: layout, the search position and its two directions,
// and the selection of the hit in the main log list.
#include "ui/tools/find_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "loglist/log_list.h"
#include "platform/prompts.h"
#include "ui/common/window_place.h"

namespace tools {

namespace {
// A function-local static built on first use; being a QPointer, it turns null when the window is
// deleted.
QPointer<ToolsFindWindow>& theWindow() {
    static QPointer<ToolsFindWindow> w;
    return w;
}

int rowCount() { return loglist::model().rowCount(); }
}  // namespace

ToolsFindWindow* ToolsFindWindow::instance(const QWidget* parent) {
    // Only a missing window is created and shown; an open one is returned without being shown
    // again or moved.
    if (!theWindow()) {
        theWindow() = new ToolsFindWindow(parent);
        theWindow()->show();
    }
    return theWindow();
}

// Null when no window is open; unlike instance(), this never creates one.
ToolsFindWindow* ToolsFindWindow::existing() { return theWindow(); }

ToolsFindWindow::ToolsFindWindow(const QWidget* parent)
    : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowMaximizeButtonHint | Qt::WindowTitleHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" Text Search"));
    setFixedSize(400, 250);

    PB_FindNext = new QPushButton(QStringLiteral("Find Next"), this);
    PB_FindNext->setGeometry(260, 200, 120, 25);
    TF_FindText = new QLineEdit(this);
    TF_FindText->setGeometry(100, 20, 280, 22);
    Label1 = new QLabel(QStringLiteral("Search For:"), this);
    Label1->setGeometry(20, 21, 74, 20);
    PB_FindPrevious = new QPushButton(QStringLiteral("Find Previous"), this);
    PB_FindPrevious->setGeometry(20, 200, 120, 25);
    const char* captions[] = {"Call", "Name", "Mode", "TRELK", "City", "State", "Country", "Comment"};
    // places[i] is the position of captions[i], and the eight boxes go into CB_Array in this
    // order, which ColumnNames has to follow.
    const QPoint places[] = {{30, 95}, {155, 95}, {280, 95}, {30, 125}, {155, 125}, {280, 125}, {30, 155}, {280, 155}};
    for (int i = 0; i < 8; ++i) {
        auto* cb = new QCheckBox(QString::fromLatin1(captions[i]), this);
        cb->setGeometry(places[i].x(), places[i].y(), 90, 20);
        CB_Array.push_back(cb);
    }
    PB_Select_All = new QPushButton(QStringLiteral("Select All"), this);
    PB_Select_All->setGeometry(20, 60, 120, 22);
    PB_Clear_All = new QPushButton(QStringLiteral("Clear All"), this);
    PB_Clear_All->setGeometry(260, 60, 120, 22);

    connect(PB_FindNext, &QPushButton::clicked, this, &ToolsFindWindow::PB_FindNext_Action);
    connect(PB_FindPrevious, &QPushButton::clicked, this, &ToolsFindWindow::PB_FindPrevious_Action);
    connect(PB_Select_All, &QPushButton::clicked, this, &ToolsFindWindow::PB_Select_All_Action);
    connect(PB_Clear_All, &QPushButton::clicked, this, &ToolsFindWindow::PB_Clear_All_Action);
    connect(TF_FindText, &QLineEdit::textChanged, this, &ToolsFindWindow::TF_FindText_TextChange);
    // The filter sends the field's key and mouse events through eventFilter below.
    TF_FindText->installEventFilter(this);
    if (parent) ui::centreOver(this, parent);
    else ui::centreOverFrontWindow(this);
    Event_Open();
}

void ToolsFindWindow::Event_Open() {
    LastRow = -1;
    loglist::deselectAllRows();
    // Entry i is the log-list column that box i of CB_Array searches, so this list and the
    // captions must keep the same order and length.
    ColumnNames = {5, 6, 9, 12, 13, 14, 15, 20};
    // The "Call" and "TRELK" boxes start checked.
    CB_Array[0]->setChecked(true);
    CB_Array[3]->setChecked(true);
}

void ToolsFindWindow::TF_FindText_TextChange() {
    // New text restarts the search: a LastRow of -1 makes the next FindNext begin at row 0, and
    // the selection left by the old text is cleared.
    LastRow = -1;
    LastSearchDirection = QStringLiteral("Next");
    loglist::deselectAllRows();
}

bool ToolsFindWindow::TF_FindText_KeyDown(int key) {
    // Other keys give false, so the field still receives them.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    PB_FindNext->setFocus();
    PB_FindNext->click();
    return true;
}

bool ToolsFindWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TF_FindText) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return TF_FindText_KeyDown(static_cast<QKeyEvent*>(event)->key());
        case QEvent::MouseButtonPress:
            // A first click into an unfocused field gives it focus and swallows the press; the
            // matching release then selects all the text, so typing replaces the old search.
            // Clicks in a field that already has focus pass through and place the cursor.
            if (!TF_FindText->hasFocus()) {
                TF_FindText->setFocus(Qt::MouseFocusReason);
                selectAllOnRelease_ = true;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (selectAllOnRelease_) {
                selectAllOnRelease_ = false;
                TF_FindText->selectAll();
                return true;
            }
            break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ToolsFindWindow::PB_FindNext_Action() {
    if (OkayToSearch()) FindNext();
}

void ToolsFindWindow::PB_FindPrevious_Action() {
    if (OkayToSearch()) FindPrevious();
}

void ToolsFindWindow::PB_Select_All_Action() {
    for (QCheckBox* cb : CB_Array) cb->setChecked(true);
}

void ToolsFindWindow::PB_Clear_All_Action() {
    for (QCheckBox* cb : CB_Array) cb->setChecked(false);
}

bool ToolsFindWindow::OkayToSearch() {
    // Blank or spaces-only text is refused, although rowMatches later searches for the text
    // untrimmed.
    if (TF_FindText->text().trimmed().isEmpty()) {
        platform::message(QStringLiteral("No Search Text Entered"));
        return false;
    }
    for (QCheckBox* cb : CB_Array)
        if (cb->isChecked()) return true;
    platform::message(QStringLiteral("No Search Fields Specified"));
    return false;
}

bool ToolsFindWindow::rowMatches(int row) const {
    const QString text = TF_FindText->text();
    // A row matches when the cell of any checked column contains the text, ignoring case.
    for (int i = 0; i < CB_Array.size(); ++i)
        if (CB_Array[i]->isChecked() &&
            loglist::model().cell(row, static_cast<int>(ColumnNames[i])).contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}

void ToolsFindWindow::takeHit(int row) {
    // Earlier selections are cleared so that only the hit stays selected, and LastRow records it
    // as the start of the next step.
    loglist::deselectAllRows();
    loglist::selectRow(row);
    loglist::setCurrentRow(row);
    LastRow = row;
}

void ToolsFindWindow::FindNext() {
    const qint64 n = rowCount();
    bool atEnd = false;
    // LastRow is stepped before the search so the last hit is not found again. Trace with 10 rows:
    // a fresh search (LastRow -1) starts at 0; after a hit on row 4 the next one starts at 5;
    // after a hit on row 9 the next press only says At End of Log and sets AtEndOfLog, and the
    // press after that starts again at row 0.
    if (LastSearchDirection != QLatin1String("Next")) {
        // Coming from Previous, the search resumes one row below the last position, capped at the
        // last row.
        LastRow = std::min(LastRow + 1, n - 1);
    } else if (AtEndOfLog) {
        AtEndOfLog = false;
        LastRow = 0;
    } else if (LastRow == n - 1) {
        atEnd = true;
    } else {
        LastRow = std::min(LastRow + 1, n - 1);
    }
    LastSearchDirection = QStringLiteral("Next");
    if (atEnd) {
        platform::message(QStringLiteral("At End of Log"));
        AtEndOfLog = true;
        return;
    }
    // The max with 0 keeps a LastRow of -1 from being used as a row.
    for (qint64 r = std::max<qint64>(LastRow, 0); r < n; ++r)
        if (rowMatches(static_cast<int>(r))) return takeHit(static_cast<int>(r));
    platform::message(QStringLiteral("Text Not Found"));
    // With no hit, LastRow moves to the last row, so the next press reports At End of Log and the
    // one after that wraps to the top.
    LastRow = n - 1;
}

void ToolsFindWindow::FindPrevious() {
    const qint64 n = rowCount();
    bool atBeginning = false;
    // Mirror of FindNext: after a hit on row 4 the next Previous starts at 3; after a hit on row 0
    // a press only says At Beginning of Log, and the press after that wraps to the last row.
    if (LastSearchDirection != QLatin1String("Previous")) {
        // Coming from Next, LastRow steps back one but never below 0.
        if (LastRow > 0) --LastRow;
    } else if (AtBeginningOfLog) {
        AtBeginningOfLog = false;
        LastRow = n - 1;
    } else if (LastRow == 0) {
        atBeginning = true;
    } else {
        LastRow = std::max<qint64>(LastRow - 1, 0);
    }
    LastSearchDirection = QStringLiteral("Previous");
    if (atBeginning) {
        platform::message(QStringLiteral("At Beginning of Log"));
        AtBeginningOfLog = true;
        return;
    }
    // The min with n - 1 keeps the start inside the list.
    for (qint64 r = std::min(LastRow, n - 1); r >= 0; --r)
        if (rowMatches(static_cast<int>(r))) return takeHit(static_cast<int>(r));
    platform::message(QStringLiteral("Text Not Found"));
    // With no hit, LastRow moves to 0, so the next press reports At Beginning of Log and the one
    // after that wraps to the bottom.
    LastRow = 0;
}

void ToolsFindWindow::Event_Close() { loglist::deselectAllRows(); }

void ToolsFindWindow::closeEvent(QCloseEvent* event) {
    // Closing leaves no search hit selected in the main list; the pointer is cleared here as well,
    // before the deletion that WA_DeleteOnClose brings.
    Event_Close();
    event->accept();
    if (theWindow() == this) theWindow() = nullptr;
}

}  // namespace tools
