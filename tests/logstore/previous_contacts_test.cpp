// The previous-contacts query: which stored calls match a call exactly or in
// part, their order, the duplicate mark, and the empty and failed cases.
#include "logstore/previous_contacts.h"
#include "logstore_fixture.h"
#include "membership/field_rules.h"

using namespace logstore_test;
using logstore::PreviousContactsListing;

namespace {

class PreviousContactsTest : public LogStoreTest {
protected:
    void SetUp() override {
        LogStoreTest::SetUp();
        newLog();
        const std::vector<std::array<const char*, 3>> stored = {
            // call, band, date + time
            {"W1AW", "20M", "20190824120000"},     {"w1aw/p", "40m", "20190824130000"},
            {"VE3/W1AW", "20m", "20190823090000"}, {"W1AWX", "20M", "20190825080000"},
            {"K1%B", "15M", "20190824100000"},     {"K1XB", "15M", "20190824110000"},
        };
        for (const auto& [call, band, when] : stored)
            addRow({{"CALL", call}, {"BAND", band}, {"QSO_DATE", QString(when).left(8)},
                    {"TIME_ON", QString(when).mid(8)}, {"TRELK", "77"}});
    }
    // "CALL BAND dupe" of each listed contact, in the listed order.
    static QStringList listed(const PreviousContactsListing& l) {
        QStringList out;
        for (const auto& c : l.contacts) out << c.call + u' ' + c.band + (c.dupe ? QStringLiteral(" dupe") : QString());
        return out;
    }
};

TEST_F(PreviousContactsTest, ExactAndPartialMatchesNewestFirst) {
    struct Case {
        const char* call;
        bool partial;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        // The base call before any "/" must equal it; letter case and the band's case do not matter.
        {"W1AW", false, {"W1AW/P 40M", "W1AW 20M dupe"}},
        // The longest "/" part is the base call.
        {"KH6/W1AW", false, {"W1AW/P 40M", "W1AW 20M dupe"}},
        // Partial: every stored call that begins with the base call.
        {"W1AW", true, {"W1AWX 20M dupe", "W1AW/P 40M", "W1AW 20M dupe"}},
        // "%" and "_" are plain characters, not patterns.
        {"K1%", true, {"K1%B 15M"}},
        {"K1_B", true, {}},
    };
    for (const Case& c : cases) {
        const PreviousContactsListing l =
            logstore::listPreviousContacts(Globals::G_Log_DB, QString::fromLatin1(c.call), QStringLiteral("20m"), c.partial);
        EXPECT_EQ(listed(l), c.expected) << c.call << (c.partial ? " partial" : " exact");
        EXPECT_EQ(l.shape, c.expected.isEmpty() ? PreviousContactsListing::Shape::Notice
                                                : PreviousContactsListing::Shape::Contacts)
            << c.call;
    }
    const PreviousContactsListing one = logstore::listPreviousContacts(Globals::G_Log_DB, "W1AW", "20M", false);
    ASSERT_EQ(one.contacts.size(), 2);
    EXPECT_EQ(one.baseCall, "W1AW");
    EXPECT_EQ(one.contacts[1].time, "12:00:00Z");
    EXPECT_EQ(one.contacts[1].date, Globals::ConvertLogDateToShortDate("20190824"));
    EXPECT_EQ(one.contacts[1].trelk, "77");
    EXPECT_EQ(one.contacts[1].key, 0);
}

TEST_F(PreviousContactsTest, NoCallNoLogOrAFailedQueryListNothing) {
    EXPECT_EQ(logstore::listPreviousContacts(Globals::G_Log_DB, QString(), "20M", false).shape,
              PreviousContactsListing::Shape::Cleared);
    EXPECT_EQ(logstore::listPreviousContacts(nullptr, "W1AW", "20M", false).shape,
              PreviousContactsListing::Shape::Cleared);
    ASSERT_TRUE(logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("DROP TABLE Log_DB")));
    const PreviousContactsListing failed = logstore::listPreviousContacts(Globals::G_Log_DB, "W1AW", "20M", false);
    EXPECT_EQ(failed.shape, PreviousContactsListing::Shape::Cleared);
    EXPECT_TRUE(failed.contacts.isEmpty());
}

}  // namespace
