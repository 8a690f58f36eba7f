// The form gate over a whole form: colours, rewrites and the commit button.
#include <gtest/gtest.h>

#include <QLocale>

#include "app/globals.h"
#include "fake_form.h"
#include "membership/form_gate.h"
#include "support/test_env.h"

using namespace membership;
using membership::testing::FakeForm;
using membership::testing::Registered;

namespace {

// Every test checks the colour of each of these nine fields, so a field left out here is never
// compared.
const QsoField kEntryFields[] = {QsoField::Call,  QsoField::Date,  QsoField::TimeOff,
                                 QsoField::Time,  QsoField::Freq,  QsoField::Band,
                                 QsoField::TxPwr, QsoField::GridSquare, QsoField::RxPwr};

class FormGate : public ::testing::Test {
protected:
    void SetUp() override {
        // The baseline date is written month/day/year, as in this US English default; TearDown
        // puts the C locale back so later tests do not run under it.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        fill(entry);
        fill(edit);
    }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // This is a form the gate passes: blank TimeOff, Band and GridSquare are allowed, and Band is
    // filled from Freq, so each test starts valid and changes only what it tests.
    static void fill(FakeForm& f) {
        f.text = {{QsoField::Call, "Q1ABC"},      {QsoField::Date, "3/15/2026"}, {QsoField::TimeOff, ""},
                  {QsoField::Time, "12:34:56Z"},  {QsoField::Freq, "14.06"},     {QsoField::Band, ""},
                  {QsoField::TxPwr, "5"},         {QsoField::GridSquare, ""},    {QsoField::RxPwr, "100"}};
    }

