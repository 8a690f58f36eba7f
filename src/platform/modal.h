// Showing one of the program's own dialogs modally: one seam, so a test can work
// the dialog and return instead of blocking in its event loop.
#pragma once

#include <functional>

class QDialog;

namespace platform {

// Runs the dialog modally and returns once it has closed.
void runModal(QDialog& dialog);

// Test seam: while set, runModal hands the dialog to the runner instead;
// nullptr restores the real modal loop.
using ModalRunner = std::function<void(QDialog&)>;
void setModalRunner(ModalRunner runner);

}  // namespace platform
