// The about box: a plain box without title bar, four centred lines of name and
// build texts, two fixed lines, and Okay.
#include "ui/settings/about_box.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

#include "app/globals.h"
#include "ui/common/window_place.h"
#include "ui/settings/settings_support.h"
#include "ui/settings/settings_windows.h"

namespace {

// The single open box, held as a QPointer so it reads null once the box is deleted; About() and
// openInstance() both read it.
QPointer<class About>& current() {
    static QPointer<class About> box;
    return box;
}

// Places one label at a fixed spot, centred, with text that can be neither selected nor clicked.
QLabel* line(QWidget* parent, const QString& text, const QRect& box) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(box);
    label->setAlignment(Qt::AlignCenter);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

}  // namespace

// An open box is returned unchanged; otherwise the box is built, recorded, filled by Event_Open
// with the build texts, and shown.
class About& About() {
    if (!current()) {
        auto* box = new class About();
        current() = box;
        box->Event_Open();
        box->show();
    }
    return *current();
}

class About* About::openInstance() { return current(); }

// With WA_DeleteOnClose, closing deletes the box, so closeEvent and the destructor must both clear
// the shared pointer.
About::About() : QWidget(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(300, 230);
    ui::centreOverFrontWindow(this);
    setAutoFillBackground(true);

    Label1 = line(this, QStringLiteral("TRELK Brindlewatch"), {10, 20, 280, 22});
    Label_Version = line(this, QStringLiteral("Current Version"), {10, 45, 280, 22});
    Label_Build = line(this, QStringLiteral("Current Build"), {10, 70, 280, 22});
    Label_Compiler = line(this, QStringLiteral("Compiler Used"), {10, 95, 280, 22});
    Label_Line1 = line(this, QStringLiteral("CW sprint logger for TRELK members"), {8, 140, 285, 22});
    Label_Line2 = line(this, QStringLiteral("73 and good luck in the sprints"), {8, 165, 285, 22});
    About_PushButton_Okay = new QPushButton(QStringLiteral("Okay"), this);
    About_PushButton_Okay->setGeometry(110, 193, 80, 22);
    About_PushButton_Okay->setAutoDefault(false);
    About_PushButton_Okay->setDefault(false);
    connect(About_PushButton_Okay, &QPushButton::clicked, this, [this] { About_PushButton_Okay_Action(); });
}

// Clears the shared pointer only while it still points here, so a box created later is not
// forgotten.
About::~About() {
    if (current() == this) current() = nullptr;
}

void About::closeEvent(QCloseEvent* event) {
    if (current() == this) current() = nullptr;
    event->accept();
}

void About::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // A bare box has no title bar: a thin edge sets it off from what lies behind.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Dark));
    // QPainter draws a one-pixel outline one pixel wider and taller than the rectangle. Shrinking
    // the 300x230 rect to 299x229 keeps the edge on pixels 0..299 and 0..229, inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Replaces the placeholder texts with the global values, giving for example "Version: " followed
// by G_Version.
void About::Event_Open() {
    Label_Version->setText(QStringLiteral("Version: ") + Globals::G_Version);
    Label_Build->setText(QStringLiteral("Built: ") + Globals::G_Build_Date);
    Label_Compiler->setText(QStringLiteral("Compiler: ") + Globals::G_Compiler_Version);
}

void About::About_PushButton_Okay_Action() { close(); }

namespace settings {

// A box that is already open is not rebuilt; it is only brought to the front.
void showAbout() {
    class About& box = About();
    settings::bringToFront(&box);
}

}  // namespace settings
