// Reading typed numbers (frequencies, powers, time parts) and writing frequencies.
// A number is an optional sign, digits and at most one decimal separator: "." or
// the user's own; no group separators, no exponents, no "nan" or "inf".
#pragma once

#include <QString>
#include <optional>

namespace membership {

// The value of a plain decimal number, or nothing when the text is not one.
// The text is taken as it stands: blanks around it make it not a number.
std::optional<double> parseDecimal(const QString& text);

// Frequency in MHz as shown in a form and the log list: six decimals, the
// user's decimal separator, no grouping (7.03 -> "7.030000").
QString formatFreqShown(double mhz);

// Frequency in MHz as stored in the working database and written to files:
// six decimals with "." whatever the locale.
QString formatFreqStored(double mhz);

// A shown or typed frequency text in its stored form; a text that is not a
// number comes back unchanged.
QString freqTextForStorage(const QString& shownText);

// The number at the start of a text, as the forms' loose number reading takes it
// ("14.035000" -> 14.035, "5W" -> 5, ".5" -> 0.5); 0 when the text does not begin with one.
double leadingValue(const QString& text);

// A power text with a positive leading number becomes that number in its
// shortest plain form ("100W" -> "100", "2.50" -> "2.5"); any other text is
// returned unchanged.
QString normalisedPower(const QString& text);

}  // namespace membership
