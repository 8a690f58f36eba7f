// Windows of other folders that the main window's shut-down and menu commands
// open or close. installDefaults() points them at the real windows when the menu
// handlers are bound; tests may replace them. While one is unset, its menu
// command says the window is not available and the shut-down skips it.
#pragma once

#include <functional>

namespace mainwin::commands {

// Show the radio setup window: create it on first use, else bring it forward.
inline std::function<void()> showRadioSetup;
// Close the radio setup window (its Close stores its box and clears
// G_RadioSetup_Window_Open).
inline std::function<void()> closeRadioSetup;
// Show the text search window and give its search field the keyboard focus.
inline std::function<void()> showFindWindow;
// Close the SPCs-worked window (its Close clears G_SPCDetails_Window_Open).
inline std::function<void()> closeSpcDetails;
// Close every other window that reads the working database (log edit, notes,
// text search, stopwatch) so none outlives it at shut-down.
inline std::function<void()> closeLogWindows;

// Sets every link to the real window of its folder.
void installDefaults();

}  // namespace mainwin::commands
