// The desktop seams: clock offsets, scripted prompts, what is said when the desktop
// cannot open an address or a file, and the instance lock.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <functional>

#include "app/globals.h"
#include "platform/clock.h"
#include "platform/desktop.h"
#include "platform/instancelock.h"
#include "platform/prompts.h"
#include "support/test_env.h"

TEST(Clock, UtcNowFollowsGmtCorrection) {
    testenv::TempDataFolder folder;
    testenv::FixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(0, 30, 0), Qt::UTC));
    struct Case { double correction; QString expected; };
    for (const Case& c : {Case{0.0, "2026-03-01 00:30:00"}, Case{-5.0, "2026-02-28 19:30:00"},
                          Case{5.5, "2026-03-01 06:00:00"}}) {
        Globals::G_GMT_Correction = c.correction;
        EXPECT_EQ(platform::utcNow().toString("yyyy-MM-dd HH:mm:ss"), c.expected) << c.correction;
    }
}

TEST(Prompts, ScriptedAnswersAndRecordedTexts) {
    testenv::ScriptedPrompts prompts;
    prompts.answer("Cancel");
    EXPECT_FALSE(platform::confirm("Really?"));
    EXPECT_TRUE(platform::confirm("Again?"));  // empty queue: default button (OK)
    platform::message("Done");
    EXPECT_EQ(prompts.texts(), (QStringList{"Really?", "Again?", "Done"}));
}

TEST(Desktop, WhatTheDesktopCannotOpenIsNamedAndAFileJustWrittenSaysWhereItIs) {
    struct Case {
        const char* label;
        bool refused;
        std::function<bool()> open;
        QStringList said;
    };
    const std::vector<Case> cases{
        {"address", true, [] { return platform::openUrlOrSay(QUrl("http://lookup.example.net/db/W1AW")); },
         {"Unable to open http://lookup.example.net/db/W1AW"}},
        {"empty address", true, [] { return platform::openUrlOrSay(QUrl()); }, {}},
        {"file", true, [] { return platform::openFileOrSay("/data/Notes/W1AW.txt"); },
         {"Unable to open /data/Notes/W1AW.txt"}},
        {"file just written", true,
         [] { return platform::openFileOrSay("/data/logs/sprint_report.txt", platform::FileOrigin::JustWritten); },
         {"Unable to open sprint_report.txt\nThe file was saved as /data/logs/sprint_report.txt"}},
        {"address opened", false, [] { return platform::openUrlOrSay(QUrl("http://lookup.example.net/")); }, {}},
        {"file opened", false,
         [] { return platform::openFileOrSay("/data/logs/a.txt", platform::FileOrigin::JustWritten); }, {}},
    };
    for (const Case& c : cases) {
        testenv::ScriptedPrompts prompts;
        testenv::ScriptedDesktop desktop;
        if (c.refused) desktop.refuseToOpen();
        EXPECT_EQ(c.open(), !c.refused) << c.label;
        EXPECT_EQ(desktop.opened().size(), 1u) << c.label;
        EXPECT_EQ(prompts.texts(), c.said) << c.label;
    }
}

TEST(InstanceLock, SecondHolderIsRefusedUntilRelease) {
    platform::InstanceLock first, second;
    const QString name = QStringLiteral("trelk-test-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(first.tryLock(name));
    EXPECT_FALSE(second.tryLock(name));
    first.release();
    EXPECT_TRUE(second.tryLock(name));
}
