// The stored row of a contact from the entry form, and storing it: committed,
// announced with its derived columns, or rolled back and never announced.
#include <QSignalSpy>

#include "logstore/contact_row.h"
#include "logstore_fixture.h"
#include "membership/field_rules.h"

using namespace logstore_test;

namespace {

// Both passes share one form, and only the run flag changes between them. With the run flag set,
// rst1 is the report sent and rst2 the one received. Without it, the two swap. The shown date is
// stored as YYYYMMDD, and "09:05:03Z" is stored as "090503". With no mode given, the row carries
// "CW".
TEST(ContactRowTest, ReportsFollowTheModeAndUnreadableTimesStoreNothing) {
    testenv::TempDataFolder data;
    logstore::ContactForm form;
    form.date = membership::formatShownDate(QDate(2026, 1, 2));
    form.time = QStringLiteral("09:05:03Z");
    form.rst1 = QStringLiteral("579");
    form.rst2 = QStringLiteral("559");
    form.freq = QStringLiteral("7.030000");
    for (bool run : {true, false}) {
        form.runMode = run;
        const auto row = logstore::buildContactRow(form, 7);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->key, 7);
        EXPECT_EQ((*row)[logstore::RST_SENT], run ? "579" : "559");
        EXPECT_EQ((*row)[logstore::RST_RCVD], run ? "559" : "579");
        EXPECT_EQ((*row)[logstore::QSO_DATE], "20260102");
        EXPECT_EQ((*row)[logstore::TIME_ON], "090503");
        // An empty stop time is stored as empty text, while a state never given stays without a
        // value (next line).
        EXPECT_EQ((*row)[logstore::TIME_OFF], "");
        EXPECT_FALSE((*row)[logstore::STATE].has_value());
        EXPECT_EQ((*row)[logstore::MODE], "CW");
    }
    // The initializer list copies form.date before the loop overwrites it, so only the first case
    // has an unreadable date. The second case fails on a time without seconds or "Z", and the
    // third on an hour of 25 in the stop time. Each case sets all three fields, so no case
    // inherits another's bad value.
    for (const auto& [date, time, off] : {std::tuple<QString, QString, QString>{"no date", "09:05:03Z", ""},
                                          {form.date, "0905", ""},
                                          {form.date, "09:05:03Z", "25:00:00Z"}}) {
        form.date = date;
        form.time = time;
        form.timeOff = off;
        EXPECT_FALSE(logstore::buildContactRow(form, 1).has_value()) << date.toStdString() << time.toStdString();
    }
}

class ContactStoreTest : public LogStoreTest {
protected:
    // Builds a form for 12:00:00Z on 2019-08-24 on 20M, keyed with the current value of the global
    // key counter, which newLog leaves at 0.
    std::optional<logstore::LogRow> row(const QString& call, const QString& trelk, const QString& state) {
        logstore::ContactForm form;
        form.date = membership::formatShownDate(QDate(2019, 8, 24));
        form.time = QStringLiteral("12:00:00Z");
        form.call = call;
        form.band = QStringLiteral("20M");
        form.trelk = trelk;
        form.state = state;
        return logstore::buildContactRow(form, Globals::G_Log_DB_DB_Key);
    }
};

TEST_F(ContactStoreTest, AStoredContactIsAnnouncedAsStoredAndMarksTheLogChanged) {
    newLog();
    // newLog has already announced its own unsaved state, so the list is emptied to count only
    // what storing announces.
    unsaved.clear();
    QSignalSpy added(&logstore::LogStore::instance(), &logstore::LogStore::rowAdded);
    auto member = row(QStringLiteral("W1AW"), QStringLiteral("1234"), QStringLiteral("CT"));
    ASSERT_TRUE(member);
    ASSERT_TRUE(logstore::storeContactRow(Globals::G_Log_DB, *member).ok);
    ASSERT_EQ(added.count(), 1);
    // The announced row is the first argument of the first rowAdded signal.
    const auto announced = added.at(0).at(0).value<logstore::LogRow>();
    EXPECT_EQ(announced.key, 0);
    EXPECT_EQ(announced[logstore::CALL], "W1AW");
    EXPECT_EQ(announced[logstore::SPC], "CT");         // filled as stored
    // A numeric trelk ("1234") marks the contact as a member contact.
    EXPECT_EQ(announced[logstore::Mbr_QSO], "YES");
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0]["SPC"], "CT");
    // Exactly one announcement, and it turns unsaved changes on.
    EXPECT_EQ(unsaved, QVector<bool>{true});
    EXPECT_TRUE(Globals::G_Log_DB_Changed);

    // A refused insert is rolled back and announces nothing.
    ASSERT_TRUE(logstore::sql::exec(
        Globals::G_Log_DB,
        QStringLiteral("CREATE TRIGGER no_insert BEFORE INSERT ON Log_DB BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    auto refused = row(QStringLiteral("K1AB"), QString(), QString());
    const logstore::StoreOutcome outcome = logstore::storeContactRow(Globals::G_Log_DB, *refused);
    EXPECT_FALSE(outcome.ok);
    // The outcome names the failing step, and its error carries the text raised by the trigger.
    EXPECT_EQ(outcome.stage, "Insert");
    EXPECT_EQ(outcome.error, "refused");
    // Still only the first rowAdded: the refused row is never announced.
    EXPECT_EQ(added.count(), 1);
    EXPECT_EQ(unsaved, QVector<bool>{true});
    EXPECT_EQ(rows().size(), 1);
    // A nonzero autocommit means no transaction is left open after the failed insert.
    EXPECT_NE(sqlite3_get_autocommit(Globals::G_Log_DB), 0);
}

}  // namespace
