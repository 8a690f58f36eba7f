// The QSO timer: counting from the entry form's start time, the states of its
// buttons, the start times it refuses, and the elapsed display.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <optional>

#include "membership/fake_form.h"
#include "membership/field_rules.h"
#include "tools_fixture.h"
#include "ui/tools/qso_timer.h"

using namespace tools_test;
using tools::QSOTimer;

namespace {
using membership::QsoField;

// The call, date and time fields of the entry form.
struct StartFields {
    QString call, date, time;
};

class TimerTest : public ToolsTest {
protected:
    void TearDown() override {
        if (QSOTimer* t = QSOTimer::existing()) t->close();
        ToolsTest::TearDown();
    }
    void setFields(const StartFields& f) {
        entryForm.text[QsoField::Call] = f.call;
        entryForm.text[QsoField::Date] = f.date;
        entryForm.text[QsoField::Time] = f.time;
    }
    // A contact that started `secondsAgo` before the fixed clock (05:07:09 UTC).
    void startedAgo(int secondsAgo) {
        const QDateTime start = QDateTime(QDate(2019, 8, 24), QTime(5, 7, 9), Qt::UTC).addSecs(-secondsAgo);
        setFields({QStringLiteral("W1AW"), membership::formatShownDate(start.date()),
                   start.time().toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('Z')});
    }
    // The open entry form, as the timer reads it.
    membership::testing::FakeForm entryForm;
    std::optional<membership::testing::Registered> entryOpen{std::in_place, membership::FormKind::LogEntry, &entryForm};
};
}  // namespace

TEST_F(TimerTest, OpensRunningFromAContactUnderWay) {
    startedAgo(125);
    QSOTimer* t = QSOTimer::instance();
    EXPECT_EQ(t->windowTitle(), " QSO Timer");
    EXPECT_EQ(t->PB_StartStop->text(), "Stop");
    EXPECT_TRUE(t->PB_PauseResume->isEnabled());
    EXPECT_TRUE(t->PB_Reset->isEnabled());
    EXPECT_EQ(t->Label_ElapsedSeconds->text(), "00:00:00");
    t->Timer1_Action();
    EXPECT_EQ(t->Label_ElapsedSeconds->text(), "00:02:06");
    EXPECT_EQ(t->TF_Current->text(), membership::formatShownDate(QDate(2019, 8, 24)) + "  05:07:09Z");
    EXPECT_EQ(QSOTimer::instance(), t);  // a second open brings the same window
}

TEST_F(TimerTest, StartTimesThatCannotBeUsedLeaveTheTimerReady) {
    const QString today = membership::formatShownDate(QDate(2019, 8, 24));
    const std::vector<StartFields> cases{
        {"", today, "05:00:00Z"},           // no contact under way
        {"W1AW", "", "05:00:00Z"},
        {"W1AW", "not a date", "05:00:00Z"},
        {"W1AW", today, "05:07:19Z"},       // ten seconds in the future
        {"W1AW", today, "24:00:00Z"},       // hour out of range
        {"W1AW", today, "05:60:00Z"},
        {"W1AW", today, "05:00:75Z"},
    };
    int closings = 0;
    for (const auto& f : cases) {
        setFields(f);
        QSOTimer* t = QSOTimer::instance();
        QObject::connect(t, &QSOTimer::closed, [&closings] { ++closings; });
        EXPECT_EQ(t->PB_StartStop->text(), "Start") << f.date.toStdString() << " " << f.time.toStdString();
        EXPECT_FALSE(t->PB_PauseResume->isEnabled());
        EXPECT_FALSE(t->PB_Reset->isEnabled());
        EXPECT_LT(t->Seconds_Elapsed, 0);
        t->Timer1_Action();
        EXPECT_EQ(t->Label_ElapsedSeconds->text(), "00:00:00");
        t->close();
    }
    EXPECT_EQ(closings, static_cast<int>(cases.size()));

    // With no entry window open there is no contact under way either.
    startedAgo(60);
    entryOpen.reset();
    QSOTimer* t = QSOTimer::instance();
    EXPECT_EQ(t->PB_StartStop->text(), "Start");
    EXPECT_LT(t->Seconds_Elapsed, 0);
}

TEST_F(TimerTest, UntickedStartCountsFromZeroAndButtonsCycle) {
    QSOTimer* t = QSOTimer::instance();  // empty fields: Ready
    t->CB_UseQSOStartTime->setChecked(false);
    t->PB_StartStop->click();
    t->Timer1_Action();
    EXPECT_EQ(t->Label_ElapsedSeconds->text(), "00:00:01");
    t->PB_PauseResume->click();
    EXPECT_EQ(t->PB_PauseResume->text(), "Resume");
    t->PB_Reset->click();
    t->Timer1_Action();
    EXPECT_EQ(t->Label_ElapsedSeconds->text(), "00:00:00");
    t->PB_PauseResume->click();
    t->Timer1_Action();
    EXPECT_EQ(t->Label_ElapsedSeconds->text(), "00:00:01");
    t->PB_StartStop->click();  // Stop
    EXPECT_EQ(t->Label_Current->text(), "Stopped:");
    EXPECT_FALSE(t->Timer1->isActive());
    EXPECT_FALSE(t->PB_PauseResume->isEnabled());
    startedAgo(60);
    t->CB_UseQSOStartTime->setChecked(true);
    t->PB_StartStop->click();  // Start again: from the QSO start, never from the old count
    EXPECT_EQ(t->Label_Current->text(), "Current:");
    EXPECT_EQ(t->Seconds_Elapsed, 60);
    EXPECT_EQ(t->PB_PauseResume->text(), "Pause");
}

TEST_F(TimerTest, ElapsedDisplayHasNoDays) {
    const std::vector<std::pair<qint64, const char*>> cases{
        {0, "00:00:00"}, {59, "00:00:59"}, {86399, "23:59:59"}, {86400, "00:00:00"}, {90061, "01:01:01"}};
    for (const auto& [s, text] : cases) EXPECT_EQ(QSOTimer::elapsedText(s), text) << s;
}

TEST_F(TimerTest, CloseStoresTheBoxAndTellsTheEntryWindow) {
    Globals::G_QSOTimer_TLHW = {120, 80, 175, 300};
    QSOTimer* t = QSOTimer::instance();
    EXPECT_EQ(t->geometry().topLeft(), QPoint(80, 120));
    QSignalSpy closed(t, &QSOTimer::closed);
    t->close();
    EXPECT_EQ(QSOTimer::existing(), nullptr);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(Globals::G_QSOTimer_TLHW[2], 175);
    EXPECT_EQ(Globals::G_QSOTimer_TLHW[3], 300);
}
