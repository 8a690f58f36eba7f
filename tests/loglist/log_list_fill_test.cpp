// The fill of the log list from the working database and the list model's
// behaviour that the windows rely on: order, numbering, sorting, selection,
// current row, key lookup and a failed query.
#include <gtest/gtest.h>

#include <QFont>
#include <QSignalSpy>

#include "log_db_fixture.h"
#include "loglist/log_list.h"
#include "loglist/sprint_score.h"
#include "logstore/log_store.h"

namespace {

using namespace loglist;

// model() is shared by every test, so SetUp and TearDown clear its rows and drop its sort. Each
// test gets its own temporary Log_DB, scripted prompts, and lists of the log file labels and score
// figures announced during the test.
class LogListFill : public ::testing::Test {
protected:
    testlog::LogDb log;
    testenv::ScriptedPrompts prompts;
    QStringList labels;  // "Log File: " + each announced log file name, as the label shows it
    std::vector<ScoreTexts> scores;
    // Both lambdas capture this, and using listening as their context disconnects them when the
    // fixture is destroyed, so a later test's signals never reach a dead fixture.
    QObject listening;  // the connections end with the test

    void SetUp() override {
        model().clear();
        model().clearSort();
        QObject::connect(&logstore::LogStore::instance(), &logstore::LogStore::logFileNameChanged, &listening,
                         [this](const QString& name) { labels << QStringLiteral("Log File: ") + name; });
        QObject::connect(&Score::instance(), &Score::figuresChanged, &listening,
                         [this](const ScoreTexts& t) { scores.push_back(t); });
    }
    void TearDown() override {
        model().clear();
        model().clearSort();
    }
    // Reads cells in the model's present row order, so after a sort it returns the displayed
    // order, not the fill order.
    QStringList column(int col) {
        QStringList out;
        for (int r = 0; r < model().rowCount(); ++r) out << model().cell(r, col);
        return out;
    }
};

// The fill orders by date, then time. SQLite sorts a NULL date before any text, so key 13 comes
// first. Row numbers are five-digit, one-based. Afterwards the current row is the last, nothing is
// selected, and one score announcement and one label are made.
TEST_F(LogListFill, RowsInDateAndTimeOrderNumberedFromOne) {
    log.add(10, "20240102", "010000", "Q1CCC");
    log.add(11, "20240101", "230000", "Q1BBB");
    log.add(12, "20240101", "090000", "Q1AAA");
    log.add(13, QString(), "235959", "Q1NUL");  // a missing date sorts first, as in the database
    Globals::G_Log_File_Name = "/tmp/sprint.adi";
    Globals::LoadListBoxFromLogDB();

    EXPECT_EQ(column(Col_Call), (QStringList{"Q1NUL", "Q1AAA", "Q1BBB", "Q1CCC"}));
    EXPECT_EQ(column(Col_RowNr), (QStringList{"00001", "00002", "00003", "00004"}));
    EXPECT_EQ(column(Col_DBKey), (QStringList{"13", "12", "11", "10"}));
    // The fill writes each row through the row buffer, so it ends holding the last row, with its
    // date converted by shownDate.
    EXPECT_EQ(rowBuffer().Log_CALL, "Q1CCC");  // the buffer holds the last row of the list
    EXPECT_EQ(rowBuffer().Log_QSO_DATE, shownDate("20240102"));
    EXPECT_EQ(Globals::G_Row_Count, 4);
    EXPECT_EQ(currentRow(), 3);
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_EQ(labels.back(), "Log File: /tmp/sprint.adi");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores.back().qsoCount, "4");
    EXPECT_TRUE(prompts.shown().empty());
}

// Time "1234" shows as "12:34:Z" because positions are taken as they stand. NULL columns show as
// empty. "y" and "Y" both give "S / R", while the buffer keeps the raw stored text.
TEST_F(LogListFill, NullAndOddValuesAreShownAsStored) {
    testlog::Contact c;
    c.key = 1;
    c.date = "2024XX01";
    c.timeOn = "1234";
    c.call = "Q1ABC";
    c.qslSent = "y";
    c.qslRcvd = "Y";
    c.name = QString::fromUtf8("J\xc3\xbcrgen");
    log.add(c);  // state, time off and the rest stay NULL
    Globals::LoadListBoxFromLogDB();
    ASSERT_EQ(model().rowCount(), 1);
    EXPECT_EQ(model().cell(0, Col_Date), "2024XX01");
    EXPECT_EQ(model().cell(0, Col_Time_On), "12:34:Z");
    EXPECT_EQ(model().cell(0, Col_Time_Off), "");
    EXPECT_EQ(model().cell(0, Col_State), "");
    EXPECT_EQ(model().cell(0, Col_QSL_SR), "S / R");
    EXPECT_EQ(model().cell(0, Col_Name), QString::fromUtf8("J\xc3\xbcrgen"));
    EXPECT_EQ(rowBuffer().Log_TIME_ON, "1234");
    EXPECT_EQ(rowBuffer().Log_QSL_SENT, "y");
    EXPECT_EQ(rowBuffer().Log_CALL, "Q1ABC");  // the buffer keeps the last row written
}

