// The printed log: the data line columns and cuts, the page geometry, and a
// whole printout rendered to PDF and read back as text.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "app/globals.h"
#include "export/exports.h"
#include "export/log_fixture.h"
#include "export/print_log.h"
#include "export/qt_print.h"
#include "support/test_env.h"

using exporttest::LogFixture;

namespace {

exporting::LogRow row(const char* date, const char* time, const char* call, const char* trelk,
                      const char* name, const char* state, const char* freq, const char* band,
                      const char* sent, const char* rcvd, const char* comment) {
    exporting::LogRow r;
    r.Log_QSO_DATE = date;
    r.Log_TIME_ON = time;
    r.Log_CALL = call;
    r.Log_TRELK = trelk;
    r.Log_NAME = name;
    r.Log_STATE = state;
    r.Log_FREQ = freq;
    r.Log_BAND = band;
    r.Log_RST_SENT = sent;
    r.Log_RST_RCVD = rcvd;
    r.Log_COMMENT = comment;
    return r;
}

QString pdfText(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& pdf) {
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(30000);
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A chooser that sends the printout to a PDF file instead of showing a dialog.
Globals::PrinterChooser toPdf(const QString& path, int* calls = nullptr) {
    return [path, calls](QPrinter& printer) {
        if (calls) ++*calls;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    };
}

// Every word of a PDF with its box, in points from its page's top-left corner.
struct PdfWord {
    int page;  // from 0
    double yMin, yMax;
    QString text;
};
std::vector<PdfWord> pdfWords(const QString& pdf) {
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    p.waitForFinished(30000);
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression item(
        R"re(<page |<word xMin="[\d.]+" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<PdfWord> words;
    int page = -1;
    for (auto it = item.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == "<page ") ++page;
        else words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
    }
    return words;
}

}  // namespace

TEST(PrintedLogLines, FieldsStartAtTheirHeadingColumnsAndAreCut) {
    const struct {
        exporting::LogRow input;
        QString line;
    } cases[] = {
        {row("20240315", "142501", "K9XYZ", "1234", "BOB", "IL", "14.050000", "20M", "599", "579", "Nice sig"),
         "2024-03-15  14:25:01Z  K9XYZ       1234     BOB           IL        14.050000  20M   599/579  Nice sig"},
        {row("20240316", "000000", "N1ABCDEFGHIJ", "NONE", "Christopher Robinson", "", "432.100000", "70CM", "",
             "579", ""),
         "2024-03-16  00:00:00Z  N1ABCDEFGH  NONE     Christopher             432.10000  70CM  /579     "},
        {row("20240317", "010203", "W1AW", "1234567", "", "ONTARIO-X", "7.030000", "1.25M", "5999", "5799",
             "a long comment that is never cut"),
         "2024-03-17  01:02:03Z  W1AW        123456                 ONTARIO-  7.030000   1.25  5999/57  a long "
         "comment that is never cut"},
    };
    for (const auto& c : cases) EXPECT_EQ(exporting::PrintDataLine(c.input), c.line);

    const QString heading = exporting::PrintColumnHeading();
    EXPECT_EQ(heading.size(), 101);
    const QString line = exporting::PrintDataLine(cases[0].input);
    for (const char* label : {"TRELK", "NAME", "STATE", "FREQ", "BAND", "RST-S/R", "COMMENT"})
        EXPECT_NE(line[heading.indexOf(label)], QChar(' ')) << label;
    EXPECT_EQ(exporting::PrintRule(), QString(121, '-'));
    EXPECT_EQ(exporting::PrintTitleLine("/logs/May.adi", QDate(2024, 5, 1), 3, 12),
              "Log File: /logs/May.adi  Printed on: 2024-05-01  Page: 3 of 12");
}

TEST(PrintedLogGeometry, MarginsLinesPerPageAndPageCount) {
    // Letter at 600 dpi: 6600 dots high, 5100 wide, all printable; a 60-dot line,
    // 45 dots of it above the baseline.
    const exporting::PrintableArea letter{0, 0, 5100, 6600};
    const auto g = exporting::ComputePrintGeometry(600, 600, 6600, letter, 60, 45);
    EXPECT_EQ(g.topMargin, 300);
    EXPECT_EQ(g.leftMargin, 300);
    EXPECT_EQ(g.wrapWidth, 4800);
    EXPECT_EQ(g.linesPerPage, 100);  // (6600 - 600) / 60
    const struct {
        qint64 records, pages;
    } counts[] = {{1, 1}, {96, 1}, {97, 2}, {192, 2}, {193, 3}};
    for (const auto& c : counts) EXPECT_EQ(exporting::PrintPageCount(c.records, g), c.pages) << c.records;

    EXPECT_EQ(exporting::ComputePrintGeometry(75, 75, 301, {0, 0, 600, 301}, 15, 11).topMargin, 37);  // whole dots
    EXPECT_TRUE(exporting::PageHoldsQsos(exporting::ComputePrintGeometry(600, 600, 6600, letter, 1150, 300)));
    EXPECT_FALSE(exporting::PageHoldsQsos(
        exporting::ComputePrintGeometry(600, 600, 5400, {0, 0, 5100, 5400}, 1150, 300)));
    EXPECT_FALSE(exporting::PageHoldsQsos(exporting::ComputePrintGeometry(600, 600, 6600, letter, 0, 0)));
    EXPECT_FALSE(exporting::PageHoldsQsos(exporting::ComputePrintGeometry(600, 600, 6600, {0, 0, 300, 6600}, 60, 45)));

    // A printer's unprintable borders: lines end at the printable area's right edge,
    // and start at half an inch or at its left edge, whichever lies further in.
    const struct {
        int printableLeft, printableRight, leftMargin, wrapWidth;
    } borders[] = {{0, 5100, 300, 4800}, {100, 5000, 300, 4700}, {400, 4700, 400, 4300}};
    for (const auto& b : borders) {
        const auto bordered =
            exporting::ComputePrintGeometry(600, 600, 6600, {b.printableLeft, 0, b.printableRight, 6600}, 60, 45);
        EXPECT_EQ(bordered.leftMargin, b.leftMargin) << b.printableLeft;
        EXPECT_EQ(bordered.wrapWidth, b.wrapWidth) << b.printableRight;
    }

    // At the top and the bottom the same: the first baseline stays half an inch down
    // while the line's top (45 dots above it) is printable, and moves down so it is
    // not; a page holds only the lines whose lowest dot (15 below the baseline) is
    // printable, and never more than the half-inch margins leave room for.
    const struct {
        int printableTop, printableBottom, topMargin, linesPerPage;
    } topAndBottom[] = {
        {0, 6600, 300, 100},
        {255, 6500, 300, 100},   // the title's top just printable
        {256, 6600, 301, 99},    // one dot more: the baseline moves one dot down
        {450, 6000, 495, 92},    // 3/4 inch on top, 1 inch at the bottom: baselines 495 ... 5955
        {0, 5940 + 15, 300, 95},  // the 95th line (baseline 5940) just printable ...
        {0, 5940 + 14, 300, 94},  // ... or not
    };
    for (const auto& t : topAndBottom) {
        const auto bordered =
            exporting::ComputePrintGeometry(600, 600, 6600, {0, t.printableTop, 5100, t.printableBottom}, 60, 45);
        EXPECT_EQ(bordered.topMargin, t.topMargin) << t.printableTop << ".." << t.printableBottom;
        EXPECT_EQ(bordered.linesPerPage, t.linesPerPage) << t.printableTop << ".." << t.printableBottom;
    }
}

class PrintedLog : public ::testing::Test {
protected:
    void SetUp() override { Globals::G_Log_File_Name = data.file("Sprint.adi"); }
    testenv::TempDataFolder data;
    testenv::ScriptedPrompts prompts;
    LogFixture log{LogFixture::Working};
};

TEST_F(PrintedLog, PdfShowsHeaderOnEveryPageAndAllRowsInOrder) {
    for (int i = 0; i < 300; ++i) {
        const QString t = QString::asprintf("%02d%02d00", 10 + i / 60, i % 60);
        log.insert({{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", t}, {"Log_CALL", QString("K%1ABC").arg(i)},
                    {"Log_TRELK", "1234"}, {"Log_NAME", "BOB"}, {"Log_STATE", "IL"},
                    {"Log_FREQ", "14.050000"}, {"Log_BAND", "20M"}, {"Log_RST_SENT", "599"},
                    {"Log_RST_RCVD", "579"}, {"Log_COMMENT", QString("row %1").arg(i + 1)}});
    }
    const QString pdf = data.file("log.pdf");
    Globals::PrintLog(toPdf(pdf));
    EXPECT_TRUE(prompts.texts().isEmpty());

    const int pages = pdfPages(pdf);
    ASSERT_GT(pages, 1);
    const QStringList pageTexts = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(pageTexts.size(), pages);
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    int dataLines = 0;
    for (int p = 0; p < pages; ++p) {
        const QStringList lines = pageTexts[p].split('\n');
        // Text extraction keeps the words but not the exact run of blanks between them.
        EXPECT_EQ(lines.value(0).simplified(), QString("Log File: %1 Printed on: %2 Page: %3 of %4")
                                                   .arg(Globals::G_Log_File_Name, today).arg(p + 1).arg(pages));
        EXPECT_EQ(lines.value(2).simplified(), "DATE TIME CALL TRELK NAME STATE FREQ BAND RST-S/R COMMENT");
        EXPECT_TRUE(pageTexts[p].contains(QString(121, '-')));
        for (const QString& l : lines)
            if (l.trimmed().startsWith("2024-03-15")) {
                ++dataLines;
                EXPECT_TRUE(l.trimmed().endsWith(QString("row %1").arg(dataLines))) << l.toStdString();
            }
    }
    EXPECT_EQ(dataLines, 300);
    EXPECT_EQ(pageTexts[0].split('\n').value(4).simplified(),
              "2024-03-15 10:00:00Z K0ABC 1234 BOB IL 14.050000 20M 599/579 row 1");
}

TEST_F(PrintedLog, SqueezedLinesEndInsideThePrintersPageRectangle) {
    log.insert({{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "142501"}, {"Log_CALL", "K9XYZ"},
                {"Log_COMMENT", QString("a long comment ") + QString(60, 'x') + " END"}});
    const QString pdf = data.file("bordered.pdf");
    // A4 (595 points wide) on a printer that cannot print the outer 36 points.
    Globals::PrintLog([&](QPrinter& printer) {
        toPdf(pdf)(printer);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(36, 36, 36, 36), QPageLayout::Point);
        return true;
    });
    ASSERT_TRUE(prompts.texts().isEmpty());

    // Every word's box, in points from the paper's corner.
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString boxes = QString::fromUtf8(p.readAllStandardOutput());
    const QRegularExpression word(R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    double right = 0;
    QStringList ends;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const auto m = it.next();
        right = std::max(right, m.captured(2).toDouble());
        if (m.captured(3) == "END" || m.captured(3) == QString(121, '-')) ends << m.captured(3);
        EXPECT_GE(m.captured(1).toDouble(), 36.0 - 0.5) << m.captured(3).toStdString();
    }
    EXPECT_EQ(ends.size(), 2) << "the rule and the comment's last word are printed whole";
    QProcess info;
    info.start("pdfinfo", {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const auto size = QRegularExpression(R"(Page size:\s+([\d.]+) x)").match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(size.hasMatch());
    const double paper = size.captured(1).toDouble();
    ASSERT_NEAR(paper, 595.0, 1.0);
    EXPECT_LE(right, paper - 36.0 + 0.5);  // half a point for rounding to printer dots
    EXPECT_GT(right, paper - 36.0 - 2.0) << "a squeezed line still reaches the printable edge";
}

// Letter (792 points high) on printers with unprintable borders at the top and the
// bottom: the title starts half an inch down where that is printable and just inside
// the border where it is not; the last row of a page ends inside the bottom border,
// and the rows that do not fit go to the next pages.
TEST_F(PrintedLog, TopAndBottomStayInsideThePrintableArea) {
    const int rows = 250;
    for (int i = 0; i < rows; ++i)
        log.insert({{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", QString::asprintf("%02d%02d00", 10 + i / 60, i % 60)},
                    {"Log_CALL", "K9XYZ"}, {"Log_COMMENT", QString("row %1").arg(i + 1)}});
    const struct {
        const char* label;
        double top, bottom;  // unprintable borders, in points
        bool titleAtHalfInch;
    } cases[] = {
        {"3/4 inch at the top, 1 inch at the bottom", 54, 72, false},
        {"1/4 inch all round", 18, 18, true},
        {"1 inch at the top, none at the bottom", 72, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString pdf = data.file("bordered.pdf");
        QFile::remove(pdf);
        Globals::PrintLog([&](QPrinter& printer) {
            toPdf(pdf)(printer);
            printer.setPageMargins(QMarginsF(36, c.top, 36, c.bottom), QPageLayout::Point);
            return true;
        });
        ASSERT_TRUE(prompts.texts().isEmpty());
        const int pages = pdfPages(pdf);
        const std::vector<PdfWord> words = pdfWords(pdf);
        ASSERT_FALSE(words.empty());
        // The highest and the lowest word printed, and the rows in order, page by page.
        const PdfWord* highest = &words.front();
        const PdfWord* lowest = &words.front();
        int rowsSeen = 0;
        std::vector<int> rowsOnPage(std::max(pages, 0), 0);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const PdfWord& w = words[i];
            if (w.yMin < highest->yMin) highest = &w;
            if (w.yMax > lowest->yMax) lowest = &w;
            if (w.text == "Log" && (i == 0 || words[i - 1].page != w.page)) {  // the page's title
                if (c.titleAtHalfInch) {
                    EXPECT_LT(w.yMin, 36.0) << "page " << w.page + 1 << ": baseline on the half-inch line";
                    EXPECT_GT(w.yMax, 36.0) << "page " << w.page + 1 << ": baseline on the half-inch line";
                } else {
                    EXPECT_LT(w.yMin, c.top + 1.0) << "page " << w.page + 1 << ": just inside the border";
                }
            }
            if (w.text == "row" && i + 1 < words.size()) {
                ++rowsSeen;
                EXPECT_EQ(words[i + 1].text, QString::number(rowsSeen));
                if (w.page >= 0 && w.page < pages) ++rowsOnPage[w.page];
            }
        }
        // Half a point for the rounding to printer dots.
        EXPECT_GE(highest->yMin, c.top - 0.5) << highest->text.toStdString() << " on page " << highest->page + 1;
        EXPECT_LE(lowest->yMax, 792 - c.bottom + 0.5) << lowest->text.toStdString() << " on page " << lowest->page + 1;
        EXPECT_EQ(rowsSeen, rows);
        ASSERT_GT(pages, 1);
        for (int p = 1; p + 1 < pages; ++p) EXPECT_EQ(rowsOnPage[p], rowsOnPage[0]) << "full page " << p + 1;
    }
}

TEST_F(PrintedLog, NothingToPrintOrPrintingRefused) {
    int chooserCalls = 0;
    const QString pdf = data.file("never.pdf");

    Globals::PrintLog(toPdf(pdf, &chooserCalls));  // open log without rows
    EXPECT_EQ(prompts.texts(), QStringList{"There are no log entries to print."});

    log.insert({{"Log_QSO_DATE", "20240315"}, {"Log_TIME_ON", "142501"}, {"Log_CALL", "K9XYZ"}});
    prompts.clear();
    Globals::PrintLog([&](QPrinter&) { ++chooserCalls; return false; });  // dialog cancelled
    EXPECT_TRUE(prompts.texts().isEmpty());

    Globals::PrintLog([&](QPrinter& printer) {  // a page smaller than the header
        toPdf(pdf)(printer);
        printer.setPageSize(QPageSize(QSizeF(72, 72), QPageSize::Point));
        return true;
    });
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith("Main.FilePrintLog - Print Error: page too small"));

    prompts.clear();
    sqlite3* open = Globals::G_Log_DB;
    Globals::G_Log_DB = nullptr;
    Globals::PrintLog(toPdf(pdf, &chooserCalls));  // no log: silent
    EXPECT_TRUE(prompts.texts().isEmpty());
    Globals::G_Log_DB = open;

    log.exec("ALTER TABLE Log_DB RENAME TO Gone");
    Globals::PrintLog(toPdf(pdf, &chooserCalls));
    EXPECT_EQ(prompts.texts(), QStringList{"Main.FilePrintLog - Database Retrieval Error: no such table: Log_DB"});
    log.exec("ALTER TABLE Gone RENAME TO Log_DB");

    EXPECT_EQ(chooserCalls, 1);  // only the cancelled dialog was ever shown
    EXPECT_FALSE(QFile::exists(pdf));
}
