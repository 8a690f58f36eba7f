// The entry window and the transceiver and station files: what it takes from
// the radio link, Read VFO and the radio poll, QSY with its wheel, the lookup
// button, the notes button and the once-a-second notes check.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "app/globals.h"
#include "app/settings.h"
#include "membership/form_gate.h"
#include "platform/desktop.h"
#include "platform/prompts.h"
#include "radio/radio_link.h"
#include "ui/common/call_lookup.h"
#include "ui/logentry/entry_text.h"
#include "ui/logentry/logentry.h"
#include "ui/logentry/logentry_services.h"
#include "ui/tools/notes_file.h"

namespace logentry {

// ---------------------------------------------------------------------------
// The radio link

void LogEntry::connectRadioLink() {
    radio::RadioLink* link = &radio::RadioLink::instance();
    connect(link, &radio::RadioLink::portChanged, this, [this](radio::RadioLink::PortChange change) {
        using Change = radio::RadioLink::PortChange;
        switch (change) {
        case Change::Opened:
        case Change::OpenFailed:
            // The poll is left as it is: unticked, its ticks read nothing.
            setReadVfoBox(change == Change::Opened);
            setQsyEnabled(change == Change::Opened);
            break;
        case Change::Closed:
        case Change::Lost:
            // No radio any more: the poll stops and the form is the keyboard's.
            c_.TRadio->stop();
            setReadVfoBox(false);
            c_.Freq->setEnabled(true);
            c_.Band->setEnabled(true);
            setQsyEnabled(false);
            break;
        }
    });
    connect(link, &radio::RadioLink::frequencyChanged, this,
            [this](qint64, const QString& mhzText, const QString& bandText) {
                // While the radio setup window is open, the readings are its own.
                if (Globals::G_RadioSetup_Window_Open || c_.FreqAuto->checkState() != Qt::Checked) return;
                // No field check and no form gate: the form is checked when the operator moves on.
                c_.Freq->setText(mhzText);
                c_.Band->clear();
                c_.Band->setText(bandText);
                Radio_Read_Request_Count = 0;
            });
}

// Enables or disables Read VFO and unticks it, without acting as the operator's click.
void LogEntry::setReadVfoBox(bool enabled) {
    c_.FreqAuto->setEnabled(enabled);
    c_.FreqAuto->setChecked(false);
}

void LogEntry::setQsyEnabled(bool enabled) {
    c_.QSYFreq->setEnabled(enabled);
    c_.QSY->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// Read VFO and the poll

void LogEntry::GetFreqFromRadio() {
    if (c_.FreqAuto->isChecked()) Globals::GetRadioFreq();
}

bool LogEntry::LogEntry_CheckBox_FreqAuto_MouseDown(qint64, qint64) {
    storeLastFocus(c_.FreqAuto);
    return false;
}

void LogEntry::LogEntry_CheckBox_FreqAuto_Action() {
    if (c_.FreqAuto->isChecked()) {
        c_.Freq->setEnabled(false);
        c_.Band->setEnabled(false);
        GetFreqFromRadio();
        c_.TRadio->setSingleShot(false);
        c_.TRadio->start(static_cast<int>(Globals::G_Read_Radio_Freq_Period * 1000));
        giveFocusBack();
    } else {
        c_.Freq->setEnabled(true);
        c_.Band->setEnabled(true);
        c_.TRadio->stop();
        c_.Freq->setFocus(Qt::OtherFocusReason);
    }
}

void LogEntry::Timer_Radio_Action() {
    if (!c_.FreqAuto->isChecked()) return;
    bool& failed = radio_read_failed();
    if (Radio_Read_Request_Count > 4) {
        if (!failed) {
            // The radio has not answered five reads: free the fields for typing.
            failed = true;
            c_.Freq->setEnabled(true);
            c_.Band->setEnabled(true);
            c_.Freq->clear();
            c_.Band->clear();
            formGate();
        }
    } else {
        if (failed) {
            failed = false;
            c_.Freq->setEnabled(false);
            c_.Band->setEnabled(false);
            formGate();
        }
        Radio_Read_Request_Count += 1;
    }
    GetFreqFromRadio();
}

// ---------------------------------------------------------------------------
// QSY

void LogEntry::LogEntry_PushButton_QSY_Action() {
    const QString text = c_.QSYFreq->text();
    if (text.isEmpty()) return;
    c_.Call->setFocus(Qt::OtherFocusReason);
    const Globals::Integer hz = radio::parseTypedFrequency(text);
    if (hz < 0) {
        platform::message(QStringLiteral("Please Enter a Frequency between 0.500 MHz and 500 MHz"));
    } else {
        c_.QSYFreq->setText(qsyFieldText(hz));
        Globals::SetRadioFreq(hz);
    }
    giveFocusBack();
}

bool LogEntry::LogEntry_TextField_QSYFreq_KeyDown(const QString& key) {
    if (key != QChar(3) && key != QChar(13) && key != QChar(9)) return false;
    LogEntry_PushButton_QSY_Action();
    c_.Call->setFocus(Qt::OtherFocusReason);
    giveFocusBack();
    return true;
}

void LogEntry::LogEntry_TextField_QSYFreq_GotFocus() {
    if (c_.QSYAutoClear->isChecked())
        c_.QSYFreq->clear();
    else
        selectAllOnFocus(c_.QSYFreq);
}

bool LogEntry::LogEntry_TextField_QSYFreq_MouseWheel(qint64, qint64, qint64, qint64 deltaY) {
    if (!c_.QSYFreq->isEnabled()) return false;
    if (c_.QSYFreq->text().isEmpty()) c_.QSYFreq->setText(c_.Freq->text());
    if (c_.QSYFreq->text().isEmpty()) return false;
    c_.QSYFreq->setText(fourDecimalText(leadingValue(c_.QSYFreq->text())));
    if (deltaY < 0)
        c_.QSYFreq->setText(fourDecimalText(leadingValue(c_.QSYFreq->text()) + 0.0001));
    else if (deltaY > 0)
        c_.QSYFreq->setText(fourDecimalText(leadingValue(c_.QSYFreq->text()) - 0.0001));
    LogEntry_PushButton_QSY_Action();
    return false;
}

void LogEntry::LogEntry_TextField_QSYFreq_Open() { applyFont(c_.QSYFreq); }

bool LogEntry::LogEntry_TextField_QSYFreq_MouseDown(qint64, qint64) {
    storeLastFocus(c_.QSYFreq);
    return false;
}

bool LogEntry::LogEntry_CheckBox_QSYAutoClear_MouseDown(qint64, qint64) {
    storeLastFocus(c_.QSYAutoClear);
    return false;
}

void LogEntry::LogEntry_CheckBox_QSYAutoClear_Action() {
    Globals::G_QSY_Field_Auto_Clear = c_.QSYAutoClear->isChecked();
    Globals::SaveIniFile();
    giveFocusBack();
}

// ---------------------------------------------------------------------------
// Lookup and notes

bool LogEntry::LogEntry_PushButton_QRZ_MouseDown(qint64, qint64) {
    storeLastFocus(c_.QRZ);
    return false;
}

void LogEntry::LogEntry_PushButton_QRZ_Action() {
    const QUrl url = ui::callLookupUrl(c_.Call->text());
    if (!url.isEmpty()) platform::openUrlOrSay(url);
    giveFocusBack();
}

bool LogEntry::LogEntry_PushButton_QSO_Notes_MouseDown(qint64, qint64) {
    storeLastFocus(c_.QSO_Notes);
    return false;
}

void LogEntry::LogEntry_PushButton_QSO_Notes_Action() {
    if (!Globals::G_Notes_Window_Open.isEmpty()) {
        raiseNotesWindow();  // it keeps the station it was opened for
    } else {
        if (c_.Call->text().isEmpty()) {
            Globals::G_Notes_Callsign = QStringLiteral("NONE");
            Globals::G_Notes_TRELK.clear();
        } else {
            Globals::G_Notes_Callsign = c_.Call->text();
            Globals::G_Notes_TRELK = c_.TRELK->text();
        }
        Globals::G_Notes_Window_Open = QStringLiteral("LogEntry");
        showNotesWindow();
    }
    giveFocusBack();
}

void LogEntry::setNotesBold(bool bold) {
    QFont f = c_.QSO_Notes->font();
    f.setBold(bold);
    c_.QSO_Notes->setFont(f);
}

void LogEntry::Timer_Notes_Check_Action() {
    // Nothing blinks when "Notes" is held by something other than a folder; a
    // missing folder is made, as the notes window would make it.
    if (!QSO_Start_Time_Set || !tools::notes::ensureNotesFolder()) {
        setNotesBold(false);
        return;
    }
    // The names the notes window opens: the station's member number, else its call.
    const bool found = tools::notes::notesFileExists(c_.Call->text(), c_.TRELK->text());
    setNotesBold(found ? !c_.QSO_Notes->font().bold() : false);
}

}  // namespace logentry
