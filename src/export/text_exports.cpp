// Building the pipe-delimited and CSV export lines from the log rows.
#include "export/text_exports.h"

#include <array>

#include "export/text_format.h"
#include "membership/field_rules.h"

namespace exporting {
namespace {

using Member = QString LogRow::*;
// Every exported row gets this mode text; no mode is read from the row.
const QString kCW = QStringLiteral("CW");

// Pipe-delimited fields in file order; the mode is always "CW".
constexpr std::array<Member, 21> kPipeFields{
    &LogRow::Log_DB_Key, &LogRow::Log_BAND,     &LogRow::Log_CALL,     &LogRow::Log_COMMENT,
    &LogRow::Log_COUNTRY, &LogRow::Log_FREQ,    &LogRow::Log_GRIDSQUARE, nullptr /* mode */,
    &LogRow::Log_NAME,   &LogRow::Log_QSL_RCVD, &LogRow::Log_QSL_SENT, &LogRow::Log_QSO_DATE,
    &LogRow::Log_QTH,    &LogRow::Log_RST_RCVD, &LogRow::Log_RST_SENT, &LogRow::Log_RX_PWR,
    &LogRow::Log_TRELK,  &LogRow::Log_STATE,    &LogRow::Log_TIME_ON,  &LogRow::Log_TIME_OFF,
    &LogRow::Log_TX_PWR};

// Names follow the order of kPipeFields, with Log_MODE in the eighth place where kPipeFields holds
// nullptr.
const QString kPipeHeader = QStringLiteral(
    "Log_DB_Key|Log_BAND|Log_CALL|Log_COMMENT|Log_COUNTRY|Log_FREQ|Log_GRIDSQUARE|Log_MODE|Log_NAME|"
    "Log_QSL_RCVD|Log_QSL_SENT|Log_QSO_DATE|Log_QTH|Log_RST_RCVD|Log_RST_SENT|Log_RX_PWR|Log_TRELK|"
    "Log_STATE|Log_TIME_ON|Log_TIME_OFF|Log_TX_PWR");

// The CSV order differs from the pipe order, and the values array in CsvLines must match this
// order and count of 21.
constexpr std::array<const char*, 21> kCsvHeader{
    "QSO_Nr", "QSO_DATE", "TIME_ON",  "TIME_OFF", "CALL",   "TRELK",    "NAME",
    "STATE",  "FREQ",     "BAND",     "RST_RCVD", "RST_SENT", "QTH",    "COUNTRY",
    "MODE",   "RX_PWR",   "TX_PWR",   "QSL_RCVD", "QSL_SENT", "GRIDSQUARE", "COMMENT"};

}  // namespace

QString PipeField(const QString& value) {
    QString field = value;
    // A CRLF pair is replaced first so it becomes one blank, not two. The loop then turns each
    // lone CR or LF into a blank and each "|" into "/".
    field.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : field) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) c = QLatin1Char(' ');
        else if (c == QLatin1Char('|')) c = QLatin1Char('/');
    }
    return field;
}

QStringList PipeDelimitedLines(const QVector<LogRow>& rows) {
    QStringList lines;
    // The extra slot is for the header line.
    lines.reserve(rows.size() + 1);
    lines << kPipeHeader;
    for (const LogRow& row : rows) {
        QString line;
        for (std::size_t i = 0; i < kPipeFields.size(); ++i) {
            if (i) line += QLatin1Char('|');
            // The nullptr slot writes the fixed mode text; every other slot reads the named member
            // of the row.
            line += kPipeFields[i] ? PipeField(row.*kPipeFields[i]) : kCW;
        }
        lines << line;
    }
    return lines;
}

QString CsvDate(const QString& d) {
    // The same short date the log list shows; a text that is no date stays as stored.
    const QString shown = d.size() == 8 ? Globals::ConvertLogDateToShortDate(d) : QString();
    return shown.isEmpty() ? d : shown;
}

QStringList CsvLines(const QVector<LogRow>& rows) {
    QStringList lines;
    lines.reserve(rows.size() + 1);
    QString header;
    for (std::size_t i = 0; i < kCsvHeader.size(); ++i) {
        if (i) header += QLatin1Char(',');
        // Header names are quoted the same way as every data field.
        header += CsvField(QLatin1String(kCsvHeader[i]));
    }
    lines << header;
    qint64 number = 0;
    // Rows come in date order, so the last date's shown form is nearly always reused.
    QString lastStored, lastShown;
    bool haveLast = false;
    for (const LogRow& row : rows) {
        // haveLast makes the first row convert even when its date equals the empty starting text.
        // Rows dated A, A, B, A call CsvDate three times.
        if (!haveLast || row.Log_QSO_DATE != lastStored) {
            lastStored = row.Log_QSO_DATE;
            lastShown = CsvDate(lastStored);
            haveLast = true;
        }
        // Order and count must match kCsvHeader, and numbering starts at 1. An empty end time
        // gives an empty field, not the "::" that ColonTime makes of an empty text.
        const QString values[] = {
            QString::number(++number),
            lastShown,
            ColonTime(row.Log_TIME_ON),
            row.Log_TIME_OFF.isEmpty() ? QString() : ColonTime(row.Log_TIME_OFF),
            row.Log_CALL, row.Log_TRELK, row.Log_NAME, row.Log_STATE, row.Log_FREQ, row.Log_BAND,
            row.Log_RST_RCVD, row.Log_RST_SENT, row.Log_QTH, row.Log_COUNTRY, kCW,
            row.Log_RX_PWR, row.Log_TX_PWR, row.Log_QSL_RCVD, row.Log_QSL_SENT,
            row.Log_GRIDSQUARE, row.Log_COMMENT};
        QString line;
        for (const QString& v : values) {
            // CsvField always returns at least two quotes, so after the first field line is never
            // empty and every later value, even an empty one, gets its comma.
            if (!line.isEmpty()) line += QLatin1Char(',');
            line += CsvField(v);
        }
        lines << line;
    }
    return lines;
}

}  // namespace exporting
