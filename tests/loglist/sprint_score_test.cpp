// The sprint score: counting rules per band and call, key-type bonus, "##,###"
// figures, and what happens without a log, with an empty log and with the SPC
// details window open or closed.
#include <gtest/gtest.h>

#include <QLocale>
#include <optional>

#include <QSignalSpy>

#include "log_db_fixture.h"
#include "loglist/sprint_score.h"

namespace {

// What the score announces: the panel's figures and the distinct SPCs.
struct ScoreSpy {
    // Every figuresChanged and distinctSpcsChanged payload is collected in order. Because
    // listening is the connections' context, they end when the spy goes out of scope.
    std::vector<loglist::ScoreTexts> shown;
    std::vector<QStringList> spcDetails;
    QObject listening;  // the connections end with this struct
    ScoreSpy() {
        loglist::Score& score = loglist::Score::instance();
        QObject::connect(&score, &loglist::Score::figuresChanged, &listening,
                         [this](const loglist::ScoreTexts& t) { shown.push_back(t); });
        QObject::connect(&score, &loglist::Score::distinctSpcsChanged, &listening,
                         [this](const QStringList& s) { spcDetails.push_back(s); });
    }
};

// Counted QSOs: key 1 (key 2 is its portable on the same band), key 3 on 40M, member keys 4 and 5,
// and key 6. Key 7 repeats key 4. That gives 5 QSOs and 2 members, for 3*1 + 2*2 = 7 points. SPCs
// are NY, ON and Germany, and raw is 7*3 = 21.
TEST(SprintScore, CountsEveryRuleOfTheFixture) {
    testlog::LogDb log;
    testlog::addRuleFixture(log);
    const auto s = loglist::computeSprintStats(log.db());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->qsos(), 5);
    EXPECT_EQ(s->memberQsos, 2);
    EXPECT_EQ(s->points(), 7);
    EXPECT_EQ(s->spcs, 3);
    EXPECT_EQ(s->raw(), 21);
}

TEST(SprintScore, KeyTypeBonusGivesTheSprintScoreField) {
    struct Case {
        double mult;
        QString sprint;
    };
    // The sprint score is raw times the multiplier, rounded: 21*2 = 42, 21*1.5 = 31.5 gives 32,
    // and a multiplier of 0 leaves the field empty. Each case builds a new log because LogDb
    // reconnects G_Log_DB.
    for (const Case& c : {Case{2.0, "42"}, Case{1.5, "32"}, Case{1.0, "21"}, Case{0.0, ""}}) {
        testlog::LogDb log;
        testlog::addRuleFixture(log);
        ScoreSpy spy;
        Globals::G_Bonus_Mult = c.mult;
        Globals::UpdateSprintStats();
        ASSERT_EQ(spy.shown.size(), 1u);
        const auto& t = spy.shown.back();
        EXPECT_EQ(t.qsoCount, "5");
        EXPECT_EQ(t.mbrQsoCount, "2");
        EXPECT_EQ(t.qsoPoints, "7");
        EXPECT_EQ(t.spcCount, "3");
        EXPECT_EQ(t.rawScore, "21");
        EXPECT_EQ(t.sprintScore, c.sprint) << "multiplier " << c.mult;
    }
}

