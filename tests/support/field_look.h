// How a contact form's text field looks on screen, read from its own rendering,
// for the tests of both contact windows.
#pragma once

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <ostream>

// Colours in GoogleTest failure messages as #rrggbb.
inline void PrintTo(const QColor& color, std::ostream* os) { *os << color.name().toStdString(); }

namespace testenv {

// The colour drawn behind the field's text, a few pixels in from its right end
// (clear of the frame and of a short text).
inline QColor shownBackground(QLineEdit* field) {
    const QImage image = field->grab().toImage();
    return image.pixelColor(image.width() - 6, image.height() / 2);
}

// The style's own colours for a disabled text field: its background and its text.
inline QColor disabledBase(const QLineEdit* field) {
    return QApplication::palette(field).color(QPalette::Disabled, QPalette::Base);
}
inline QColor disabledText(const QLineEdit* field) {
    return QApplication::palette(field).color(QPalette::Disabled, QPalette::Text);
}

}  // namespace testenv
