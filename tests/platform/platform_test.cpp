// The desktop seams: clock offsets, scripted prompts, and the instance lock.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "app/globals.h"
#include "platform/clock.h"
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

TEST(InstanceLock, SecondHolderIsRefusedUntilRelease) {
    platform::InstanceLock first, second;
    const QString name = QStringLiteral("trelk-test-%1").arg(QCoreApplication::applicationPid());
    ASSERT_TRUE(first.tryLock(name));
    EXPECT_FALSE(second.tryLock(name));
    first.release();
    EXPECT_TRUE(second.tryLock(name));
}
