// The main menu's commands: binding by entry name, the enabling rule, the log
// file commands, the options, tools and help commands, and recovery from a backup.
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <sqlite3.h>

#include "app/file_types.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "export/exports.h"
#include "loglist/sprint_score.h"
#include "logstore/adif_reader.h"
#include "logstore/adif_writer.h"
#include "logstore/logdb.h"
#include "logstore/log_store.h"
#include "logstore/recovery.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "ui/main/log_switch.h"
#include "ui/main/main_menu.h"
#include "ui/main/main_window.h"
#include "ui/main/navigator.h"
#include "ui/settings/settings_windows.h"
#include "ui/specialevent/anniversary_windows.h"

using namespace Globals;

namespace {

using Handler = bool (Main::*)();

// Pairs a menu entry's object name with the Main member it runs; AddMenuHandlers looks each name
// up in the menu bar.
struct Binding {
    const char* entry;
    Handler handler;
};

// The commands in the order they are bound.
const Binding kBindings[] = {
    {"OptionsProgramOptions", &Main::_OptionsProgramOptions_Action},
    {"FileNewLogFile", &Main::_FileNewLogFile_Action},
    {"FileOpenLogFile", &Main::_FileOpenLogFile_Action},
    {"FileSaveLogAs", &Main::_FileSaveLogAs_Action},
    {"OptionsRadioSetup", &Main::_OptionsRadioSetup_Action},
    {"HelpAbout", &Main::_HelpAbout_Action},
    {"HelpUserGuide", &Main::_HelpUserGuide_Action},
    {"FileSaveLog", &Main::_FileSaveLog_Action},
    {"FileReOpenRecentLogs", &Main::_FileReOpenRecentLogs_Action},
    {"FileExportLogToText", &Main::_FileExportLogToText_Action},
    {"FileImportMergeIntoCurrentLog", &Main::_FileImportMergeIntoCurrentLog_Action},
    {"FileExportLogToCSV", &Main::_FileExportLogToCSV_Action},
    {"FilePrintLog", &Main::_FilePrintLog_Action},
    {"FileSaveSelectedAs", &Main::_FileSaveSelectedAs_Action},
    {"ToolsResetSavedWindowPositions", &Main::_ToolsResetSavedWindowPositions_Action},
    {"ToolsRecoverFromBackup", &Main::_ToolsRecoverFromBackup_Action},
    {"FileClearRecentLogList", &Main::_FileClearRecentLogList_Action},
    {"OptionsUpdateMembershipData", &Main::_OptionsUpdateMembershipData_Action},
    {"ToolsSetGMTCorrectionFactor", &Main::_ToolsSetGMTCorrectionFactor_Action},
    {"ToolsFindTextSearch", &Main::_ToolsFindTextSearch_Action},
    {"FileCreateEmberpointReport", &Main::_FileCreateEmberpointReport_Action},
    {"ToolsURLEditor", &Main::_ToolsURLEditor_Action},
    {"FileOpenEmberpointWebpage", &Main::_FileOpenEmberpointWebpage_Action},
    {"ToolsCreataQZQSOReport", &Main::_ToolsCreataQZQSOReport_Action},
    {"ToolsCreateQZSummaryReport", &Main::_ToolsCreateQZSummaryReport_Action},
};

// Event_EnableMenuItems enables every entry listed here first; the two lists below then switch
// some off again, so an entry that is in both ends disabled while its condition holds.
const char* const kAlwaysEnabledFirst[] = {
    "FileClearRecentLogList", "FileExportLogToCSV", "FileExportLogToText", "FileImportMergeIntoCurrentLog",
    "FileNewLogFile", "FileOpenLogFile", "FilePrintLog", "FileQuit", "FileReOpenRecentLogs", "FileSaveLog",
    "FileSaveLogAs", "FileSaveSelectedAs", "HelpAbout", "HelpUserGuide", "OptionsProgramOptions",
    "OptionsRadioSetup", "OptionsUpdateMembershipData", "ToolsRecoverFromBackup",
    "ToolsResetSavedWindowPositions", "ToolsSetGMTCorrectionFactor"};
// Switched off while G_LogEntry_Window_Open is true.
const char* const kOffWhileEntryOpen[] = {"FileClearRecentLogList", "FileNewLogFile", "FileOpenLogFile",
                                          "FileQuit", "FileReOpenRecentLogs", "ToolsRecoverFromBackup"};
// Switched off while G_Log_DB is null, that is while no log database is open.
const char* const kOffWithoutLog[] = {"FileExportLogToCSV", "FileExportLogToText", "FileImportMergeIntoCurrentLog",
                                      "FilePrintLog", "FileSaveLog", "FileSaveLogAs", "FileSaveSelectedAs"};

// Dialogs of the log commands start in the current log's folder, else the data folder.
QString dialogFolder() {
    // An empty G_Log_File means no file has been named yet, so the dialogs fall back to
    // G_App_Parent.
    if (!G_Log_File.isEmpty()) return QFileInfo(G_Log_File).absolutePath();
    return G_App_Parent;
}

template <typename W>
void bringForward(W* w) {
    // A null window is ignored; otherwise it is shown before it is raised and activated, so a
    // hidden window comes up in front with focus.
    if (!w) return;
    w->show();
    w->raise();
    w->activateWindow();
}

void showLogFileLabel(MainWindow& w, const QString& path) { w.Main_Label_LogFile->setText(QStringLiteral("Log File: ") + path); }

}  // namespace

