// The QSO timer window: layout, Start/Stop, Pause/Resume, Reset and the tick.
#include "ui/tools/qso_timer.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "app/globals.h"
#include "logstore/logdb.h"
#include "membership/field_rules.h"
#include "membership/qso_form.h"
#include "platform/clock.h"
#include "ui/common/program_font.h"
#include "ui/common/window_place.h"

namespace tools {

namespace {
// The window from instance(); the QPointer turns null once the closed window is deleted.
QPointer<QSOTimer>& theTimer() {
    static QPointer<QSOTimer> w;
    return w;
}

// Zero-pads to two digits, e.g. 5 gives "05".
QString two(qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// The numeric value a piece of text begins with; 0 when it begins with none.
qint64 leadingValue(const QString& piece) { return logstore::leadingWholeNumber(piece); }
}  // namespace

QSOTimer* QSOTimer::instance(const QWidget* parent) {
    if (!theTimer()) {
        // The constructor also runs Event_Open, which tries to start the count at once.
        theTimer() = new QSOTimer(parent);
        theTimer()->show();
    }
    return theTimer();
}

QSOTimer* QSOTimer::existing() { return theTimer(); }

QSOTimer::QSOTimer(const QWidget* parent) : QWidget(nullptr, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral(" QSO Timer"));
    setFixedSize(300, 175);

    Label_Current = new QLabel(QStringLiteral("Current:"), this);
    Label_Current->setGeometry(20, 20, 60, 20);
    Label_Current->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TF_Current = new QLineEdit(this);
    TF_Current->setGeometry(90, 20, 150, 22);
    TF_Current->setAlignment(Qt::AlignCenter);
    // Click focus keeps the clock field out of the Tab order.
    TF_Current->setFocusPolicy(Qt::ClickFocus);
    Label_Elapsed = new QLabel(QStringLiteral("Elapsed:"), this);
    Label_Elapsed->setGeometry(20, 60, 60, 20);
    Label_Elapsed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label_ElapsedSeconds = new QLabel(QStringLiteral("00:00:00"), this);
    Label_ElapsedSeconds->setGeometry(90, 60, 100, 20);
    PB_StartStop = new QPushButton(QStringLiteral("Start"), this);
    PB_StartStop->setGeometry(15, 100, 80, 22);
    PB_PauseResume = new QPushButton(QStringLiteral("Pause"), this);
    PB_PauseResume->setGeometry(105, 100, 80, 22);
    PB_Reset = new QPushButton(QStringLiteral("Reset"), this);
    PB_Reset->setGeometry(200, 100, 80, 22);
    // Return answers Start/Stop, the button the operator uses most.
    PB_StartStop->setDefault(true);
    setTabOrder(PB_StartStop, PB_PauseResume);
    setTabOrder(PB_PauseResume, PB_Reset);
    CB_UseQSOStartTime = new QCheckBox(QStringLiteral("Reference to QSO Start Time"), this);
    CB_UseQSOStartTime->setGeometry(15, 140, 200, 20);
    CB_UseQSOStartTime->setChecked(true);
    CB_UseQSOStartTime->setFocusPolicy(Qt::ClickFocus);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &QSOTimer::Timer1_Action);
    connect(PB_StartStop, &QPushButton::clicked, this, &QSOTimer::PB_StartStop_Action);
    connect(PB_PauseResume, &QPushButton::clicked, this, &QSOTimer::PB_PauseResume_Action);
    connect(PB_Reset, &QPushButton::clicked, this, &QSOTimer::PB_Reset_Action);
    // Started here so the clock field ticks even when the Start in Event_Open finds no contact;
    // Timer_Paused then stays true and only the clock moves.
    Timer1->start();
    // Open may move it to its remembered place.
    if (parent) ui::centreOver(this, parent);
    else ui::centreOverFrontWindow(this);
    TF_Current_Open();
    Event_Open();
}

void QSOTimer::TF_Current_Open() {
    ui::applyProgramFont(TF_Current);
}

void QSOTimer::Event_Open() {
    PB_StartStop->setText(QStringLiteral("Start"));
    PB_StartStop->setEnabled(true);
    PB_PauseResume->setText(QStringLiteral("Pause"));
    PB_PauseResume->setEnabled(false);
    PB_Reset->setEnabled(false);
    Seconds_Elapsed = 0;
    // Paused until a Start succeeds, so no tick counts before then.
    Timer_Paused = true;
    ui::applyRememberedBox(this, Globals::G_QSOTimer_TLHW, ui::BoxUse::Corner);
    // Runs the Start path; if it finds no contact, the buttons keep the state set above, with
    // Pause and Reset disabled.
    PB_StartStop->click();
}

