// A form field left while a message box, a menu or another window had the focus:
// its leave actions are owed until the window's focus is seen elsewhere.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace ui {

// The leave actions of a field that lost the keyboard focus to something outside
// its window (a message box, a menu, another window). The field is not left by
// that: the operator may come back to it. It is left once the window's focus is
// on another control, also when the focus was moved there while the window was not
// active: then no focus-out ever reaches the field, and only this remembers that
// its leave actions are still to run.
class OwedLeave {
public:
    // `field` lost the focus out of its window; `leave` runs its leave actions.
    void owe(QWidget* field, std::function<void()> leave);
    // Runs the owed leave actions, once, when `window`'s focus is on another
    // control than the field; forgets them when the field has the focus again.
    // Called wherever the focus may have moved (a focus change, after a handler).
    // A menu bar working its menus from the keyboard is no control the field is
    // left for: the focus goes back to the field from there, or on to a control.
    void settle(const QWidget* window);
    // `field` got the focus: when it is the field owed, it has the focus again
    // (a menu over it closed, its window is active again) and is owed nothing.
    // A menu closing gives no focus change that settle would see.
    void focused(const QWidget* field);
    // Forgets the owed actions without running them (the window is closing).
    void forget();

private:
    QPointer<QWidget> field_;
    std::function<void()> leave_;
};

}  // namespace ui
