// The link-style label of the main window's score panel and member count.
#include "ui/main/link_label.h"

#include <QMouseEvent>

namespace mainwin {

// The font is copied, underlined and set back because font() returns a value; the pointing-hand
// cursor shows the label can be clicked.
LinkLabel::LinkLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    Q_EMIT mouseEntered();
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    Q_EMIT mouseExited();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    // QLabel's handler always runs, but only a left-button press emits mousePressed.
    if (event->button() == Qt::LeftButton) Q_EMIT mousePressed();
}

void setBold(QWidget* widget, bool bold) {
    QFont f = widget->font();
    f.setBold(bold);
    widget->setFont(f);
}

}  // namespace mainwin