QAction* Main::MenuEntry(const QString& name) const {
    auto* bar = qobject_cast<MainMenuBar*>(menuBar());
    // When the installed menu bar is a MainMenuBar it is searched; otherwise the lookup falls back
    // to MainMenu(), so names resolve even before setMenuBar has run.
    return bar ? bar->find(name) : MainMenu()->find(name);
}

void Main::AddMenuHandlers() {
    // MainMenu() is installed first, so MenuEntry searches the same bar whose entries get
    // connected below.
    if (menuBar() != MainMenu()) setMenuBar(MainMenu());
    for (const Binding& b : kBindings) {
        QAction* entry = MenuEntry(QLatin1String(b.entry));
        // A binding whose entry is not in the menu is skipped without a message.
        if (!entry) continue;
        // The member pointer is copied out of the table so the lambda can capture it by value
        // together with this and the entry.
        const Handler handler = b.handler;
        connect(entry, &QAction::triggered, this, [this, entry, handler] {
            // The rule is applied again at the moment of use, so a shortcut can
            // never run a command the menu would not offer.
            Event_EnableMenuItems();
            if (entry->isEnabled()) (this->*handler)();
        });
    }
    // FileQuit has no row in kBindings; it gets its own handler that runs QuitProgram under the
    // same enabled check.
    if (QAction* quit = MenuEntry(QStringLiteral("FileQuit"))) {
        connect(quit, &QAction::triggered, this, [this, quit] {
            Event_EnableMenuItems();
            if (quit->isEnabled()) QuitProgram();
        });
    }
    // Each top-level menu reruns the enabling rule just before it opens, so its entries reflect
    // the current log and entry-window state.
    for (QAction* title : MainMenu()->actions())
        if (QMenu* menu = title->menu()) connect(menu, &QMenu::aboutToShow, this, [this] { Event_EnableMenuItems(); });

    // The enabling follows the two conditions as they change, not only when a
    // menu opens, so shortcuts see the same states.
    auto* watch = new QTimer(this);
    watch->setObjectName(QStringLiteral("MenuEnablingWatch"));
    // Every 200 ms the timer compares the two remembered conditions with the globals and reruns
    // the rule only when one differs; for example, G_Log_DB becoming null disables Save Log within
    // one tick.
    watch->setInterval(200);
    connect(watch, &QTimer::timeout, this, [this] {
        if (lastEntryOpen_ != G_LogEntry_Window_Open || lastLogOpen_ != (G_Log_DB != nullptr)) Event_EnableMenuItems();
    });
    watch->start();
}

void Main::Event_EnableMenuItems() {
    // Remembering both conditions here lets the timer detect the next change, whichever path
    // called this function.
    lastEntryOpen_ = G_LogEntry_Window_Open;
    lastLogOpen_ = G_Log_DB != nullptr;
    MainMenuBar* bar = MainMenu();
    // Each entry first takes MainMenuBar's own autoEnable state; the named lists below then
    // override it for the entries they name.
    for (QAction* entry : bar->entries()) entry->setEnabled(MainMenuBar::autoEnable(entry));
    auto set = [this](const char* name, bool on) {
        // A name that is not in the menu is ignored.
        if (QAction* e = MenuEntry(QLatin1String(name))) e->setEnabled(on);
    };
    for (const char* n : kAlwaysEnabledFirst) set(n, true);
    if (G_LogEntry_Window_Open)
        for (const char* n : kOffWhileEntryOpen) set(n, false);
    if (!G_Log_DB)
        for (const char* n : kOffWithoutLog) set(n, false);
    // Only items of the recent-logs submenu that are OpenRecentMenuItem update their own state,
    // through EnableMenu.
    for (QAction* a : bar->recentLogsMenu()->actions())
        if (auto* item = qobject_cast<OpenRecentMenuItem*>(a)) item->EnableMenu();
}

