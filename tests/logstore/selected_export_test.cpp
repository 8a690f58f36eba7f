// Selected-rows export: rows in the list's order, the header's count, the
// dialog, the messages, and a log whose state stays exactly as it was.
#include <QDir>
#include <QFile>

#include "logstore/adif_reader.h"
#include "logstore/selected_export.h"
#include "logstore_fixture.h"

using namespace logstore_test;

namespace {
class ExportTest : public LogStoreTest {
protected:
    void SetUp() override {
        LogStoreTest::SetUp();
        newLog();
        addRow({{"CALL", "W1AW"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "120000"}});
        addRow({{"CALL", "K1AB"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "121000"}, {"FREQ", "7.03"}});
        addRow({{"CALL", "N0XX"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "122000"}});
        // The list sorted by call: K1AB, N0XX, W1AW.
        list.rows = {{"1", "K1AB"}, {"2", "N0XX"}, {"0", "W1AW"}};
    }
};
}  // namespace

TEST_F(ExportTest, WritesSelectedRowsInListOrderAndLeavesLogStateAlone) {
    list.selected = {0, 2};
    Globals::G_Log_DB_Changed = true;
    const QString target = data.file("part.adi");
    desktop.choosePath(target);
    EXPECT_TRUE(Globals::SaveSelectedAs(list.selectedKeys()));

    ASSERT_EQ(desktop.dialogs().size(), 1u);
    EXPECT_EQ(desktop.dialogs()[0].kind, platform::FileDialogRequest::Kind::Save);
    EXPECT_EQ(desktop.dialogs()[0].caption, "Save Selected Rows to ADIF File");
    EXPECT_EQ(QDir::cleanPath(desktop.dialogs()[0].suggestedPath), data.path());
    const QString text = readFile(target);
    EXPECT_TRUE(text.startsWith("ADIF Log Created by TREL BrindleCwatch\n"));
    EXPECT_TRUE(text.contains("\nRecord Count: 2\nLog Filename: " + QDir::toNativeSeparators(target) + "\n"));
    EXPECT_EQ(text.section("<EOH>\n\n", 1),
              "<CALL:4>K1AB\n<FREQ:8>7.030000\n<QSO_DATE:8>20190824\n<TIME_ON:6>121000\n<EOR>\n\n"
              "<CALL:4>W1AW\n<QSO_DATE:8>20190824\n<TIME_ON:6>120000\n<EOR>\n\n");
    EXPECT_EQ(prompts.texts(), QStringList{"File Save Complete."});
    EXPECT_TRUE(Globals::G_Log_DB_Changed);
    EXPECT_EQ(unsaved, QVector<bool>{false});  // only newLog's switch
    EXPECT_FALSE(QDir(data.file("Backups")).exists());
}

// A selected key the log no longer holds writes no record, so the header counts
// only the records written: the program opens its own file again without a word
// and holds it as read in full.
TEST_F(ExportTest, HeaderCountsTheRecordsWrittenSoTheFileOpensInFull) {
    // N0XX deleted behind the list, and a list row whose key the log never held.
    ASSERT_TRUE(logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("DELETE FROM Log_DB WHERE Log_CALL = 'N0XX'")));
    list.rows << QStringList{"7", "K7ZZ"};
    list.selected = {0, 1, 2, 3};
    const QString target = data.file("part.adi");
    desktop.choosePath(target);
    EXPECT_TRUE(Globals::SaveSelectedAs(list.selectedKeys()));
    const QString text = readFile(target);
    EXPECT_TRUE(text.contains("\nRecord Count: 2\n")) << text.toStdString();
    EXPECT_EQ(text.count("<EOR>"), 2);

    // Opened as the log, the way Open Log does.
    newLog(QStringLiteral("part.adi"));
    prompts.clear();
    Globals::LoadLogFile(Globals::G_Log_File_Name, false);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
    EXPECT_FALSE(logstore::isPartlyReadFile(target));
    QStringList calls;
    for (const Row& r : rows()) calls << r.value("CALL");
    EXPECT_EQ(calls, (QStringList{"K1AB", "W1AW"}));
}

TEST_F(ExportTest, NothingSelectedOrNoLogOrCancel) {
    EXPECT_FALSE(Globals::SaveSelectedAs(list.selectedKeys()));
    EXPECT_EQ(prompts.texts(), QStringList{"There are no selected rows !"});
    EXPECT_TRUE(desktop.dialogs().empty());

    prompts.clear();
    list.selected = {1};
    logstore::closeLogDatabaseHandle();
    EXPECT_FALSE(Globals::SaveSelectedAs(list.selectedKeys()));
    EXPECT_EQ(prompts.texts(), QStringList{"Main.FileSaveSelectedAs: There is no log data to save..."});
    EXPECT_TRUE(desktop.dialogs().empty());

    newLog();
    prompts.clear();
    EXPECT_FALSE(Globals::SaveSelectedAs({1}));  // the dialog answers with no path: Cancel
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(QDir(data.path()).entryList({"*.adi"}), QStringList{});
}

TEST_F(ExportTest, RefusesToOverwriteTheOpenLogFile) {
    writeFile(Globals::G_Log_File_Name, "the whole log");
    list.selected = {0};
    desktop.choosePath(Globals::G_Log_File_Name);
    EXPECT_FALSE(Globals::SaveSelectedAs(list.selectedKeys()));
    EXPECT_EQ(readFile(Globals::G_Log_File_Name), "the whole log");
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith("Main.FileSaveSelectedAs: The selected rows cannot be saved over the "
                                              "open log file:"));
}
