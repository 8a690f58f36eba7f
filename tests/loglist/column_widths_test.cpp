// The saved widths line: tolerant reading item by item, and the written form
// read back unchanged.
#include <gtest/gtest.h>

#include <QFile>

#include "app/fixed_tables.h"
#include "app/settings.h"
#include "loglist/column_widths.h"
#include "support/test_env.h"
#include "loglist/log_list_columns.h"

namespace {

using loglist::SavedWidth;


TEST(ColumnWidths, ReadsItemsByTheirRules) {
    struct Case {
        const char* text;
        std::vector<SavedWidth> expected;
    };
    const std::vector<Case> cases = {
        {"", {}},
        {"CALL :90", {{5, 90}}},
        {" call: 91", {{5, 91}}},
        {"Freq:82.9", {{7, 82}}},
        {"Name:90:5", {{6, 90}}},
        {"Name:", {{6, 0}}},
        {"Name:wide", {{6, 0}}},
        {"RowNr 50; Date:85;; Bogus:10; Comment:200;", {{2, 85}, {20, 200}}},
        {"Call:0; Call:70", {{5, 0}, {5, 70}}},
        {"DBKey:30", {{0, 30}}},
        {"QSL_SR:-5", {{17, -5}}},
        {"City:100", {}},  // headings are not keys
    };
    for (const Case& c : cases) {
        const auto got = loglist::parseColumnWidths(QString::fromLatin1(c.text));
        EXPECT_EQ(std::vector<SavedWidth>(got.begin(), got.end()), c.expected) << c.text;
    }
}

// Call is set to 123 and TXPwr to 0 so the check below shows that a changed width and a hidden
// zero both come back from the file exactly as written.
TEST(ColumnWidths, WidthsWrittenByTheSettingsFileReadBackUnchanged) {
    testenv::TempDataFolder folder;
    Globals::LoadGlobals();
    QVector<Globals::Integer> widths;
    for (const auto& c : loglist::LogListColumns) widths << c.defaultWidth;
    widths[loglist::Col_TXPwr] = 0;  // hidden by the options window
    widths[loglist::Col_Call] = 123;
    app::LogListActualWidths = widths;
    Globals::SaveIniFile();
    app::LogListActualWidths.clear();

    QFile ini(folder.file(Globals::G_Ini_File_Name));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly | QIODevice::Text));
    QString line;
    while (!ini.atEnd() && !line.startsWith("Log List Column Widths: ")) line = QString::fromUtf8(ini.readLine()).trimmed();
    // The saved form lists every column as "Key:width" in column order, here DBKey, RowNr and Date
    // with their defaults.
    ASSERT_TRUE(line.startsWith("Log List Column Widths: DBKey:0; RowNr:50; Date:85; "));
    // The first colon in the line is the one after "Widths", because the key text itself has none,
    // so everything after it is the widths list.
    const auto back = loglist::parseColumnWidths(line.mid(line.indexOf(':') + 1).trimmed());
    // One item per column, in index order, is what lets the loop below compare item i with column
    // i.
    ASSERT_EQ(back.size(), loglist::kColumnCount);
    for (int i = 0; i < loglist::kColumnCount; ++i) {
        EXPECT_EQ(back[i].column, i);
        EXPECT_EQ(back[i].width, widths[i]) << i;
    }
    // One default width per column, comma separated, in column order, starting with DBKey 0, RowNr
    // 50 and Date 85 as in the saved line.
    EXPECT_EQ(loglist::defaultWidthsText(),
              "0, 50, 85, 80, 80, 75, 80, 75, 50, 50, 60, 60, 80, 120, 55, 110, 50, 45, 55, 55, 200");
}

// Column 5 is Call. Zero stays zero so a hidden column stays hidden. Negative or too-small widths
// are raised to the minimum. A huge width is held below 100000. Column 0 still gets a positive
// width from 5.
TEST(ColumnWidths, HandEditedWidthsStayUsable) {
    EXPECT_EQ(loglist::usableColumnWidth(5, 0), 0);
    EXPECT_EQ(loglist::usableColumnWidth(5, -20), loglist::kMinimumColumnWidth);
    EXPECT_EQ(loglist::usableColumnWidth(5, 12), loglist::kMinimumColumnWidth);
    EXPECT_EQ(loglist::usableColumnWidth(5, 90), 90);
    EXPECT_GT(loglist::usableColumnWidth(0, 5), 0);
    EXPECT_LT(loglist::usableColumnWidth(5, 2000000), 100000);
}

}  // namespace
