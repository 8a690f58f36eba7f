// Small pieces the contact forms share: the background of a text field (where
// the form gate shows a field's state) and the reading of the keys their key handlers see.
#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <functional>

class QKeyEvent;
class QLineEdit;

namespace ui {

// The colour behind a text field's text while the field is enabled; a disabled
// field keeps the style's disabled colours, so it always looks disabled.
void setFieldBackground(QLineEdit* field, const QColor& color);
// The colour set last, shown whenever the field is enabled.
QColor fieldBackground(const QLineEdit* field);
// Sets a colour of an enabled field (active or inactive window), leaving the
// disabled colour group as the style has it.
void setEnabledFieldColor(QPalette& palette, QPalette::ColorRole role, const QColor& color);

// A form field's key handler: takes Enter as character 3, Return as 13 and Tab
// as 9; true when it used the key up.
using FieldKeyHandler = std::function<bool(const QString&)>;

// Hands a key press in a form field to its key handler. The key is read by the key
// pressed, never by the text it types: Ctrl+C types character 3, Ctrl+M 13 and
// Ctrl+I 9, and they keep their editing meaning in the field. No other key reaches
// the handler. True when the key is used up: the handler took it, or it left a Tab
// alone but moved the focus itself (that move is then the Tab's traversal).
bool deliverFieldKey(const QKeyEvent* event, const FieldKeyHandler& keyDown);

}  // namespace ui
