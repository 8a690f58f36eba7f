// The entry window's links to the rest of the program: the hook it installs for
// the log store, and the windows of other folders it opens.
#include "ui/logentry/logentry_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "logstore/logstore_hooks.h"
#include "platform/prompts.h"
#include "ui/logentry/logentry.h"
#include "ui/tools/notes_window.h"
#include "ui/tools/qso_timer.h"

namespace logentry {

void installEntryHooks(LogEntry*) {
    // Every hook reaches the window that is open when it is called, never a
    // closed one, and never creates a window.
    logstore::hooks::setEntrySaveLogEnabled = [](bool on) {
        if (LogEntry* w = LogEntryIfOpen()) w->LogEntry_PushButton_SaveLog()->setEnabled(on);
    };
}

void removeEntryHooks(LogEntry*) {
    logstore::hooks::setEntrySaveLogEnabled = nullptr;
}

void showQsoTimerWindow(LogEntry* window) {
    const bool opening = !tools::QSOTimer::existing();
    tools::QSOTimer* timer = tools::QSOTimer::instance();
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

void showLogEditWindow() {
    if (logstore::hooks::showLogEdit)
        logstore::hooks::showLogEdit();
    else
        platform::message(QStringLiteral("The Log Edit window is not available in this version."));
}

}  // namespace logentry
