// The shared form helpers: the upper-case filter, the fill-in question, the
// program font and the remembered window place.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "support/test_env.h"
#include "app/globals.h"
#include "ui/common/fill_in.h"
#include "ui/common/program_font.h"
#include "ui/common/window_place.h"
#include "ui/common/upper_case_validator.h"

namespace {

TEST(UpperCaseValidator, TypedAndInsertedLettersTurnCapitalAndTheCursorStays) {
    QLineEdit field;
    field.setValidator(new ui::UpperCaseValidator(&field));
    QTest::keyClicks(&field, QStringLiteral("w1aw"));
    EXPECT_EQ(field.text(), QStringLiteral("W1AW"));
    // The cursor goes between "W1" and "AW" before a lower-case x is typed. The result "W1XAW"
    // with the cursor at 3 shows that a letter inserted in the middle is capitalised and the
    // cursor stays just after it rather than jumping to the end.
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
    // In the first case no answer is scripted, so the filled field is never given text and both
    // targets stay empty. chooseFillMode must then return Overwrite without asking, which is why
    // both fields end as "new".
    const Case cases[] = {
        {nullptr, ui::FillMode::Overwrite, "new", "new"},
        {"Overwrite All", ui::FillMode::Overwrite, "new", "new"},
        {"Fill-In Blanks", ui::FillMode::FillIn, "new", "old"},
        {"Leave As-Is", ui::FillMode::Leave, "", "old"},
    };
    for (const Case& c : cases) {
        testenv::ScriptedPrompts prompts;
        QLineEdit empty, filled;
        // The old text and the scripted answer are set together, so a question is expected exactly
        // when a target holds text; this matches the count asserted below.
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
        // Both fields are filled with the same new text under the chosen mode. Overwrite replaces
        // "old", Fill-In Blanks writes only the empty field, and Leave As-Is writes neither, so
        // the empty field stays "".
        ui::fill(&empty, QStringLiteral("new"), mode);
        ui::fill(&filled, QStringLiteral("new"), mode);
        EXPECT_EQ(empty.text(), c.emptyAfter) << (c.answer ? c.answer : "-");
        EXPECT_EQ(filled.text(), c.filledAfter) << (c.answer ? c.answer : "-");
    }
}

TEST(ProgramFont, OnlyANamedFamilyChangesTheWidgetsFont) {
    // G_Font is a process-wide global, so it is saved here and restored after the loop to keep
    // later tests unaffected.
    const QString kept = Globals::G_Font;
    struct Case {
        const char* setting;
        bool changes;
    };
    // "System" in either case and the empty setting all leave the widget's own family; only
    // another name is applied.
    for (const Case& c : {Case{"System", false}, Case{"system", false}, Case{"", false}, Case{"Chosen Family", true}}) {
        Globals::G_Font = QString::fromLatin1(c.setting);
        QLineEdit field;
        QFont bold = field.font();
        // The field is made bold before the program font is applied, so the check below can show
        // that only the family is replaced and other font properties survive.
        bold.setBold(true);
        field.setFont(bold);
        const QString before = field.font().family();
        ui::applyProgramFont(&field);
        EXPECT_EQ(field.font().family(), c.changes ? QStringLiteral("Chosen Family") : before) << c.setting;
        EXPECT_TRUE(field.font().bold()) << c.setting;  // only the family is the program's
    }
    Globals::G_Font = kept;
}

TEST(WindowPlace, ARememberedBoxPlacesTheWindowOnlyWhenPositionsAreKeptAndItHasAHeight) {
    // The global is saved and restored so that the cases can switch it freely.
    const bool kept = Globals::G_RememberWindowPositions;
    struct Case {
        bool remember;
        Globals::TLHW box;
        std::optional<QRect> place;
    };
    // A TLHW box is top, left, height, width, while a QRect takes x, y, width, height. So {40, 30,
    // 400, 555} becomes QRect(30, 40, 555, 400). A height of 0 or a box of only two values gives
    // no place.
    const Case cases[] = {
        {true, {40, 30, 400, 555}, QRect(30, 40, 555, 400)},  // top, left, height, width
        {false, {40, 30, 400, 555}, std::nullopt},
        {true, {40, 30, 0, 555}, std::nullopt},  // never placed
        {true, {40, 30}, std::nullopt},
    };
    for (const Case& c : cases) {
        Globals::G_RememberWindowPositions = c.remember;
        // The box size is printed because the two-value box would otherwise be hard to tell apart
        // from the full ones in a failure.
        EXPECT_EQ(ui::rememberedPlace(c.box), c.place) << c.remember << " " << c.box.size();
    }
    Globals::G_RememberWindowPositions = kept;
}

TEST(WindowPlace, OpeningWindowTakesItsShareOfTheBoxWithinItsSizeLimitsAndStoresItsContentArea) {
    const bool kept = Globals::G_RememberWindowPositions;
    // Every case below assumes remembered positions are on; the old value is restored at the end.
    Globals::G_RememberWindowPositions = true;
    struct Case {
        ui::BoxUse use;
        Globals::TLHW box;
        QRect expected;  // the window is 400 x 300 at first, 350 to 500 wide, at least 250 high
    };
    // CornerAndHeight with a height of 100 is raised to the 250 minimum, and Whole with a width of
    // 900 is cut to the 500 maximum. With a stored height of 0 the call returns false and the
    // window keeps its first 5, 6, 400 x 300 geometry.
    const Case cases[] = {
        {ui::BoxUse::Corner, {40, 30, 900, 900}, QRect(30, 40, 400, 300)},
        {ui::BoxUse::CornerAndHeight, {40, 30, 280, 900}, QRect(30, 40, 400, 280)},
        {ui::BoxUse::CornerAndHeight, {40, 30, 100, 900}, QRect(30, 40, 400, 250)},  // raised to the minimum
        {ui::BoxUse::Whole, {40, 30, 280, 450}, QRect(30, 40, 450, 280)},
        {ui::BoxUse::Whole, {40, 30, 280, 900}, QRect(30, 40, 500, 280)},  // cut to the maximum
        {ui::BoxUse::Whole, {40, 30, 0, 450}, QRect(5, 6, 400, 300)},      // never placed: stays
    };
    for (const Case& c : cases) {
        QWidget window;
        // The starting geometry and the size limits are set before show. This lets the "stays"
        // case compare against a known rectangle and lets the limits bound whatever the box asks
        // for.
        window.setGeometry(5, 6, 400, 300);
        window.setMinimumSize(350, 250);
        window.setMaximumSize(500, 2000);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The return value must be true exactly when the stored height is at least 1, the same
        // test rememberedPlace uses for "never placed".
        EXPECT_EQ(ui::applyRememberedBox(&window, c.box, c.use), c.box[2] >= 1);
        EXPECT_EQ(window.geometry(), c.expected) << static_cast<int>(c.use) << " " << c.box[2] << " " << c.box[3];
        // windowBox reads the content area back in TLHW order, so what would be stored matches the
        // geometry just applied.
        EXPECT_EQ(ui::windowBox(&window),
                  (Globals::TLHW{c.expected.top(), c.expected.left(), c.expected.height(), c.expected.width()}));
    }
    Globals::G_RememberWindowPositions = kept;
}

TEST(WindowPlace, ATitleBarOutOfReachIsBroughtOnTheNearestScreenByTheLeastMove) {
    // There are two screens side by side: 1280 x 1024 at the origin and 1280 x 600 to its right.
    // The shorter one makes the choice of the nearest screen visible.
    const QRect wide(0, 0, 1280, 1024), beside(1280, 0, 1280, 600);
    struct Case {
        const char* what;
        QRect frame;  // a title bar 20 high
        QList<QRect> areas;
        QPoint corner;
    };
    // The expected corners show that 64 pixels of bar are kept reachable. A frame at x -700 moves
    // to -538 (-538 + 602 = 64), and one at 1250 moves to 1216 (1280 - 64). A bar below the screen
    // rises to 1004 (1024 - 20). On the shorter screen, y 700 becomes 580 (600 - 20). A frame
    // narrower than the grip is brought fully on, to x 0. With no screens the frame is left where
    // it is.
    const Case cases[] = {
        {"in reach", QRect(100, 100, 602, 525), {wide}, QPoint(100, 100)},
        {"content at 0;0, bar above the screen", QRect(-1, -20, 602, 525), {wide}, QPoint(-1, 0)},
        {"far above", QRect(300, -900, 602, 525), {wide}, QPoint(300, 0)},
        {"bar below the screen", QRect(300, 1015, 602, 525), {wide}, QPoint(300, 1004)},
        {"mostly off the left, enough bar left to hold", QRect(-538, 100, 602, 525), {wide}, QPoint(-538, 100)},
        {"off the left", QRect(-700, 100, 602, 525), {wide}, QPoint(-538, 100)},
        {"off the right", QRect(1250, 100, 602, 525), {wide}, QPoint(1216, 100)},
        {"on a screen no longer there", QRect(3000, 200, 602, 525), {wide}, QPoint(1216, 200)},
        {"narrower than the grip: all of it", QRect(-10, 50, 40, 100), {wide}, QPoint(0, 50)},
        {"above the second screen", QRect(1500, -20, 602, 525), {wide, beside}, QPoint(1500, 0)},
        {"below the shorter screen, nearer to it", QRect(1400, 700, 602, 525), {wide, beside}, QPoint(1400, 580)},
        {"no screen at all", QRect(-1, -20, 602, 525), {}, QPoint(-1, -20)},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::titleBarInReach(c.frame, 20, c.areas), c.corner) << c.what;
}

}  // namespace