// Keys 1 to 7 give 5 QSOs, 2 of them members, for 3 + 2*2 = 7 points. SPCs NY, ON, Germany and key
// 8's NULL SPC make 4. Raw 7*4 = 28 and sprint 28*2.0 = 56. The fill announces once and the
// recount once, with equal figures.
TEST_F(LogListFill, FillCountsTheSameScoreAsTheRecomputation) {
    testlog::addRuleFixture(log);
    log.add(8, "20240101", "120700", "Q4GHI", QString(), "NO", QString());  // no band: only its SPC counts
    Globals::G_Bonus_Mult = 2.0;
    Globals::LoadListBoxFromLogDB();
    Globals::UpdateSprintStats();
    ASSERT_EQ(scores.size(), 2u);
    const auto fields = [](const ScoreTexts& t) {
        return QStringList{t.qsoCount, t.mbrQsoCount, t.qsoPoints, t.spcCount, t.rawScore, t.sprintScore};
    };
    EXPECT_EQ(fields(scores[0]), (QStringList{"5", "2", "7", "4", "28", "56"}));
    EXPECT_EQ(fields(scores[0]), fields(scores[1]));
}

// Refilling from an empty table empties the model, sets the current row to -1, and still announces
// a score whose count is empty because zero is hidden.
TEST_F(LogListFill, EmptyLogEmptiesTheListAndStillRecomputes) {
    log.add(1, "20240101", "010000", "Q1AAA");
    Globals::LoadListBoxFromLogDB();
    ASSERT_TRUE(log.exec("DELETE FROM Log_DB"));
    Globals::LoadListBoxFromLogDB();
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_EQ(Globals::G_Row_Count, 0);
    EXPECT_EQ(currentRow(), -1);
    ASSERT_EQ(scores.size(), 2u);
    EXPECT_TRUE(scores.back().qsoCount.isEmpty());
}

// Dropping the table makes the second fill's query fail. One prompt appears whose text carries
// detail beyond the fixed prefix. The two rows and the old row count stay, no new score is
// announced, but the file label is announced on both fills.
TEST_F(LogListFill, FailedQueryKeepsTheRowsOnDisplay) {
    log.add(1, "20240101", "010000", "Q1AAA");
    log.add(2, "20240101", "020000", "Q1BBB");
    Globals::G_Log_File_Name = "/tmp/a.adi";
    Globals::LoadListBoxFromLogDB();
    ASSERT_TRUE(log.exec("DROP TABLE Log_DB"));
    Globals::LoadListBoxFromLogDB();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(prompts.texts().front().startsWith("Globals.LoadListBoxFromLogDB: Nil RecordSet Returned"));
    EXPECT_GT(prompts.texts().front().size(), QString("Globals.LoadListBoxFromLogDB: Nil RecordSet Returned").size());
    EXPECT_EQ(model().rowCount(), 2);
    EXPECT_EQ(Globals::G_Row_Count, 2);
    EXPECT_EQ(scores.size(), 1u);
    EXPECT_EQ(labels.size(), 2);
    EXPECT_EQ(labels.back(), "Log File: /tmp/a.adi");
}

// After a refill the earlier sort by call is applied again. Row numbers still follow the fill's
// date and time order, so Q0ZZZ, logged last, keeps 00004 while sorted to the top.
TEST_F(LogListFill, UserSortIsReappliedAfterTheFill) {
    log.add(1, "20240101", "010000", "Q3CCC");
    log.add(2, "20240101", "020000", "Q1AAA");
    log.add(3, "20240101", "030000", "Q2BBB");
    Globals::LoadListBoxFromLogDB();
    model().sort(Col_Call, Qt::AscendingOrder);
    log.add(4, "20240101", "040000", "Q0ZZZ");
    Globals::LoadListBoxFromLogDB();
    EXPECT_EQ(column(Col_Call), (QStringList{"Q0ZZZ", "Q1AAA", "Q2BBB", "Q3CCC"}));
    EXPECT_EQ(column(Col_RowNr), (QStringList{"00004", "00002", "00003", "00001"}));
}

