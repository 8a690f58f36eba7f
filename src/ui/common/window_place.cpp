// Window boxes as content-area rectangles: applied with setGeometry() and read with
// geometry(), which both leave the window manager's frame outside the box. Placing
// by what the operator sees (centring, a reachable title bar) needs the frame's
// margins, known only once the window manager has framed the window.
#include "ui/common/window_place.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

namespace ui {

namespace detail {

// The place of a window worked out from the margins of its frame. It is put in
// place at once with the margins the window is expected to get, so it opens
// where it belongs, and once more with the real ones when the window is first
// shown framed, should the window manager have framed it otherwise (or no framed
// window of the program was there to tell). A later placing replaces it.
class FramedPlacement : public QObject {
    Q_OBJECT
public:
    // The content area of the window for the given frame margins.
    using Place = std::function<QRect(const QMargins&)>;
    static void apply(QWidget* window, Place place, const QWidget* alike);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FramedPlacement(QWidget* window);
    QWidget* window_;
    Place place_;
};

}  // namespace detail

namespace {

// Shown, and framed by then when a window manager runs.
bool onScreen(const QWidget* w) { return w && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed(); }

bool framedKind(const QWidget* w) {
    return (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog) &&
           !w->windowFlags().testFlag(Qt::FramelessWindowHint);
}

// The margins of the frame around the window: its own once it is on the screen;
// before that those of a framed window of the program (a window manager frames
// them alike), `alike` first; none when no window has a frame.
QMargins expectedFrameMargins(const QWidget* window, const QWidget* alike) {
    if (onScreen(window)) return window->windowHandle()->frameMargins();
    const auto marginsOf = [window](const QWidget* w) {
        if (!w || w == window || !framedKind(w) || !w->isVisible() || !w->windowHandle()) return QMargins();
        return w->windowHandle()->frameMargins();
    };
    if (alike && !marginsOf(alike->window()).isNull()) return marginsOf(alike->window());
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (!marginsOf(w).isNull()) return marginsOf(w);
    return {};
}

// The frame as the window system has it: a widget's own frame geometry can lag behind.
QRect frameOf(const QWidget* w) {
    const QWidget* top = w->window();
    return top->windowHandle() ? top->windowHandle()->frameGeometry() : top->frameGeometry();
}

QList<QRect> availableAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) areas.push_back(screen->availableGeometry());
    return areas;
}

}  // namespace

namespace detail {

FramedPlacement::FramedPlacement(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("FramedPlacement"));
    // The window handle exists from the show on (the Show event comes before the
    // window is mapped); the frame is known when the handle is first exposed.
    window->installEventFilter(this);
    if (QWindow* handle = window->windowHandle()) handle->installEventFilter(this);
}

void FramedPlacement::apply(QWidget* window, Place place, const QWidget* alike) {
    auto* pending = window->findChild<FramedPlacement*>(QString(), Qt::FindDirectChildrenOnly);
    if (onScreen(window)) {
        delete pending;
        window->setGeometry(place(window->windowHandle()->frameMargins()));
        return;
    }
    window->setGeometry(place(expectedFrameMargins(window, alike)));
    if (!pending) pending = new FramedPlacement(window);
    pending->place_ = std::move(place);
}

bool FramedPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Show) {
        if (QWindow* handle = window_->windowHandle()) handle->installEventFilter(this);
    } else if (watched == window_->windowHandle() && event->type() == QEvent::Expose &&
               window_->windowHandle()->isExposed()) {
        const QRect place = place_(window_->windowHandle()->frameMargins());
        if (place != window_->geometry()) window_->setGeometry(place);
        deleteLater();
        window_->removeEventFilter(this);
        watched->removeEventFilter(this);
    }
    return false;
}

}  // namespace detail

std::optional<QRect> rememberedPlace(const Globals::TLHW& box) {
    if (!Globals::G_RememberWindowPositions || box.size() < 4 || box[2] < 1) return std::nullopt;
    return QRect(static_cast<int>(box[1]), static_cast<int>(box[0]), static_cast<int>(box[3]),
                 static_cast<int>(box[2]));
}

QPoint titleBarInReach(const QRect& frame, int barHeight, const QList<QRect>& areas) {
    std::optional<QPoint> best;
    for (const QRect& area : areas) {
        if (area.isEmpty()) continue;
        const int grip = std::min({kTitleBarGrip, frame.width(), area.width()});
        // The whole bar height on the area; at least `grip` columns of it on the area.
        const int top = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - barHeight));
        const int left = std::clamp(frame.left(), area.left() + grip - frame.width(), area.right() + 1 - grip);
        const QPoint corner(left, top);
        if (!best || (corner - frame.topLeft()).manhattanLength() < (*best - frame.topLeft()).manhattanLength())
            best = corner;
    }
    return best.value_or(frame.topLeft());
}

bool applyRememberedBox(QWidget* window, const Globals::TLHW& box, BoxUse use) {
    const std::optional<QRect> remembered = rememberedPlace(box);
    if (!remembered) return false;
    // setGeometry() places the content area, before or after the window manager has
    // framed the window; move() would place the frame's corner, which is not known
    // until the window has been framed, and the window would drift by the frame.
    detail::FramedPlacement::apply(
        window,
        [window, place = *remembered, use](const QMargins& margins) {
            QSize size = window->size();
            if (use != BoxUse::Corner) size.setHeight(place.height());
            if (use == BoxUse::Whole) size.setWidth(place.width());
            size = size.expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
            // The box as stored, unless that leaves the title bar (the top edge of a
            // window with no frame) where the operator cannot take hold of it.
            const QRect frame = QRect(place.topLeft(), size).marginsAdded(margins);
            const QPoint corner = titleBarInReach(frame, std::max(margins.top(), 1), availableAreas());
            return QRect(corner + QPoint(margins.left(), margins.top()), size);
        },
        nullptr);
    return true;
}

Globals::TLHW windowBox(const QWidget* window) {
    const QRect g = window->geometry();
    return Globals::TLHW{g.top(), g.left(), g.height(), g.width()};
}

void centreOver(QWidget* window, const QWidget* parent) {
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    // The size it opens with, taken now: showing a window never sized gives it the
    // size of its contents, and a layout may still set the size.
    if (!window->testAttribute(Qt::WA_Resized)) {
        window->adjustSize();
    } else if (QLayout* layout = window->layout()) {
        window->ensurePolished();
        layout->activate();
    }
    const QRect room = screen->availableGeometry();
    const QRect over = parent ? frameOf(parent) : room;
    detail::FramedPlacement::apply(
        window,
        [window, room, over](const QMargins& margins) {
            const QSize frame = window->size().grownBy(margins);
            // Centred, but never pushed past the screen's edges (a small window near
            // the top would put the title bar out of reach).
            const int left = std::clamp(over.left() + (over.width() - frame.width()) / 2, room.left(),
                                        std::max(room.left(), room.right() + 1 - frame.width()));
            const int top = std::clamp(over.top() + (over.height() - frame.height()) / 2, room.top(),
                                       std::max(room.top(), room.bottom() + 1 - frame.height()));
            return QRect(QPoint(left + margins.left(), top + margins.top()), window->size());
        },
        parent);
}

void centreOverFrontWindow(QWidget* window) {
    const QWidget* front = QApplication::activeWindow();
    centreOver(window, front == window ? nullptr : front);
}

}  // namespace ui

#include "window_place.moc"
