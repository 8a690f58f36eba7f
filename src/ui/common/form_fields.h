// Small pieces the contact forms share: the background of a text field (where
// the form gate shows a field's state) and the control keys their key handlers see.
#pragma once

#include <QColor>
#include <QString>

class QKeyEvent;
class QLineEdit;

namespace ui {

// The colour behind a text field's text.
void setFieldBackground(QLineEdit* field, const QColor& color);
QColor fieldBackground(const QLineEdit* field);

// Enter as character 3, Return as 13 and Tab as 9, the way the form's key
// handlers receive them; "" for every other key.
QString controlKeyText(const QKeyEvent* event);

}  // namespace ui
