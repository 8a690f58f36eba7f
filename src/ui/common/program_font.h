// The program font the operator chose (G_Font) on a window's controls.
#pragma once

class QWidget;

namespace ui {

// Gives the widget's font the family named by G_Font; "System" (any letter
// case) or no name leaves the widget's font as it is.
void applyProgramFont(QWidget* widget);

}  // namespace ui
