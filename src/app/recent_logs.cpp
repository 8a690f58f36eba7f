// The recent-logs list, held as texts; each change is announced by
// RecentLogList::changed.
#include "app/recent_logs.h"

#include "app/globals.h"

namespace app {
namespace {
QStringList& entries() {
    static QStringList list;
    return list;
}
void changed() { Q_EMIT RecentLogList::instance().changed(); }
}  // namespace

RecentLogList& RecentLogList::instance() {
    static RecentLogList list;
    return list;
}

QStringList RecentLogs() { return entries(); }
int RecentLogCount() { return static_cast<int>(entries().size()); }
QString RecentLogAt(int index) {
    return index >= 0 && index < entries().size() ? entries().at(index) : QString();
}
void RemoveRecentLogAt(int index) {
    if (index < 0 || index >= entries().size()) return;
    entries().removeAt(index);
    changed();
}
void ResetRecentLogs() {
    entries().clear();
    changed();
}

}  // namespace app

namespace Globals {

void AddToRecentLogList(const QString& path) {
    QStringList& list = app::entries();
    const auto n = list.size();
    if (n == 0) {
        // The first entry is taken whatever the maximum says.
        list.append(path);
    } else {
        qsizetype found = -1;
        for (qsizetype i = 0; i < n; ++i) {
            if (list.at(i).compare(path, Qt::CaseInsensitive) == 0) {
                found = i;
                break;
            }
        }
        if (found == 0) return;
        if (found > 0) {
            // The listed entry moves to the top with its own stored text.
            list.move(found, 0);
        } else if (static_cast<Integer>(n) < G_Max_Recent_Logs) {
            list.prepend(path);
        } else {
            // Full (or over full): the oldest text drops, the count stays.
            list.removeLast();
            list.prepend(path);
        }
    }
    app::changed();
}

}  // namespace Globals
