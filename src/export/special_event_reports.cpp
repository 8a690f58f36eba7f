// Text of the special-event QSO log and summary report, read from the working
// log with bound or fixed statements only.
#include "export/special_event_reports.h"

#include "export/text_format.h"
#include "logstore/sqlite_util.h"

namespace exporting {
namespace {

using logstore::sql::Statement;

// The single text column of every row of a fixed statement; false on a database error.
bool columnValues(sqlite3* db, const QString& sql, QStringList& values, QString& error) {
    // Values are appended to whatever the list already holds. When the statement cannot be
    // prepared, the list is left unchanged.
    Statement stmt(db, sql);
    if (!stmt.ok()) {
        error = logstore::sql::errorMessage(db);
        return false;
    }
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW) values << stmt.text(0);
    // The loop stops at the first result that is not a row. Anything other than the end of rows is
    // a failure, and values read before it stay in the list.
    if (rc != SQLITE_DONE) {
        error = logstore::sql::errorMessage(db);
        return false;
    }
    return true;
}

// "label" followed by every entry and a blank, or by "NONE" for no entries.
QString listLine(const QString& label, const QStringList& entries) {
    // Every entry is followed by one blank, so a non-empty line ends in a blank: label L with
    // entries A and B gives "LA B ".
    if (entries.isEmpty()) return label + QStringLiteral("NONE");
    QString line = label;
    for (const QString& e : entries) line += e + QLatin1Char(' ');
    return line;
}

}  // namespace

QStringList AnniversaryQSOLogHeader(const QString& version, const AnniversaryInfo& info) {
    return {QStringLiteral("TRELK Brindlewatch Version: ") + version,
            QStringLiteral("SPECIAL EVENT CALL: ") + info.qzCall,
            QStringLiteral("OPERATOR CALL: ") + info.opCall,
            QStringLiteral("OPERATOR NAME: ") + info.opName,
            QStringLiteral("LOCATION: ") + info.staLoc,
            QString(),
            QStringLiteral("CALL      YYYY-MM-DD     HH:MM     BAND      RST"),
            QString(48, QLatin1Char('='))};
}

QString AnniversaryQSOLine(const QString& call, const QString& yyyymmdd, const QString& hhmmss,
                           const QString& band, const QString& rstSent) {
    // padTo only adds blanks, so a field too long for its slot is kept whole and pushes later
    // fields right only when the slack runs out. A 17-character call plus the ten-character dashed
    // date reaches 27, so the time starts at 27 instead of 25.
    QString line = call;
    padTo(line, 10);
    line += DashedDate(yyyymmdd);
    padTo(line, 25);
    // Only hours and minutes of the stored hhmmss are shown; the seconds are dropped.
    line += hhmmss.left(2) + QLatin1Char(':') + hhmmss.mid(2, 2);
    padTo(line, 35);
    line += band;
    padTo(line, 45);
    line += rstSent;
    return line;
}

bool BuildAnniversaryQSOLog(sqlite3* db, const QStringList& keys, const QString& version,
                            const AnniversaryInfo& info, QStringList& lines, int& skipped, QString& error) {
    // The header is written first, so on failure lines holds the header and the QSO lines built up
    // to that point.
    lines = AnniversaryQSOLogHeader(version, info);
    skipped = 0;
    // One prepared statement serves every key, and only the first row a key matches is used.
    Statement stmt(db, QStringLiteral("SELECT Log_CALL, Log_QSO_DATE, Log_TIME_ON, Log_BAND, Log_RST_SENT "
                                      "FROM Log_DB WHERE Log_DB_Key = ?"));
    if (!stmt.ok()) {
        error = db ? logstore::sql::errorMessage(db) : QStringLiteral("no database connection");
        return false;
    }
    for (const QString& key : keys) {
        // Resetting before each bind lets the same statement run again for the next key.
        stmt.reset();
        stmt.bindText(1, key);
        const int rc = stmt.step();
        // Done on the first step means the key matches no row in Log_DB, so it is counted and left
        // out of the log.
        if (rc == SQLITE_DONE) {
            ++skipped;
            continue;
        }
        if (rc != SQLITE_ROW) {
            error = logstore::sql::errorMessage(db);
            return false;
        }
        lines << AnniversaryQSOLine(stmt.text(0), stmt.text(1), stmt.text(2), stmt.text(3), stmt.text(4));
    }
    return true;
}