// A member's portable call counts again but a non-member's does not. A call logged as both member
// and non-member counts twice. "UNK" and an empty SPC each count. A member flag other than YES or
// NO adds only its SPC. In "VE3/Q2AAA" the longer part, Q2AAA, is the call.
TEST(SprintScore, SmallCasesFromTheOperatorsView) {
    struct Row {
        const char* call;
        const char* band;
        const char* mbr;
        const char* spc;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        qint64 qsos, members, points, spcs;
    };
    const std::vector<Case> cases = {
        {"non-member, bare and portable, one band", {{"Q2AA", "20M", "NO", "NY"}, {"Q2AA/P", "20M", "NO", "NY"}}, 1, 0, 1, 1},
        {"member, bare and portable, one band", {{"Q2AA", "20M", "YES", "NY"}, {"Q2AA/P", "20M", "YES", "NY"}}, 2, 2, 4, 1},
        {"non-member on two bands", {{"Q2AA", "20M", "NO", "NY"}, {"Q2AA", "40M", "NO", "NY"}}, 2, 0, 2, 1},
        {"bands 20m and 20M are one", {{"Q2AA", "20m", "NO", "NY"}, {"Q2AA", "20M", "NO", "NY"}}, 1, 0, 1, 1},
        {"same call as member and non-member", {{"Q2AA", "20M", "NO", "NY"}, {"Q2AA", "20M", "YES", "NY"}}, 2, 1, 3, 1},
        {"SPCs NY, UNK and empty count three", {{"Q2AA", "20M", "NO", "NY"}, {"Q2BB", "20M", "NO", "UNK"}, {"Q2CC", "20M", "NO", ""}}, 3, 0, 3, 3},
        {"member flag neither YES nor NO counts only its SPC", {{"Q2AA", "20M", "NO", "NY"}, {"Q2BB", "20M", "", "OH"}}, 1, 0, 1, 2},
        {"longest part of a prefixed call is the base call", {{"VE3/Q2AAA", "20M", "NO", "ON"}, {"Q2AAA", "20M", "NO", "ON"}}, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        testlog::LogDb log;
        qint64 key = 0;
        for (const Row& r : c.rows) log.add(key++, "20240101", "120000", r.call, r.band, r.mbr, r.spc);
        const auto s = loglist::computeSprintStats(log.db());
        ASSERT_TRUE(s) << c.what;
        EXPECT_EQ(s->qsos(), c.qsos) << c.what;
        EXPECT_EQ(s->memberQsos, c.members) << c.what;
        EXPECT_EQ(s->points(), c.points) << c.what;
        EXPECT_EQ(s->spcs, c.spcs) << c.what;
    }
}

// A log far larger than the counters' first tables, each station worked twice
// with hundreds of contacts between, counted twice, then a small log after it:
// every repeat is found however far back, and nothing of one count is left in
// the next.
TEST(SprintScore, LargeLogFindsDistantRepeatsAndRecountsAfresh) {
    std::optional<loglist::SprintStats> first, second;
    {
        testlog::LogDb log;
        // One transaction around the 4202 inserts keeps SQLite from committing each insert on its
        // own.
        ASSERT_TRUE(log.exec("BEGIN"));
        const QString longCall = QStringLiteral("Q9") + QString(70, u'L');
        qint64 key = 0;
        // Each pass logs 1500 non-members on 20M with SPCs S0 to S69, 600 members on 40m, and one
        // 72-character call. The second pass repeats every station of the first.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < 1500; ++i)
                log.add(key++, "20240101", "120000", QStringLiteral("Q2N%1").arg(i), "20M", "NO",
                        QStringLiteral("S%1").arg(i % 70));
            for (int i = 0; i < 600; ++i)
                log.add(key++, "20240101", "120000", QStringLiteral("Q1M%1").arg(i), "40m", "YES", "NY");
            log.add(key++, "20240101", "120000", longCall, "20M", "NO", "NY");
        }
        ASSERT_TRUE(log.exec("COMMIT"));
        // Counting the same database twice checks that no state from the first count changes the
        // second.
        first = loglist::computeSprintStats(log.db());
        second = loglist::computeSprintStats(log.db());
    }
    for (const auto& s : {first, second}) {
        ASSERT_TRUE(s);
        // The repeats add nothing: 1500 + 1 non-members and 600 members. Key 0 stores S0 first,
        // and NY first appears at key 1500, after every S value, so it is last.
        EXPECT_EQ(s->nonMemberQsos, 1501);
        EXPECT_EQ(s->memberQsos, 600);
        EXPECT_EQ(s->spcs, 71);  // S0 to S69 and NY
        EXPECT_EQ(s->spcValues.first(), "S0");
        EXPECT_EQ(s->spcValues.last(), "NY");
    }
    // The fixture's usual figures and SPC order on this small log show that nothing from the large
    // counts carried over.
    testlog::LogDb small;
    testlog::addRuleFixture(small);
    const auto s = loglist::computeSprintStats(small.db());
    ASSERT_TRUE(s);
    EXPECT_EQ(s->qsos(), 5);
    EXPECT_EQ(s->spcValues, (QStringList{"NY", "ON", "Germany"}));
}