// ---- File menu ----------------------------------------------------------------

bool Main::_FileNewLogFile_Action() {
    // A failed write of unsaved changes stops the command before any dialog. Every handler here
    // returns true on every path, and the menu lambda ignores the value.
    if (!mainwin::SaveChangedLog()) return true;
    const QString chosen = platform::chooseSaveFile(QStringLiteral("Create New ADIF Log File"),
                                                    QDir(dialogFolder()).filePath(QStringLiteral("logfile.adi")),
                                                    FileTypes::FilterOf(FileTypes::ADIF()));
    if (chosen.isEmpty()) return true;
    // The database is created before the globals name the new file, so a failed creation leaves
    // G_Log_File and G_Log_File_Name as they were.
    if (!InitializeLogDatabase()) return true;
    G_Log_File = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
    G_Log_File_Name = G_Log_File;
    AddToRecentLogList(G_Log_File_Name);
    // The row count starts at 0 for the empty log before SaveLogFile writes it under the new name
    // and SaveIniFile stores the settings.
    G_Row_Count = 0;
    SaveLogFile();
    SaveIniFile();
    showLogFileLabel(*this, G_Log_File_Name);
    Main_PushButton_Start_Logging->setEnabled(true);
    // The score panel is recomputed for the new empty log.
    UpdateSprintStats();
    return true;
}

bool Main::_FileOpenLogFile_Action() {
    if (!mainwin::SaveChangedLog()) return true;
    const QString chosen = platform::chooseOpenFile(QStringLiteral("Open Existing ADIF Log File"), dialogFolder(),
                                                    FileTypes::FilterOf(FileTypes::ADIF()));
    if (chosen.isEmpty()) return true;
    // A file that cannot be read as a log leaves the current log as it is.
    if (!mainwin::CheckReadableLog(chosen, QStringLiteral("Globals.LoadLogFile: ADIF log file failed to open !!!")))
        return true;
    // The absolute native path becomes the recent-list text, the same form that OpenLog stores in
    // G_Log_File.
    mainwin::OpenLog(chosen, QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath()));
    return true;
}

bool Main::_FileSaveLog_Action() {
    SaveLogFile();
    return true;
}

bool Main::_FileSaveLogAs_Action() {
    // Without an open database there is nothing to write, so the command only tells the user.
    if (!G_Log_DB) {
        platform::message(QStringLiteral("Main.FileSaveLogAs: There is no log data to save..."));
        return true;
    }
    const QString chosen = platform::chooseSaveFile(
        QStringLiteral("Save Log to ADIF File"), QDir(dialogFolder()).filePath(QFileInfo(G_Log_File).fileName()),
        FileTypes::FilterOf(FileTypes::ADIFexport()));
    if (chosen.isEmpty()) return true;
    // The old names are kept because SaveLogFile writes to the file that G_Log_File names, so the
    // globals must point at the new file during the write.
    const QString previousFile = G_Log_File, previousName = G_Log_File_Name;
    G_Log_File = QDir::toNativeSeparators(QFileInfo(chosen).absoluteFilePath());
    G_Log_File_Name = G_Log_File;
    showLogFileLabel(*this, G_Log_File_Name);
    if (!SaveLogFile()) {
        // Nothing was written under the new name: the log stays with its old file.
        G_Log_File = previousFile;
        G_Log_File_Name = previousName;
        showLogFileLabel(*this, G_Log_File_Name);
        return true;
    }
    // Only a write that succeeded adds the new name to the recent list and saves the settings.
    AddToRecentLogList(G_Log_File_Name);
    SaveIniFile();
    return true;
}

bool Main::_FileSaveSelectedAs_Action() {
    saveSelectedRows();
    return true;
}

bool Main::_FileOpenEmberpointWebpage_Action() {
    // The text is trimmed and parsed in strict mode; it must be valid, name a host and use http or
    // https, so a text without a scheme or a host is refused with a message.
    const QUrl url(G_Emberpoint_URL.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        platform::message(QStringLiteral("Main.FileOpenEmberpointWebpage: Not a web address: ") + G_Emberpoint_URL);
        return true;
    }
    platform::openUrlOrSay(url);
    return true;
}

