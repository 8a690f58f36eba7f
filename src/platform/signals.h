// The signal dispositions the program sets for itself, and the defaults that a
// program it starts gets back.
#pragma once

namespace platform {

// Ignores SIGXFSZ for the whole process: a write past the file-size limit
// (RLIMIT_FSIZE) then fails with EFBIG ("File too large"), which the save that
// met it reports as it reports a full disk, instead of the signal ending the
// program with the operator's work unsaved. It holds for every write of the
// process, SQLite's writes of the working database included, so it is set
// before the program writes anything.
void setSignalDispositions();

// For a child process between fork and exec (async-signal-safe): the default
// dispositions back, so a program started for the operator is not spared what
// this one is.
void restoreDefaultSignalDispositions();

}  // namespace platform
