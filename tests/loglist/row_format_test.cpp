// Row formatting of the log list: row numbers, time forms, QSL column and the
// date shown for stored dates that are and are not dates.
#include <gtest/gtest.h>

#include "loglist/log_list.h"
#include "membership/field_rules.h"

namespace {

// Characters 0-1, 2-3 and 4-5 become hours, minutes and seconds, then "Z" is added. Missing
// positions give empty parts, and anything past the sixth character is dropped, as "0000009"
// shows.
TEST(RowFormat, TimeFormTakesPositionsAsTheyStand) {
    struct Case {
        const char* stored;
        const char* shown;
    };
    for (const Case& c : {Case{"123456", "12:34:56Z"}, Case{"1234", "12:34:Z"}, Case{"", "::Z"},
                          Case{"0000009", "00:00:00Z"}})
        EXPECT_EQ(loglist::formatLogTime(QString::fromLatin1(c.stored)), QString::fromLatin1(c.shown)) << c.stored;
}

// "S" needs a sent flag of exactly "y" or "Y", and "R" the same for received. Both give "S / R".
// Longer text such as "YES" counts as neither.
TEST(RowFormat, QslColumnFromBothFlags) {
    struct Case {
        const char* sent;
        const char* rcvd;
        const char* shown;
    };
    for (const Case& c : {Case{"Y", "Y", "S / R"}, Case{"Y", "N", "S"}, Case{"", "Y", "R"}, Case{"y", "y", "S / R"},
                          Case{"N", "N", ""}, Case{"", "", ""}, Case{"YES", "", ""}})
        EXPECT_EQ(loglist::formatQsl(QString::fromLatin1(c.sent), QString::fromLatin1(c.rcvd)),
                  QString::fromLatin1(c.shown))
            << c.sent << "/" << c.rcvd;
}

// The second argument is the zero-based row index. The row number is index + 1, padded to five
// digits and left wider past 99999: 123455 gives "123456". "1/2/2024" is not an eight-digit date,
// so it is shown as stored.
TEST(RowFormat, CellsOfOneRow) {
    loglist::LogRowBuffer b;
    b.Log_DB_Key = "17";
    b.Log_QSO_DATE = "1/2/2024";
    b.Log_TIME_ON = "010203";
    b.Log_TIME_OFF = "";
    b.Log_CALL = "Q1ABC";
    b.Log_FREQ = "14.050000";
    b.Log_BAND = "20M";
    b.Log_RST_SENT = "599";
    b.Log_RST_RCVD = "579";
    b.Log_QSL_SENT = "Y";
    b.Log_COMMENT = "hello";
    const auto cells = loglist::formatRow(b, 0);
    EXPECT_EQ(cells[loglist::Col_DBKey], "17");
    EXPECT_EQ(cells[loglist::Col_RowNr], "00001");
    EXPECT_EQ(cells[loglist::Col_Date], "1/2/2024");
    EXPECT_EQ(cells[loglist::Col_Time_On], "01:02:03Z");
    EXPECT_TRUE(cells[loglist::Col_Time_Off].isEmpty());
    EXPECT_EQ(cells[loglist::Col_Call], "Q1ABC");
    EXPECT_EQ(cells[loglist::Col_RST_TX], "599");
    EXPECT_EQ(cells[loglist::Col_RST_RX], "579");
    EXPECT_EQ(cells[loglist::Col_QSL_SR], "S");
    EXPECT_EQ(cells[loglist::Col_Comment], "hello");
    EXPECT_EQ(loglist::formatRow(b, 99998)[loglist::Col_RowNr], "99999");
    EXPECT_EQ(loglist::formatRow(b, 123455)[loglist::Col_RowNr], "123456");
}

// A valid yyyyMMdd date goes through ConvertLogDateToShortDate. Month 13, other layouts, empty
// text and letters come back unchanged.
TEST(RowFormat, StoredDateShownInShortFormOrAsStored) {
    EXPECT_EQ(loglist::shownDate("20240315"), Globals::ConvertLogDateToShortDate("20240315"));
    EXPECT_FALSE(loglist::shownDate("20240315").isEmpty());
    for (const char* notADate : {"20241399", "2024-3-1", "", "abc"})
        EXPECT_EQ(loglist::shownDate(QString::fromLatin1(notADate)), QString::fromLatin1(notADate));
}

}  // namespace
