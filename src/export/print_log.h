// The printed log: page geometry from the printer, the four-line page header
// and one fixed-column line per QSO in 8-point Courier.
#pragma once

#include <QDate>
#include <QString>
#include <QVector>

#include "export/log_rows.h"

class QPrinter;

namespace exporting {

// Lengths in printer dots, computed once per printout.
struct PrintGeometry {
    int topMargin = 0;     // half an inch down
    int leftMargin = 0;    // half an inch across, or the printer's own left border when that is wider
    int lineHeight = 0;
    int wrapWidth = 0;     // up to the printable area's right edge; a wider line is condensed onto one line
    int linesPerPage = 0;  // the four header lines included
};

// Lengths from the paper's corner. The printable area (inside the borders a printer
// cannot print on) runs across from printableLeft to printableRight.
PrintGeometry ComputePrintGeometry(int dpiX, int dpiY, int pageHeight, int printableLeft, int printableRight,
                                   int lineHeight);

// True when a page holds the four header lines and at least one QSO, and its
// printable area reaches past the left margin.
bool PageHoldsQsos(const PrintGeometry& g);

// Pages needed for `records` QSOs (each page: header plus linesPerPage - 4 QSOs);
// only meaningful when PageHoldsQsos().
qint64 PrintPageCount(qint64 records, const PrintGeometry& g);

// "Log File: <path>  Printed on: YYYY-MM-DD  Page: p of P".
QString PrintTitleLine(const QString& logFileName, const QDate& today, qint64 page, qint64 pageCount);
// The column heading line (101 characters) and the rule under it (121 hyphens).
QString PrintColumnHeading();
QString PrintRule();
// One QSO: every field at its heading's column, values cut to their limits,
// the comment whole at the end.
QString PrintDataLine(const LogRow& row);

// Draws every row on the printer (its page set-up as chosen). False, with the
// reason in `error`, when the page is too small or printing cannot start.
bool RenderPrintedLog(QPrinter& printer, const QVector<LogRow>& rows, const QString& logFileName,
                      const QDate& today, QString& error);

}  // namespace exporting