bool Main::_FileImportMergeIntoCurrentLog_Action() {
    // Merging needs an open log; with none the command returns without a message.
    if (!G_Log_DB) return true;
    const QString chosen = platform::chooseOpenFile(QStringLiteral("Merge Existing ADIF Log File"), dialogFolder(),
                                                    FileTypes::FilterOf(FileTypes::ADIF()));
    if (chosen.isEmpty()) return true;
    // The chosen file is loaded with true, the score is recomputed, and the store is flagged as
    // holding unsaved changes.
    LoadLogFile(chosen, true);
    UpdateSprintStats();
    logstore::LogStore::instance().setUnsavedChanges(true);
    return true;
}

// Triggering this entry itself does nothing.
bool Main::_FileReOpenRecentLogs_Action() { return true; }

bool Main::_FileClearRecentLogList_Action() {
    platform::Prompt ask;
    ask.title = QStringLiteral("Confirm Recent Log List Clear");
    ask.text = QStringLiteral(
        "This action will clear the Recent Log List\n\n"
        "Please Press \"OK\" to Clear the List or \"Cancel\" to cancel the request.");
    ask.buttons = {QStringLiteral("OK"), QStringLiteral("Cancel")};
    ask.defaultButton = 0;
    ask.cancelButton = 1;
    ask.icon = platform::Icon::Caution;
    // Only OK (button 0) goes on; the removal then works from the end until one entry is left, so
    // the first recent log stays: with 4 entries, indices 3, 2 and 1 are removed.
    if (platform::ask(ask) != 0) return true;
    while (app::RecentLogCount() > 1) app::RemoveRecentLogAt(app::RecentLogCount() - 1);
    return true;
}

bool Main::_FilePrintLog_Action() {
    // PrintLog gets a callback that shows the print dialog for its printer and reports whether the
    // user accepted it.
    PrintLog([](QPrinter& printer) {
        QPrintDialog dialog(&printer);
        return dialog.exec() == QDialog::Accepted;
    });
    return true;
}

bool Main::_FileCreateEmberpointReport_Action() {
    CreateEmberpointReport();
    return true;
}

bool Main::_FileExportLogToCSV_Action() {
    ExportLogToCSV();
    return true;
}

bool Main::_FileExportLogToText_Action() {
    ExportLogToText();
    return true;
}

// ---- Options, Tools and Help ----------------------------------------------------

bool Main::_OptionsUpdateMembershipData_Action() {
    mainwin::navigator().showUpdateMembershipData();
    return true;
}

bool Main::_OptionsProgramOptions_Action() {
    mainwin::navigator().showProgramOptions();
    return true;
}

bool Main::_OptionsRadioSetup_Action() {
    G_RadioSetup_Window_Open = true;
    mainwin::navigator().showRadioSetup();
    return true;
}

bool Main::_ToolsFindTextSearch_Action() {
    mainwin::navigator().showFindWindow();
    return true;
}

bool Main::_ToolsResetSavedWindowPositions_Action() {
    platform::Prompt ask;
    ask.title = QStringLiteral("Reset Window Positions");
    ask.text = QStringLiteral(
        "This option will reset the the placement and size of ALL Currently Closed TRELK Brindlewatch Windows to "
        "default values.\n\n"
        "You can use this option to restore a window that is trying to display on a monitor that is no longer "
        "installed.\n\n"
        "Please note that you can ONLY restore the placement and size of a currently closed window.\n\n"
        "Press \"OK\" when ready or \"Cancel\" to cancel this action.\n\n");
    ask.buttons = {QStringLiteral("OK"), QStringLiteral("Cancel")};
    ask.defaultButton = 0;
    ask.cancelButton = 1;
    ask.icon = platform::Icon::Information;
    // Any answer other than OK (button 0) leaves the saved positions as they are.
    if (platform::ask(ask) != 0) return true;
    // All six saved TLHW values are zeroed, which the prompt text calls the default placement and
    // size.
    for (TLHW* box : {&G_ProgramOptions_TLHW, &G_LogEntry_TLHW, &G_LogEdit_TLHW, &G_RadioSetup_TLHW,
                      &G_SPCDetails_TLHW, &G_NotesWindow_TLHW})
        *box = TLHW{0, 0, 0, 0};
    return true;
}

bool Main::_ToolsSetGMTCorrectionFactor_Action() {
    settings::showGMTCorrection();
    return true;
}

bool Main::_ToolsURLEditor_Action() {
    settings::showURLEditor();
    return true;
}

bool Main::_ToolsCreataQZQSOReport_Action() {
    bringForward(AnniversaryQSOLogGenerator::instance());
    return true;
}

