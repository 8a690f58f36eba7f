// Crash recovery: the working database left by a run that ended abnormally is
// reconnected unchanged and written out as "Recovered-Log.adi".
#pragma once

namespace Globals {
// True when the left-over database is again the open log and its contacts are
// in "Recovered-Log.adi". False, after telling the user, with no log open and the
// left-over file kept for another try.
bool RecoverLastLog();
}  // namespace Globals
