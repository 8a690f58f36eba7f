// The real windows behind the navigator, and the main window's connections to
// the settings windows: column widths and font from the options window, the
// redraw after a membership load.
#include "ui/main/window_navigator.h"

#include <QLineEdit>

#include "ui/logedit/logedit.h"
#include "ui/logentry/logentry.h"
#include "ui/main/main_window.h"
#include "ui/radiosetup/radio_setup.h"
#include "ui/settings/program_options.h"
#include "ui/settings/settings_windows.h"
#include "ui/settings/update_membership.h"
#include "ui/specialevent/anniversary_windows.h"
#include "ui/tools/find_window.h"
#include "ui/tools/notes_window.h"
#include "ui/tools/qso_timer.h"
#include "ui/tools/spc_details.h"

namespace mainwin {

namespace {
void bringToFront(QWidget* w) {
    if (!w) return;
    w->show();
    w->raise();
    w->activateWindow();
}
}  // namespace

void WindowNavigator::showLogEntry() { bringToFront(LogEntry()); }

void WindowNavigator::showLogEdit(bool modal) { logedit::showLogEdit(modal); }

void WindowNavigator::showSpcDetails() { bringToFront(tools::SPCDetails::instance()); }

void WindowNavigator::closeSpcDetails() {
    if (auto* w = tools::SPCDetails::existing()) w->close();
}

void WindowNavigator::showProgramOptions() {
    settings::showProgramOptions();
    if (class ProgramOptions* w = ProgramOptions::openInstance()) {
        QObject::connect(w, &ProgramOptions::logListColumnWidthChosen, &main_, &Main::setLogListColumnWidth,
                         Qt::UniqueConnection);
        QObject::connect(w, &ProgramOptions::fontChosen, &main_, &Main::applyFontGroup, Qt::UniqueConnection);
    }
}

void WindowNavigator::showUpdateMembershipData() {
    settings::showUpdateMembershipData();
    // The loader has written the member-count label; it shows at once, while the
    // window is still busy, not when the event loop next runs.
    if (class UpdateMembershipData* w = UpdateMembershipData::openInstance())
        QObject::connect(w, &UpdateMembershipData::loadFinished, &main_, qOverload<>(&QWidget::repaint),
                         Qt::UniqueConnection);
}

void WindowNavigator::showRadioSetup() { radiosetup::showRadioSetup(); }

void WindowNavigator::closeRadioSetup() { radiosetup::closeRadioSetup(); }

void WindowNavigator::showFindWindow() {
    tools::ToolsFindWindow* w = tools::ToolsFindWindow::instance(&main_);
    if (!w) return;
    bringToFront(w);
    if (tools::ToolsFindWindow* again = tools::ToolsFindWindow::instance(&main_)) again->TF_FindText->setFocus();
}

void WindowNavigator::closeLogWindows() {
    if (auto* w = LogEditIfOpen()) w->close();
    if (auto* w = tools::NotesWindow::existing()) w->close();
    if (auto* w = tools::ToolsFindWindow::existing()) w->close();
    if (auto* w = tools::QSOTimer::existing()) w->close();
    if (AnniversaryQSOLogGenerator::isOpen()) AnniversaryQSOLogGenerator::instance()->close();
    if (AnniversarySummaryReport::isOpen()) AnniversarySummaryReport::instance()->close();
}

}  // namespace mainwin
