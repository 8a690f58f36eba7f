// A label that behaves as a link: it reports the pointer entering and leaving it
// and a press of the mouse button, so its window can turn it bold and act.
#pragma once

#include <QLabel>

namespace mainwin {

class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

Q_SIGNALS:
    void mouseEntered();
    void mouseExited();
    void mousePressed();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// Sets or clears the bold weight of a widget's font, leaving the rest alone.
void setBold(QWidget* widget, bool bold);

}  // namespace mainwin
