// The main window: the log list, the four command buttons, the score panel with
// its status labels and key-type choice, and the window's shared properties.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTableView>
#include <memory>

#include "platform/instancelock.h"
#include "ui/main/link_label.h"

class QAction;
class QMenu;
class QSerialPort;
namespace mainwin {
class WindowNavigator;
}

class Main;
class Main& Main();

// The one main window. Reach it through the accessor Main() below. The class and
// the accessor share the name: outside the class write `class Main&` (or use the
// alias MainWindow) for the type, and Main() for the window.
class Main : public QMainWindow {
    Q_OBJECT
    friend class Main& ::Main();

public:
    ~Main() override;

    // --- Controls, in creation order -----------------------------------------
    QLabel* Label5 = nullptr;                      // "Sprint Score:"
    QLabel* Label1 = nullptr;                      // "Total QSOs"
    QLabel* Label2 = nullptr;                      // "Raw Score:"
    QTableView* Main_ListBox_LogBook = nullptr;    // shows loglist::model()
    QLabel* Main_Label_LogFile = nullptr;
    QLabel* Main_Label_RadioStatus = nullptr;
    QSerialPort* RadioPort = nullptr;              // the radio link's port; never shown
    QPushButton* Main_PushButton_Start_Logging = nullptr;
    mainwin::LinkLabel* Main_Label_MemberCount = nullptr;
    QPushButton* Main_PushButton_Save_Log = nullptr;
    QLineEdit* Main_TF_QSO_Count = nullptr;
    QLineEdit* Main_TF_SPC_Count = nullptr;
    QLineEdit* Main_TF_Raw_Score = nullptr;
    QLineEdit* Main_TF_Sprint_Score = nullptr;
    mainwin::LinkLabel* Label6 = nullptr;          // "SPC Count:"
    QPushButton* Main_PushButton_Delete_Row = nullptr;
    QPushButton* Main_PushButton_Edit_Row = nullptr;
    QLabel* Label7 = nullptr;                      // "Mbr QSOs"
    QLineEdit* Main_TF_Mbr_QSO_Count = nullptr;
    QLabel* Label8 = nullptr;                      // "QSO Points"
    QLineEdit* Main_TF_QSO_Points = nullptr;
    QComboBox* Main_PopupMenu_KeyType = nullptr;
    QLabel* Label9 = nullptr;                      // "KeyType:"

    // --- Properties ------------------------------------------------------------
    // The row buffer of the log list is loglist::rowBuffer() (loglist/log_list.h).
    bool Awaiting_Radio_Data = false;  // protocol-12 reply expected
    platform::InstanceLock pMutex;     // the single-instance lock

    // --- Control event handlers ------------------------------------------------
    // Fills the list's context menu for the row under (x, y); always true.
    bool Main_ListBox_LogBook_ConstructContextualMenu(QMenu& menu, int x, int y);
    // Runs a chosen context-menu item; always true.
    bool Main_ListBox_LogBook_ContextualMenuAction(QAction* item);
    void Main_ListBox_LogBook_DoubleClick();
    // True when the key (character code 1) selected every row.
    bool Main_ListBox_LogBook_KeyDown(const QString& key);
    void RadioPort_DataAvailable();
    void Main_PushButton_Start_Logging_Action();
    void Main_Label_MemberCount_MouseEnter();
    void Main_Label_MemberCount_MouseExit();
    void Main_Label_MemberCount_MouseDown();
    void Main_PushButton_Save_Log_Action();
    void Label6_MouseDown();
    void Label6_MouseEnter();
    void Label6_MouseExit();
    void Main_PushButton_Delete_Row_Action();
    void Main_PushButton_Edit_Row_Action();
    void Main_PopupMenu_KeyType_Open();
    void Main_PopupMenu_KeyType_Change();

