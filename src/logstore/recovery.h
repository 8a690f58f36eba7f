// Crash recovery: the working database left by a run that ended abnormally is
// reconnected unchanged and written out as "Recovered-Log.adi".
#pragma once

namespace logstore {

// The question the start-up asks when it finds the working database of a run
// that ended abnormally ("Recover Last Log", No as the default); true for Yes.
bool askToRecoverLastLog();

// What any answer but Yes to that question does first (No, Return, Escape or a
// closed box), before anything may replace the left-over working database: a
// copy of it goes into "Backups" as a kept copy (keptBackupFileName) of the log
// it belonged to (leftOverLogName(), or "LogFileDB" when that is unknown) at UTC
// now, under a free name, so Recover From Backup lists it and brings back every
// contact and no rotation ever deletes it; the operator is told its name, and
// the left-over may then be replaced. When no copy can be written the left-over
// stays in place, undecided (leftOverUndecided), the operator is told so and
// false is returned. Something that is not a file (a folder of that name) holds
// nothing to keep: true, and nothing is said.
bool keepLeftOverAsBackup();

// The recovery the start-up makes on Yes: Globals::RecoverLastLog, then the log
// is shown afresh (LogStore::logLoaded), heads the recent logs and the settings
// file is written. False when nothing was recovered (RecoverLastLog said why).
bool recoverLastLogAndShowIt();

// For the commands that make or rebuild the working database while the program
// runs (New, Open, a recent log, Recover From Backup): takes the data-folder lock
// as claimWorkingDatabase does. When that takes the lock over from a copy that
// ended without its orderly shut-down, or when an earlier recovery of the working
// database in the folder failed (leftOverUndecided), that database is unsaved
// work of an earlier session: before anything replaces it the operator is asked
// the start-up's recovery question, and Yes recovers it as the start-up does;
// any other answer keeps it as a backup first (keepLeftOverAsBackup).
// True when the command may go on and replace what is there; false when it ends
// (the lock is another copy's, the operator chose to recover, or the left-over
// could not be kept).
bool claimWorkingDatabaseForReplacing();

}  // namespace logstore

namespace Globals {
// True when the left-over database is again the open log and its contacts are
// in "Recovered-Log.adi". False, after telling the user, with no log open and the
// left-over file kept, undecided, for another try.
bool RecoverLastLog();
}  // namespace Globals
