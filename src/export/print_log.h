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
    int topMargin = 0;     // baseline of a page's first line: half an inch down, or lower when the
                           // printer's top border is wider, so the line's top is still printed
    int leftMargin = 0;    // half an inch across, or the printer's own left border when that is wider
    int lineHeight = 0;
    int wrapWidth = 0;     // up to the printable area's right edge; a wider line is condensed onto one line
    int linesPerPage = 0;  // the four header lines included; the last one ends inside the printable area
};

// Where a printer can print on the paper (inside the borders it cannot print on),
// in dots from the paper's corner; right and bottom are the first dots outside.
struct PrintableArea {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// Lengths from the paper's corner. A line reaches `ascent` dots above its baseline
// and the rest of `lineHeight` below it.
PrintGeometry ComputePrintGeometry(int dpiX, int dpiY, int pageHeight, const PrintableArea& printable,
                                   int lineHeight, int ascent);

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
