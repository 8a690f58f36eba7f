// Row deletion with its confirmation, and the hand-over of a row to the edit window.
#include <QDir>

#include "logstore/row_actions.h"
#include "logstore_fixture.h"
#include "membership/field_rules.h"

using namespace logstore_test;

namespace {
class RowTest : public LogStoreTest {
protected:
    void SetUp() override {
        LogStoreTest::SetUp();
        newLog();
        addRow({{"CALL", "W1AW"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "120000"}, {"FREQ", "14.060500"}, {"BAND", "20M"}});
        addRow({{"CALL", "K1AB"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "121530"}, {"BAND", "20M"}});
        fillListFromDb();
        mainSaveLog.clear();
    }
};
}  // namespace

TEST(RowKey, LeadingWholeNumberOfTheCellText) {
    using logstore::leadingWholeNumber;
    const std::vector<std::pair<const char*, qint64>> cases{
        {"12", 12}, {"12.7", 12}, {"-2.5", -2}, {" 7x", 7}, {"", 0}, {"abc", 0}, {".5", 0},
        {"99999999999999999999999", 0}};
    for (const auto& [text, key] : cases) EXPECT_EQ(leadingWholeNumber(text), key) << text;
}

TEST_F(RowTest, ConfirmedDeletionRemovesTheRowAndMarksTheLogChanged) {
    struct Case {
        int row;
        bool entryOpen;
        QString question;
    };
    const std::vector<Case> cases{
        {1, true, "Delete: " + Globals::ConvertLogDateToShortDate("20190824") + " at 12:00:00Z with W1AW on 14.060500 MHz ?"},
        {1, false, "Delete: " + Globals::ConvertLogDateToShortDate("20190824") + " at 12:15:30Z with K1AB on 20M"}};
    for (const auto& c : cases) {
        prompts.clear();
        mainSaveLog.clear();
        entrySaveLog.clear();
        Globals::G_Log_DB_Changed = false;
        Globals::G_LogEntry_Window_Open = c.entryOpen;
        const QString call = list.rows[c.row - 1][1];
        prompts.answer("Delete");
        Globals::DeleteRow(c.row);
        logstore::waitForBackup();
        ASSERT_EQ(prompts.shown().size(), 1u);
        const auto& p = prompts.shown()[0];
        EXPECT_EQ(p.title, "Delete Log Entry");
        EXPECT_EQ(p.icon, platform::Icon::Question);
        EXPECT_EQ(p.text, c.question);
        EXPECT_EQ(p.explanation, "Press \"Delete\" to Delete or \"Cancel\" to Cancel");
        EXPECT_EQ(p.buttons, (QStringList{"Delete", "Cancel"}));
        for (const Row& r : rows()) EXPECT_NE(r["CALL"], call);
        EXPECT_TRUE(Globals::G_Log_DB_Changed);
        EXPECT_EQ(mainSaveLog, QVector<bool>{true});
        if (c.entryOpen) EXPECT_EQ(entrySaveLog, QVector<bool>{true});
        else EXPECT_TRUE(entrySaveLog.isEmpty());  // Qt compares two empty lists by memcmp on null pointers
    }
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_EQ(list.reloads, 2);
    EXPECT_EQ(QDir(data.file("Backups")).entryList(QDir::Files).size(), 1);  // same second: one name
}

TEST_F(RowTest, CancelDeselectsEveryRowAndDeletesNothing) {
    list.selected = {0, 1};
    prompts.answer("Cancel");
    Globals::DeleteRow(2);
    EXPECT_EQ(prompts.texts().last(), "Log Entry Deletion Cancelled");
    EXPECT_TRUE(list.selected.isEmpty());
    EXPECT_EQ(rows().size(), 2);
    EXPECT_FALSE(Globals::G_Log_DB_Changed);
    EXPECT_TRUE(mainSaveLog.isEmpty());
}

TEST_F(RowTest, KeyThatMatchesOtherThanOneRowIsRefused) {
    Globals::G_Log_DB_DB_Key = 1;
    addRow({{"CALL", "DUPE"}});  // a second row with key 1
    list.rows = {{"1", "K1AB"}, {"5", "GONE"}};
    Globals::DeleteRow(1);
    Globals::DeleteRow(2);
    EXPECT_EQ(prompts.texts(), (QStringList{"Globals.DeleteRow: 2 Records found with Log_DB_Key = 1",
                                            "Globals.DeleteRow: 0 Records found with Log_DB_Key = 5"}));
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(RowTest, EditRowHandsTheShownRowsKeyToAClosedEditWindowOnly) {
    list.rows = {{"1", "K1AB"}, {"0", "W1AW"}};  // sorted by call: addressed as shown
    Globals::EditRow(2);
    EXPECT_EQ(Globals::G_Edit_Row_DB_Key, 0);
    EXPECT_EQ(logEditShown, 1);
    Globals::G_LogEdit_Window_Open = true;
    Globals::EditRow(1);
    EXPECT_EQ(Globals::G_Edit_Row_DB_Key, 0);
    EXPECT_EQ(logEditShown, 1);
    Globals::G_LogEdit_Window_Open = false;
    Globals::EditRow(1);
    EXPECT_EQ(Globals::G_Edit_Row_DB_Key, 1);
    EXPECT_EQ(logEditShown, 2);
}
