// The text search window over the main log list: the forward and backward
// cycles with their end messages and wrap-around, and the search rules.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <vector>

#include "loglist/log_list.h"
#include "tools_fixture.h"
#include "ui/tools/find_window.h"

using namespace tools_test;
using tools::ToolsFindWindow;

namespace {
class FindTest : public ToolsTest {
protected:
    void SetUp() override {
        // Ten rows; Name "Smith" in rows 3 and 7, Comment "smithy" hidden in row 9.
        std::vector<loglist::LogRowCells> rows;
        for (int r = 0; r < 10; ++r) {
            loglist::LogRowCells cells;
            cells[0] = QString::number(r);
            cells[5] = QStringLiteral("W%1AW").arg(r);
            cells[6] = (r == 3 || r == 7) ? QStringLiteral("Smith") : QStringLiteral("Jones");
            cells[20] = r == 9 ? QStringLiteral("smithy met") : QString();
            rows.push_back(cells);
        }
        loglist::model().resetRows(rows);
    }
    void TearDown() override {
        if (ToolsFindWindow* w = ToolsFindWindow::existing()) w->close();
        loglist::model().clear();
        ToolsTest::TearDown();
    }
    ToolsFindWindow* window(const QString& text, const std::vector<int>& boxes) {
        ToolsFindWindow* w = ToolsFindWindow::instance();
        w->TF_FindText->setText(text);
        for (int i = 0; i < 8; ++i) w->CB_Array[i]->setChecked(std::find(boxes.begin(), boxes.end(), i) != boxes.end());
        return w;
    }
    // The outcome of one step: the selected row(s), or the message shown.
    QString step(ToolsFindWindow* w, bool forward) {
        prompts.clear();
        (forward ? w->PB_FindNext : w->PB_FindPrevious)->click();
        if (!prompts.texts().isEmpty()) return prompts.texts().join('|');
        QStringList rows;
        for (int r : loglist::selectedRows()) rows << QString::number(r);
        EXPECT_EQ(loglist::currentRow(), rows.value(0).toInt());
        return "row " + rows.join(',');
    }
};
}  // namespace

TEST_F(FindTest, ForwardCycleWithEndAndWrap) {
    ToolsFindWindow* w = window("smith", {1});
    const QStringList expected{"row 3", "row 7", "Text Not Found", "At End of Log", "row 3"};
    for (const QString& e : expected) EXPECT_EQ(step(w, true), e);
}

TEST_F(FindTest, ChangingDirectionMovesOnePastTheLastHit) {
    ToolsFindWindow* w = window("smith", {1});
    EXPECT_EQ(step(w, true), "row 3");
    EXPECT_EQ(step(w, true), "row 7");
    EXPECT_EQ(step(w, false), "row 3");
    EXPECT_EQ(step(w, true), "row 7");
    EXPECT_EQ(step(w, false), "row 3");
    // A new window is "at the beginning": going on backward wraps to the last row once.
    EXPECT_EQ(step(w, false), "row 7");
    EXPECT_EQ(step(w, false), "row 3");
    EXPECT_EQ(step(w, false), "Text Not Found");
    EXPECT_EQ(step(w, false), "At Beginning of Log");
    EXPECT_EQ(step(w, false), "row 7");
}

TEST_F(FindTest, SearchRules) {
    struct Case {
        const char* text;
        std::vector<int> boxes;  // owns its numbers: a case table outlives the braces that list them
        const char* outcome;
    };
    const std::vector<Case> cases{
        {"SMITH", {1}, "row 3"},                        // letter case ignored
        {"   ", {1}, "No Search Text Entered"},
        {"smith", {}, "No Search Fields Specified"},
        {"smithy", {0, 3}, "Text Not Found"},           // Comment not ticked
        {"smithy", {0, 1, 2, 3, 4, 5, 6, 7}, "row 9"},  // Select All reaches the Comment column
        {" smithy", {7}, "Text Not Found"},             // blanks belong to the text
        {" met", {7}, "row 9"},
        {"w5aw", {0}, "row 5"},
    };
    for (const auto& c : cases) {
        ToolsFindWindow* w = window(QString::fromUtf8(c.text), c.boxes);
        EXPECT_EQ(step(w, true), c.outcome) << c.text;
        w->close();
    }
}

TEST_F(FindTest, OpeningTypingAndClosingClearTheSelection) {
    loglist::selectRow(2);
    ToolsFindWindow* w = ToolsFindWindow::instance();
    EXPECT_TRUE(loglist::selectedRows().isEmpty());
    EXPECT_TRUE(w->CB_Array[0]->isChecked());
    EXPECT_TRUE(w->CB_Array[3]->isChecked());
    EXPECT_FALSE(w->CB_Array[1]->isChecked());
    w->CB_Array[1]->setChecked(true);
    w->TF_FindText->setText("smith");
    EXPECT_EQ(step(w, true), "row 3");
    w->TF_FindText->setText("smit");
    EXPECT_TRUE(loglist::selectedRows().isEmpty());
    EXPECT_EQ(w->LastRow, -1);
    // Return in the field runs Find Next and types nothing.
    QTest::keyClick(w->TF_FindText, Qt::Key_Return);
    EXPECT_EQ(loglist::selectedRows(), QVector<int>{3});
    EXPECT_EQ(w->TF_FindText->text(), "smit");
    w->close();
    EXPECT_TRUE(loglist::selectedRows().isEmpty());
    // A new window starts again from its design state.
    w = ToolsFindWindow::instance();
    EXPECT_TRUE(w->TF_FindText->text().isEmpty());
    EXPECT_FALSE(w->CB_Array[1]->isChecked());
}

TEST_F(FindTest, EmptyListReportsTheEnd) {
    loglist::model().clear();
    ToolsFindWindow* w = window("smith", {1});
    EXPECT_EQ(step(w, true), "At End of Log");
    EXPECT_EQ(step(w, true), "Text Not Found");
}
