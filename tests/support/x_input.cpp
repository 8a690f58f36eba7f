// Fake input through XTEST on a connection of its own to the program's X server.
// The XTEST request is encoded here (36 bytes, as the extension's protocol
// defines it), so that plain libxcb suffices.
#include "support/x_input.h"

#include <sys/uio.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstring>

namespace xinput {

namespace {

// The FakeInput request of XTEST (minor opcode 2); xcb fills the first four bytes.
struct FakeInputRequest {
    std::uint8_t majorOpcode;
    std::uint8_t minorOpcode;
    std::uint16_t length;
    std::uint8_t type;
    std::uint8_t detail;
    std::uint8_t pad0[2];
    std::uint32_t time;
    std::uint32_t root;
    std::uint8_t pad1[8];
    std::int16_t rootX;
    std::int16_t rootY;
    std::uint8_t pad2[7];
    std::uint8_t deviceId;
};
static_assert(sizeof(FakeInputRequest) == 36);

constexpr std::uint8_t kFakeInput = 2;
constexpr std::uint8_t kKeyPress = 2, kKeyRelease = 3, kButtonPress = 4, kButtonRelease = 5, kMotion = 6;

xcb_extension_t xtestExtension = {"XTEST", 0};

struct Connection {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    bool xtest = false;

    Connection() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
        c = xcb_connect(nullptr, nullptr);
        if (!c || xcb_connection_has_error(c)) return;
        root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xtestExtension);
        xtest = ext && ext->present;
    }
    ~Connection() {
        if (c) xcb_disconnect(c);
    }

    void fake(std::uint8_t type, std::uint8_t detail, std::int16_t x = 0, std::int16_t y = 0) {
        FakeInputRequest r;
        std::memset(&r, 0, sizeof r);
        r.type = type;
        r.detail = detail;
        r.root = type == kMotion ? root : 0;
        r.rootX = x;
        r.rootY = y;
        iovec parts[4];
        parts[2].iov_base = &r;
        parts[2].iov_len = sizeof r;
        parts[3].iov_base = nullptr;
        parts[3].iov_len = 0;
        const xcb_protocol_request_t request = {1, &xtestExtension, kFakeInput, 1};
        xcb_send_request(c, 0, parts + 2, &request);
        // A round trip: once answered, the server has turned the request into events.
        free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    }

    std::uint8_t keycodeOf(unsigned keysym) {
        const xcb_setup_t* setup = xcb_get_setup(c);
        const int count = setup->max_keycode - setup->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* map =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, setup->min_keycode, count), nullptr);
        if (!map) return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
        std::uint8_t found = 0;
        for (int k = 0; k < count && !found; ++k)
            for (int s = 0; s < map->keysyms_per_keycode; ++s)
                if (syms[k * map->keysyms_per_keycode + s] == keysym) {
                    found = static_cast<std::uint8_t>(setup->min_keycode + k);
                    break;
                }
        free(map);
        return found;
    }
};

Connection& connection() {
    static Connection instance;
    return instance;
}

// Counts the input events of one type that reach the program's windows.
class Arrivals : public QObject {
public:
    explicit Arrivals(QEvent::Type type) : type_(type) { qApp->installEventFilter(this); }
    ~Arrivals() override { qApp->removeEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == type_ && watched->isWindowType()) ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

// Sends one fake event and waits until the program has received it and handled
// what it left for its event loop.
bool deliver(QEvent::Type arrival, std::uint8_t type, std::uint8_t detail) {
    Arrivals seen(arrival);
    connection().fake(type, detail);
    const bool arrived = QTest::qWaitFor([&] { return seen.count > 0; }, 5000);
    QTest::qWait(30);  // the moment a hand holds a button or key
    return arrived;
}

}  // namespace

bool available() { return connection().xtest; }

void moveTo(const QPoint& global) {
    connection().fake(kMotion, 0, static_cast<std::int16_t>(global.x()), static_cast<std::int16_t>(global.y()));
    QTest::qWait(10);
}

void leftButton(bool down) { connection().fake(down ? kButtonPress : kButtonRelease, 1); }

void rightButton(bool down) {
    // A press soon after the last one would be the second half of a double click.
    static QElapsedTimer sinceLastPress;
    const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (down && sinceLastPress.isValid() && sinceLastPress.elapsed() <= interval)
        QTest::qWait(static_cast<int>(interval - sinceLastPress.elapsed()) + 50);
    if (down) sinceLastPress.start();
    connection().fake(down ? kButtonPress : kButtonRelease, 3);
}

void key(unsigned keysym, bool down) {
    connection().fake(down ? kKeyPress : kKeyRelease, connection().keycodeOf(keysym));
}

bool click(QWidget* widget) { return click(widget, widget->rect().center()); }

bool click(QWidget* widget, const QPoint& at) {
    // Clicks one by one, as a hand makes them: a press soon after the last one
    // at the same place would be the second half of a double click.
    static QElapsedTimer sinceLastPress;
    const qint64 interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    if (sinceLastPress.isValid() && sinceLastPress.elapsed() <= interval)
        QTest::qWait(static_cast<int>(interval - sinceLastPress.elapsed()) + 50);
    moveTo(widget->mapToGlobal(at));
    sinceLastPress.start();
    const bool pressed = deliver(QEvent::MouseButtonPress, kButtonPress, 1);
    const bool released = deliver(QEvent::MouseButtonRelease, kButtonRelease, 1);
    return pressed && released;
}

bool type(unsigned keysym) {
    const std::uint8_t code = connection().keycodeOf(keysym);
    if (!code) return false;
    const bool pressed = deliver(QEvent::KeyPress, kKeyPress, code);
    const bool released = deliver(QEvent::KeyRelease, kKeyRelease, code);
    return pressed && released;
}

}  // namespace xinput
