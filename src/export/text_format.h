// Small text shapes the report and export lines share: padding to a column,
// the stored date and time re-punctuated, and CSV quoting.
#pragma once

#include <QString>

namespace exporting {

// Appends blanks while the line is shorter than `length` characters; never cuts.
inline void padTo(QString& line, qsizetype length) {
    if (line.size() < length) line.append(QString(length - line.size(), QLatin1Char(' ')));
}

// Stored YYYYMMDD as YYYY-MM-DD: first four, "-", fifth and sixth, "-", last two
// characters; pieces the text lacks are empty.
QString DashedDate(const QString& yyyymmdd);

// Stored hhmmss as hh:mm:ss: first two, ":", third and fourth, ":", last two
// characters, taken without a check (an empty time gives "::").
QString ColonTime(const QString& hhmmss);

// One CSV field: the value in double quotes, inner double quotes doubled.
QString CsvField(const QString& value);

}  // namespace exporting