    testenv::TempDataFolder data;
    // The gate sees the day 2026-03-15, which the baseline date "3/15/2026" matches; "3/17/2026"
    // in the failing cases is red.
    testenv::FixedClock clock{QDateTime(QDate(2026, 3, 15), QTime(12, 0), Qt::UTC)};
    testenv::ScriptedPrompts prompts;
    FakeForm entry, edit;
    // OkayToLog finds each form through this registration; ClosedFormIsNeverReached replaces the
    // entry form's registration with nullptr.
    Registered r1{FormKind::LogEntry, &entry};
    Registered r2{FormKind::LogEdit, &edit};
};

TEST_F(FormGate, ValidEntryFormIsWhiteRewrittenAndEnabled) {
    // Both settings give the same colours and the same result; only commitDefault follows
    // G_AutoLog_Option.
    for (bool autoLog : {true, false}) {
        Globals::G_AutoLog_Option = autoLog;
        fill(entry);
        entry.text[QsoField::GridSquare] = "  fn31pr ";
        // The form name is matched without regard to case: "LOGENTRY", "LogEntry" and "logedit"
        // are all accepted, while "LogEntryX" is not.
        EXPECT_TRUE(Globals::OkayToLog(QStringLiteral("LOGENTRY")));
        for (QsoField f : kEntryFields) EXPECT_TRUE(entry.isWhite(f)) << int(f);
        // A valid frequency is rewritten with six decimals, so 14.06 becomes "14.060000", and the
        // blank band is derived from it as 20M; the grid "  fn31pr " is trimmed and becomes
        // "FN31pr".
        EXPECT_EQ(entry.fieldText(QsoField::Freq), QStringLiteral("14.060000"));
        EXPECT_EQ(entry.fieldText(QsoField::Band), QStringLiteral("20M"));
        EXPECT_EQ(entry.fieldText(QsoField::GridSquare), QStringLiteral("FN31pr"));
        EXPECT_TRUE(entry.commitEnabled);
        EXPECT_EQ(entry.commitDefault, autoLog);
        // Only the form that was named is checked and painted.
        EXPECT_TRUE(edit.color.empty()) << "the edit form was painted";
    }
    EXPECT_TRUE(prompts.shown().empty());
}

// Every test runs whatever the others gave: each bad field is red, the rest white.
TEST_F(FormGate, EachFailingFieldIsRedAndBlocksLogIt) {
    struct Case {
        const char* name;
        std::map<QsoField, QString> changes;
        std::vector<QsoField> red;
    };
    // Frequency and band are judged together: 14.5 lies outside every band, so both go red even
    // with band 20M; with no frequency, a bad band "XYZ" alone is red, while a missing band is red
    // along with the frequency.
    const std::vector<Case> cases = {
        {"empty call", {{QsoField::Call, ""}}, {QsoField::Call}},
        {"blank call", {{QsoField::Call, "   "}}, {QsoField::Call}},
        {"bad date and rx power", {{QsoField::Date, "3/17/2026"}, {QsoField::RxPwr, "10W"}}, {QsoField::Date, QsoField::RxPwr}},
        {"bad time end", {{QsoField::TimeOff, "25:00:00Z"}}, {QsoField::TimeOff}},
        {"bad time", {{QsoField::Time, "12:34"}}, {QsoField::Time}},
        {"freq outside bands", {{QsoField::Freq, "14.5"}, {QsoField::Band, "20M"}}, {QsoField::Freq, QsoField::Band}},
        {"freq not a number", {{QsoField::Freq, "abc"}}, {QsoField::Freq, QsoField::Band}},
        {"no freq, no band", {{QsoField::Freq, ""}}, {QsoField::Freq, QsoField::Band}},
        {"no freq, bad band", {{QsoField::Freq, ""}, {QsoField::Band, "XYZ"}}, {QsoField::Band}},
        {"tx power", {{QsoField::TxPwr, "five"}}, {QsoField::TxPwr}},
        {"grid", {{QsoField::GridSquare, " SN31 "}}, {QsoField::GridSquare}},
    };
    for (bool autoLog : {true, false}) {
        Globals::G_AutoLog_Option = autoLog;
        for (const auto& c : cases) {
            // Refilling before each case means that only the case's own changes differ from the
            // valid baseline.
            fill(entry);
            for (const auto& [f, t] : c.changes) entry.text[f] = t;
            EXPECT_FALSE(Globals::OkayToLog(QStringLiteral("LogEntry"))) << c.name;
            for (QsoField f : kEntryFields) {
                const bool shouldBeRed = std::find(c.red.begin(), c.red.end(), f) != c.red.end();
                EXPECT_EQ(entry.isRed(f), shouldBeRed) << c.name << " field " << int(f);
                EXPECT_EQ(entry.isWhite(f), !shouldBeRed) << c.name << " field " << int(f);
            }
            EXPECT_FALSE(entry.commitEnabled) << c.name;
            // A failure clears commitDefault even when G_AutoLog_Option is true.
            EXPECT_FALSE(entry.commitDefault) << c.name;
        }
    }
    // An out-of-band frequency keeps its text; the bad grid keeps its blanks.
    fill(entry);
    entry.text[QsoField::Freq] = "14.5";
    entry.text[QsoField::GridSquare] = " SN31 ";
    // Only the rewrites matter here: a failed value is left as typed, so 14.5 is not padded and
    // the band stays blank.
    Globals::OkayToLog(QStringLiteral("LogEntry"));
    EXPECT_EQ(entry.fieldText(QsoField::Freq), QStringLiteral("14.5"));
    EXPECT_EQ(entry.fieldText(QsoField::Band), QString());
    EXPECT_EQ(entry.fieldText(QsoField::GridSquare), QStringLiteral(" SN31 "));
}

// A single character "Q" is enough for the call to turn white and enable commit.
TEST_F(FormGate, FirstCharacterOfTheCallEnablesLogIt) {
    entry.text[QsoField::Call] = "";
    EXPECT_FALSE(Globals::OkayToLog(QStringLiteral("LogEntry")));
    EXPECT_FALSE(entry.commitEnabled);
    entry.text[QsoField::Call] = "Q";
    EXPECT_TRUE(Globals::OkayToLog(QStringLiteral("LogEntry")));
    EXPECT_TRUE(entry.isWhite(QsoField::Call));
    EXPECT_TRUE(entry.commitEnabled);
}

TEST_F(FormGate, EditFormSkipsTheGridAndLeavesTheDefaultFlagAlone) {
    // The edit form does not check the grid, so "nonsense" stays unpainted and unchanged; the band
    // is still derived as 20M, and the preset commitDefault is left true.
    edit.text[QsoField::GridSquare] = "nonsense";
    edit.commitDefault = true;
    EXPECT_TRUE(Globals::OkayToLog(QStringLiteral("logedit")));
    EXPECT_FALSE(edit.painted(QsoField::GridSquare));
    EXPECT_EQ(edit.fieldText(QsoField::GridSquare), QStringLiteral("nonsense"));
    EXPECT_EQ(edit.fieldText(QsoField::Band), QStringLiteral("20M"));
    EXPECT_TRUE(edit.commitEnabled);
    EXPECT_TRUE(edit.commitDefault);

    // "5W" fails the power check on the edit form as well, and the entry form stays unpainted
    // throughout.
    edit.text[QsoField::TxPwr] = "5W";
    EXPECT_FALSE(Globals::OkayToLog(QStringLiteral("LogEdit")));
    EXPECT_TRUE(edit.isRed(QsoField::TxPwr));
    EXPECT_FALSE(edit.commitEnabled);
    EXPECT_TRUE(entry.color.empty()) << "the entry form was painted";
}

TEST_F(FormGate, UnknownNameIsReportedAndTouchesNothing) {
    // An unknown name gives one prompt with exactly this text and returns false without painting
    // either form.
    EXPECT_FALSE(Globals::OkayToLog(QStringLiteral("LogEntryX")));
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(prompts.texts().front(), QStringLiteral("Globals.OkayToLog - Called with invalid Argument Passed: LogEntryX"));
    EXPECT_TRUE(entry.color.empty());
    EXPECT_TRUE(edit.color.empty());
}

TEST_F(FormGate, ClosedFormIsNeverReached) {
    // With nullptr registered for LogEntry, the gate returns false quietly: nothing is painted
    // and, unlike an unknown name, no prompt is shown.
    registerQsoForm(FormKind::LogEntry, nullptr);
    EXPECT_FALSE(Globals::OkayToLog(QStringLiteral("LogEntry")));
    EXPECT_TRUE(entry.color.empty());
    EXPECT_TRUE(prompts.shown().empty());
}

}  // namespace
