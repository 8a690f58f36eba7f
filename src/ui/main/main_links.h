// How the main window opens the windows of other folders. Each link is set when
// the main window is created (to the other window's accessor, once that window
// exists in the program); tests replace them to record the call. While a link is
// unset the main window says that the window is not available.
#pragma once

#include <functional>

namespace mainwin::links {

// Show the log entry window: create it on first use, else bring it to the front.
inline std::function<void()> showLogEntry;
// Show the log edit window on G_Edit_Row_DB_Key; modal returns when it has closed.
inline std::function<void(bool modal)> showLogEdit;
// Show the SPC details window (create on first use, else bring to the front).
inline std::function<void()> showSpcDetails;
// Show the membership data update window.
inline std::function<void()> showUpdateMembershipData;

// Sets every link to the real window of its folder.
void installDefaults();

}  // namespace mainwin::links
