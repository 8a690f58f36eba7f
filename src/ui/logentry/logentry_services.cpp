// The entry window's links to the rest of the program: the windows of other
// folders it opens.
#include "ui/logentry/logentry_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/logentry/logentry.h"
#include "ui/main/navigator.h"
#include "ui/tools/notes_window.h"
#include "ui/tools/qso_timer.h"

namespace logentry {

void showQsoTimerWindow(LogEntry* window) {
    const bool opening = !tools::QSOTimer::existing();
    tools::QSOTimer* timer = tools::QSOTimer::instance(window);
    if (opening)
        QObject::connect(timer, &tools::QSOTimer::closed, window, [window] { window->QSOTimer_Window_Opened = false; });
    timer->show();
    timer->raise();
    timer->activateWindow();
}

void closeQsoTimerWindow() {
    if (tools::QSOTimer* timer = tools::QSOTimer::existing()) timer->close();
}

void showNotesWindow() {
    // A new notes window that finds no file to edit closes itself at once.
    if (tools::NotesWindow* notes = tools::NotesWindow::instance()) {
        notes->show();
        notes->raise();
        notes->activateWindow();
    }
}

void raiseNotesWindow() {
    if (tools::NotesWindow* notes = tools::NotesWindow::existing()) {
        notes->show();
        notes->raise();
        notes->activateWindow();
    }
}

void showLogEditWindow() { mainwin::navigator().showLogEdit(false); }

}  // namespace logentry
