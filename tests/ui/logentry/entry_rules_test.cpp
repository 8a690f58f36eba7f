// Widget-free rules of the entry form: the number forms of the QSY wheel and
// field and the power clean-up.
#include <gtest/gtest.h>

#include "ui/logentry/entry_text.h"

namespace {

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
