// The form gate: decides whether the entry form may log its contact or the edit
// form may save its changes, and shows each tested field's outcome as its colour.
#pragma once

#include <QString>

namespace membership {
class QsoForm;
enum class FormKind;

// Runs every test of the given form in order (none is skipped after a failure),
// paints each tested field, rewrites frequency/band (and the entry form's grid)
// and sets the commit button. Returns whether every test passed.
bool runFormGate(QsoForm& form, FormKind kind);
}  // namespace membership

namespace Globals {

// Gate of the form named "LogEntry" or "LogEdit" (letter case ignored), reached
// through its registration. Another name: a message, nothing touched, false.
// A named form that is not open: nothing touched, false.
bool OkayToLog(const QString& formName);

}  // namespace Globals
