// The recent-logs list shown under File > "Re-Open Recent Logs": the most recent
// log first, at most G_Max_Recent_Logs entries grown, no two equal ignoring case.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace Globals {

// Puts the path at the top of the recent-logs list (moves it there when it is
// listed already, letter case ignored; the stored text keeps its own case).
void AddToRecentLogList(const QString& path);

}  // namespace Globals

namespace app {

// Announces the list's changes, so the File menu's submenu can show the entries.
class RecentLogList : public QObject {
    Q_OBJECT
public:
    static RecentLogList& instance();

Q_SIGNALS:
    // An entry was added, moved to the top or removed, or the list was emptied.
    void changed();
};

// The entries, entry 0 the most recent.
QStringList RecentLogs();
int RecentLogCount();
QString RecentLogAt(int index);
// Removes one entry (Clear Recent Log List and the program options' lower maximum).
void RemoveRecentLogAt(int index);
// Empties the list (a new run's state; tests start from it).
void ResetRecentLogs();

}  // namespace app
