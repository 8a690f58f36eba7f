// The lines of the pipe-delimited and the CSV exports of the whole log.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "export/log_rows.h"

namespace exporting {

// Header plus one 21-field "|"-joined line per row.
QStringList PipeDelimitedLines(const QVector<LogRow>& rows);
// A value as a pipe-delimited field: line breaks become a blank and "|" becomes
// "/", so a line always holds 21 fields; other text is unchanged.
QString PipeField(const QString& value);

// Header plus one 21-field CSV line per row, QSOs numbered from 1.
QStringList CsvLines(const QVector<LogRow>& rows);
// The stored YYYYMMDD in the system's short date form; as stored when it is no date.
QString CsvDate(const QString& yyyymmdd);

}  // namespace exporting
