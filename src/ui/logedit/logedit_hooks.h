// What the log edit window needs of windows built in other folders.
#pragma once

#include <functional>

namespace logedit::hooks {

// Must show the notes window through its accessor (creating it on first use,
// which reads G_Notes_Callsign and G_Notes_TRELK), modeless. Installed by the
// owner of the notes window; while unset the notes button says it is not available.
inline std::function<void()> showNotesWindow;

}  // namespace logedit::hooks
