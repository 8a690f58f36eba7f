// The main window's links to the windows of other folders.
#include "ui/main/main_links.h"

#include "logstore/logstore_hooks.h"
#include "platform/prompts.h"
#include "ui/logentry/logentry.h"
#include "ui/settings/settings_windows.h"

namespace mainwin::links {

void installDefaults() {
    showLogEntry = [] {
        logentry::LogEntry* w = LogEntry();
        if (!w) return;
        w->show();
        w->raise();
        w->activateWindow();
    };
    showUpdateMembershipData = [] { settings::showUpdateMembershipData(); };
    showLogEdit = [](bool /*modal*/) {
        if (logstore::hooks::showLogEdit) logstore::hooks::showLogEdit();
        else platform::message(QStringLiteral("The log edit window is not available."));
    };
}

}  // namespace mainwin::links
