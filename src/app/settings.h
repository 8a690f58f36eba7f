// The settings file "TRELK Brindlewatch.ini": one writer that produces the whole
// file in its fixed line order, one tolerant reader, and the number readers both use.
#pragma once

#include <QChar>
#include <QString>
#include <QVector>

#include "app/globals.h"

namespace Globals {

// Rewrites the settings file in the data folder from the current state; a
// failure is reported to the user and the values stay in memory.
void SaveIniFile();

// Reads the settings file at the given path into Globals and the recent-logs
// list. A missing or unreadable file is reported and nothing is read.
void LoadIniFile(const QString& file);

}  // namespace Globals

namespace app {

// The number at the start of a text (optional sign, digits, the given decimal
// mark, digits); 0 when the text does not begin with a number.
double LeadingNumber(const QString& text, QChar decimalPoint = QLatin1Char('.'));
// LeadingNumber with "." cut toward zero to an Integer (7.9 gives 7, -2.5 gives -2).
Globals::Integer LeadingInteger(const QString& text);

// The GMT correction as the settings file holds it: "+0.0" form, the user's
// decimal mark (5.76 gives "+5.8", -5 gives "-5.0").
QString FormatGmtCorrection(double hours);

// The width each column of the main log list has on screen, columns 0 to 20 (0
// for a hidden column). The list keeps it current; the settings writer writes it,
// and the default widths while it is empty (no list laid out).
inline QVector<Globals::Integer> LogListActualWidths;

// Whether another running copy of the program holds the working database of the
// shared data folder, as this copy found when it last tried to take it. The
// data-folder lock keeps it current. While it is set, the log named as "Last Log"
// in the settings file is that copy's: the writer keeps the line as the file
// holds it, so this copy neither empties it nor names a log it was refused.
inline bool LastLogHeldByAnotherCopy = false;

// The key of the callsign lookup address line, shared by writer and reader.
inline const QString kLookupUrlKey = QStringLiteral("QRZ DB URL A: ");

}  // namespace app
