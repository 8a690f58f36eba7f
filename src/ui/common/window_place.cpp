// Window boxes as content-area rectangles: applied with setGeometry() and read with
// geometry(), which both leave the window manager's frame outside the box.
#include "ui/common/window_place.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <QWidget>
#include <algorithm>

namespace ui {

std::optional<QRect> rememberedPlace(const Globals::TLHW& box) {
    if (!Globals::G_RememberWindowPositions || box.size() < 4 || box[2] < 1) return std::nullopt;
    return QRect(static_cast<int>(box[1]), static_cast<int>(box[0]), static_cast<int>(box[3]),
                 static_cast<int>(box[2]));
}

bool applyRememberedBox(QWidget* window, const Globals::TLHW& box, BoxUse use) {
    const std::optional<QRect> place = rememberedPlace(box);
    if (!place) return false;
    QSize size = window->size();
    if (use != BoxUse::Corner) size.setHeight(place->height());
    if (use == BoxUse::Whole) size.setWidth(place->width());
    size = size.expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
    // setGeometry() places the content area, before or after the window manager has
    // framed the window; move() would place the frame's corner, which is not known
    // until the window has been framed, and the window would drift by the frame.
    window->setGeometry(QRect(place->topLeft(), size));
    return true;
}

Globals::TLHW windowBox(const QWidget* window) {
    const QRect g = window->geometry();
    return Globals::TLHW{g.top(), g.left(), g.height(), g.width()};
}

void centreOverFrontWindow(QWidget* window) {
    const QWidget* front = QApplication::activeWindow();
    if (front == window) front = nullptr;
    QScreen* screen = front ? front->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect room = screen->availableGeometry();
    // The window system's frame: a widget's own frame geometry can lag behind it.
    const QWindow* frontWindow = front ? front->windowHandle() : nullptr;
    const QRect over = frontWindow ? frontWindow->frameGeometry() : front ? front->frameGeometry() : room;
    const QSize size = window->size();
    // Centred over the front window, but never pushed past the screen's edges
    // (a small main window near the top would put the title bar out of reach).
    const int left = std::clamp(over.center().x() - size.width() / 2, room.left(),
                                std::max(room.left(), room.right() + 1 - size.width()));
    const int top = std::clamp(over.center().y() - size.height() / 2, room.top(),
                               std::max(room.top(), room.bottom() + 1 - size.height()));
    window->move(left, top);
}

}  // namespace ui
