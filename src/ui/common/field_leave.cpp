#include "ui/common/field_leave.h"

#include <QMenuBar>

namespace ui {

void OwedLeave::owe(QWidget* field, std::function<void()> leave) {
    field_ = field;
    leave_ = std::move(leave);
}

void OwedLeave::settle(const QWidget* window) {
    if (!field_) {
        forget();
        return;
    }
    // The window's focus widget is the control that has, or will have when the
    // window is active again, the keyboard focus.
    const QWidget* focus = window->focusWidget();
    if (focus == field_) {
        if (field_->hasFocus()) forget();  // the operator is back in the field
        return;
    }
    if (qobject_cast<const QMenuBar*>(focus)) return;  // its menus are in use: nothing left yet
    const std::function<void()> leave = std::move(leave_);
    forget();
    if (leave) leave();
}

void OwedLeave::focused(const QWidget* field) {
    if (field == field_) forget();
}

void OwedLeave::forget() {
    field_ = nullptr;
    leave_ = nullptr;
}

}  // namespace ui
