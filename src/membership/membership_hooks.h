// Hooks through which the membership code reaches windows it must not include.
// The owner of each window installs its hook when the window is created; each
// hook is called only when set.
#pragma once

#include <QString>
#include <functional>

namespace membership::hooks {

// Must write the text into the main window's member-count label
// (Main_Label_MemberCount). Called after the start-up connection and after
// every successful rebuild of the membership database.
inline std::function<void(const QString&)> showMemberCount;

}  // namespace membership::hooks
