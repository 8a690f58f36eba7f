// Rules for the contact fields other than frequency and band: checks of date,
// time, powers and grid locator, the shown forms of times and dates, and the SPC.
// None of them touches a window or a database.
#pragma once

#include <QDate>
#include <QString>

namespace membership {

// The system's short date format with a two-digit year widened to four digits
// ("M/d/yy" -> "M/d/yyyy"), so a shown date always says which century it means.
QString shortDateFormat();

// A date as shown in the forms and the log list (four-digit year).
QString formatShownDate(const QDate& date);

// Reads a typed or shown date: the four-digit short format first, then the
// locale's own short and long formats and ISO forms. A two-digit year means the
// nearest year of this century that is not more than a year ahead of now.
// An invalid QDate when nothing reads it.
QDate parseShownDate(const QString& text);

// The stored form YYYYMMDD of a shown date, or "" when the text is no date.
QString shownDateToStored(const QString& text);

// The stored form hhmmss of a time that Globals::Valid_Time accepts, built from
// its numeric parts ("01:2:003Z" -> "010203"); "" for any other text.
QString storedTimeText(const QString& shownTime);

// A stored time hhmmss in the shown form "hh:mm:ssZ", positions taken as they
// stand ("1234" -> "12:34:Z").
QString shownTimeOfStored(const QString& hhmmss);

}  // namespace membership

namespace Globals {

// True when the text is a date no later than tomorrow (UTC now + one day).
bool Valid_Date(const QString& text);
// True for a 9-character time hh:mm:ssZ whose three numeric parts are in range.
bool Valid_Time(const QString& text);
// True for the empty text and for a plain number (not trimmed, no range).
bool Valid_TX_Pwr(const QString& text);
bool Valid_RX_Pwr(const QString& text);
// Checks a Maidenhead locator of 0, 2, 4, 6 or 8 characters; on success replaces
// it with its normalised form (FN31pr), on failure leaves it untouched.
bool Valid_Grid(QString& grid);
// Typed time to the shown form hh:mm:ssZ ("1234" -> "12:34:00Z"); a text it
// cannot shape comes back unchanged.
QString FormatTime(const QString& text);
// Stored date YYYYMMDD to the shown short date (four-digit year); "" when the
// numbers make no date.
QString ConvertLogDateToShortDate(const QString& logDate);
// The SPC of a contact: a known US or Canadian state code as given, "" for any
// other two-character state, else the country, else "UNK".
QString ComputeSPC(const QString& state, const QString& country);

}  // namespace Globals
