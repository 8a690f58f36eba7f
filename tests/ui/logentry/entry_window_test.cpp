// The entry window as the operator meets it: opening, the keyboard chain, the
// clock, field clean-ups, Clear All, the close guard, modes, Time End, grid and
// the Shortcuts menu, driven by key clicks on the real window.
#include <QAction>
#include <QApplication>
#include <QMenuBar>

#include "entry_fixture.h"
#include "membership/field_rules.h"
#include "membership/qso_form.h"
#include "support/field_look.h"
#include "support/key_chords.h"

namespace entry_test {
namespace {

using logentry::LogEntry;

// Adds nothing to EntryTest, so each test below starts from the same fixture state and differs
// only in the globals it sets before open().
class EntryWindowTest : public EntryTest {};

// With both a callsign and a member number set, the title carries both. Equal minimum and maximum
// widths fix the width at 555. The counts of 18 line edits, 12 buttons and 7 check boxes fail as
// soon as a control is added to or removed from the form.
TEST_F(EntryWindowTest, OpensWithTitleSizeSettingsAndFocus) {
    Globals::G_My_Callsign = QStringLiteral("K1XX");
    Globals::G_My_TRELK_Nr = QStringLiteral("77");
    Globals::G_AutoLog_Option = false;
    Globals::G_List_Partial_Call_Matches = true;
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Add Log Entry - K1XX - TRELK: 77"));
    EXPECT_TRUE(Globals::G_LogEntry_Window_Open);
    EXPECT_EQ(w->minimumWidth(), 555);
    EXPECT_EQ(w->maximumWidth(), 555);
    EXPECT_EQ(w->findChildren<QLineEdit*>().size(), 18);
    EXPECT_EQ(w->findChildren<QPushButton*>().size(), 12);
    EXPECT_EQ(w->findChildren<QCheckBox*>().size(), 7);
    // Use PC Time: both fields locked and filled from the clock.
    EXPECT_FALSE(w->LogEntry_TextField_Date()->isEnabled());
    // 14:05:09Z is the test clock's starting time, and it is shown straight after open() because
    // Use PC Time is on.
    EXPECT_EQ(w->LogEntry_TextField_Time()->text(), QStringLiteral("14:05:09Z"));
    EXPECT_EQ(w->LogEntry_TextField_Date()->text(), membership::formatShownDate(QDate(2026, 3, 14)));
    // No radio: Read VFO and QSY off, focus in Freq.
    EXPECT_FALSE(w->LogEntry_CheckBox_FreqAuto()->isEnabled());
    EXPECT_FALSE(w->LogEntry_PushButton_QSY()->isEnabled());
    // Focus starts in Freq, the first stop after the locked Date and Time.
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Freq"));
    EXPECT_TRUE(w->LogEntry_CheckBox_AutoFill()->isChecked());
    EXPECT_FALSE(w->LogEntry_CheckBox_AutoLog()->isChecked());
    EXPECT_TRUE(w->LogEntry_CheckBox_ShowPartialMatches()->isChecked());
    // Log It starts disabled; the Enter chain test below shows it enabled once the form has been
    // filled.
    EXPECT_FALSE(w->LogEntry_PushButton_Log_It()->isEnabled());
    EXPECT_EQ(::LogEntry(), w);  // asking again returns the open window
}

// No callsign is set here, only a member number, and the title stays bare, leading space included;
// the number is added only alongside a callsign.
TEST_F(EntryWindowTest, TitleShowsMemberNumberOnlyWithACallsign) {
    Globals::G_My_TRELK_Nr = QStringLiteral("77");
    open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" Add Log Entry"));
}

TEST_F(EntryWindowTest, TabVisitsTheSeventeenStopsInOrder) {
    Globals::G_AutoLog_Option = false;
    open();
    // Use PC Time locks Date and Time, and disabled Qt widgets take no focus, so both are unlocked
    // by hand to put them in the tab chain.
    w->LogEntry_TextField_Date()->setEnabled(true);
    w->LogEntry_TextField_Time()->setEnabled(true);
    w->LogEntry_TextField_Date()->setFocus();
    settle();
    w->LogEntry_TextField_Call()->setText(QStringLiteral("W1AW"));
    w->LogEntry_TextField_Freq()->setText(QStringLiteral("7.03"));
    // Counting Date, these fourteen fields and Log It, the walk makes sixteen stops; Band, the
    // seventeenth, is skipped while it is locked.
    const QStringList expected = {"Time", "Freq", "Call", "TRELK", "RST_1", "RST_2", "City", "State", "Country",
                                  "Name", "GridSquare", "TX_Pwr", "RX_Pwr", "Comment"};
    // Freq in a band locks Band, so Tab from Freq lands in Call.
    for (const QString& next : expected) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_") + next);
    }
    // Log It is disabled on an incomplete form, so it is enabled by hand to become a tab stop.
    w->LogEntry_PushButton_Log_It()->setEnabled(true);
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_PushButton_Log_It"));
    // Tab from the last stop wraps round to Date, which closes the cycle.
    press(Qt::Key_Tab);
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Date"));
}

