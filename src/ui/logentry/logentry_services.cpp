// The entry window's links to the rest of the program: hooks it installs for the
// log store and the radio link, and the windows of other folders it opens.
#include "ui/logentry/logentry_services.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "logstore/logstore_hooks.h"
#include "platform/prompts.h"
#include "radio/radio_hooks.h"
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
    radio::hooks::entryFormSetReadVfoBox = [](bool enabled) {
        if (LogEntry* w = LogEntryIfOpen()) {
            w->LogEntry_CheckBox_FreqAuto()->setEnabled(enabled);
            w->LogEntry_CheckBox_FreqAuto()->setChecked(false);
        }
    };
    radio::hooks::entryFormSetQsyEnabled = [](bool enabled) {
        if (LogEntry* w = LogEntryIfOpen()) {
            w->LogEntry_TextField_QSYFreq()->setEnabled(enabled);
            w->LogEntry_PushButton_QSY()->setEnabled(enabled);
        }
    };
    radio::hooks::entryFormSetFreqBandEnabled = [](bool enabled) {
        if (LogEntry* w = LogEntryIfOpen()) {
            w->LogEntry_TextField_Freq()->setEnabled(enabled);
            w->LogEntry_TextField_Band()->setEnabled(enabled);
        }
    };
    radio::hooks::entryFormStopRadioTimer = [] {
        if (LogEntry* w = LogEntryIfOpen()) w->Timer_Radio()->stop();
    };
    radio::hooks::entryFormReadVfoTicked = [] {
        LogEntry* w = LogEntryIfOpen();
        return w && w->LogEntry_CheckBox_FreqAuto()->checkState() == Qt::Checked;
    };
    radio::hooks::entryFormTakeFrequency = [](const QString& freqText, const QString& bandText) {
        if (LogEntry* w = LogEntryIfOpen()) {
            w->LogEntry_TextField_Freq()->setText(freqText);
            w->LogEntry_TextField_Band()->clear();
            w->LogEntry_TextField_Band()->setText(bandText);
            w->Radio_Read_Request_Count = 0;
        }
    };
}

void removeEntryHooks(LogEntry*) {
    logstore::hooks::setEntrySaveLogEnabled = nullptr;
    radio::hooks::entryFormSetReadVfoBox = nullptr;
    radio::hooks::entryFormSetQsyEnabled = nullptr;
    radio::hooks::entryFormSetFreqBandEnabled = nullptr;
    radio::hooks::entryFormStopRadioTimer = nullptr;
    radio::hooks::entryFormReadVfoTicked = nullptr;
    radio::hooks::entryFormTakeFrequency = nullptr;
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
