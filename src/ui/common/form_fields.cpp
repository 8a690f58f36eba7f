/*
 * Shared text-field helpers for the contact forms. Background colours are set only in the active
 * and inactive palette groups. Enter, Return and Tab presses are turned into the single-character
 * codes a form's key handler takes.
 */
#include "ui/common/form_fields.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

namespace ui {

void setFieldBackground(QLineEdit* field, const QColor& color) {
    QPalette pal = field->palette();
    setEnabledFieldColor(pal, QPalette::Base, color);
    field->setPalette(pal);
}

void setEnabledFieldColor(QPalette& palette, QPalette::ColorRole role, const QColor& color) {
    palette.setColor(QPalette::Active, role, color);
    palette.setColor(QPalette::Inactive, role, color);
}

QColor fieldBackground(const QLineEdit* field) { return field->palette().color(QPalette::Active, QPalette::Base); }

bool deliverFieldKey(const QKeyEvent* event, const FieldKeyHandler& keyDown) {
    QString key;
    switch (event->key()) {
    case Qt::Key_Enter: key = QString(QChar(3)); break;
    case Qt::Key_Return: key = QString(QChar(13)); break;
    case Qt::Key_Tab: key = QString(QChar(9)); break;
    default: return false;
    }
    // With no handler the key is not consumed, even for Enter, Return or Tab.
    if (!keyDown) return false;
    // The focus is noted before the handler runs so that a move the handler makes can be seen
    // afterwards.
    const QWidget* before = QApplication::focusWidget();
    if (keyDown(key)) return true;
    // Returning true consumes the event, so a Tab's own focus traversal does not run after the
    // handler's move.
    return event->key() == Qt::Key_Tab && QApplication::focusWidget() != before;
}

}  // namespace ui
