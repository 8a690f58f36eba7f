// The entry form's field editing: date, time and the clock, frequency and band,
// the contact fields with their keyboard chain, Clear All, the operating mode,
// Time End and GridSquare.
#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include "app/globals.h"
#include "app/settings.h"
#include "membership/band_table.h"
#include "membership/field_rules.h"
#include "membership/form_gate.h"
#include "membership/numbers.h"
#include "platform/clock.h"
#include "platform/prompts.h"
#include "ui/common/form_fields.h"
#include "ui/logentry/entry_text.h"
#include "ui/logentry/logentry.h"
#include "ui/logentry/logentry_services.h"

namespace logentry {

namespace {
// Each handler below treats either of the key codes 3 and 13 as Enter/Return; Tab (code 9) counts
// only through isFinishKey.
bool isEnterOrReturn(const QString& key) { return key == QChar(3) || key == QChar(13); }
// Adding Tab lets the contact fields and GridSquare tidy their text and run formGate when the user
// tabs out. Only Enter/Return goes on to auto-log or to move along the focus chain.
bool isFinishKey(const QString& key) { return isEnterOrReturn(key) || key == QChar(9); }
}  // namespace

// ---------------------------------------------------------------------------
// Date, time and the clock

void LogEntry::SetDateTimeTextField() {
    // Once a call has been entered (Call_LostFocus sets the flag), the start date and time stay
    // frozen, so the clock timer cannot overwrite them. Clear All and Log It clear the flag again.
    if (QSO_Start_Time_Set) return;
    const QDateTime now = platform::utcNow();
    c_.Date->setText(membership::formatShownDate(now.date()));
    c_.Time->setText(shownTime(now));
}

// An empty Date becomes today's UTC date. A parsable date up to today is rewritten in the shown
// format. A future or unparsable date is left exactly as typed, and formGate still runs in every
// case.
void LogEntry::LogEntry_TextField_Date_LostFocus() {
    const QDateTime now = platform::utcNow();
    if (c_.Date->text().isEmpty()) {
        c_.Date->setText(membership::formatShownDate(now.date()));
    } else {
        const QDate d = membership::parseShownDate(c_.Date->text());
        // A date alone stands for the start of its day: today or earlier is rewritten.
        if (d.isValid() && d <= now.date()) c_.Date->setText(membership::formatShownDate(d));
    }
    formGate();
}

// Returns true only after it has handled Enter/Return by moving to Time. Every other key returns
// false and is left to normal handling.
bool LogEntry::LogEntry_TextField_Date_KeyDown(const QString& key) {
    if (!isEnterOrReturn(key)) return false;
    c_.Time->setFocus(Qt::TabFocusReason);
    return true;
}

void LogEntry::LogEntry_TextField_Date_GotFocus() { selectAllOnFocus(c_.Date); }
void LogEntry::LogEntry_TextField_Date_Open() { applyFont(c_.Date); }

void LogEntry::LogEntry_TextField_Time_GotFocus() { selectAllOnFocus(c_.Time); }
void LogEntry::LogEntry_TextField_Time_Open() { applyFont(c_.Time); }

// An empty Time takes the current UTC time. Otherwise the text is trimmed and upper-cased first,
// so that Globals::FormatTime reads the cleaned text.
void LogEntry::LogEntry_TextField_Time_LostFocus() {
    if (c_.Time->text().isEmpty()) {
        c_.Time->setText(shownTime(platform::utcNow()));
    } else {
        c_.Time->setText(c_.Time->text().trimmed().toUpper());
        c_.Time->setText(Globals::FormatTime(c_.Time->text()));
    }
    formGate();
}

bool LogEntry::LogEntry_TextField_Time_KeyDown(const QString& key) {
    if (!isEnterOrReturn(key)) return false;
    // A disabled Freq field cannot take focus, so the chain skips straight to Call.
    if (c_.Freq->isEnabled())
        c_.Freq->setFocus(Qt::TabFocusReason);
    else
        c_.Call->setFocus(Qt::TabFocusReason);
    return true;
}

// Each MouseDown hook here only records the widget through storeLastFocus and returns false. The
// matching Action handler later calls giveFocusBack.
bool LogEntry::LogEntry_CheckBox_TimeAuto_MouseDown(qint64, qint64) {
    storeLastFocus(c_.TimeAuto);
    return false;
}

// Checking the box locks Date and Time, starts a repeating one-second timer and saves
// G_Use_PC_Time. Unchecking stops the timer, empties both fields so formGate sees them as not
// entered, and puts focus on Date for typing.
void LogEntry::LogEntry_CheckBox_TimeAuto_Action() {
    if (c_.TimeAuto->isChecked()) {
        c_.Date->setEnabled(false);
        c_.Time->setEnabled(false);
        c_.TDateTime->setSingleShot(false);
        c_.TDateTime->start(1000);
        // The fields are filled at once, because the timer's first tick is a second away.
        SetDateTimeTextField();
        giveFocusBack();
        Globals::G_Use_PC_Time = true;
        Globals::SaveIniFile();
    } else {
        c_.Date->setEnabled(true);
        c_.Time->setEnabled(true);
        c_.Date->clear();
        c_.Time->clear();
        c_.TDateTime->stop();
        c_.Date->setFocus(Qt::OtherFocusReason);
        Globals::G_Use_PC_Time = false;
        formGate();
        Globals::SaveIniFile();
    }
}

// This runs on every one-second tick. It changes nothing while a start time is frozen or while the
// box is unchecked.
void LogEntry::Timer_Date_Time_Action() {
    if (QSO_Start_Time_Set) return;
    if (c_.TimeAuto->isChecked()) SetDateTimeTextField();
}

bool LogEntry::LogEntry_PushButton_Now_MouseDown(qint64, qint64) {
    storeLastFocus(c_.Now);
    return false;
}

// Unlike SetDateTimeTextField, this ignores QSO_Start_Time_Set, so it also overwrites a frozen
// start date and time.
void LogEntry::LogEntry_PushButton_Now_Action() {
    const QDateTime now = platform::utcNow();
    c_.Date->setText(membership::formatShownDate(now.date()));
    c_.Time->setText(shownTime(now));
    giveFocusBack();
}

// ---------------------------------------------------------------------------
// Frequency and band

void LogEntry::LogEntry_TextField_Freq_LostFocus() {
    const QString text = c_.Freq->text();
    // An empty frequency leaves Band open for typing and skips the frequency check.
    if (text.isEmpty()) {
        formGate();
        c_.Band->setEnabled(true);
        return;
    }
    QString handed = text;
    // Only a converted copy is checked; the field keeps what was typed. For example, 7030 becomes
    // 7.03 before Valid_Freq, while 14.06 is passed unchanged. Text that does not parse is handed
    // over as it stands.
    if (const auto v = membership::parseDecimal(text.trimmed())) {
        double mhz = *v;
        if (mhz > 1300.0) mhz /= 1000.0;  // a large number is kilohertz
        handed = QString::number(mhz, 'g', 15);
    }
    // A valid frequency disables Band and queues focus on Call. An invalid one re-enables Band and
    // queues focus there, so the band can be typed instead.
    if (Globals::Valid_Freq(QStringLiteral("LogEntry"), handed)) {
        c_.Band->setEnabled(false);
        focusLater(c_.Call);
    } else {
        c_.Band->setEnabled(true);
        focusLater(c_.Band);
    }
    formGate();
}

bool LogEntry::LogEntry_TextField_Freq_KeyDown(const QString& key) {
    if (!isEnterOrReturn(key)) return false;
    if (c_.Band->isEnabled())
        c_.Band->setFocus(Qt::TabFocusReason);
    else
        c_.Call->setFocus(Qt::TabFocusReason);
    return true;
}

void LogEntry::LogEntry_TextField_Freq_GotFocus() { selectAllOnFocus(c_.Freq); }
void LogEntry::LogEntry_TextField_Freq_Open() { applyFont(c_.Freq); }
void LogEntry::LogEntry_TextField_Band_GotFocus() { selectAllOnFocus(c_.Band); }
void LogEntry::LogEntry_TextField_Band_Open() { applyFont(c_.Band); }

void LogEntry::LogEntry_TextField_Band_LostFocus() {
    // The band text is replaced by whatever completeBand makes of it before the gate runs.
    c_.Band->setText(completeBand(c_.Band->text()));
    formGate();
}

bool LogEntry::LogEntry_TextField_Band_KeyDown(const QString& key) {
    if (!isEnterOrReturn(key)) return false;
    c_.Call->setFocus(Qt::TabFocusReason);
    return true;
}

// The label turns bold while the pointer is over it; MouseExit sets it back to normal.
void LogEntry::LogEntry_Label_Time_MouseEnter() {
    QFont f = c_.LTime->font();
    f.setBold(true);
    c_.LTime->setFont(f);
}

void LogEntry::LogEntry_Label_Time_MouseExit() {
    QFont f = c_.LTime->font();
    f.setBold(false);
    c_.LTime->setFont(f);
}

bool LogEntry::LogEntry_Label_Time_MouseDown(qint64, qint64) {
    // The flag is set before the QSO timer window is shown.
    QSOTimer_Window_Opened = true;
    showQsoTimerWindow(this);
    return false;
}

// ---------------------------------------------------------------------------
// Contact fields


bool LogEntry::contactKeyDown(QLineEdit* f, const QString& key) {
    // This is shared by every field generated by the macro below. It acts only on Enter, Return or
    // Tab. The member number, both RSTs, State and the two powers are upper-cased, while the other
    // fields are only trimmed.
    if (!isFinishKey(key)) return false;
    const bool upper = f == c_.TRELK || f == c_.RST_1 || f == c_.RST_2 || f == c_.State || f == c_.TX_Pwr ||
                       f == c_.RX_Pwr;
    f->setText(upper ? f->text().trimmed().toUpper() : f->text().trimmed());
    // Country is derived from State only while Country is empty, so a country the user typed is
    // kept.
    if (f == c_.State && c_.Country->text().isEmpty())
        c_.Country->setText(countryOfState(c_.State->text()));
    // These are the fields AutoFillComment reads, so editing any of them rebuilds the comment.
    if (f == c_.TRELK || f == c_.State || f == c_.Country || f == c_.Name) AutoFillComment();
    const bool ok = formGate();
    if (isEnterOrReturn(key)) {
        // With Auto Log on, Enter in any contact field logs the contact as soon as the form passes
        // the gate.
        if (ok && Globals::G_AutoLog_Option) {
            LogEntry_PushButton_Log_It_Action();
            return true;
        }
        // Every field the macro generates has a successor here. The chain runs TRELK, RST 1, RST
        // 2, City, State, Country, Name, then GridSquare. GridSquare's own handler continues at
        // TX_Pwr, and Comment leads to Log It.
        QWidget* next = nullptr;
        if (f == c_.TRELK) next = c_.RST_1;
        else if (f == c_.RST_1) next = c_.RST_2;
        else if (f == c_.RST_2) next = c_.City;
        else if (f == c_.City) next = c_.State;
        else if (f == c_.State) next = c_.Country;
        else if (f == c_.Country) next = c_.Name;
        else if (f == c_.Name) next = c_.GridSquare;
        else if (f == c_.TX_Pwr) next = c_.RX_Pwr;
        else if (f == c_.RX_Pwr) next = c_.Comment;
        else if (f == c_.Comment) next = c_.Log_It;
        if (next) next->setFocus(Qt::TabFocusReason);
        return true;
    }
    // Tab: the member-number field goes to RST 1 itself; the tab order does the rest.
    if (f == c_.TRELK) c_.RST_1->setFocus(Qt::TabFocusReason);
    return false;
}

// The same case rules apply as on a key press, and the powers are also normalised. Leaving a field
// by mouse does not fill Country or rebuild the comment; only a key press does that.
void LogEntry::contactLostFocus(QLineEdit* f) {
    const bool upper = f == c_.TRELK || f == c_.RST_1 || f == c_.RST_2 || f == c_.State || f == c_.TX_Pwr ||
                       f == c_.RX_Pwr;
    f->setText(upper ? f->text().trimmed().toUpper() : f->text().trimmed());
    if (f == c_.TX_Pwr || f == c_.RX_Pwr) f->setText(normalisedPower(f->text()));
    formGate();
}

// For each listed field, this generates its four handlers and routes them to the shared helpers. A
// new contact field also needs entries in the upper-case lists and the Enter chain of
// contactKeyDown.
#define TRELK_CONTACT_FIELD(F)                                                                            \
    bool LogEntry::LogEntry_TextField_##F##_KeyDown(const QString& key) { return contactKeyDown(c_.F, key); } \
    void LogEntry::LogEntry_TextField_##F##_LostFocus() { contactLostFocus(c_.F); }                         \
    void LogEntry::LogEntry_TextField_##F##_GotFocus() { selectAllOnFocus(c_.F); }                          \
    void LogEntry::LogEntry_TextField_##F##_Open() { applyFont(c_.F); }
TRELK_CONTACT_FIELD(Name)
TRELK_CONTACT_FIELD(TRELK)
TRELK_CONTACT_FIELD(City)
TRELK_CONTACT_FIELD(State)
TRELK_CONTACT_FIELD(Country)
TRELK_CONTACT_FIELD(RST_1)
TRELK_CONTACT_FIELD(RST_2)
TRELK_CONTACT_FIELD(TX_Pwr)
TRELK_CONTACT_FIELD(RX_Pwr)
TRELK_CONTACT_FIELD(Comment)
#undef TRELK_CONTACT_FIELD

// ---------------------------------------------------------------------------
// Clear All

void LogEntry::clearPreviousContacts() {
    // With listed_ reset, relistPreviousContacts does nothing until a new listing is made.
    listed_.reset();
    c_.List->horizontalHeader()->setVisible(false);
    c_.List->clearSelection();
    c_.List->setRowCount(0);
}

// Date, Time, Freq and Band keep their text, but their backgrounds are reset along with the
// contact fields. Time_Off and QSYFreq are emptied, even though their backgrounds are left alone.
void LogEntry::LogEntry_PushButton_Clear_All_Action() {
    for (QLineEdit* f : {c_.Call, c_.Name, c_.TRELK, c_.City, c_.State, c_.Country, c_.RST_1, c_.RST_2, c_.TX_Pwr,
                         c_.RX_Pwr, c_.GridSquare, c_.Comment, c_.QSYFreq, c_.Time_Off})
        f->clear();
    for (QLineEdit* f : {c_.Call, c_.Date, c_.Time, c_.Freq, c_.Band, c_.Name, c_.RST_2, c_.RST_1, c_.TX_Pwr,
                         c_.RX_Pwr, c_.GridSquare})
        ui::setFieldBackground(f, membership::kValidFieldColor);
    clearPreviousContacts();
    // The flag must be cleared first, or SetDateTimeTextField would return early and keep the old
    // start time.
    QSO_Start_Time_Set = false;
    if (c_.TimeAuto->isChecked()) SetDateTimeTextField();
    formGate();
    setNotesBold(false);
    c_.Call->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------
// Operating mode

bool LogEntry::runMode() const { return isRunCaption(c_.Run->text()); }

bool LogEntry::LogEntry_PushButton_Run_MouseDown(qint64, qint64) {
    storeLastFocus(c_.Run);
    return false;
}

// The button caption is the only mode state; runMode reads it back through isRunCaption. In Run,
// RST 1 is marked as sent; in S&P, it is marked as received. Field contents are not swapped. The
// doubled ampersand makes Qt show a literal "&".
void LogEntry::LogEntry_PushButton_Run_Action() {
    if (runMode()) {
        c_.LRST_1->setText(QStringLiteral("RST Rx:"));
        c_.LRST_2->setText(QStringLiteral("RST Tx:"));
        c_.RST_1->setToolTip(QStringLiteral("RST Rcvd"));
        c_.RST_2->setToolTip(QStringLiteral("RST Sent"));
        c_.Run->setText(QStringLiteral("S&&P"));
    } else {
        c_.LRST_1->setText(QStringLiteral("RST Tx:"));
        c_.LRST_2->setText(QStringLiteral("RST Rx:"));
        c_.RST_1->setToolTip(QStringLiteral("RST Sent"));
        c_.RST_2->setToolTip(QStringLiteral("RST Rcvd"));
        c_.Run->setText(QStringLiteral("Run"));
    }
    giveFocusBack();
}

// ---------------------------------------------------------------------------
// Time End

void LogEntry::LogEntry_TextField_Time_Off_GotFocus() { selectAllOnFocus(c_.Time_Off); }
void LogEntry::LogEntry_TextField_Time_Off_Open() { applyFont(c_.Time_Off); }

bool LogEntry::LogEntry_TextField_Time_Off_KeyDown(const QString& key) {
    if (!isEnterOrReturn(key)) return false;
    c_.Log_It->setFocus(Qt::TabFocusReason);
    return true;
}

// Time End is optional, so an empty value stays empty. Leaving this field always queues focus on
// Log It.
void LogEntry::LogEntry_TextField_Time_Off_LostFocus() {
    if (!c_.Time_Off->text().isEmpty())
        c_.Time_Off->setText(Globals::FormatTime(c_.Time_Off->text().trimmed().toUpper()));
    formGate();
    focusLater(c_.Log_It);
}

bool LogEntry::LogEntry_PushButton_TimeEndNow_MouseDown(qint64, qint64) {
    storeLastFocus(c_.TimeEndNow);
    return false;
}

// An end time is stamped only while a start time is frozen. Log It clicks this button, so the same
// rule applies there.
void LogEntry::LogEntry_PushButton_TimeEndNow_Action() {
    if (QSO_Start_Time_Set) c_.Time_Off->setText(shownTime(platform::utcNow()));
    giveFocusBack();
}

bool LogEntry::LogEntry_CheckBox_TimeEndWhenLogged_MouseDown(qint64, qint64) {
    storeLastFocus(c_.TimeEndWhenLogged);
    return false;
}

// The choice is saved to the settings file at once.
void LogEntry::LogEntry_CheckBox_TimeEndWhenLogged_Action() {
    Globals::G_TimeEndWhenLogged = c_.TimeEndWhenLogged->isChecked();
    Globals::SaveIniFile();
    giveFocusBack();
}

// ---------------------------------------------------------------------------
// GridSquare

void LogEntry::LogEntry_TextField_GridSquare_GotFocus() { selectAllOnFocus(c_.GridSquare); }
void LogEntry::LogEntry_TextField_GridSquare_Open() { applyFont(c_.GridSquare); }

// Tab trims the text and runs the gate, then returns false. Enter either logs (when the gate
// passes and Auto Log is on) or continues the focus chain at TX_Pwr.
bool LogEntry::LogEntry_TextField_GridSquare_KeyDown(const QString& key) {
    if (!isFinishKey(key)) return false;
    c_.GridSquare->setText(c_.GridSquare->text().trimmed());
    const bool ok = formGate();
    if (!isEnterOrReturn(key)) return false;
    if (ok && Globals::G_AutoLog_Option)
        LogEntry_PushButton_Log_It_Action();
    else
        c_.TX_Pwr->setFocus(Qt::TabFocusReason);
    return true;
}

// An empty grid is accepted and returns before formGate runs. An invalid grid shows a message and
// queues focus back here without running the gate.
void LogEntry::LogEntry_TextField_GridSquare_LostFocus() {
    c_.GridSquare->setText(c_.GridSquare->text().trimmed());
    if (c_.GridSquare->text().isEmpty()) return;
    QString grid = c_.GridSquare->text();
    // Whatever is in grid after the check is written back into the field.
    if (Globals::Valid_Grid(grid)) {
        c_.GridSquare->setText(grid);
        formGate();
    } else {
        platform::message(QStringLiteral("Invalid GridSquare Entry"));
        focusLater(c_.GridSquare);
    }
}

}  // namespace logentry
