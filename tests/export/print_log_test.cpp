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
    // Letter at 600 dpi: 6600 dots high, 5100 wide; a 60-dot line.
    const auto g = exporting::ComputePrintGeometry(600, 600, 6600, 0, 5100, 60);
    EXPECT_EQ(g.topMargin, 300);
    EXPECT_EQ(g.leftMargin, 300);
    EXPECT_EQ(g.wrapWidth, 4800);
    EXPECT_EQ(g.linesPerPage, 100);  // (6600 - 600) / 60
    const struct {
        qint64 records, pages;
    } counts[] = {{1, 1}, {96, 1}, {97, 2}, {192, 2}, {193, 3}};
    for (const auto& c : counts) EXPECT_EQ(exporting::PrintPageCount(c.records, g), c.pages) << c.records;

    EXPECT_EQ(exporting::ComputePrintGeometry(75, 75, 301, 0, 600, 15).topMargin, 37);  // cut to whole dots
    EXPECT_TRUE(exporting::PageHoldsQsos(exporting::ComputePrintGeometry(600, 600, 6600, 0, 5100, 1200)));
    EXPECT_FALSE(exporting::PageHoldsQsos(exporting::ComputePrintGeometry(600, 600, 5400, 0, 5100, 1200)));
    EXPECT_FALSE(exporting::PageHoldsQsos(exporting::ComputePrintGeometry(600, 600, 6600, 0, 5100, 0)));
    EXPECT_FALSE(exporting::PageHoldsQsos(exporting::ComputePrintGeometry(600, 600, 6600, 0, 300, 60)));

    // A printer's unprintable borders: lines end at the printable area's right edge,
    // and start at half an inch or at its left edge, whichever lies further in.
    const struct {
        int printableLeft, printableRight, leftMargin, wrapWidth;
    } borders[] = {{0, 5100, 300, 4800}, {100, 5000, 300, 4700}, {400, 4700, 400, 4300}};
    for (const auto& b : borders) {
        const auto bordered = exporting::ComputePrintGeometry(600, 600, 6600, b.printableLeft, b.printableRight, 60);
        EXPECT_EQ(bordered.leftMargin, b.leftMargin) << b.printableLeft;
        EXPECT_EQ(bordered.wrapWidth, b.wrapWidth) << b.printableRight;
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
