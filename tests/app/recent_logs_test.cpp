// Recent-logs list: growth up to the maximum, moves of listed paths (letter case
// ignored, stored text kept), and the change notice the File menu relies on.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "app/globals.h"
#include "app/recent_logs.h"

using namespace Globals;

namespace {

// One table row: the list before the add (top first), the maximum in force only for the add, the
// path added, and the list expected after it.
struct RecentCase {
    const char* name;
    Integer maximum;
    QStringList before;  // top first
    QString added;
    QStringList after;
};

TEST(RecentLogs, AddPutsThePathOnTopByTheListRules) {
    const std::vector<RecentCase> cases = {
        {"empty list takes the first path even with a maximum below 1", 0, {}, "/a/one.adi", {"/a/one.adi"}},
        {"then every new path replaces that entry", 0, {"/a/one.adi"}, "/a/two.adi", {"/a/two.adi"}},
        {"maximum 1", 1, {"/a/one.adi"}, "/a/two.adi", {"/a/two.adi"}},
        {"adding entry 0 changes nothing", 5, {"/a/one.adi", "/a/two.adi"}, "/a/one.adi", {"/a/one.adi", "/a/two.adi"}},
        {"listed path moves up with its stored letter case", 5,
         {"/a/one.adi", "/a/two.adi", "/Logs/Sprint.adi", "/a/four.adi"}, "/logs/SPRINT.ADI",
         {"/Logs/Sprint.adi", "/a/one.adi", "/a/two.adi", "/a/four.adi"}},
        {"full list drops its oldest", 5, {"1", "2", "3", "4", "5"}, "6", {"6", "1", "2", "3", "4"}},
        {"a larger maximum lets it grow", 6, {"1", "2", "3", "4", "5"}, "6", {"6", "1", "2", "3", "4", "5"}},
        {"a list over the maximum keeps its length", 2, {"1", "2", "3"}, "4", {"4", "1", "2"}},
        {"the empty path is taken as it is", 5, {"1"}, "", {"", "1"}},
    };
    for (const RecentCase& c : cases) {
        SCOPED_TRACE(c.name);
        app::ResetRecentLogs();
        // A high maximum while the starting list is built, so a row such as the three-entry list
        // under a maximum of 2 is not trimmed before the add under test.
        G_Max_Recent_Logs = 100;
        // Adds from the last entry back to the first, since each add puts its path on top;
        // before[0] ends up on top.
        for (auto i = c.before.size() - 1; i >= 0; --i) AddToRecentLogList(c.before[i]);
        ASSERT_EQ(app::RecentLogs(), c.before);
        G_Max_Recent_Logs = c.maximum;
        AddToRecentLogList(c.added);
        EXPECT_EQ(app::RecentLogs(), c.after);
    }
    // Puts back the maximum of 5 and an empty list, because the list and the maximum are
    // process-wide.
    G_Max_Recent_Logs = 5;
    app::ResetRecentLogs();
}

TEST(RecentLogs, EveryChangeIsAnnounced) {
    app::ResetRecentLogs();
    QSignalSpy notices(&app::RecentLogList::instance(), &app::RecentLogList::changed);
    AddToRecentLogList("/a/one.adi");
    AddToRecentLogList("/a/two.adi");
    // Entry 1 is /a/one.adi, since /a/two.adi was added last and sits on top; there is no entry 7,
    // so only the two adds and this removal are counted.
    app::RemoveRecentLogAt(1);
    app::RemoveRecentLogAt(7);  // no such entry: nothing happens
    EXPECT_EQ(notices.count(), 3);
    EXPECT_EQ(app::RecentLogs(), QStringList{"/a/two.adi"});
    app::ResetRecentLogs();
}

}  // namespace
