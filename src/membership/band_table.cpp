// Band lookups and the frequency rule of the entry and edit forms.
#include "membership/band_table.h"

#include "membership/numbers.h"
#include "membership/qso_form.h"

namespace membership {

// Scans in table order with both edges inclusive, so 14.35 is 20M and 14.36 lies in no band.
const Band* bandOf(double mhz) {
    for (const Band& b : BandTable)
        if (b.lowMHz <= mhz && mhz <= b.highMHz) return &b;
    return nullptr;
}

// Empty or non-numeric text gives 0.0, which lies in no band.
double freqTextToMHz(const QString& text) { return parseDecimal(text.trimmed()).value_or(0.0); }

}  // namespace membership

namespace Globals {

using membership::QsoField;

QString BandFromFreq(const QString& freqText) {
    const membership::Band* b = membership::bandOf(membership::freqTextToMHz(freqText));
    // The name is a string_view, so its length is passed explicitly.
    return b ? QString::fromLatin1(b->name.data(), qsizetype(b->name.size())) : QString();
}

bool Valid_Band(const QString& band) {
    for (const membership::Band& b : membership::BandTable)
        if (band.compare(QLatin1String(b.name.data(), qsizetype(b.name.size())), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool Valid_Freq(const QString& formName, const QString& freqText) {
    membership::QsoForm* form = membership::registeredQsoForm(membership::formKindForFreq(formName));
    // With no registered form, an empty frequency is always false.
    if (freqText.isEmpty()) return form && !form->fieldText(QsoField::Band).isEmpty();
    const double f = membership::freqTextToMHz(freqText);
    const membership::Band* b = membership::bandOf(f);
    // Without a registered form, only the band check is made and nothing is written.
    if (!form) return b != nullptr;
    if (b) {
        form->setFieldText(QsoField::Band, QString::fromLatin1(b->name.data(), qsizetype(b->name.size())));
        // The typed text is replaced by its formatted form, such as "7.074" becoming "7.074000".
        form->setFieldText(QsoField::Freq, membership::formatFreqShown(f));
        return true;
    }
    // Outside every band the band field is emptied, but the typed frequency stays.
    form->setFieldText(QsoField::Band, QString());
    return false;
}

}  // namespace Globals
