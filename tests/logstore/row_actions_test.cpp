// Row deletion with its confirmation and its announcement, and the hand-over of a
// row's key to the edit window.
#include <QDir>

#include "logstore/row_actions.h"
#include "logstore_fixture.h"
#include "membership/field_rules.h"

using namespace logstore_test;

namespace {
// Each test starts from a new log with two rows, W1AW with a frequency and K1AB with only a band,
// and with the list filled from the database.
class RowTest : public LogStoreTest {
protected:
    void SetUp() override {
        LogStoreTest::SetUp();
        newLog();
        addRow({{"CALL", "W1AW"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "120000"}, {"FREQ", "14.060500"}, {"BAND", "20M"}});
        addRow({{"CALL", "K1AB"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "121530"}, {"BAND", "20M"}});
        fillListFromDb();
        // Emptied after setup so the expectations count only the unsaved switches that the test
        // itself triggers, not those made while the log was built.
        unsaved.clear();
    }
};
}  // namespace

// The whole number at the start of the text is taken: "12.7" gives 12, "-2.5" gives -2 (the sign
// is kept and the fraction dropped), and " 7x" gives 7 (the leading space is skipped and the
// trailing letters are ignored). Text with no leading digit, such as "", "abc" or ".5", gives 0,
// and so does a number too large for qint64.
TEST(RowKey, LeadingWholeNumberOfTheCellText) {
    using logstore::leadingWholeNumber;
    const std::vector<std::pair<const char*, qint64>> cases{
        {"12", 12}, {"12.7", 12}, {"-2.5", -2}, {" 7x", 7}, {"", 0}, {"abc", 0}, {".5", 0},
        {"99999999999999999999999", 0}};
    for (const auto& [text, key] : cases) EXPECT_EQ(leadingWholeNumber(text), key) << text;
}

// Both cases delete row 1 because the list is reloaded after the first deletion, which moves K1AB
// up to row 1. The question shows the frequency in MHz followed by " ?" when the row has FREQ, and
// shows the band with no question mark when it does not.
TEST_F(RowTest, ConfirmedDeletionRemovesTheRowAndMarksTheLogChanged) {
    struct Case {
        int row;
        QString question;
    };
    const std::vector<Case> cases{
        {1, "Delete: " + Globals::ConvertLogDateToShortDate("20190824") + " at 12:00:00Z with W1AW on 14.060500 MHz ?"},
        {1, "Delete: " + Globals::ConvertLogDateToShortDate("20190824") + " at 12:15:30Z with K1AB on 20M"}};
    for (const auto& c : cases) {
        prompts.clear();
        unsaved.clear();
        deleted.clear();
        // Reset before each case so that each deletion must set the changed flag by itself.
        Globals::G_Log_DB_Changed = false;
        // Column 1 of the shown row holds the call; it is read before the deletion so the database
        // can be checked afterwards for its absence.
        const QString call = list.rows[c.row - 1][1];
        const qint64 key = list.keyOfRow(c.row);
        prompts.answer("Delete");
        EXPECT_EQ(Globals::DeleteRow(key), Globals::RowDeletion::Deleted);
        // Waits for the backup copy that the deletion makes, so the Backups listing at the end
        // sees both copies.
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
        EXPECT_EQ(unsaved, QVector<bool>{true});
        EXPECT_EQ(deleted, QVector<qint64>{key});
    }
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(list.rows.isEmpty());
    // The list is reloaded once per deletion.
    EXPECT_EQ(list.reloads, 2);
    // A copy per deletion; the second, in the same second, takes a free name.
    EXPECT_EQ(QDir(data.file("Backups")).entryList(QDir::Files, QDir::Name),
              (QStringList{"Sprint.adi on 2019-08-24 at 14.59.41Z (2).rsd", "Sprint.adi on 2019-08-24 at 14.59.41Z.rsd"}));
}

// After Cancel a closing message is shown, and the database, the changed flag, the unsaved record
// and the deletion record all stay as they were.
TEST_F(RowTest, CancelDeletesNothingAndTellsTheCallerToDeselect) {
    prompts.answer("Cancel");
    EXPECT_EQ(Globals::DeleteRow(list.keyOfRow(2)), Globals::RowDeletion::Cancelled);
    EXPECT_EQ(prompts.texts().last(), "Log Entry Deletion Cancelled");
    EXPECT_EQ(rows().size(), 2);
    EXPECT_FALSE(Globals::G_Log_DB_Changed);
    EXPECT_TRUE(unsaved.isEmpty());
    EXPECT_TRUE(deleted.isEmpty());
}

