// The anniversary special-event files: the QSO log of chosen contacts and the
// numbered summary report of the whole log (their text only; no windows here).
#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace exporting {

// The four values of the special-event form.
struct AnniversaryInfo {
    QString qzCall, opCall, opName, staLoc;
};

// Lines 1 to 8 of the QSO log: version, the four values, an empty line, the
// column titles and a rule.
QStringList AnniversaryQSOLogHeader(const QString& version, const AnniversaryInfo& info);

// One QSO line: call, date, time, band and sent report padded to the absolute
// line lengths 10, 25, 35 and 45; nothing is cut.
QString AnniversaryQSOLine(const QString& call, const QString& yyyymmdd, const QString& hhmmss,
                           const QString& band, const QString& rstSent);

// The whole QSO log for these keys, in their order. A key without a row is
// skipped and counted in `skipped`. False, with the database's message in
// `error`, when a query fails.
bool BuildAnniversaryQSOLog(sqlite3* db, const QStringList& keys, const QString& version,
                            const AnniversaryInfo& info, QStringList& lines, int& skipped, QString& error);

// Section 1: QSOs per band, from its heading to the empty line after the bands.
bool ReportQSOsPerBand(sqlite3* db, QStringList& lines, QString& error);
// Sections 2 to 7: counts and sorted lists of US states, Canadian provinces and DX countries.
bool ReportDetailsBySPC(sqlite3* db, QStringList& lines, QString& error);
// The whole summary report: header, sections 1 to 7, gear and soapbox lines.
bool BuildAnniversarySummary(sqlite3* db, const AnniversaryInfo& info, QStringList& lines, QString& error);

}  // namespace exporting