    // Gives the font group (list, six score fields, key-type popup) a font by name.
    void applyFontGroup(const QString& fontName);
    // Makes the list's rows as high as its font needs (after a change of font).
    void fitRowHeight();
    // Shows a column of the list user-resizable at a width, or hides and locks it
    // (width 0), as the options window's column boxes ask.
    void setLogListColumnWidth(int column, int width);

    // ===== BEGIN start-up, shut-down, menu and file commands (main_startup.cpp,
    // main_shutdown.cpp, main_commands.cpp) =====================================
    // Start-up proper, run once right after the window is created. False when the
    // program must end at once (another copy runs, no data folder).
    bool Event_Open();
    // Orderly shut-down; runs once when the window closes.
    void Event_Close();
    // True refuses the close; appQuitting is true when the whole program quits.
    bool Event_CancelClose(bool appQuitting);
    void Event_Resized();

    // Binds the 25 menu commands to their handlers (by entry name).
    void AddMenuHandlers();
    // Enables the menu entries by the log entry window and the working database.
    void Event_EnableMenuItems();
    // The menu entry of that name anywhere in the menu bar's tree (not cached).
    QAction* MenuEntry(const QString& name) const;
    QAction* FileReOpenRecentLogs() const { return MenuEntry(QStringLiteral("FileReOpenRecentLogs")); }
    // Asks the window to close as the program's Quit does (the close refusal applies).
    void QuitProgram();

    bool _OptionsProgramOptions_Action();
    bool _FileNewLogFile_Action();
    bool _FileOpenLogFile_Action();
    bool _FileSaveLogAs_Action();
    bool _OptionsRadioSetup_Action();
    bool _HelpAbout_Action();
    bool _HelpUserGuide_Action();
    bool _FileSaveLog_Action();
    bool _FileReOpenRecentLogs_Action();
    bool _FileExportLogToText_Action();
    bool _FileImportMergeIntoCurrentLog_Action();
    bool _FileExportLogToCSV_Action();
    bool _FilePrintLog_Action();
    bool _FileSaveSelectedAs_Action();
    bool _ToolsResetSavedWindowPositions_Action();
    bool _ToolsRecoverFromBackup_Action();
    bool _FileClearRecentLogList_Action();
    bool _OptionsUpdateMembershipData_Action();
    bool _ToolsSetGMTCorrectionFactor_Action();
    bool _ToolsFindTextSearch_Action();
    bool _FileCreateEmberpointReport_Action();
    bool _ToolsURLEditor_Action();
    bool _FileOpenEmberpointWebpage_Action();
    bool _ToolsCreataQZQSOReport_Action();
    bool _ToolsCreateQZSummaryReport_Action();

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Return or Enter that the focused control leaves unused presses the default
    // button, Start Logging, while it is enabled.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool quitting_ = false;       // the close comes from Quit
    bool shutDownDone_ = false;   // Event_Close has run
    bool lastEntryOpen_ = false;  // the two conditions the menu enabling last saw
    bool lastLogOpen_ = false;

public:
    // ===== END start-up, shut-down, menu and file commands ======================

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Main();
    void createControls();
    void connectEvents();
    // Connects the list, the buttons, the log file label and the score panel to
    // the log store and the score (main_log_listeners.cpp).
    void listenToLogAndScore();
    void listenToMembershipAndColumns();
    void showListContextMenu(const QPoint& pos);
    void scrollCurrentRowIntoView();

    void deleteRowsByKey(const QVector<qint64>& keys);
    // Globals.DeleteRow on the contact of a 1-based list position; a cancel
    // deselects every row. Nothing for a position not in the list.
    void deleteListRow(qint64 row);
    // Globals.SaveSelectedAs on the selected rows' keys; they are deselected once written.
    void saveSelectedRows();

    // How this window opens the others (see ui/main/navigator.h).
    std::unique_ptr<mainwin::WindowNavigator> windows_;
};

using MainWindow = class Main;

// Main(): the one main window, created (with all its controls) on the first call.
// True once the main window exists; code that must not create it tests this.
bool MainExists();
