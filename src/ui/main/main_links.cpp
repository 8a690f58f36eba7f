// The main window's links to the windows of other folders.
#include "ui/main/main_links.h"

#include "ui/logedit/logedit.h"
#include "ui/logentry/logentry.h"
#include "ui/settings/settings_windows.h"
#include "ui/tools/spc_details.h"

namespace mainwin::links {

namespace {
void bringToFront(QWidget* w) {
    if (!w) return;
    w->show();
    w->raise();
    w->activateWindow();
}
}  // namespace

void installDefaults() {
    showLogEntry = [] { bringToFront(LogEntry()); };
    showLogEdit = [](bool modal) { logedit::showLogEdit(modal); };
    showSpcDetails = [] { bringToFront(tools::SPCDetails::instance()); };
    showUpdateMembershipData = [] { settings::showUpdateMembershipData(); };
}

}  // namespace mainwin::links