TEST_F(EntryWindowTest, EnterWalksTheChainWithoutAutoLog) {
    Globals::G_AutoLog_Option = false;
    // With Use PC Time off, Date and Time are editable and open the chain.
    Globals::G_Use_PC_Time = false;
    open();
    struct Step {
        const char* text;
        const char* next;
    };
    // Typed into the focused field, then Enter (or Return on odd steps).
    const Step steps[] = {{"", "Time"},     {"", "Freq"},    {"14.03", "Call"}, {"w1aw", "TRELK"},
                          {"", "RST_1"},    {"599", "RST_2"}, {"579", "City"},  {"Boston", "State"},
                          {"ma", "Country"}, {"", "Name"},    {"Al", "GridSquare"}, {"", "TX_Pwr"},
                          {"5", "RX_Pwr"},  {"", "Comment"}};
    w->LogEntry_TextField_Date()->setFocus();
    settle();
    int i = 0;
    for (const Step& s : steps) {
        typeText(QString::fromLatin1(s.text));
        press(i++ % 2 ? Qt::Key_Return : Qt::Key_Enter);
        // ASSERT stops the walk at the first wrong focus, since every later step would type into
        // the wrong field.
        ASSERT_EQ(focused(), QStringLiteral("LogEntry_TextField_") + QString::fromLatin1(s.next)) << s.text;
    }
    // Comment is the last field, and Log It is enabled by then, so Return moves the focus onto it.
    typeText(QStringLiteral("good sig"));
    press(Qt::Key_Return);
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_PushButton_Log_It"));
    // What the chain left behind.
    EXPECT_EQ(w->LogEntry_TextField_Date()->text(), membership::formatShownDate(QDate(2026, 3, 14)));
    EXPECT_EQ(w->LogEntry_TextField_Time()->text(), QStringLiteral("14:05:09Z"));
    // "14.03" is rewritten with six decimals, and Band is found and filled as 20M.
    EXPECT_EQ(w->LogEntry_TextField_Freq()->text(), QStringLiteral("14.030000"));
    EXPECT_EQ(w->LogEntry_TextField_Band()->text(), QStringLiteral("20M"));
    EXPECT_EQ(w->LogEntry_TextField_Call()->text(), QStringLiteral("W1AW"));
    EXPECT_EQ(w->LogEntry_TextField_State()->text(), QStringLiteral("MA"));
    EXPECT_EQ(w->LogEntry_TextField_Country()->text(), QStringLiteral("United States"));
    EXPECT_TRUE(w->LogEntry_PushButton_Log_It()->isEnabled());
}

TEST_F(EntryWindowTest, ClockFreezesWhileAContactIsUnderWayAndResumesAfterClearAll) {
    open();
    clock.advanceSeconds(2);
    // Timer_Date_Time_Action is called by hand in place of the timer, so each tick happens exactly
    // when the test wants: 14:05:09 plus 2 s shows 14:05:11.
    w->Timer_Date_Time_Action();
    EXPECT_EQ(w->LogEntry_TextField_Time()->text(), QStringLiteral("14:05:11Z"));
    fill(w->LogEntry_TextField_Call(), QStringLiteral("w1aw"));
    clock.advanceSeconds(3);
    press(Qt::Key_Tab);  // stamps the moment of the key, then leaving freezes it
    // 14:05:11 plus 3 s gives 14:05:14, the time of the Tab press, and the contact flag is set.
    EXPECT_EQ(w->LogEntry_TextField_Time()->text(), QStringLiteral("14:05:14Z"));
    EXPECT_TRUE(w->QSO_Start_Time_Set);
    clock.advanceSeconds(10);
    // Ten seconds later, the tick leaves the frozen 14:05:14 alone.
    w->Timer_Date_Time_Action();
    EXPECT_EQ(w->LogEntry_TextField_Time()->text(), QStringLiteral("14:05:14Z"));
    w->LogEntry_PushButton_Now()->click();  // Now still writes during a contact
    // Now writes the clock's 14:05:24, which is 14:05:09 plus 2, 3 and 10 seconds.
    EXPECT_EQ(w->LogEntry_TextField_Time()->text(), QStringLiteral("14:05:24Z"));
    clock.advanceSeconds(1);
    // Clear All ends the contact: the flag drops and the time jumps to 14:05:25. Call is emptied,
    // marked pink as a required field, and takes the focus.
    w->LogEntry_PushButton_Clear_All()->click();
    EXPECT_FALSE(w->QSO_Start_Time_Set);
    EXPECT_EQ(w->LogEntry_TextField_Time()->text(), QStringLiteral("14:05:25Z"));
    EXPECT_TRUE(w->LogEntry_TextField_Call()->text().isEmpty());
    EXPECT_TRUE(pink(w->LogEntry_TextField_Call()));
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Call"));
}

