// Clicks of a real hand on the form windows, on an X server of their own (run by
// support/run_under_x.sh with openbox): the press and the release come from the X
// server a moment apart, and whatever the press sets off runs in between, as it
// does for the operator. Leaving a field may move the focus; the click that left
// it still acts, once, and the focus ends where the button puts it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "entry_fixture.h"
#include "membership/field_rules.h"
#include "platform/clock.h"
#include "radio/radio_link.h"
#include "support/radio_simulator.h"
#include "support/x_input.h"
#include "ui/logedit/logedit.h"
#include "ui/logentry/entry_text.h"

namespace entry_test {
namespace {

using logentry::LogEntry;

class EntryClicksTest : public EntryTest {
protected:
    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X server only";
        ASSERT_TRUE(xinput::available()) << "the X server offers no XTEST";
        EntryTest::SetUp();
    }
};

// Each case: a field typed into (the focus stays there), then one real click on
// a button or check box of the entry window.
struct ClickCase {
    const char* name;
    QLineEdit* (LogEntry::*field)() const;
    const char* typed;
    QAbstractButton* (*control)(LogEntry*);
    std::function<void(LogEntry*)> before;        // the window's state before the typing
    std::function<void(LogEntry*)> acted;         // what the click must have done (EXPECTs)
    const char* focusAfter;
};

template <typename T, T* (LogEntry::*Accessor)() const>
QAbstractButton* control(LogEntry* w) {
    return (w->*Accessor)();
}

TEST_F(EntryClicksTest, AClickRightAfterTypingActsOnceAndTheFocusEndsWhereTheButtonPutsIt) {
    using namespace Globals;
    G_Use_PC_Time = false;
    G_Read_Radio_Freq_Period = 3600;
    testenv::useOneEmptyRadioConfig();
    const testenv::RadioLinkGuard closeRadio;
    testenv::RadioSimulator sim(1, 7'030'000);
    ASSERT_TRUE(sim.isValid());
    newLog();

    const auto radioBack = [&](LogEntry*) {
        // The radio line comes back while the window is open: Read VFO is offered, unticked.
        ASSERT_TRUE(OpenRadioPort("Kenwood TS-590S", sim.portPath(), "9600", "None", "1.0", "N/A", false, false,
                                  false, false, false));
    };
    const ClickCase cases[] = {
        {"Use PC Time after a frequency in a band", &LogEntry::LogEntry_TextField_Freq, "7.03",
         control<QCheckBox, &LogEntry::LogEntry_CheckBox_TimeAuto>, nullptr,
         [](LogEntry* w) {
             EXPECT_TRUE(w->LogEntry_CheckBox_TimeAuto()->isChecked());
             EXPECT_TRUE(G_Use_PC_Time);
             EXPECT_FALSE(w->LogEntry_TextField_Date()->isEnabled());
             EXPECT_EQ(w->LogEntry_TextField_Freq()->text(), QStringLiteral("7.030000"));
             EXPECT_EQ(w->LogEntry_TextField_Band()->text(), QStringLiteral("40M"));
         },
         "LogEntry_TextField_Freq"},
        {"Use PC Time after a frequency in no band", &LogEntry::LogEntry_TextField_Freq, "3000",
         control<QCheckBox, &LogEntry::LogEntry_CheckBox_TimeAuto>, nullptr,
         [](LogEntry* w) {
             EXPECT_TRUE(w->LogEntry_CheckBox_TimeAuto()->isChecked());
             EXPECT_TRUE(w->LogEntry_TextField_Band()->isEnabled());
         },
         "LogEntry_TextField_Freq"},
        {"Read VFO after a frequency, the radio line back", &LogEntry::LogEntry_TextField_Freq, "14.06",
         control<QCheckBox, &LogEntry::LogEntry_CheckBox_FreqAuto>, radioBack,
         [&](LogEntry* w) {
             EXPECT_TRUE(w->LogEntry_CheckBox_FreqAuto()->isChecked());
             EXPECT_FALSE(w->LogEntry_TextField_Freq()->isEnabled());
             EXPECT_TRUE(w->Timer_Radio()->isActive());
             EXPECT_TRUE(testenv::waitUntil([&] { return sim.readCommandsSeen() == 1; }));
             EXPECT_TRUE(testenv::waitUntil([&] { return w->LogEntry_TextField_Freq()->text() == "7.030000"; }));
         },
         "LogEntry_TextField_Call"},
        {"QSY after a frequency", &LogEntry::LogEntry_TextField_Freq, "7.03",
         control<QPushButton, &LogEntry::LogEntry_PushButton_QSY>,
         [&](LogEntry* w) {
             radioBack(w);
             w->LogEntry_TextField_QSYFreq()->setText(QStringLiteral("14.035"));
         },
         [&](LogEntry* w) {
             EXPECT_TRUE(testenv::waitUntil([&] { return sim.setCommandsSeen() == 1; }));
             EXPECT_EQ(sim.vfoHz(), 14'035'000);
             EXPECT_EQ(w->LogEntry_TextField_QSYFreq()->text(), QStringLiteral("14.035000"));
         },
         "LogEntry_TextField_Call"},
        {"Check beside the call after a frequency", &LogEntry::LogEntry_TextField_Freq, "7.03",
         control<QPushButton, &LogEntry::LogEntry_PushButton_Check_Call>,
         [](LogEntry* w) { w->LogEntry_TextField_Call()->setText(QStringLiteral("K1ABC")); },
         [](LogEntry* w) { EXPECT_EQ(w->LogEntry_TextField_TRELK()->text(), QStringLiteral("NONE")); },
         "LogEntry_TextField_Call"},
        {"Auto-Fill after a refused grid square", &LogEntry::LogEntry_TextField_GridSquare, "FN2O",
         control<QCheckBox, &LogEntry::LogEntry_CheckBox_AutoFill>, nullptr,
         [this](LogEntry* w) {
             EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Invalid GridSquare Entry")});
             EXPECT_FALSE(w->LogEntry_CheckBox_AutoFill()->isChecked());
         },
         "LogEntry_TextField_GridSquare"},
        {"Now of Time End after typing a time end", &LogEntry::LogEntry_TextField_Time_Off, "1400",
         control<QPushButton, &LogEntry::LogEntry_PushButton_TimeEndNow>,
         [](LogEntry* w) {
             // A whole contact, so that leaving Time End sends the focus on to Log It.
             w->LogEntry_TextField_Date()->setText(membership::formatShownDate(platform::utcNow().date()));
             w->LogEntry_TextField_Time()->setText(logentry::shownTime(platform::utcNow()));
             w->LogEntry_TextField_Freq()->setText(QStringLiteral("7.030000"));
             w->LogEntry_TextField_Call()->setText(QStringLiteral("W1AW"));
             w->LogEntry_TextField_Call()->setFocus(Qt::MouseFocusReason);
             settle();
             ASSERT_TRUE(w->LogEntry_PushButton_Log_It()->isEnabled());
             w->QSO_Start_Time_Set = true;
         },
         [](LogEntry* w) {
             EXPECT_EQ(w->LogEntry_TextField_Time_Off()->text(), logentry::shownTime(platform::utcNow()));
         },
         "LogEntry_TextField_Time_Off"},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        G_Use_PC_Time = false;
        prompts.clear();
        open();
        if (c.before) c.before(w);
        QAbstractButton* target = c.control(w);
        ASSERT_TRUE(target->isEnabled());
        int clicks = 0;
        QObject::connect(target, &QAbstractButton::clicked, target, [&clicks] { ++clicks; });
        fill((w->*c.field)(), QString::fromLatin1(c.typed));
        ASSERT_EQ(QApplication::focusWidget(), (w->*c.field)());

        ASSERT_TRUE(xinput::click(target));
        settle();
        EXPECT_EQ(clicks, 1);
        c.acted(w);
        EXPECT_EQ(focused().toStdString(), c.focusAfter);

        closeWindow();
        if (radio::RadioLink::instance().isOpen()) Globals::CloseRadioPort();
        sim.clearReceived();
    }
}

// The edit window moves the focus out of Freq at once, before the press reaches
// the button: the click acts, and the focus stays where the frequency put it.
TEST_F(EntryClicksTest, AClickInTheEditWindowRightAfterTypingAFrequencyActsOnce) {
    newLog();
    addRow({{"CALL", "K1ABC"}, {"BAND", "20M"}, {"FREQ", "14.060000"}, {"QSO_DATE", "20260310"},
            {"TIME_ON", "120000"}, {"QSL_SENT", "N"}});
    struct Case {
        const char* typed;
        QAbstractButton* (*control)(logedit::LogEdit*);
        std::function<bool(logedit::LogEdit*)> acted;
        const char* focusAfter;
    };
    const Case cases[] = {
        {"7.03", [](logedit::LogEdit* e) -> QAbstractButton* { return e->LogEdit_PushButton_QRZ(); },
         [this](logedit::LogEdit*) { return desktop.opened().size() == 1; }, "LogEdit_TextField_Call"},
        {"3000", [](logedit::LogEdit* e) -> QAbstractButton* { return e->LogEdit_CheckBox_QSL_Sent(); },
         [](logedit::LogEdit* e) { return e->LogEdit_CheckBox_QSL_Sent()->isChecked(); }, "LogEdit_TextField_Band"},
        {"", [](logedit::LogEdit* e) -> QAbstractButton* { return e->LogEdit_CheckBox_QSL_Rcvd(); },
         [](logedit::LogEdit* e) { return e->LogEdit_CheckBox_QSL_Rcvd()->isChecked(); }, "LogEdit_TextField_Band"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Globals::G_Edit_Row_DB_Key = 0;
        logedit::LogEdit* e = LogEdit();
        e->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(e));
        QAbstractButton* target = c.control(e);
        int clicks = 0;
        QObject::connect(target, &QAbstractButton::clicked, target, [&clicks] { ++clicks; });
        fill(e->LogEdit_TextField_Freq(), QString::fromLatin1(c.typed));
        ASSERT_EQ(QApplication::focusWidget(), e->LogEdit_TextField_Freq());

        ASSERT_TRUE(xinput::click(target));
        settle();
        EXPECT_EQ(clicks, 1);
        EXPECT_TRUE(c.acted(e));
        EXPECT_EQ(focused().toStdString(), c.focusAfter);
        e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
}  // namespace entry_test
