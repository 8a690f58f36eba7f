// The main window's close: the refusal while the log entry window is open, the
// orderly shut-down, and the list's refill after a resize.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>
#include <QTimer>
#include <sqlite3.h>

#include "app/globals.h"
#include "app/settings.h"
#include "loglist/log_list.h"
#include "logstore/adif_writer.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "platform/prompts.h"
#include "radio/radio_link.h"
#include "ui/logentry/logentry.h"
#include "ui/common/window_place.h"
#include "ui/main/main_window.h"
#include "ui/main/navigator.h"
#include "ui/settings/settings_windows.h"

using namespace Globals;

namespace {

// Closes the entry window; false when it refused to close.
bool closeLogEntry() {
    if (!G_LogEntry_Window_Open) return true;
    logentry::LogEntry* entry = LogEntryIfOpen();  // never creates the window
    return !entry || entry->close();
}

}  // namespace

void Main::QuitProgram() {
    quitting_ = true;
    close();
    quitting_ = false;
}

void Main::closeEvent(QCloseEvent* event) {
    if (shutDownDone_) {
        event->accept();
        return;
    }
    if (Event_CancelClose(quitting_)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
    // Other windows may still be up: the program ends with its main window.
    QCoreApplication::exit(0);
}

bool Main::Event_CancelClose(bool appQuitting) {
    if (appQuitting && G_LogEntry_Window_Open && G_Log_DB_Changed) {
        SaveLogFile();
        // An entry window that refuses to close keeps the main window open too.
        return !closeLogEntry();
    }
    if (G_LogEntry_Window_Open) {
        platform::message(QStringLiteral("Log Entry Window is Open"));
        mainwin::navigator().showLogEntry();
        return true;
    }
    return false;
}

void Main::Event_Close() {
    shutDownDone_ = true;
    if (isMinimized() || isMaximized() || isFullScreen()) showNormal();

    if (G_RadioSetup_Window_Open) mainwin::navigator().closeRadioSetup();
    closeLogEntry();
    if (G_Program_Options_Window_Open) settings::closeProgramOptions();
    if (G_SPCDetails_Window_Open) mainwin::navigator().closeSpcDetails();
    // Every other window that reads the working database goes before it does.
    mainwin::navigator().closeLogWindows();

    // The port closes; its configuration stays marked connected for the next start.
    if (G_Radio_PortOpen) radio::shutdownRadioPort();

    // A log that cannot be written keeps its working database (below); the
    // message of the failed save says so.
    const bool saved =
        !G_Log_DB_Changed ||
        logstore::saveLogFile(QStringLiteral("Your contacts are kept in the working database ") +
                              QDir::toNativeSeparators(G_Log_DB_File) +
                              QStringLiteral("; the next start of TRELK Brindlewatch offers to recover them."));

    if (G_TRELKData_DB) {
        sqlite3_close_v2(G_TRELKData_DB);
        G_TRELKData_DB = nullptr;
    }
    if (saved) {
        logstore::closeAndDeleteWorkingDatabase();
    } else {
        // The log file could not be written: the working database stays in the
        // data folder, so the next start offers to recover its contacts.
        logstore::waitForBackup();
        logstore::closeLogDatabaseHandle();
        logstore::releaseWorkingDatabaseClaim();
    }

    G_Main_TLHW = ui::windowBox(this);
    SaveIniFile();

    // Last: the next copy may start only once this one has let go of everything.
    pMutex.release();
}

void Main::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    if (event->oldSize().isValid() && event->oldSize() != event->size()) Event_Resized();
}

void Main::Event_Resized() {
    if (G_Row_Count <= 0 || !G_RefillLogAfterWindowResize) return;
    // First row, then last row selected (which scrolls it into view), then none.
    const int last = static_cast<int>(G_Row_Count - 1);
    loglist::deselectAllRows();
    loglist::selectRow(0);
    loglist::setCurrentRow(0);
    loglist::deselectAllRows();
    loglist::selectRow(last);
    loglist::setCurrentRow(last);
    loglist::deselectRow(last);
}