TEST_F(EntryWindowTest, ClockFollowsTheGmtCorrectionIncludingFractions) {
    Globals::G_GMT_Correction = 1.5;
    // A correction of 1.5 hours moves 23:00:03 UTC to 00:30:03, and the date rolls forward one day
    // with it.
    clock.set(QDateTime(QDate(2026, 3, 14), QTime(23, 0, 3), Qt::UTC));
    open();
    EXPECT_EQ(w->LogEntry_TextField_Time()->text(), QStringLiteral("00:30:03Z"));
    EXPECT_EQ(w->LogEntry_TextField_Date()->text(), membership::formatShownDate(QDate(2026, 3, 15)));
}

TEST_F(EntryWindowTest, UntickingUsePcTimeEmptiesBothFieldsAndEnterRefillsThem) {
    open();
    // Unticking Use PC Time writes the global, empties and marks both fields and puts the focus in
    // Date.
    w->LogEntry_CheckBox_TimeAuto()->click();
    settle();
    EXPECT_FALSE(Globals::G_Use_PC_Time);
    EXPECT_TRUE(w->LogEntry_TextField_Date()->text().isEmpty());
    EXPECT_TRUE(pink(w->LogEntry_TextField_Date()));
    EXPECT_TRUE(pink(w->LogEntry_TextField_Time()));
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Date"));
    // The first Return fills the empty Date with today and moves to Time; the second fills Time
    // from the clock and moves on to Freq.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    EXPECT_EQ(w->LogEntry_TextField_Date()->text(), membership::formatShownDate(QDate(2026, 3, 14)));
    EXPECT_EQ(w->LogEntry_TextField_Time()->text(), QStringLiteral("14:05:09Z"));
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Freq"));
}

