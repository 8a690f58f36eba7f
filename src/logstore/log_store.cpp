// The log store's announcer: the changed flag and the log file's name, and the
// one instance every routine of the log store emits through.
#include "logstore/log_store.h"

#include "app/globals.h"

namespace logstore {

LogStore& LogStore::instance() {
    static auto* store = new LogStore;  // lives for the whole run
    return *store;
}

void LogStore::setUnsavedChanges(bool unsaved) {
    Globals::G_Log_DB_Changed = unsaved;
    Q_EMIT unsavedChangesChanged(unsaved);
}

void LogStore::announceLogFileName() { Q_EMIT logFileNameChanged(Globals::G_Log_File_Name); }

}  // namespace logstore
