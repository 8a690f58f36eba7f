// Widget-free rules of the entry form: the stored row of a contact and the
// number forms of the QSY wheel and field.
#include <gtest/gtest.h>

#include "app/globals.h"
#include "membership/field_rules.h"
#include "support/test_env.h"
#include "ui/logentry/contact_row.h"
#include "ui/logentry/entry_text.h"

namespace {

TEST(ContactRowTest, ReportsFollowTheModeAndUnreadableTimesStoreNothing) {
    testenv::TempDataFolder data;
    logentry::ContactForm form;
    form.date = membership::formatShownDate(QDate(2026, 1, 2));
    form.time = QStringLiteral("09:05:03Z");
    form.rst1 = QStringLiteral("579");
    form.rst2 = QStringLiteral("559");
    form.freq = QStringLiteral("7.030000");
    for (bool run : {true, false}) {
        form.runMode = run;
        const auto row = logentry::buildContactRow(form, 7);
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->key, 7);
        EXPECT_EQ((*row)[logstore::RST_SENT], run ? "579" : "559");
        EXPECT_EQ((*row)[logstore::RST_RCVD], run ? "559" : "579");
        EXPECT_EQ((*row)[logstore::QSO_DATE], "20260102");
        EXPECT_EQ((*row)[logstore::TIME_ON], "090503");
        EXPECT_EQ((*row)[logstore::TIME_OFF], "");
        EXPECT_FALSE((*row)[logstore::STATE].has_value());
        EXPECT_EQ((*row)[logstore::MODE], "CW");
    }
    for (const auto& [date, time, off] : {std::tuple<QString, QString, QString>{"no date", "09:05:03Z", ""},
                                          {form.date, "0905", ""},
                                          {form.date, "09:05:03Z", "25:00:00Z"}}) {
        form.date = date;
        form.time = time;
        form.timeOff = off;
        EXPECT_FALSE(logentry::buildContactRow(form, 1).has_value()) << date.toStdString() << time.toStdString();
    }
}

TEST(EntryTextTest, WheelGridAndQsyFieldForms) {
    const std::pair<double, QString> grid[] = {{14.035, "14.035"}, {7.03015, "7.0302"}, {7.0, "7"},
                                               {14.03505, "14.0351"}, {0.50004, "0.5"}};
    for (const auto& [v, text] : grid) EXPECT_EQ(logentry::fourDecimalText(v), text) << v;
    const std::pair<qint64, QString> hz[] = {{7030199, "7.030199"}, {500001, ".500001"}, {500000000, "500.000000"}};
    for (const auto& [v, text] : hz) EXPECT_EQ(logentry::qsyFieldText(v), text) << v;
    EXPECT_EQ(logentry::normalisedPower(QStringLiteral("5 w")), "5");
    EXPECT_EQ(logentry::normalisedPower(QStringLiteral("ABC")), "ABC");
}

}  // namespace