TEST(SprintScore, FiguresUseGroupedThousandsAndHideZero) {
    // The C locale groups thousands with commas, which the expected texts use.
    QLocale::setDefault(QLocale::c());
    struct Case {
        qint64 value;
        const char* text;
    };
    for (const Case& c : {Case{0, ""}, Case{7, "7"}, Case{999, "999"}, Case{1000, "1,000"}, Case{12345, "12,345"},
                          Case{24690, "24,690"}, Case{1234567, "1,234,567"}})
        EXPECT_EQ(loglist::formatScore(c.value), QString::fromLatin1(c.text)) << c.value;
    // 12345*2.0 = 24690. A multiplier of 0 gives a result that tests false, matching the empty
    // field above.
    EXPECT_EQ(loglist::sprintScore(12345, 2.0), 24690);
    EXPECT_EQ(loglist::sprintScore(21, 1.5), 32);  // 31.5 rounds up
    EXPECT_FALSE(loglist::sprintScore(12345, 0.0));
}

// No LogDb exists here, so no log database is connected. Nothing is announced, not even the SPC
// details with their window marked open.
TEST(SprintScore, NoLogLeavesFieldsAndDetailsAlone) {
    testenv::TempDataFolder folder;
    ScoreSpy spy;
    Globals::G_SPCDetails_Window_Open = true;
    Globals::UpdateSprintStats();
    EXPECT_TRUE(spy.shown.empty());
    EXPECT_TRUE(spy.spcDetails.empty());
}

// Every figure of an empty log is zero, and zero is shown as empty.
TEST(SprintScore, EmptyLogEmptiesEveryField) {
    testlog::LogDb log;
    ScoreSpy spy;
    Globals::G_Bonus_Mult = 2.0;
    Globals::UpdateSprintStats();
    ASSERT_EQ(spy.shown.size(), 1u);
    const auto& t = spy.shown.back();
    for (const QString& f : {t.qsoCount, t.mbrQsoCount, t.qsoPoints, t.spcCount, t.rawScore, t.sprintScore})
        EXPECT_TRUE(f.isEmpty());
}

// Each recount announces the SPC list as well as the figures, in first-stored order: NY (key 1),
// ON (key 4), Germany (key 6).
TEST(SprintScore, EveryCountAnnouncesTheDistinctSpcsInTheOrderFirstStored) {
    testlog::LogDb log;
    testlog::addRuleFixture(log);
    ScoreSpy spy;
    Globals::UpdateSprintStats();
    Globals::UpdateSprintStats();
    ASSERT_EQ(spy.spcDetails.size(), 2u);
    EXPECT_EQ(spy.spcDetails.back(), (QStringList{"NY", "ON", "Germany"}));
    EXPECT_EQ(spy.shown.size(), 2u);
}

// With the table dropped the count fails, and no figures are announced, so the previous ones stay
// shown.
TEST(SprintScore, FailedQueryKeepsThePreviousFigures) {
    testlog::LogDb log;
    testlog::addRuleFixture(log);
    ScoreSpy spy;
    ASSERT_TRUE(log.exec("DROP TABLE Log_DB"));
    Globals::UpdateSprintStats();
    EXPECT_TRUE(spy.shown.empty());
}

}  // namespace
