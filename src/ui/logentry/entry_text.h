// Text rules of the entry form that need no window: the shown time, the band
// completion, the country of a state code, the power clean-up and the mode caption.
#pragma once

#include <QDateTime>
#include <QString>

namespace logentry {

// "hh:mm:ssZ" of a moment as it stands (its own offset), 24-hour clock.
QString shownTime(const QDateTime& moment);

// A typed band completed to a band name: upper-cased and trimmed; a text not
// ending in "M" gets "M", except "70", which gets "CM". Empty stays empty.
QString completeBand(const QString& typed);

// "United States" or "Canada" for a two-letter US or Canadian SPC code (letter
// case ignored), else "".
QString countryOfState(const QString& state);

// A power text with a positive leading number becomes that number in its
// shortest plain form ("100W" -> "100", "2.50" -> "2.5"); any other text is
// returned unchanged.
QString normalisedPower(const QString& text);

// Whether a mode button caption means Run mode ("Run", any letter case).
bool isRunCaption(const QString& caption);

}  // namespace logentry

namespace logentry {

// The number at the start of a text, as the form's loose number reading takes it
// ("14.035000" -> 14.035, "5W" -> 5, ".5" -> 0.5); 0 when the text does not begin with one.
double leadingValue(const QString& text);

// A value on the 100 Hz grid of the QSY wheel: its nearest four-decimal value
// (halves away from zero) as decimal text without trailing zeros (14.035, 7.0302, 7).
QString fourDecimalText(double mhz);

// Whole hertz as the QSY field shows them: megahertz with six decimals and no
// leading zero below 1 MHz (7030199 -> "7.030199", 500001 -> ".500001").
QString qsyFieldText(qint64 hz);

}  // namespace logentry
