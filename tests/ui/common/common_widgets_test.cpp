// The shared field helpers: the upper-case filter and the fill-in question.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "support/test_env.h"
#include "ui/common/fill_in.h"
#include "ui/common/upper_case_validator.h"

namespace {

TEST(UpperCaseValidator, TypedAndInsertedLettersTurnCapitalAndTheCursorStays) {
    QLineEdit field;
    field.setValidator(new ui::UpperCaseValidator(&field));
    QTest::keyClicks(&field, QStringLiteral("w1aw"));
    EXPECT_EQ(field.text(), QStringLiteral("W1AW"));
    field.setCursorPosition(2);
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_EQ(field.text(), QStringLiteral("W1XAW"));
    EXPECT_EQ(field.cursorPosition(), 3);
}

TEST(FillIn, AsksOnlyWhenATargetHoldsTextAndEachAnswerFillsAsItSays) {
    struct Case {
        const char* answer;  // nullptr: every target empty, no question
        ui::FillMode mode;
        QString emptyAfter, filledAfter;
    };
    const Case cases[] = {
        {nullptr, ui::FillMode::Overwrite, "new", "new"},
        {"Overwrite All", ui::FillMode::Overwrite, "new", "new"},
        {"Fill-In Blanks", ui::FillMode::FillIn, "new", "old"},
        {"Leave As-Is", ui::FillMode::Leave, "", "old"},
    };
    for (const Case& c : cases) {
        testenv::ScriptedPrompts prompts;
        QLineEdit empty, filled;
        if (c.answer) {
            filled.setText(QStringLiteral("old"));
            prompts.answer(QString::fromLatin1(c.answer));
        }
        const ui::FillMode mode = ui::chooseFillMode({&empty, &filled});
        EXPECT_EQ(mode, c.mode) << (c.answer ? c.answer : "-");
        ASSERT_EQ(prompts.shown().size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Select Fill-In Option"));
            EXPECT_EQ(prompts.shown()[0].cancelButton, 2);  // closing the box leaves all as it is
        }
        ui::fill(&empty, QStringLiteral("new"), mode);
        ui::fill(&filled, QStringLiteral("new"), mode);
        EXPECT_EQ(empty.text(), c.emptyAfter) << (c.answer ? c.answer : "-");
        EXPECT_EQ(filled.text(), c.filledAfter) << (c.answer ? c.answer : "-");
    }
}

}  // namespace
