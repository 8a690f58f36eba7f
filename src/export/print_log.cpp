// Printing the log with QPrinter/QPainter: fixed-pitch lines at half-inch
// margins (or inside the printer's printable area where that lies further in),
// the page header repeated on every page, nothing ever wrapped.
#include "export/print_log.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "export/text_format.h"

namespace exporting {
namespace {

// Start columns of the fields after the call, in line order.
constexpr int kTrelkCol = 35, kNameCol = 44, kStateCol = 58, kFreqCol = 68, kBandCol = 79,
              kRstCol = 85, kCommentCol = 94;

// Pads to two characters short of the next field's column, then adds the two
// blanks that always separate neighbouring fields.
void toNextField(QString& line, int nextColumn) {
    padTo(line, nextColumn - 2);
    line += QStringLiteral("  ");
}

QFont printFont() {
    QFont font(QStringLiteral("Courier"));
    font.setPointSize(8);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

// Draws one line with its baseline at y; a line wider than the wrap width is
// squeezed horizontally so it stays on its one line.
void drawLine(QPainter& painter, const PrintGeometry& g, int y, const QString& text) {
    const int advance = painter.fontMetrics().horizontalAdvance(text);
    if (advance <= g.wrapWidth || advance <= 0) {
        painter.drawText(g.leftMargin, y, text);
        return;
    }
    painter.save();
    painter.translate(g.leftMargin, y);
    painter.scale(static_cast<qreal>(g.wrapWidth) / advance, 1.0);
    painter.drawText(0, 0, text);
    painter.restore();
}

}  // namespace

PrintGeometry ComputePrintGeometry(int dpiX, int dpiY, int pageHeight, const PrintableArea& printable,
                                   int lineHeight, int ascent) {
    PrintGeometry g;
    const int halfInch = dpiY / 2;
    g.topMargin = std::max(halfInch, printable.top + ascent);
    g.leftMargin = std::max(dpiX / 2, printable.left);
    g.lineHeight = lineHeight;
    g.wrapWidth = printable.right - g.leftMargin;
    if (lineHeight <= 0) return g;
    // Lines at baselines topMargin, topMargin + lineHeight, ...: n of them keep the
    // half-inch bottom margin while topMargin + n * lineHeight stays above it, and the
    // last one is printed whole while its lowest dot stays inside the printable area.
    const int descent = lineHeight - ascent;
    const int room = pageHeight - halfInch - g.topMargin;
    const int lastBaselineRoom = printable.bottom - descent - g.topMargin;
    if (room >= 0 && lastBaselineRoom >= 0)
        g.linesPerPage = std::min(room / lineHeight, lastBaselineRoom / lineHeight + 1);
    return g;
}

bool PageHoldsQsos(const PrintGeometry& g) { return g.lineHeight > 0 && g.linesPerPage > 4 && g.wrapWidth > 0; }

qint64 PrintPageCount(qint64 records, const PrintGeometry& g) {
    const qint64 perPage = g.linesPerPage - 4;
    return (records + perPage - 1) / perPage;
}

QString PrintTitleLine(const QString& logFileName, const QDate& today, qint64 page, qint64 pageCount) {
    return QStringLiteral("Log File: ") + logFileName + QStringLiteral("  Printed on: ") +
           today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  Page: ") +
           QString::number(page) + QStringLiteral(" of ") + QString::number(pageCount);
}

QString PrintColumnHeading() {
    return QStringLiteral(
        "DATE        TIME       CALL        TRELK    NAME          STATE     FREQ       BAND  RST-S/R  COMMENT");
}

QString PrintRule() { return QString(121, QLatin1Char('-')); }

QString PrintDataLine(const LogRow& row) {
    QString line = DashedDate(row.Log_QSO_DATE) + QStringLiteral("  ") + ColonTime(row.Log_TIME_ON) +
                   QStringLiteral("Z  ");
    // Each value cut to its limit, then blanks up to the next field's column.
    const struct {
        QString value;
        int limit;
        int nextColumn;
    } fields[] = {
        {row.Log_CALL, 10, kTrelkCol},
        {row.Log_TRELK, 6, kNameCol},
        {row.Log_NAME, 12, kStateCol},
        {row.Log_STATE, 8, kFreqCol},
        {row.Log_FREQ, 9, kBandCol},
        {row.Log_BAND, 4, kRstCol},
        {row.Log_RST_SENT + QLatin1Char('/') + row.Log_RST_RCVD, 7, kCommentCol},
    };
    for (const auto& f : fields) {
        line += f.value.left(f.limit);
        toNextField(line, f.nextColumn);
    }
    line += row.Log_COMMENT;
    return line;
}

bool RenderPrintedLog(QPrinter& printer, const QVector<LogRow>& rows, const QString& logFileName,
                      const QDate& today, QString& error) {
    // Coordinates from the paper's corner, so the margins are measured from its edge.
    printer.setFullPage(true);
    const QFont font = printFont();
    const QFontMetrics metrics(font, &printer);
    const int pageHeight = printer.pageLayout().fullRectPixels(printer.resolution()).height();
    // The printer's page rectangle, in the same paper coordinates: every line ends inside it.
    QPageLayout printable = printer.pageLayout();
    printable.setMode(QPageLayout::StandardMode);
    const QRect area = printable.paintRectPixels(printer.resolution());
    const PrintGeometry g = ComputePrintGeometry(
        printer.logicalDpiX(), printer.logicalDpiY(), pageHeight,
        {area.left(), area.top(), area.left() + area.width(), area.top() + area.height()}, metrics.height(),
        metrics.ascent());
    if (!PageHoldsQsos(g)) {
        error = QStringLiteral("page too small for the page header and one QSO");
        return false;
    }
    const qint64 pageCount = PrintPageCount(rows.size(), g);

    QPainter painter;
    if (!painter.begin(&printer)) {
        error = QStringLiteral("the printer could not be started");
        return false;
    }
    painter.setFont(font);
    qint64 page = 1;
    int lineCount = 0;
    int y = g.topMargin;
    const QString heading = PrintColumnHeading();
    const QString rule = PrintRule();
    for (const LogRow& row : rows) {
        if (lineCount >= g.linesPerPage) {
            printer.newPage();
            y = g.topMargin;
            lineCount = 0;
        }
        if (lineCount == 0) {
            for (const QString& header : {PrintTitleLine(logFileName, today, page, pageCount),
                                          QStringLiteral(" "), heading, rule}) {
                drawLine(painter, g, y, header);
                y += g.lineHeight;
                ++lineCount;
            }
            ++page;
        }
        drawLine(painter, g, y, PrintDataLine(row));
        y += g.lineHeight;
        ++lineCount;
    }
    painter.end();
    return true;
}

}  // namespace exporting
