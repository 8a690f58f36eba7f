// How the radio setup windows show a dialog modally. Tests replace it with a
// function that works the dialog and returns, so nothing ever blocks.
#pragma once

#include <QDialog>
#include <functional>

namespace radiosetup {

inline std::function<void(QDialog& dialog)> runModal = [](QDialog& dialog) { dialog.exec(); };

}  // namespace radiosetup
