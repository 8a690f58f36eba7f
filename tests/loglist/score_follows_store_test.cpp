// The score following the log store without any window: a contact logged
// through the store is announced and taken into the figures, which always equal
// a full recount of the log, also after rows written past the store.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QSignalSpy>

#include "log_db_fixture.h"
#include "loglist/sprint_score.h"
#include "logstore/contact_row.h"
#include "logstore/log_store.h"
#include "logstore/logdb.h"
#include "membership/field_rules.h"

namespace {

using loglist::Score;
using loglist::SprintStats;

void expectSameFigures(const SprintStats& kept, const SprintStats& counted, int step) {
    EXPECT_EQ(kept.nonMemberQsos, counted.nonMemberQsos) << "after row " << step;
    EXPECT_EQ(kept.memberQsos, counted.memberQsos) << "after row " << step;
    EXPECT_EQ(kept.spcs, counted.spcs) << "after row " << step;
    EXPECT_EQ(kept.spcValues, counted.spcValues) << "after row " << step;
}

class ScoreFollowsStore : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::G_US_SPC_Str = QStringLiteral("CT MA NY TX ");
        Globals::G_Can_SPC_Str = QStringLiteral("ON QC BC ");
    }
    void TearDown() override {
        logstore::closeLogDatabaseHandle();
        logstore::releaseWorkingDatabaseClaim();
    }
    testenv::TempDataFolder data;
};

TEST_F(ScoreFollowsStore, ALoggedContactIsAnnouncedAndCountedWithoutAWindow) {
    ASSERT_TRUE(Globals::InitializeLogDatabase());
    Globals::G_Bonus_Mult = 2.0;
    Globals::UpdateSprintStats();  // the empty log, counted as a new log is
    QSignalSpy added(&logstore::LogStore::instance(), &logstore::LogStore::rowAdded);
    QSignalSpy figures(&Score::instance(), &Score::figuresChanged);
    QSignalSpy spcs(&Score::instance(), &Score::distinctSpcsChanged);

    logstore::ContactForm form;
    form.date = membership::formatShownDate(QDate(2026, 3, 14));
    form.time = QStringLiteral("14:05:09Z");
    form.band = QStringLiteral("20M");
    const struct {
        const char* call;
        const char* trelk;
        const char* state;
        const char* qsos;
        const char* points;
        const char* sprint;
    } steps[] = {
        {"W1AW", "1234", "CT", "1", "2", "4"},    // a member: 2 points, 1 SPC
        {"W1AW/P", "1234", "CT", "2", "4", "8"},  // the member's portable call counts again
        {"K2XX", "", "NY", "3", "5", "20"},       // a non-member from a new SPC
        {"K2XX/P", "", "NY", "3", "5", "20"},     // the same station: nothing new
    };
    int n = 0;
    for (const auto& s : steps) {
        form.call = QString::fromLatin1(s.call);
        form.trelk = QString::fromLatin1(s.trelk);
        form.state = QString::fromLatin1(s.state);
        auto row = logstore::buildContactRow(form, Globals::G_Log_DB_DB_Key++);
        ASSERT_TRUE(row);
        ASSERT_TRUE(logstore::storeContactRow(Globals::G_Log_DB, *row).ok);
        ++n;
        ASSERT_EQ(added.count(), n);
        ASSERT_EQ(figures.count(), n);
        ASSERT_EQ(spcs.count(), n);
        const auto t = figures.last().at(0).value<loglist::ScoreTexts>();
        EXPECT_EQ(t.qsoCount, s.qsos) << s.call;
        EXPECT_EQ(t.qsoPoints, s.points) << s.call;
        EXPECT_EQ(t.sprintScore, s.sprint) << s.call;
    }
    EXPECT_EQ(spcs.last().at(0).toStringList(), (QStringList{"CT", "NY"}));
    EXPECT_TRUE(Globals::G_Log_DB_Changed);
}

// A log of members, non-members, portable and prefixed calls, bands in both
// letter cases, missing bands and SPCs that come out empty, logged row by row.
TEST_F(ScoreFollowsStore, EveryRowTakenInGivesTheFiguresOfAFullRecount) {
    testlog::LogDb log;
    QRandomGenerator random(20260314);
    const QStringList bands = {"20M", "20m", "40M", "40m", "15M", ""};
    const QStringList states = {"CT", "ny", "ON", "", "ZZ", "XX"};  // "ZZ" and "XX": empty SPCs
    const QStringList countries = {"", "Germany", "Canada", "United States"};
    qint64 key = 0;
    const auto nextRow = [&] {
        logstore::LogRow row;
        row.key = key++;
        const int station = static_cast<int>(random.bounded(60));
        QString call = QStringLiteral("Q%1A%2").arg(station % 10).arg(station);
        switch (random.bounded(6)) {
        case 0: call += QStringLiteral("/P"); break;
        case 1: call = QStringLiteral("VE3/") + call; break;
        default: break;
        }
        row[logstore::CALL] = call;
        const QString band = bands[static_cast<int>(random.bounded(bands.size()))];
        if (!band.isEmpty()) row[logstore::BAND] = band;  // else the band stays NULL
        if (station % 3 == 0) row[logstore::TRELK] = QString::number(1000 + station);
        row[logstore::STATE] = states[static_cast<int>(random.bounded(states.size()))];
        row[logstore::COUNTRY] = countries[static_cast<int>(random.bounded(countries.size()))];
        return row;
    };

    // A log read in earlier and counted in full, as after opening it.
    {
        logstore::RowInserter inserter(log.db());
        for (int i = 0; i < 40; ++i) {
            logstore::LogRow row = nextRow();
            ASSERT_TRUE(inserter.insert(row));
        }
    }
    Globals::UpdateSprintStats();
    QSignalSpy figures(&Score::instance(), &Score::figuresChanged);
    for (int step = 1; step <= 400; ++step) {
        if (step == 150) {
            // A row written past the log store: the next row must not be added to
            // figures that miss it.
            logstore::RowInserter direct(log.db());
            logstore::LogRow row = nextRow();
            ASSERT_TRUE(direct.insert(row));
        }
        logstore::LogRow row = nextRow();
        ASSERT_TRUE(logstore::storeContactRow(log.db(), row).ok);
        const std::optional<SprintStats> counted = loglist::computeSprintStats(log.db());
        ASSERT_TRUE(counted);
        expectSameFigures(Score::instance().stats(), *counted, step);
        if (HasFailure()) break;
    }
    EXPECT_EQ(figures.count(), 400);
    const std::optional<SprintStats> counted = loglist::computeSprintStats(log.db());
    EXPECT_GT(counted->memberQsos, 0);
    EXPECT_GT(counted->nonMemberQsos, 0);
    EXPECT_TRUE(counted->spcValues.contains(QString()));  // empty SPCs were among them
}

}  // namespace
