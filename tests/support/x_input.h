// The operator's hand on a real X server: the pointer moved, the left button and
// keys pressed and released through the server's XTEST extension, so that the
// program meets them by the window system's whole route (pointer grab, focus,
// the event queue) and not as events handed straight to a widget.
#pragma once

#include <QPoint>

class QWidget;

namespace xinput {

// True when this process runs on an X server that offers XTEST.
bool available();

// Moves the pointer to a point of the screen.
void moveTo(const QPoint& global);
// Presses or releases the left mouse button where the pointer is.
void leftButton(bool down);
// Presses or releases the right mouse button where the pointer is; a press
// waits until it cannot make a double click with the last one.
void rightButton(bool down);
// Presses or releases the key that types the given key symbol (XK_Return, ...).
void key(unsigned keysym, bool down);

// A click on the middle of a widget as a hand makes it: the pointer goes there,
// the button goes down, the program handles the press and everything the press
// left for its event loop (a person holds the button for a moment), then the
// button comes up and the program handles the release. False when the program
// did not receive the press or the release.
bool click(QWidget* widget);
// The same at a point of the widget.
bool click(QWidget* widget, const QPoint& at);
// One key typed: down, handled, up, handled. False when the program did not see it.
bool type(unsigned keysym);

}  // namespace xinput
