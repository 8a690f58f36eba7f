// Building the main menu bar, finding entries by name, and mirroring the
// recent-logs list into the "Re-Open Recent Logs" submenu.
#include "ui/main/main_menu.h"

#include <QMenu>
#include <QPointer>
#include <functional>

#include "app/recent_logs.h"

namespace {
// This is the name of the dynamic property that holds each entry's auto-enable flag. Menu titles
// and separators always get true, items get the flag passed to addItem, and autoEnable reads it
// back.
const char* const kAutoEnable = "trelkAutoEnable";
}

MainMenuBar::MainMenuBar() {
    setObjectName(QStringLiteral("MainMenu"));
    // The builders run in menu-bar order: File, Options, Tools, Help.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

QMenu* MainMenuBar::addMenuTitle(const QString& name, const QString& text) {
    QMenu* menu = addMenu(text);
    menu->setObjectName(name);
    // The name goes on both the QMenu, which addItem finds as a direct child of the bar, and its
    // menu action, which find walks.
    menu->menuAction()->setObjectName(name);
    menu->menuAction()->setProperty(kAutoEnable, true);
    return menu;
}

QAction* MainMenuBar::addItem(const QString& menuName, const QString& name, const QString& text,
                              bool autoEnableFlag, const QKeySequence& shortcut) {
    // menuName must name a menu that addMenuTitle has already made on this bar. The new action is
    // parented to that menu, and an empty shortcut leaves the item without one.
    QMenu* menu = findChild<QMenu*>(menuName, Qt::FindDirectChildrenOnly);
    auto* item = new QAction(text, menu);
    item->setObjectName(name);
    item->setProperty(kAutoEnable, autoEnableFlag);
    item->setShortcut(shortcut);
    menu->addAction(item);
    return item;
}

void MainMenuBar::addSeparator(const QString& menuName, const QString& name) {
    QMenu* menu = findChild<QMenu*>(menuName, Qt::FindDirectChildrenOnly);
    QAction* separator = menu->addSeparator();
    // Separators are named too, so find and entries reach them by name.
    separator->setObjectName(name);
    separator->setProperty(kAutoEnable, true);
}

void MainMenuBar::Untitled0() {
    const QString m = QStringLiteral("FileMenu");
    addMenuTitle(m, QStringLiteral("&File"));
    addItem(m, QStringLiteral("FileNewLogFile"), QStringLiteral("Start New ADIF Log File"), false);
    addItem(m, QStringLiteral("FileOpenLogFile"), QStringLiteral("Open Existing ADIF Log File"), false);
    addSeparator(m, QStringLiteral("UntitledSeparator3"));
    addItem(m, QStringLiteral("FilePrintLog"), QStringLiteral("Print Log Data"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator5"));
    addItem(m, QStringLiteral("FileSaveLog"), QStringLiteral("Save Log"), false, QKeySequence(Qt::CTRL | Qt::Key_S));
    addItem(m, QStringLiteral("FileSaveLogAs"), QStringLiteral("Save Log As ..."), false);
    addItem(m, QStringLiteral("FileSaveSelectedAs"), QStringLiteral("Save Selected As ..."), true);
    addSeparator(m, QStringLiteral("UntitledSeparator4"));
    addItem(m, QStringLiteral("FileOpenEmberpointWebpage"), QStringLiteral("Open Emberpoint Webpage"), true);
    addItem(m, QStringLiteral("FileCreateEmberpointReport"), QStringLiteral("Create Emberpoint Report"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator9"));
    addItem(m, QStringLiteral("FileExportLogToCSV"), QStringLiteral("Export to Excel-Format CSV File"), true);
    addItem(m, QStringLiteral("FileExportLogToText"), QStringLiteral("Export to Pipe-Delimited Text File"), false);
    addItem(m, QStringLiteral("FileImportMergeIntoCurrentLog"), QStringLiteral("Merge ADIF File Into Current Log"),
            false);
    addSeparator(m, QStringLiteral("UntitledSeparator"));
    QAction* recent = addItem(m, QStringLiteral("FileReOpenRecentLogs"), QStringLiteral("Re-Open Recent Logs"), false);
    // The submenu is a child of the bar. showRecentLogs attaches it to the "Re-Open Recent Logs"
    // item only while the recent-logs list has entries.
    recentMenu_ = new QMenu(this);
    recentMenu_->setObjectName(QStringLiteral("FileReOpenRecentLogsMenu"));
    // Before the submenu opens, each recent-log entry sets its own enabled state.
    connect(recentMenu_, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : recentMenu_->actions())
            if (auto* item = qobject_cast<OpenRecentMenuItem*>(a)) item->EnableMenu();
    });
    Q_UNUSED(recent);
    addItem(m, QStringLiteral("FileClearRecentLogList"), QStringLiteral("Clear Recent Log List"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator2"));
    QAction* quit = addItem(m, QStringLiteral("FileQuit"), QStringLiteral("&Quit"), false,
                            QKeySequence(Qt::CTRL | Qt::Key_Q));
    // QuitRole lets Qt move the item into the platform's application menu where there is one, as
    // on macOS.
    quit->setMenuRole(QAction::QuitRole);
    // This runs last because it looks up FileReOpenRecentLogs, which must already exist.
    showRecentLogs();
}

void MainMenuBar::Untitled1() {
    const QString m = QStringLiteral("OptionsMenu");
    addMenuTitle(m, QStringLiteral("Options"));
    addItem(m, QStringLiteral("OptionsUpdateMembershipData"), QStringLiteral("Update Membership Data"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator8"));
    addItem(m, QStringLiteral("OptionsProgramOptions"), QStringLiteral("Set Program Options"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator6"));
    addItem(m, QStringLiteral("OptionsRadioSetup"), QStringLiteral("Configure Radio"), true);
}

void MainMenuBar::Untitled2() {
    const QString m = QStringLiteral("ToolsMenu");
    addMenuTitle(m, QStringLiteral("Tools"));
    addItem(m, QStringLiteral("ToolsFindTextSearch"), QStringLiteral("Find - Text Search"), true,
            QKeySequence(Qt::CTRL | Qt::Key_F));
    addSeparator(m, QStringLiteral("UntitledSeparator12"));
    addItem(m, QStringLiteral("ToolsRecoverFromBackup"), QStringLiteral("Recover From Backup"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator7"));
    addItem(m, QStringLiteral("ToolsResetSavedWindowPositions"), QStringLiteral("Reset Saved Window Positions"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator11"));
    addItem(m, QStringLiteral("ToolsSetGMTCorrectionFactor"), QStringLiteral("Set GMT Correction Factor"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator0"));
    addItem(m, QStringLiteral("ToolsURLEditor"), QStringLiteral("URL Editor"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator10"));
    addItem(m, QStringLiteral("ToolsCreataQZQSOReport"), QStringLiteral("Create Q7Z/# QSO Log"), true);
    addItem(m, QStringLiteral("ToolsCreateQZSummaryReport"), QStringLiteral("Create Q7Z/# Summary Report"), true);
}

void MainMenuBar::Untitled3() {
    const QString m = QStringLiteral("HelpMenu");
    addMenuTitle(m, QStringLiteral("Help"));
    addItem(m, QStringLiteral("HelpUserGuide"), QStringLiteral("TRELK Brindlewatch User Guide"), true);
    addSeparator(m, QStringLiteral("UntitledSeparator1"));
    addItem(m, QStringLiteral("HelpAbout"), QStringLiteral("About TRELK Brindlewatch"), true);
}

// The walk covers two levels: each title, followed by its menu's actions. Submenus hung on items,
// such as the recent logs, are not entered.
QList<QAction*> MainMenuBar::entries() const {
    QList<QAction*> out;
    for (QAction* title : actions()) {
        out << title;
        if (QMenu* menu = title->menu())
            for (QAction* item : menu->actions()) out << item;
    }
    return out;
}

QAction* MainMenuBar::find(const QString& name) const {
    // Depth-first over the whole tree, the recent-logs submenu included.
    std::function<QAction*(const QList<QAction*>&)> search = [&](const QList<QAction*>& list) -> QAction* {
        for (QAction* a : list) {
            if (a->objectName() == name) return a;
            if (QMenu* sub = a->menu())
                if (QAction* found = search(sub->actions())) return found;
        }
        return nullptr;
    };
    if (QAction* found = search(actions())) return found;
    // While the list is empty the recent submenu is detached from its item, so the tree walk
    // cannot reach it. It is therefore searched on its own as well.
    return recentMenu_ ? search(recentMenu_->actions()) : nullptr;
}

QString MainMenuBar::entryText(const QAction* entry) {
    if (!entry) return {};
    // A separator's text is "-"; Qt would draw a text set on it as a section title.
    return entry->isSeparator() ? QStringLiteral("-") : entry->text();
}

// Returns false for a null entry and for an entry without the property, because an invalid
// QVariant converts to false.
bool MainMenuBar::autoEnable(const QAction* entry) { return entry && entry->property(kAutoEnable).toBool(); }

void MainMenuBar::showRecentLogs() {
    // For example, with 3 entries and 5 logs, the 3 entries are renamed and 2 are added. With 5
    // entries and 2 logs, the last 3 are removed, deleted once control returns to the event loop,
    // and the first 2 are renamed.
    const QStringList logs = app::RecentLogs();
    QList<QAction*> items = recentMenu_->actions();
    // Keep the entry objects and rewrite their texts; append or drop at the end.
    while (items.size() > logs.size()) {
        QAction* last = items.takeLast();
        recentMenu_->removeAction(last);
        last->deleteLater();
    }
    for (int i = 0; i < logs.size(); ++i) {
        if (i < items.size()) {
            OpenRecentMenuItem::setPath(items[i], logs[i]);
        } else {
            auto* item = new OpenRecentMenuItem(logs[i], recentMenu_);
            recentMenu_->addAction(item);
        }
    }
    // With no entries the item is a plain one that does nothing when chosen.
    if (QAction* parent = find(QStringLiteral("FileReOpenRecentLogs")))
        parent->setMenu(logs.isEmpty() ? nullptr : recentMenu_);
}

MainMenuBar* MainMenu() {
    // The QPointer turns null if the bar is destroyed, for example together with the window that
    // owns it. The next call then builds a new bar and connects it again. The bar is the
    // connection's receiver, so the connection ends with it.
    static QPointer<MainMenuBar> instance;
    if (!instance) {
        instance = new MainMenuBar();
        QObject::connect(&app::RecentLogList::instance(), &app::RecentLogList::changed, instance.data(),
                         &MainMenuBar::showRecentLogs);
    }
    return instance;
}

// This builds the bar on first use; every bar the constructor makes holds this entry.
QAction* FileReOpenRecentLogs() { return MainMenu()->find(QStringLiteral("FileReOpenRecentLogs")); }
