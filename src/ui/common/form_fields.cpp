#include "ui/common/form_fields.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>

namespace ui {

void setFieldBackground(QLineEdit* field, const QColor& color) {
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, color);
    field->setPalette(pal);
}

QColor fieldBackground(const QLineEdit* field) { return field->palette().color(QPalette::Base); }

QString controlKeyText(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Enter: return QString(QChar(3));
    case Qt::Key_Return: return QString(QChar(13));
    case Qt::Key_Tab: return QString(QChar(9));
    default: return {};
    }
}

}  // namespace ui
