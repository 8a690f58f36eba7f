// The main menu bar: one instance, shared by the application object and the main
// window, with every menu and item named so it can be found by name; and the
// recent-logs entries of File > "Re-Open Recent Logs".
#pragma once

#include <QAction>
#include <QMenuBar>
#include <QString>

// One entry of the recent-logs submenu; its text is a log file's full path.
class OpenRecentMenuItem : public QAction {
    Q_OBJECT
public:
    OpenRecentMenuItem(const QString& text, QObject* parent);

    // The user chose the entry: the log it names becomes the current log. True
    // when the choice was handled (every path).
    bool Action();
    // Before the menu shows: disabled while the log entry window is open.
    void EnableMenu();

    // The log file path the entry stands for (the shown text doubles any "&").
    QString path() const { return data().toString(); }
    static void setPath(QAction* entry, const QString& path);
};

// The menu bar class. Reach the instance through MainMenu().
class MainMenuBar : public QMenuBar {
    Q_OBJECT
public:
    MainMenuBar();

    // The entry (menu title, item or separator) of that name anywhere in the
    // tree, submenus included; nullptr when there is none. Never cached.
    QAction* find(const QString& name) const;
    // Every entry of the tree in menu order (titles, items and separators).
    QList<QAction*> entries() const;

    // The entry's text ("-" for a separator).
    static QString entryText(const QAction* entry);
    // The auto-enable flag of an entry as built.
    static bool autoEnable(const QAction* entry);

    // The submenu of "Re-Open Recent Logs" (holds the OpenRecentMenuItem entries).
    QMenu* recentLogsMenu() const { return recentMenu_; }
    // Rebuilds the submenu's entries from the recent-logs list.
    void showRecentLogs();

private:
    void Untitled0();  // File
    void Untitled1();  // Options
    void Untitled2();  // Tools
    void Untitled3();  // Help
    QMenu* addMenuTitle(const QString& name, const QString& text);
    QAction* addItem(const QString& menuName, const QString& name, const QString& text, bool autoEnable,
                     const QKeySequence& shortcut = {});
    void addSeparator(const QString& menuName, const QString& name);

    QMenu* recentMenu_ = nullptr;
};

// The single main menu bar, built on the first call. The main window takes it
// as its own menu bar; it stays valid for as long as its owner lives.
MainMenuBar* MainMenu();

// The entry named "FileReOpenRecentLogs" of the main menu bar.
QAction* FileReOpenRecentLogs();
