// Text rules of the entry form that need no window: the shown time, the band
// completion, the country of a state code, the power clean-up, the mode caption
// and the notice of no previous contacts.
#pragma once

#include <QDateTime>
#include <QString>

#include "membership/numbers.h"

namespace logentry {

// "hh:mm:ssZ" of a moment as it stands (its own offset), 24-hour clock.
QString shownTime(const QDateTime& moment);

// A typed band completed to a band name: upper-cased and trimmed; a text not
// ending in "M" gets "M", except "70", which gets "CM". Empty stays empty.
QString completeBand(const QString& typed);

// "United States" or "Canada" for a two-letter US or Canadian SPC code (letter
// case ignored), else "".
QString countryOfState(const QString& state);

// The power clean-up of the membership number rules.
using membership::normalisedPower;

// Whether a mode button caption means Run mode ("Run", any letter case).
bool isRunCaption(const QString& caption);

// The previous-contacts list's notice row: "No Log entries for " and the base call.
QString noticeText(const QString& baseCall);

}  // namespace logentry

namespace logentry {

// The loose number reading of the membership number rules.
using membership::leadingValue;

// A value on the 100 Hz grid of the QSY wheel: its nearest four-decimal value
// (halves away from zero) as decimal text without trailing zeros (14.035, 7.0302, 7).
QString fourDecimalText(double mhz);

// Whole hertz as the QSY field shows them: megahertz with six decimals and no
// leading zero below 1 MHz (7030199 -> "7.030199", 500001 -> ".500001").
QString qsyFieldText(qint64 hz);

}  // namespace logentry