bool ReportQSOsPerBand(sqlite3* db, QStringList& lines, QString& error) {
    // The heading is appended before the query runs, so on failure it is already in lines.
    lines << QStringLiteral("1. Number of QSOs made on each band:") << QString();
    // One grouped count per stored band text; bands are compared exactly as stored.
    Statement stmt(db, QStringLiteral("SELECT Log_BAND, Count( Log_DB_Key ) FROM Log_DB GROUP BY Log_BAND"));
    if (!stmt.ok()) {
        error = db ? logstore::sql::errorMessage(db) : QStringLiteral("no database connection");
        return false;
    }
    bool any = false;
    int rc;
    while ((rc = stmt.step()) == SQLITE_ROW) {
        any = true;
        lines << QStringLiteral("     ") + stmt.text(0) + QStringLiteral(" = ") + QString::number(stmt.integer(1));
    }
    if (rc != SQLITE_DONE) {
        error = logstore::sql::errorMessage(db);
        return false;
    }
    // A log with no rows gets this single NONE line instead of no band lines at all.
    if (!any) lines << QStringLiteral("     NONE");
    lines << QString();
    return true;
}

bool ReportDetailsBySPC(sqlite3* db, QStringList& lines, QString& error) {
    QStringList us, canada, dx;
    // The three queries run in order and the first failure stops the rest, leaving its message in
    // error. DX counts only rows whose state is NULL, so a row with an empty state text is not
    // counted as DX.
    if (!columnValues(db, QStringLiteral("SELECT DISTINCT Log_State FROM Log_DB WHERE Log_Country = 'United States' "), us, error) ||
        !columnValues(db, QStringLiteral("SELECT DISTINCT Log_State FROM Log_DB WHERE Log_Country = 'Canada' "), canada, error) ||
        !columnValues(db, QStringLiteral("SELECT DISTINCT Log_Country FROM Log_DB WHERE Log_State IS NULL "), dx, error))
        return false;
    // The queries have no ORDER BY, so each list is sorted here by text before it is counted and
    // listed.
    us.sort();
    canada.sort();
    dx.sort();
    lines << QStringLiteral("2. Total number of US States worked = ") + QString::number(us.size()) << QString()
          << QStringLiteral("3. Total number of VE Provinces worked = ") + QString::number(canada.size()) << QString()
          << QStringLiteral("4. Total number of DX worked = ") + QString::number(dx.size()) << QString()
          << listLine(QStringLiteral("5. US States worked: "), us) << QString()
          << listLine(QStringLiteral("6. Canadian Provinces worked: "), canada) << QString()
          << listLine(QStringLiteral("7. DX Countries worked: "), dx) << QString();
    return true;
}

bool BuildAnniversarySummary(sqlite3* db, const AnniversaryInfo& info, QStringList& lines, QString& error) {
    // lines is replaced by the header, and both sections then append to it in turn, so section 1
    // follows the header directly.
    lines = {QStringLiteral("SPECIAL EVENT CALL: ") + info.qzCall, QStringLiteral("OPERATOR CALL: ") + info.opCall,
             QStringLiteral("OPERATOR NAME: ") + info.opName, QStringLiteral("LOCATION: ") + info.staLoc, QString()};
    if (!ReportQSOsPerBand(db, lines, error) || !ReportDetailsBySPC(db, lines, error)) return false;
    // The gear and soapbox headings are written with nothing after them.
    lines << QStringLiteral("8. My gear: ") << QString() << QStringLiteral("9. Soapbox: ") << QString();
    return true;
}

}  // namespace exporting