TEST_F(EntryWindowTest, TypedTimesAndDatesAreCleanedOnLeaving) {
    Globals::G_Use_PC_Time = false;
    open();
    struct Case {
        QString typed, shown;
        bool bad;
    };
    // Four or six digits, with or without colons, a trailing z or surrounding spaces, all come out
    // as HH:MM:SSZ, with seconds 00 when missing. Five digits and single-digit parts stay as typed
    // and pink. 99:99:99 is shaped but still marked, so shaping and the range check are separate
    // steps.
    const Case times[] = {{"1405", "14:05:00Z", false},        {"140509", "14:05:09Z", false},
                          {"140509z", "14:05:09Z", false},     {"14:05", "14:05:00Z", false},
                          {"  14:05:09z  ", "14:05:09Z", false}, {"14059", "14059", true},
                          {"1:5:9", "1:5:9", true},            {"99:99:99", "99:99:99Z", true}};
    // Each value is left by moving focus to Call, which runs the clean-up; settle() lets the focus
    // events be handled before the checks.
    for (const Case& c : times) {
        fill(w->LogEntry_TextField_Time(), c.typed);
        w->LogEntry_TextField_Call()->setFocus();
        settle();
        EXPECT_EQ(w->LogEntry_TextField_Time()->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(pink(w->LogEntry_TextField_Time()), c.bad) << c.typed.toStdString();
    }
    const QDate today(2026, 3, 14);
    // Today is reformatted for display, and tomorrow is accepted and kept exactly as typed. Two
    // days ahead, and text that is no date, stay as typed and are marked.
    const Case dates[] = {{today.toString(Qt::ISODate), membership::formatShownDate(today), false},
                          {today.addDays(1).toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate), false},
                          {today.addDays(2).toString(Qt::ISODate), today.addDays(2).toString(Qt::ISODate), true},
                          {"abc", "abc", true}};
    for (const Case& c : dates) {
        fill(w->LogEntry_TextField_Date(), c.typed);
        w->LogEntry_TextField_Call()->setFocus();
        settle();
        EXPECT_EQ(w->LogEntry_TextField_Date()->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(pink(w->LogEntry_TextField_Date()), c.bad) << c.typed.toStdString();
    }
}

TEST_F(EntryWindowTest, FrequencyFindsItsBandAndDecidesTheFocus) {
    open();
    struct Case {
        QString typed, freq, band;
        bool bandLocked;
        const char* focus;
    };
    // 7030 and 14060.5 come back as 7.030000 and 14.060500, while 7.03, 1.8, 29.7 and 450 stay as
    // given. Every value found in a band is shown with six decimals and sends the focus to Call.
    // Values in no band, or not numbers, are left as typed and send it to Band.
    const Case cases[] = {
        {"7.03", "7.030000", "40M", true, "Call"},         {"7030", "7.030000", "40M", true, "Call"},
        {"14060.5", "14.060500", "20M", true, "Call"},     {"1.8", "1.800000", "160M", true, "Call"},
        {"29.7", "29.700000", "10M", true, "Call"},        {"450", "450.000000", "70CM", true, "Call"},
        {"1300", "1300", "", false, "Band"},               {"3000", "3000", "", false, "Band"},
        {"2.1", "2.1", "", false, "Band"},                 {"abc", "abc", "", false, "Band"},
    };
    for (const Case& c : cases) {
        fill(w->LogEntry_TextField_Freq(), c.typed);
        press(Qt::Key_Return);
        EXPECT_EQ(w->LogEntry_TextField_Freq()->text(), c.freq) << c.typed.toStdString();
        EXPECT_EQ(w->LogEntry_TextField_Band()->text(), c.band) << c.typed.toStdString();
        // Band is locked exactly when a band was found, and Freq is pink exactly when it was not,
        // so both checks hang on the one flag.
        EXPECT_EQ(!w->LogEntry_TextField_Band()->isEnabled(), c.bandLocked) << c.typed.toStdString();
        EXPECT_EQ(pink(w->LogEntry_TextField_Freq()), !c.bandLocked) << c.typed.toStdString();
        EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_") + QString::fromLatin1(c.focus)) << c.typed.toStdString();
    }
}

TEST_F(EntryWindowTest, TypedBandIsCompletedWhileTheFrequencyIsEmpty) {
    // Freq is empty, so Band stays enabled and its own clean-up runs on Enter.
    open();
    // Plain numbers gain M (20 gives 20M, 1.25 gives 1.25M), 70 and 70c become 70CM, spaces are
    // dropped and letters are uppercased.
    const std::pair<QString, QString> cases[] = {{"20", "20M"},     {"20m", "20M"}, {" 40 ", "40M"},
                                                 {"70", "70CM"},    {"70c", "70CM"}, {"1.25", "1.25M"},
                                                 {"70cm", "70CM"},  {"", ""}};
    for (const auto& [typed, band] : cases) {
        fill(w->LogEntry_TextField_Band(), typed);
        press(Qt::Key_Enter);
        EXPECT_EQ(w->LogEntry_TextField_Band()->text(), band) << typed.toStdString();
        EXPECT_EQ(pink(w->LogEntry_TextField_Band()), band.isEmpty()) << typed.toStdString();  // a band is required
        // Focus moves to Call whatever the band, even when Band is left empty and marked.
        EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Call"));
    }
    // Unknown text is still completed, abc giving ABCM, but the field stays marked.
    fill(w->LogEntry_TextField_Band(), QStringLiteral("abc"));
    press(Qt::Key_Enter);
    EXPECT_EQ(w->LogEntry_TextField_Band()->text(), QStringLiteral("ABCM"));
    EXPECT_TRUE(pink(w->LogEntry_TextField_Band()));
}

// Fields the window locks (Date and Time while the computer's clock is used, Band
// after a frequency inside a band) look locked: the style's disabled colours, not
// the rules' white or pink, which the enabled fields keep.
TEST_F(EntryWindowTest, LockedFieldsLookDisabledWhileEnabledFieldsShowTheRuleColours) {
    open();
    // Freq at 7.03 locks Band, which joins Date and Time, already locked by Use PC Time.
    fill(w->LogEntry_TextField_Freq(), QStringLiteral("7.03"));
    press(Qt::Key_Return);
    QLineEdit* const locked[] = {w->LogEntry_TextField_Date(), w->LogEntry_TextField_Time(),
                                 w->LogEntry_TextField_Band()};
    for (QLineEdit* f : locked) {
        SCOPED_TRACE(f->objectName().toStdString());
        ASSERT_FALSE(f->isEnabled());
        // Without this guard, a disabled base colour equal to the valid colour would let the next
        // check pass while the rule colour was shown.
        ASSERT_NE(testenv::disabledBase(f), membership::kValidFieldColor);
        EXPECT_EQ(testenv::shownBackground(f), testenv::disabledBase(f));
        EXPECT_EQ(f->palette().color(QPalette::Disabled, QPalette::Text), testenv::disabledText(f));
    }
    EXPECT_EQ(testenv::shownBackground(w->LogEntry_TextField_Freq()), membership::kValidFieldColor);
    EXPECT_EQ(testenv::shownBackground(w->LogEntry_TextField_Call()), membership::kInvalidFieldColor);  // empty

    fill(w->LogEntry_TextField_Freq(), QStringLiteral("1300"));  // in no band: Band unlocked, emptied, marked
    press(Qt::Key_Return);
    ASSERT_TRUE(w->LogEntry_TextField_Band()->isEnabled());
    EXPECT_EQ(testenv::shownBackground(w->LogEntry_TextField_Band()), membership::kInvalidFieldColor);
    // Freq in no band is marked too, matching the frequency test.
    EXPECT_EQ(testenv::shownBackground(w->LogEntry_TextField_Freq()), membership::kInvalidFieldColor);
}

TEST_F(EntryWindowTest, ContactFieldsAreCleanedFinishedAndLeft) {
    Globals::G_AutoLog_Option = false;
    open();
    struct Case {
        // A pointer to a LogEntry getter lets one table cover several fields; (w->*c.field)()
        // calls it on the open window.
        QLineEdit* (LogEntry::*field)() const;
        QString typed, kept;
        bool pinkAfter;
    };
    // Power loses a trailing unit letter, leading zeros and trailing decimal zeros; text that is
    // no number is uppercased and marked. RX power takes negatives and zero, City is trimmed and
    // RST is uppercased.
    const Case leaving[] = {{&LogEntry::LogEntry_TextField_TX_Pwr, "100w", "100", false},
                            {&LogEntry::LogEntry_TextField_TX_Pwr, "0100", "100", false},
                            {&LogEntry::LogEntry_TextField_TX_Pwr, "2.50", "2.5", false},
                            {&LogEntry::LogEntry_TextField_TX_Pwr, "abc", "ABC", true},
                            {&LogEntry::LogEntry_TextField_RX_Pwr, "-5", "-5", false},
                            {&LogEntry::LogEntry_TextField_RX_Pwr, "0", "0", false},
                            {&LogEntry::LogEntry_TextField_City, "  Boston  ", "Boston", false},
                            {&LogEntry::LogEntry_TextField_RST_1, "5nn", "5NN", false}};
    for (const Case& c : leaving) {
        fill((w->*c.field)(), c.typed);
        // Moving focus to Comment leaves the field and runs its clean-up.
        w->LogEntry_TextField_Comment()->setFocus();
        settle();
        EXPECT_EQ((w->*c.field)()->text(), c.kept) << c.typed.toStdString();
        EXPECT_EQ(pink((w->*c.field)()), c.pinkAfter) << c.typed.toStdString();
    }
    // State: Enter fills an empty country; leaving by click does not.
    const std::pair<QString, QString> states[] = {{"ny", "United States"}, {"on", "Canada"}, {"dx", ""}, {"nyc", ""}};
    for (const auto& [typed, country] : states) {
        w->LogEntry_TextField_Country()->clear();
        fill(w->LogEntry_TextField_State(), typed);
        // Leaving by Tab also fills the empty Country: ny gives United States, on gives Canada,
        // while dx and nyc leave it empty. Each State is uppercased.
        press(Qt::Key_Tab);
        EXPECT_EQ(w->LogEntry_TextField_State()->text(), typed.toUpper());
        EXPECT_EQ(w->LogEntry_TextField_Country()->text(), country) << typed.toStdString();
    }
    // A Country that is already filled is kept, here Mexico after ny.
    w->LogEntry_TextField_Country()->setText(QStringLiteral("Mexico"));
    fill(w->LogEntry_TextField_State(), QStringLiteral("ny"));
    press(Qt::Key_Enter);
    EXPECT_EQ(w->LogEntry_TextField_Country()->text(), QStringLiteral("Mexico"));
    w->LogEntry_TextField_Country()->clear();
    fill(w->LogEntry_TextField_State(), QStringLiteral("tx"));
    // Moving the focus without a key uppercases State but leaves Country empty.
    w->LogEntry_TextField_Name()->setFocus();
    settle();
    EXPECT_EQ(w->LogEntry_TextField_State()->text(), QStringLiteral("TX"));
    EXPECT_TRUE(w->LogEntry_TextField_Country()->text().isEmpty());
    // The member-number field goes to RST 1 on Tab itself.
    fill(w->LogEntry_TextField_TRELK(), QStringLiteral(" 12a "));
    press(Qt::Key_Tab);
    // The member number is trimmed and uppercased on leaving.
    EXPECT_EQ(w->LogEntry_TextField_TRELK()->text(), QStringLiteral("12A"));
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_RST_1"));
}

TEST_F(EntryWindowTest, FinishingMemberFieldsRebuildsTheComment) {
    Globals::G_AutoLog_Option = false;
    open();
    w->LogEntry_TextField_Comment()->setText(QStringLiteral("typed"));
    fill(w->LogEntry_TextField_City(), QStringLiteral("Paris"));
    press(Qt::Key_Enter);
    EXPECT_EQ(w->LogEntry_TextField_Comment()->text(), QStringLiteral("typed"));  // City does not rebuild
    fill(w->LogEntry_TextField_Name(), QStringLiteral("Al"));
    press(Qt::Key_Enter);
    // Finishing Name with AutoFill ticked replaces the typed comment wholesale with text built by
    // the window, with the name Al inside it.
    EXPECT_EQ(w->LogEntry_TextField_Comment()->text(), QStringLiteral("TRELK: NoTRELK - Al - UNK"));
    // With AutoFill unticked the comment is no longer rebuilt, so Bo never reaches it.
    w->LogEntry_CheckBox_AutoFill()->setChecked(false);
    fill(w->LogEntry_TextField_Name(), QStringLiteral("Bo"));
    press(Qt::Key_Enter);
    EXPECT_EQ(w->LogEntry_TextField_Comment()->text(), QStringLiteral("TRELK: NoTRELK - Al - UNK"));
}

TEST_F(EntryWindowTest, CloseGuardKeepsUnfinishedEntriesUnlessConfirmed) {
    open();
    // A comment plus a member number of only a space is enough for the guard to ask before
    // closing.
    w->LogEntry_TextField_Comment()->setText(QStringLiteral("only a comment"));
    w->LogEntry_TextField_TRELK()->setText(QStringLiteral(" "));
    // The answer is queued before the click, so the prompt returns it at once; Don't Close keeps
    // the window and its flag.
    prompts.answer(QStringLiteral("Don't Close"));
    w->LogEntry_PushButton_Close()->click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Confirm Log Entry Close"));
    EXPECT_EQ(prompts.shown()[0].text, QStringLiteral("It appears that you may have an incomplete log entry."));
    EXPECT_EQ(prompts.shown()[0].explanation, QStringLiteral("Please choose either \"Don't Close\" or \"Okay to Close\""));
    EXPECT_TRUE(Globals::G_LogEntry_Window_Open);

    // While a notes window is named in the global, Close shows an error as the second prompt of
    // the test, and the window stays open.
    Globals::G_Notes_Window_Open = QStringLiteral("LogEdit");
    w->LogEntry_PushButton_Close()->click();
    EXPECT_EQ(prompts.texts().at(1), QStringLiteral("Error: QSO Notes Window is Still Open"));
    EXPECT_TRUE(Globals::G_LogEntry_Window_Open);
    Globals::G_Notes_Window_Open.clear();

    prompts.clear();
    // With the prompts cleared and Okay to Close queued, the close goes through: the flag drops
    // and no window is left open.
    prompts.answer(QStringLiteral("Okay to Close"));
    w->LogEntry_PushButton_Close()->click();
    EXPECT_FALSE(Globals::G_LogEntry_Window_Open);
    EXPECT_EQ(LogEntryIfOpen(), nullptr);
}

TEST_F(EntryWindowTest, EmptyEntryClosesAtOnceAndTheNextWindowStartsAfresh) {
    // Height comes from index 2 of G_LogEntry_TLHW (600); index 3 holds 700, but the width stays
    // at the fixed 555.
    Globals::G_LogEntry_TLHW = {120, 80, 600, 700};
    open();
    EXPECT_EQ(w->height(), 600);
    EXPECT_EQ(w->width(), 555);
    // Contact state is set by hand so that the reopened window can be seen to start from scratch.
    w->QSO_Start_Time_Set = true;
    w->Radio_Read_Request_Count = 3;
    // Unlike the guard test, only Comment holds text and TRELK is untouched, and the window closes
    // without a prompt.
    w->LogEntry_TextField_Comment()->setText(QStringLiteral("not asked about"));
    w->LogEntry_PushButton_Close()->click();
    // Delivering deferred deletes destroys the closed window now, so the next open() builds a new
    // one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_FALSE(Globals::G_LogEntry_Window_Open);
    EXPECT_EQ(Globals::G_LogEntry_TLHW[2], 600);
    open();
    EXPECT_FALSE(w->QSO_Start_Time_Set);
    EXPECT_EQ(w->Radio_Read_Request_Count, 0);
    EXPECT_TRUE(w->LastFocus.isNull());
    EXPECT_EQ(LogEntryMenu()->bar()->parentWidget(), w);  // the one Shortcuts menu bar again
}

TEST_F(EntryWindowTest, ModeButtonSwapsTheReportLabelsAndKeepsTheValues) {
    open();
    w->LogEntry_TextField_RST_1()->setText(QStringLiteral("599"));
    // && shows a single ampersand in Qt button text. Each click swaps the RST labels and tooltips
    // between Tx and Rx, while the typed 599 stays in RST 1.
    w->LogEntry_PushButton_Run()->click();
    EXPECT_EQ(w->LogEntry_PushButton_Run()->text(), QStringLiteral("S&&P"));
    EXPECT_EQ(w->LogEntry_Label_RST_1()->text(), QStringLiteral("RST Rx:"));
    EXPECT_EQ(w->LogEntry_Label_RST_2()->text(), QStringLiteral("RST Tx:"));
    EXPECT_EQ(w->LogEntry_TextField_RST_1()->toolTip(), QStringLiteral("RST Rcvd"));
    w->LogEntry_PushButton_Run()->click();
    EXPECT_EQ(w->LogEntry_PushButton_Run()->text(), QStringLiteral("Run"));
    EXPECT_EQ(w->LogEntry_Label_RST_1()->text(), QStringLiteral("RST Tx:"));
    EXPECT_EQ(w->LogEntry_TextField_RST_1()->text(), QStringLiteral("599"));
}

TEST_F(EntryWindowTest, TimeEndIsShapedOnLeavingAndFilledByNowOnlyDuringAContact) {
    open();
    // Time End is trimmed and shaped on leaving, 1234 giving 12:34:00Z.
    fill(w->LogEntry_TextField_Time_Off(), QStringLiteral(" 1234 "));
    w->LogEntry_TextField_Call()->setFocus();
    settle();
    EXPECT_EQ(w->LogEntry_TextField_Time_Off()->text(), QStringLiteral("12:34:00Z"));
    w->LogEntry_TextField_Time_Off()->clear();
    // With no contact under way, Time End Now writes nothing into an empty field.
    w->LogEntry_PushButton_TimeEndNow()->click();
    EXPECT_TRUE(w->LogEntry_TextField_Time_Off()->text().isEmpty());
    // Once a contact is marked, Time End Now writes the clock's 14:05:09Z.
    w->QSO_Start_Time_Set = true;
    w->LogEntry_PushButton_TimeEndNow()->click();
    EXPECT_EQ(w->LogEntry_TextField_Time_Off()->text(), QStringLiteral("14:05:09Z"));
    // Five digits are kept as typed and marked, even when the focus leaves by mouse.
    fill(w->LogEntry_TextField_Time_Off(), QStringLiteral("12345"));
    w->LogEntry_TextField_Call()->setFocus(Qt::MouseFocusReason);
    settle();
    EXPECT_EQ(w->LogEntry_TextField_Time_Off()->text(), QStringLiteral("12345"));
    EXPECT_TRUE(pink(w->LogEntry_TextField_Time_Off()));
}

TEST_F(EntryWindowTest, GridSquareIsNormalisedOrRefusedWithTheFocusKept) {
    Globals::G_AutoLog_Option = false;
    open();
    // The first pair is uppercased and the last pair lowercased, fn20XS giving FN20xs; Tab then
    // moves on to TX_Pwr.
    fill(w->LogEntry_TextField_GridSquare(), QStringLiteral("fn20XS"));
    press(Qt::Key_Tab);
    EXPECT_EQ(w->LogEntry_TextField_GridSquare()->text(), QStringLiteral("FN20xs"));
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_TX_Pwr"));
    // A letter where a digit belongs, or too few characters, brings one prompt and pulls the focus
    // back with the text untouched.
    for (const QString& bad : {QStringLiteral("FN2O"), QStringLiteral("FN2")}) {
        prompts.clear();
        fill(w->LogEntry_TextField_GridSquare(), bad);
        w->LogEntry_TextField_Name()->setFocus(Qt::MouseFocusReason);
        settle();
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Invalid GridSquare Entry")}) << bad.toStdString();
        EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_GridSquare"));
        EXPECT_EQ(w->LogEntry_TextField_GridSquare()->text(), bad);
    }
    // Focus lost to another window or a message box is no leaving of the field:
    // no clean-up, so the refusal cannot repeat itself.
    prompts.clear();
    for (Qt::FocusReason r : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        // sendEvent delivers a bare focus-out with each reason straight to the field, so no second
        // window or real popup is needed.
        QFocusEvent out(QEvent::FocusOut, r);
        QApplication::sendEvent(w->LogEntry_TextField_GridSquare(), &out);
    }
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(EntryWindowTest, ButtonsClickedWithTheMouseHandTheFocusBack) {
    open();
    fill(w->LogEntry_TextField_Call(), QStringLiteral("k1abc"));
    // A mouse click on a check box takes the focus; the window hands it back to the field recorded
    // in LastFocus, and the click turns AutoLog off.
    QTest::mouseClick(w->LogEntry_CheckBox_AutoLog(), Qt::LeftButton);
    settle();
    EXPECT_EQ(w->LastFocus.data(), w->LogEntry_TextField_Call());
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Call"));
    EXPECT_FALSE(Globals::G_AutoLog_Option);
    // Clear All records nothing.
    fill(w->LogEntry_TextField_Name(), QStringLiteral("x"));
    // Name held the focus just before this click, yet LastFocus still names Call afterwards.
    QTest::mouseClick(w->LogEntry_PushButton_Clear_All(), Qt::LeftButton);
    settle();
    EXPECT_EQ(w->LastFocus.data(), w->LogEntry_TextField_Call());
}

TEST_F(EntryWindowTest, EditingChordsStayInTheFieldAndOnlyEnterAndReturnMoveOn) {
    open();
    // The shared chord check is run with Name and GridSquare.
    keychords::checkChords(w->LogEntry_TextField_Name(), w->LogEntry_TextField_GridSquare());
}

TEST_F(EntryWindowTest, ShortcutsPressTheirButtonsAndLettersStayText) {
    open();
    // Plain letters typed in Call stay text and are uppercased.
    fill(w->LogEntry_TextField_Call(), QStringLiteral("cmnszwf"));
    EXPECT_EQ(w->LogEntry_TextField_Call()->text(), QStringLiteral("CMNSZWF"));
    w->LogEntry_TextField_Comment()->setText(QStringLiteral("x"));
    // Escape empties both Call and Comment.
    press(Qt::Key_Escape);
    EXPECT_TRUE(w->LogEntry_TextField_Call()->text().isEmpty());
    EXPECT_TRUE(w->LogEntry_TextField_Comment()->text().isEmpty());
    fill(w->LogEntry_TextField_Name(), QStringLiteral("x"));
    press(Qt::Key_C, Qt::ControlModifier);  // the field's own copy key, not Clear All
    EXPECT_EQ(w->LogEntry_TextField_Name()->text(), QStringLiteral("x"));
    // Alt+W empties the field that has the focus, here Name.
    press(Qt::Key_W, Qt::AltModifier);
    EXPECT_TRUE(w->LogEntry_TextField_Name()->text().isEmpty());
    // The Clear All and Wipe All actions each empty Name when triggered.
    for (QAction* a : {w->ShortcutsClearAll(), w->ShortcutsWipeAll()}) {
        w->LogEntry_TextField_Name()->setText(QStringLiteral("x"));
        a->trigger();
        EXPECT_TRUE(w->LogEntry_TextField_Name()->text().isEmpty());
    }
    fill(w->LogEntry_TextField_Name(), QStringLiteral("Al"));
    // Triggering the QSY entry action records Name, the focused field, as LastFocus.
    w->ShortcutsEnterQSYFrequency()->trigger();
    EXPECT_EQ(w->LastFocus.data(), w->LogEntry_TextField_Name());
    // Save Log Entry on an invalid form stores and shows nothing.
    prompts.clear();
    w->ShortcutsSaveEntry()->trigger();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(w->ShortcutsMenu()->text(), QStringLiteral("Shortcuts"));
    // The ampersand in QR&Z marks Z as the menu mnemonic.
    EXPECT_EQ(w->ShortcutsQRZLookup()->text(), QStringLiteral("QR&Z Lookup"));
}

TEST_F(EntryWindowTest, ListGrowsWithTheWindowAndTheBottomRowFollows) {
    open();
    const int listHeight = w->LogEntry_ListBox()->height();
    const int closeTop = w->LogEntry_PushButton_Close()->y();
    const int callTop = w->LogEntry_TextField_Call()->y();
    // All the extra height goes to the list box; the Close row moves down with it, while Call
    // keeps its place.
    w->resize(555, w->height() + 100);
    settle();
    EXPECT_EQ(w->LogEntry_ListBox()->height(), listHeight + 100);
    EXPECT_EQ(w->LogEntry_PushButton_Close()->y(), closeTop + 100);
    EXPECT_EQ(w->LogEntry_TextField_Call()->y(), callTop);
    // A wider resize is refused, since the minimum and maximum widths are both 555.
    w->resize(700, w->height());
    EXPECT_EQ(w->width(), 555);
}

}  // namespace
}  // namespace entry_test