// DeleteRow goes ahead only when exactly one row has the key. Setting the next key to 1 makes the
// added row share key 1 with K1AB, and key 5 matches no row. Each refusal reports the count it
// found, returns NotDone and asks no question.
TEST_F(RowTest, KeyThatMatchesOtherThanOneRowIsRefused) {
    Globals::G_Log_DB_DB_Key = 1;
    addRow({{"CALL", "DUPE"}});  // a second row with key 1
    // The list is replaced so that row 1 carries key 1 and row 2 carries key 5, whatever order the
    // database holds.
    list.rows = {{"1", "K1AB"}, {"5", "GONE"}};
    EXPECT_EQ(Globals::DeleteRow(list.keyOfRow(1)), Globals::RowDeletion::NotDone);
    EXPECT_EQ(Globals::DeleteRow(list.keyOfRow(2)), Globals::RowDeletion::NotDone);
    EXPECT_EQ(prompts.texts(), (QStringList{"Globals.DeleteRow: 2 Records found with Log_DB_Key = 1",
                                            "Globals.DeleteRow: 0 Records found with Log_DB_Key = 5"}));
    EXPECT_EQ(rows().size(), 3);
    EXPECT_TRUE(deleted.isEmpty());
}

// The key comes from the row as the list shows it: row 2 holds key 0. While the edit window is
// open, EditRow returns false and leaves the stored key unchanged.
TEST_F(RowTest, EditRowHandsTheShownRowsKeyToAClosedEditWindowOnly) {
    list.rows = {{"1", "K1AB"}, {"0", "W1AW"}};  // sorted by call: addressed as shown
    EXPECT_TRUE(Globals::EditRow(list.keyOfRow(2)));
    EXPECT_EQ(Globals::G_Edit_Row_DB_Key, 0);
    Globals::G_LogEdit_Window_Open = true;
    EXPECT_FALSE(Globals::EditRow(list.keyOfRow(1)));
    EXPECT_EQ(Globals::G_Edit_Row_DB_Key, 0);
    Globals::G_LogEdit_Window_Open = false;
    EXPECT_TRUE(Globals::EditRow(list.keyOfRow(1)));
    EXPECT_EQ(Globals::G_Edit_Row_DB_Key, 1);
}

// Keys 0 and 2 (W1AW and N0XX) go in one call. The batch records a single unsaved switch and
// announces the deleted keys in the order given.
TEST_F(RowTest, BatchDeletionRemovesEveryKeyInOneCommitAndAnnouncesIt) {
    addRow({{"CALL", "N0XX"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "123000"}});
    fillListFromDb();
    EXPECT_TRUE(logstore::deleteRowsByKey({0, 2}));
    logstore::waitForBackup();
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0]["CALL"], "K1AB");
    EXPECT_EQ(deleted, (QVector<qint64>{0, 2}));
    EXPECT_EQ(unsaved, QVector<bool>{true});
    EXPECT_EQ(list.rows.size(), 1);

    // A commit the database refuses leaves every row and announces nothing.
    deleted.clear();
    unsaved.clear();
    // A second connection keeps a read transaction open with a SELECT part-way through its rows,
    // so the deletion's commit cannot get the write lock.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(Globals::G_Log_DB_File.toUtf8().constData(), &reader), SQLITE_OK);
    sqlite3_stmt* open = nullptr;
    sqlite3_exec(reader, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(reader, "SELECT Log_CALL FROM Log_DB", -1, &open, nullptr);
    ASSERT_EQ(sqlite3_step(open), SQLITE_ROW);
    // With a zero busy timeout on the log's handle, the blocked commit fails at once instead of
    // waiting.
    sqlite3_busy_timeout(Globals::G_Log_DB, 0);
    EXPECT_FALSE(logstore::deleteRowsByKey({1}));
    // Finishing the statement and ending the transaction release the read lock before the state is
    // checked.
    sqlite3_finalize(open);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);
    EXPECT_TRUE(prompts.texts().last().startsWith("Main.Main_PushButton_Delete_Row.Action: Log DB Commit Error: "));
    EXPECT_EQ(rows().size(), 1);
    EXPECT_TRUE(deleted.isEmpty());
    EXPECT_TRUE(unsaved.isEmpty());
}
