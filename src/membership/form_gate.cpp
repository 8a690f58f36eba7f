// The form gate over the QsoForm interface, for the entry and the edit form.
#include "membership/form_gate.h"

#include "app/globals.h"
#include "membership/band_table.h"
#include "membership/field_rules.h"
#include "membership/qso_form.h"
#include "platform/prompts.h"

namespace membership {

namespace {

// Paints the field with the pass or fail colour; it only ever clears valid, so one failed test
// keeps the whole gate failed through every later test.
void mark(QsoForm& form, QsoField field, bool pass, bool& valid) {
    form.setFieldBackground(field, pass ? kValidFieldColor : kInvalidFieldColor);
    if (!pass) valid = false;
}

}  // namespace

bool runFormGate(QsoForm& form, FormKind kind) {
    const bool entry = kind == FormKind::LogEntry;
    const QString formName = entry ? QStringLiteral("LogEntry") : QStringLiteral("LogEdit");
    // Must stay registered for Valid_Freq to write into this very form.
    QsoForm* const previous = registeredQsoForm(kind);
    registerQsoForm(kind, &form);

    bool valid = true;
    // A call of blanks alone names no station.
    mark(form, QsoField::Call, !form.fieldText(QsoField::Call).trimmed().isEmpty(), valid);
    mark(form, QsoField::Date, Globals::Valid_Date(form.fieldText(QsoField::Date)), valid);
    const QString timeOff = form.fieldText(QsoField::TimeOff);
    mark(form, QsoField::TimeOff, timeOff.isEmpty() || Globals::Valid_Time(timeOff), valid);
    mark(form, QsoField::Time, Globals::Valid_Time(form.fieldText(QsoField::Time)), valid);
    mark(form, QsoField::Freq, Globals::Valid_Freq(formName, form.fieldText(QsoField::Freq)), valid);
    // The band is read after Valid_Freq has run, so it sees any band that Valid_Freq wrote into
    // this form.
    mark(form, QsoField::Band, Globals::Valid_Band(form.fieldText(QsoField::Band)), valid);
    mark(form, QsoField::TxPwr, Globals::Valid_TX_Pwr(form.fieldText(QsoField::TxPwr)), valid);
    if (entry) {
        // Only the entry form checks the grid; the text is trimmed, and it is written back only
        // when valid, so a bad grid stays as typed.
        QString grid = form.fieldText(QsoField::GridSquare).trimmed();
        const bool gridOk = Globals::Valid_Grid(grid);
        mark(form, QsoField::GridSquare, gridOk, valid);
        if (gridOk) form.setFieldText(QsoField::GridSquare, grid);
    }
    mark(form, QsoField::RxPwr, Globals::Valid_RX_Pwr(form.fieldText(QsoField::RxPwr)), valid);

    if (entry) {
        form.setCommitEnabled(valid);
        // The commit button becomes the default only when the form is valid and the auto-log
        // option is on.
        form.setCommitDefault(valid && Globals::G_AutoLog_Option);
    } else {
        form.setCommitEnabled(valid);
    }
    registerQsoForm(kind, previous);
    return valid;
}

}  // namespace membership

namespace Globals {

bool OkayToLog(const QString& formName) {
    membership::FormKind kind;
    // Letter case is ignored, so "logentry" selects the entry form.
    if (formName.compare(QLatin1String("LogEntry"), Qt::CaseInsensitive) == 0) {
        kind = membership::FormKind::LogEntry;
    } else if (formName.compare(QLatin1String("LogEdit"), Qt::CaseInsensitive) == 0) {
        kind = membership::FormKind::LogEdit;
    } else {
        platform::message(QStringLiteral("Globals.OkayToLog - Called with invalid Argument Passed: ") + formName);
        return false;
    }
    membership::QsoForm* form = membership::registeredQsoForm(kind);
    // A form kind with nothing registered returns false without painting any field.
    if (!form) return false;
    return membership::runFormGate(*form, kind);
}

}  // namespace Globals
