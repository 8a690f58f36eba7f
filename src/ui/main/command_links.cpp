// The real windows behind the main window's command links.
#include "ui/main/command_links.h"

#include <QLabel>
#include <QLineEdit>

#include "ui/main/link_label.h"
#include "ui/main/main_window.h"

#include "ui/logedit/logedit.h"
#include "ui/radiosetup/radio_setup.h"
#include "ui/specialevent/anniversary_windows.h"
#include "ui/tools/find_window.h"
#include "ui/tools/notes_window.h"
#include "ui/tools/qso_timer.h"
#include "ui/tools/spc_details.h"

namespace mainwin::commands {

// Each link is a lambda, so the real window is found or created only when the command runs, not
// when the links are installed.
void installDefaults() {
    showRadioSetup = [] { radiosetup::showRadioSetup(); };
    closeRadioSetup = [] { radiosetup::closeRadioSetup(); };
    showFindWindow = [] {
        tools::ToolsFindWindow* w = tools::ToolsFindWindow::instance();
        if (!w) return;
        w->show();
        w->raise();
        w->activateWindow();
        // The window is fetched again after it is shown, and its search field gets the focus only
        // if instance() still returns one.
        if (tools::ToolsFindWindow* again = tools::ToolsFindWindow::instance()) again->TF_FindText->setFocus();
    };
    closeSpcDetails = [] {
        if (auto* w = tools::SPCDetails::existing()) w->close();
    };
    // Each window is closed only if it already exists, so the shut-down creates none; the two
    // anniversary windows are checked with isOpen() before instance() is called, for the same
    // reason.
    closeLogWindows = [] {
        if (auto* w = LogEditIfOpen()) w->close();
        if (auto* w = tools::NotesWindow::existing()) w->close();
        if (auto* w = tools::ToolsFindWindow::existing()) w->close();
        if (auto* w = tools::QSOTimer::existing()) w->close();
        if (AnniversaryQSOLogGenerator::isOpen()) AnniversaryQSOLogGenerator::instance()->close();
        if (AnniversarySummaryReport::isOpen()) AnniversarySummaryReport::instance()->close();
    };
}

}  // namespace mainwin::commands
