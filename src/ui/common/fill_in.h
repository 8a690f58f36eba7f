// The "Select Fill-In Option" question asked before member data is written into
// fields that already hold text, and the write that follows the answer.
#pragma once

#include <QString>
#include <QVector>

class QLineEdit;

namespace ui {

enum class FillMode { Overwrite, FillIn, Leave };

// Overwrite when every target is empty; else the operator's choice among
// "Overwrite All", "Fill-In Blanks" and "Leave As-Is" (Escape leaves).
FillMode chooseFillMode(const QVector<QLineEdit*>& targets);

// Writes the value when the mode overwrites, or fills in and the field is empty.
void fill(QLineEdit* target, const QString& value, FillMode mode);

}  // namespace ui