bool Main::_ToolsCreateQZSummaryReport_Action() {
    bringForward(AnniversarySummaryReport::instance());
    return true;
}

bool Main::_HelpUserGuide_Action() {
    const QDir data(G_App_Parent);
    // The .chm file is tried before the PDF; the first one found as a file in G_App_Parent is
    // opened, and if neither is there the user is told.
    for (const char* name : {"TRELK Brindlewatch.chm", "TRELK Brindlewatch User Guide.pdf"}) {
        const QString path = data.filePath(QLatin1String(name));
        if (QFileInfo(path).isFile()) {
            platform::openFileOrSay(path);
            return true;
        }
    }
    platform::message(QStringLiteral("Sorry - The User Guide is not available on this platform"));
    return true;
}

bool Main::_HelpAbout_Action() {
    settings::showAbout();
    return true;
}

// ---- Recover From Backup ----------------------------------------------------------

bool Main::_ToolsRecoverFromBackup_Action() {
    // As with New and Open, unsaved changes are written first, and a failed write stops the
    // recovery before any file is chosen.
    if (!mainwin::SaveChangedLog()) return true;
    const QString chosen = platform::chooseOpenFile(QStringLiteral("Recover ADIF From Backup Database File"),
                                                    G_Backup_Dir, FileTypes::FilterOf(FileTypes::RSD()));
    if (chosen.isEmpty()) return true;

    // The backup is opened on its own read-only connection and must hold the
    // log table before anything of the current log is given up.
    const QString failed = QStringLiteral("Main.ToolsRecoverFromBackup: Database Creation Error: ");
    sqlite3* backup = nullptr;
    // On a failed open SQLite usually still hands back a handle carrying the error text, so the
    // message reads it; a null handle means no handle could be allocated, and sqlite3_close_v2
    // accepts either.
    if (sqlite3_open_v2(QFile::encodeName(chosen).constData(), &backup, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        platform::message(failed + QString::fromUtf8(backup ? sqlite3_errmsg(backup) : "out of memory"));
        sqlite3_close_v2(backup);
        return true;
    }
    sqlite3_stmt* probe = nullptr;
    bool hasTable = false;
    // A returned row means the backup holds a table named Log_DB; a failed prepare or step leaves
    // hasTable false.
    if (sqlite3_prepare_v2(backup, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Log_DB'", -1, &probe,
                           nullptr) == SQLITE_OK)
        hasTable = sqlite3_step(probe) == SQLITE_ROW;
    // The error text is read before the statement is finalized; when no SQLite error occurred it
    // reads "not an error", which the message replaces with "no such table: Log_DB".
    const QString probeError = QString::fromUtf8(sqlite3_errmsg(backup));
    sqlite3_finalize(probe);
    if (!hasTable) {
        platform::message(failed + (probeError == QLatin1String("not an error") || probeError.isEmpty()
                                        ? QStringLiteral("no such table: Log_DB")
                                        : probeError));
        sqlite3_close_v2(backup);
        return true;
    }

    // "Recovered-Log.adi" and the working database made from it are files of the
    // shared data folder: a copy that cannot hold it writes neither.
    if (!logstore::claimWorkingDatabaseForReplacing()) {
        // The claim failed, so only the backup connection is closed; nothing of the current log
        // has changed.
        sqlite3_close_v2(backup);
        return true;
    }

    // Write the backup's rows out as "Recovered-Log.adi".
    sqlite3* working = G_Log_DB;
    const QString previousFile = G_Log_File, previousName = G_Log_File_Name;
    const QString recovered =
        QDir::toNativeSeparators(QDir(G_App_Parent).filePath(QStringLiteral("Recovered-Log.adi")));
    // G_Log_DB names the backup only for the SaveLogFile call, so the save reads the backup's
    // rows; the working handle is put back straight after, whether or not the write succeeded.
    G_Log_DB = backup;
    G_Log_File = recovered;
    G_Log_File_Name = recovered;
    const bool written = SaveLogFile();
    G_Log_DB = working;
    // The backup connection is not used again after the write.
    sqlite3_close_v2(backup);
    if (!written) {
        // A failed write restores the previous names; the working database has not been touched.
        G_Log_File = previousFile;
        G_Log_File_Name = previousName;
        return true;
    }

    // The working database is built anew from that file, keys from 0.
    if (!InitializeLogDatabase()) return true;
    // If InitializeLogDatabase fails, the names stay on Recovered-Log.adi; otherwise the recovered
    // file is loaded with false into the new database.
    LoadLogFile(recovered, false);
    return true;
}