// AddRecordToListBox appends the buffer as a new last row numbered G_Row_Count + 1 (here 00002),
// whatever its date, and leaves G_Row_Count unchanged. rowOfKey then finds key 9 at row 1.
TEST_F(LogListFill, LoggedRowIsAppendedWithTheNextNumber) {
    log.add(1, "20240105", "010000", "Q1AAA");
    Globals::LoadListBoxFromLogDB();
    auto& b = rowBuffer();
    b = LogRowBuffer{};
    b.Log_DB_Key = "9";
    b.Log_QSO_DATE = "1/1/2020";
    b.Log_TIME_ON = "000000";
    b.Log_CALL = "Q9EARLY";
    Globals::AddRecordToListBox();
    EXPECT_EQ(Globals::G_Row_Count, 1);  // the caller adds one after the call
    ASSERT_EQ(model().rowCount(), 2);
    EXPECT_EQ(model().cell(1, Col_Call), "Q9EARLY");
    EXPECT_EQ(model().cell(1, Col_RowNr), "00002");
    EXPECT_EQ(model().rowOfKey(9), 1);
}

// Sorting compares text, and '0' comes before 'A', so "Q10" sorts before "Q1A". The two equal
// "Q2B" rows keep keys 100 then 102 in both directions, which shows the sort is stable. Selection
// and current row follow their keys, not their positions.
TEST_F(LogListFill, SortIsStableTextOrderAndSelectionFollowsRows) {
    std::vector<LogRowCells> rows(4);
    const char* calls[] = {"Q2B", "Q1A", "Q2B", "Q10"};
    for (int i = 0; i < 4; ++i) {
        rows[i][Col_DBKey] = QString::number(100 + i);
        rows[i][Col_Call] = calls[i];
    }
    model().resetRows(rows);
    selectRow(0);  // key 100
    setCurrentRow(3);  // key 103
    model().sort(Col_Call, Qt::AscendingOrder);
    EXPECT_EQ(column(Col_DBKey), (QStringList{"103", "101", "100", "102"}));  // "Q10" < "Q1A" as text
    EXPECT_EQ(selectedKeys(), (QVector<qint64>{100}));
    EXPECT_EQ(model().keyAt(currentRow()), 103);
    EXPECT_EQ(model().rowOfKey(102), 3);
    model().sort(Col_Call, Qt::DescendingOrder);
    EXPECT_EQ(column(Col_DBKey), (QStringList{"100", "102", "101", "103"}));
    // A sort request on column 0 is ignored and the earlier sort column stays.
    model().sort(0, Qt::AscendingOrder);  // the hidden key column never sorts
    EXPECT_EQ(model().sortColumn(), Col_Call);
}

// 300 rows with times 000000 to 000299 arrive through a single modelReset and no rowsInserted
// signals.
TEST_F(LogListFill, FillOfManyRowsIsOneReset) {
    for (int i = 0; i < 300; ++i) log.add(i, "20240101", QString("%1").arg(i, 6, 10, QChar('0')), "Q1AAA");
    QSignalSpy inserts(&model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy resets(&model(), &QAbstractItemModel::modelReset);
    Globals::LoadListBoxFromLogDB();
    EXPECT_EQ(inserts.count(), 0);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model().rowCount(), 300);
}

// Bold and colour belong to a row and move with it through the sort: Q1BBB, bold at row 1, is at
// row 0 after the descending sort. A font is reported only for bold rows. An appended row starts
// plain, clearRowStyles resets all rows, and a refill drops every look.
TEST_F(LogListFill, RowLooksAreKeptPerRowAndDroppedByAFill) {
    log.add(1, "20240101", "010000", "Q1AAA");
    log.add(2, "20240101", "020000", "Q1BBB");
    Globals::LoadListBoxFromLogDB();
    model().setRowBold(1, true);
    model().setRowColour(0, Qt::red);
    EXPECT_TRUE(model().data(model().index(1, Col_Call), Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model().data(model().index(0, Col_Call), Qt::FontRole).isValid());
    EXPECT_EQ(model().data(model().index(0, Col_Call), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    model().sort(Col_Call, Qt::DescendingOrder);
    EXPECT_TRUE(model().rowBold(0));
    model().appendRow(LogRowCells{});  // a row added later has no look of its own
    EXPECT_FALSE(model().rowBold(2));
    EXPECT_FALSE(model().rowColour(2).isValid());
    model().setRowBold(2, true);
    EXPECT_TRUE(model().rowBold(2));
    model().clearRowStyles();
    for (int r = 0; r < 3; ++r) EXPECT_FALSE(model().rowBold(r) || model().rowColour(r).isValid()) << r;
    model().setRowBold(0, true);
    Globals::LoadListBoxFromLogDB();
    EXPECT_FALSE(model().rowBold(0));
    EXPECT_FALSE(model().rowColour(1).isValid());
}

}  // namespace