qint64 QSOTimer::secondsSinceQsoStart(const QString& call, const QString& date, const QString& time) {
    if (call.isEmpty() || date.isEmpty() || time.isEmpty()) return -1;
    // Reads the parts of "hh:mm:ssZ" at 0, 3 and 6: "14:05:30Z" gives 14, 5 and 30.
    const qint64 h = leadingValue(time.mid(0, 2)), m = leadingValue(time.mid(3, 2)), s = leadingValue(time.mid(6, 2));
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return -1;
    const QDate d = membership::parseShownDate(date);
    if (!d.isValid()) return -1;
    const QDateTime start(d, QTime(static_cast<int>(h), static_cast<int>(m), static_cast<int>(s)), Qt::UTC);
    // A start later than now gives a negative count, which the Start path treats like a missing
    // contact.
    return start.secsTo(platform::utcNow().toUTC());
}

void QSOTimer::PB_StartStop_Action() {
    // The button's caption holds the state: "Start" when stopped, "Stop" when running.
    if (PB_StartStop->text().compare(QLatin1String("Start"), Qt::CaseInsensitive) == 0) {
        if (CB_UseQSOStartTime->isChecked()) {
            // No entry form open means no contact under way.
            using membership::QsoField;
            const membership::QsoForm* entry = membership::registeredQsoForm(membership::FormKind::LogEntry);
            // A contact started 90 seconds ago gives 90, and the next tick shows 00:01:31.
            Seconds_Elapsed = entry ? secondsSinceQsoStart(entry->fieldText(QsoField::Call),
                                                           entry->fieldText(QsoField::Date),
                                                           entry->fieldText(QsoField::Time))
                                    : -1;
        } else {
            Seconds_Elapsed = 0;
        }
        // With no usable start nothing changes and the window stays stopped.
        if (Seconds_Elapsed < 0) return;
        Timer1->start();
        Label_Current->setText(QStringLiteral("Current:"));
        // Shows zero until the first tick writes the real count.
        Label_ElapsedSeconds->setText(QStringLiteral("00:00:00"));
        Timer_Paused = false;
        PB_PauseResume->setText(QStringLiteral("Pause"));
        PB_StartStop->setText(QStringLiteral("Stop"));
        PB_PauseResume->setEnabled(true);
        PB_Reset->setEnabled(true);
    } else {
        // Stopping the timer freezes both the clock field and the count.
        Timer1->stop();
        Label_Current->setText(QStringLiteral("Stopped:"));
        PB_StartStop->setText(QStringLiteral("Start"));
        PB_PauseResume->setEnabled(false);
        PB_Reset->setEnabled(false);
    }
}

void QSOTimer::PB_PauseResume_Action() {
    if (PB_PauseResume->text().compare(QLatin1String("Pause"), Qt::CaseInsensitive) == 0) {
        // The timer keeps running while paused, so the clock still moves but the count does not.
        Timer_Paused = true;
        PB_PauseResume->setText(QStringLiteral("Resume"));
    } else {
        Timer_Paused = false;
        PB_PauseResume->setText(QStringLiteral("Pause"));
    }
}

void QSOTimer::PB_Reset_Action() {
    // Keeps the running or paused state; only the count starts over.
    Seconds_Elapsed = 0;
    Label_ElapsedSeconds->setText(QStringLiteral("00:00:00"));
}

QString QSOTimer::elapsedText(qint64 seconds) {
    // Hours wrap at 24: 3725 gives 01:02:05 and 90000 gives 01:00:00.
    return two(seconds / 3600 % 24) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') + two(seconds % 60);
}

void QSOTimer::Timer1_Action() {
    const QDateTime now = platform::utcNow();
    const QTime t = now.time();
    TF_Current->setText(membership::formatShownDate(now.date()) + QStringLiteral("  ") + two(t.hour()) +
                        QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second()) + QLatin1Char('Z'));
    // The clock is written on every tick, before this check.
    if (Timer_Paused) return;
    ++Seconds_Elapsed;
    Label_ElapsedSeconds->setText(elapsedText(Seconds_Elapsed));
}

void QSOTimer::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
    if (theTimer() == this) theTimer() = nullptr;  // the next use creates a fresh window
}

void QSOTimer::Event_Close() {
    // Listeners hear of the close before the window's box is stored.
    Q_EMIT closed();
    Globals::G_QSOTimer_TLHW = ui::windowBox(this);
}

}  // namespace tools
