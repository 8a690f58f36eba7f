// Logging contacts into a real working database from the keyboard, the
// previous-contacts list with its DUPE marks, auto-fill and the member checks
// from a small membership file, the radio poll, QSY, lookup and notes check.
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTimer>

#include "entry_fixture.h"
#include "logstore/adif_reader.h"
#include "logstore/row_actions.h"
#include "logstore/sqlite_util.h"
#include "loglist/log_list.h"
#include "loglist/sprint_score.h"
#include "membership/field_rules.h"
#include "radio/radio_link.h"
#include "support/radio_simulator.h"
#include "ui/logedit/logedit.h"
#include "ui/tools/notes_window.h"
#include "ui/tools/qso_timer.h"

namespace entry_test {
namespace {

using logentry::LogEntry;

// Adds readers for the entry window's previous-contacts table: the text of one column from top to
// bottom, and the indexes of the selected rows.
class EntryLoggingTest : public EntryTest {
protected:
    QStringList listColumn(int column) const {
        QStringList out;
        // A missing cell gives an empty string, so the list keeps one entry per table row and
        // lines up with selectedRows.
        for (int r = 0; r < w->LogEntry_ListBox()->rowCount(); ++r)
            out << (w->LogEntry_ListBox()->item(r, column) ? w->LogEntry_ListBox()->item(r, column)->text() : QString());
        return out;
    }
    QVector<int> selectedRows() const {
        QVector<int> out;
        for (int r = 0; r < w->LogEntry_ListBox()->rowCount(); ++r)
            if (w->LogEntry_ListBox()->selectionModel()->isRowSelected(r, QModelIndex())) out << r;
        return out;
    }
};

// Takes two contacts through the keyboard path, the first in Run mode and the second in S&P. It
// then checks the stored rows, the counters, the score and the state of the form after logging.
TEST_F(EntryLoggingTest, ContactsTypedAndLoggedFromTheKeyboardAreStoredListedAndScored) {
    Globals::G_My_Callsign = QStringLiteral("K1XX");
    Globals::G_Op_Callsign = QStringLiteral("K1OP");
    Globals::G_Contest_ID = QStringLiteral("TRELK-SPRINT");
    Globals::G_Default_RST_Sent = QStringLiteral("599");
    Globals::G_Default_RST_Rcvd = QStringLiteral("579");
    Globals::G_Default_TX_Pwr = QStringLiteral("5");
    newLog();
    loadMembers();
    open();
    // Run mode, a member, auto-filled, logged by Enter in RX Pwr.
    fill(w->LogEntry_TextField_Freq(), QStringLiteral("14060"));
    press(Qt::Key_Return);
    typeText(QStringLiteral("w1aw"));
    // Leaving Call by Tab looks the call up in the loaded membership file, which fills the member
    // number and the comment but logs nothing.
    press(Qt::Key_Tab);
    EXPECT_EQ(w->LogEntry_TextField_TRELK()->text(), QStringLiteral("1234"));
    EXPECT_EQ(w->LogEntry_TextField_Comment()->text(), QStringLiteral("TRELK: 1234 - Alice - CT"));
    w->LogEntry_TextField_RX_Pwr()->setFocus();
    typeText(QStringLiteral("10"));
    // Enter in RX Pwr logs the contact. The ASSERT stops the test here if no row was stored, since
    // the later checks expect two rows.
    press(Qt::Key_Enter);
    ASSERT_EQ(rows().size(), 1);
    // S&P mode, a non-member with an empty state, an end time, by Ctrl+S.
    w->LogEntry_PushButton_Run()->click();
    // One minute on the fixed clock plus a timer tick moves the form's time from 14:05:09 to
    // 14:06:09, which becomes the second row's TIME_ON 140609.
    clock.advanceSeconds(60);
    w->Timer_Date_Time_Action();
    fill(w->LogEntry_TextField_Call(), QStringLiteral("dl1abc"));
    press(Qt::Key_Tab);
    w->LogEntry_TextField_RST_1()->setText(QStringLiteral("559"));
    // The end time is typed with colons and a Z and stored as 140730.
    w->LogEntry_TextField_Time_Off()->setText(QStringLiteral("14:07:30Z"));
    w->LogEntry_TextField_Country()->setText(QStringLiteral("Germany"));
    // Alt+S logs the contact without the Log It button.
    press(Qt::Key_S, Qt::AltModifier);

    const QVector<Row> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    // The whole expected first row: the call upper-cased, the band derived from the frequency, the
    // defaults for reports and power, and Mbr_QSO YES because the call was found among the
    // members. Empty strings are columns stored empty rather than NULL.
    const Row first{{"DB_Key", "0"},          {"BAND", "20M"},        {"CALL", "W1AW"},
                    {"COMMENT", "TRELK: 1234 - Alice - CT"},          {"CONTEST_ID", "TRELK-SPRINT"},
                    {"COUNTRY", "United States"}, {"FREQ", "14.060000"}, {"GRIDSQUARE", ""},
                    {"MODE", "CW"},           {"NAME", "Alice"},      {"OPERATOR", "K1OP"},
                    {"QSO_DATE", "20260314"}, {"QTH", ""},            {"RST_RCVD", "579"},
                    {"RST_SENT", "599"},      {"RX_PWR", "10"},       {"TRELK", "1234"},
                    {"SPC", "CT"},            {"STATION_CALLSIGN", "K1XX"}, {"STATE", "CT"},
                    {"TIME_OFF", ""},         {"TIME_ON", "140509"},  {"TX_PWR", "5"},
                    {"Mbr_QSO", "YES"}};
    EXPECT_EQ(stored[0], first);
    const Row& second = stored[1];
    EXPECT_EQ(second["DB_Key"], "1");
    EXPECT_EQ(second["CALL"], "DL1ABC");
    EXPECT_EQ(second["TRELK"], "");
    EXPECT_EQ(second["Mbr_QSO"], "NO");
    EXPECT_FALSE(second.contains("STATE"));  // NULL when no state was typed
    EXPECT_FALSE(second.contains("QSL_RCVD"));
    EXPECT_EQ(second["SPC"], "Germany");
    EXPECT_EQ(second["RST_RCVD"], "559");   // S&P: RST 1 is the report received
    EXPECT_EQ(second["RST_SENT"], "599");   // the default sent report went to RST 2
    EXPECT_EQ(second["TIME_ON"], "140609");
    EXPECT_EQ(second["TIME_OFF"], "140730");

    // Two inserts: the next key is 2, and the row count, the list model and the score each count
    // both rows.
    EXPECT_EQ(Globals::G_Log_DB_DB_Key, 2);
    EXPECT_EQ(Globals::G_Row_Count, 2);
    EXPECT_EQ(loglist::model().rowCount(), 2);
    EXPECT_EQ(loglist::Score::instance().stats().qsos(), 2);  // the score took in each logged row
    EXPECT_TRUE(Globals::G_Log_DB_Changed);
    // value() past either end gives false, so an empty mainSaveLog fails this check instead of
    // crashing.
    EXPECT_EQ(mainSaveLog.value(mainSaveLog.size() - 1), true);
    EXPECT_TRUE(w->LogEntry_PushButton_SaveLog()->isEnabled());
    // After logging, Log It is disabled, no contact is under way, Call, Time Off and the list are
    // emptied, and the focus is back in Call.
    EXPECT_FALSE(w->LogEntry_PushButton_Log_It()->isEnabled());
    EXPECT_FALSE(w->QSO_Start_Time_Set);
    EXPECT_TRUE(w->LogEntry_TextField_Call()->text().isEmpty());
    EXPECT_TRUE(w->LogEntry_TextField_Time_Off()->text().isEmpty());
    EXPECT_EQ(w->LogEntry_TextField_Band()->text(), QStringLiteral("20M"));  // kept for the next contact
    EXPECT_EQ(w->LogEntry_ListBox()->rowCount(), 0);
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Call"));
}

// Without an open log the window refuses to log, tells why and keeps the typed call. Once a log
// exists, an empty call stops logging with no message and no row.
TEST_F(EntryLoggingTest, NoOpenLogAndInvalidFormsStoreNothing) {
    open();
    w->LogEntry_TextField_Freq()->setText(QStringLiteral("7.03"));
    w->LogEntry_TextField_Call()->setText(QStringLiteral("W1AW"));
    w->LogEntry_PushButton_Log_It_Action();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("You MUST Create a Log File before you can log QSOs")});
    EXPECT_EQ(w->LogEntry_TextField_Call()->text(), QStringLiteral("W1AW"));
    newLog();
    prompts.clear();
    w->LogEntry_TextField_Call()->clear();
    w->LogEntry_PushButton_Log_It_Action();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(rows().isEmpty());
}

// With "time end when logged" ticked, an end time is written only when a contact is under way as
// it is logged. Enter straight from Call logs the first contact with none.
TEST_F(EntryLoggingTest, TimeEndWhenLoggedFillsOnlyADuringContact) {
    newLog();
    open();
    w->LogEntry_CheckBox_TimeEndWhenLogged()->setChecked(true);
    w->LogEntry_TextField_Freq()->setText(QStringLiteral("7.03"));
    // Enter straight from Call: no contact under way yet, no end time.
    fill(w->LogEntry_TextField_Call(), QStringLiteral("w1aw"));
    press(Qt::Key_Enter);
    fill(w->LogEntry_TextField_Call(), QStringLiteral("k5abc"));
    press(Qt::Key_Tab);
    EXPECT_EQ(rows().size(), 1);  // Tab never logs, even with a valid form and Auto Log on
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_TRELK"));
    // Thirty seconds past the fixed 14:05:09 gives 14:05:39. The second contact, under way since
    // Call was left by Tab, is stored with TIME_OFF 140539.
    clock.advanceSeconds(30);
    w->LogEntry_PushButton_Log_It_Action();
    const QVector<Row> stored = rows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0]["TIME_OFF"], "");
    EXPECT_EQ(stored[1]["TIME_OFF"], "140539");
}

// A second connection holds a lock so that first the insert and then the commit fails. Each time
// the window shows a single error naming the stage and leaves the form, the key, the row count and
// the changed flag as they were.
TEST_F(EntryLoggingTest, FailedInsertOrCommitKeepsTheFormAndChangesNothing) {
    newLog();
    open();
    w->LogEntry_TextField_Freq()->setText(QStringLiteral("7.03"));
    sqlite3_busy_timeout(Globals::G_Log_DB, 0);  // fail at once instead of waiting for the lock
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Globals::G_Log_DB_File.toUtf8().constData(), &other), SQLITE_OK);
    struct Case {
        const char* lock;   // what another connection holds
        QString stage;
    };
    // An exclusive transaction blocks even the insert. A held read transaction keeps a shared
    // lock, so the insert goes through but the commit cannot take the lock it needs.
    const Case cases[] = {{"BEGIN EXCLUSIVE", QStringLiteral("Insert")},
                          {"BEGIN; SELECT COUNT(*) FROM Log_DB;", QStringLiteral("Commit")}};
    for (const Case& c : cases) {
        ASSERT_EQ(sqlite3_exec(other, c.lock, nullptr, nullptr, nullptr), SQLITE_OK);
        prompts.clear();
        w->LogEntry_TextField_Call()->setText(QStringLiteral("W1AW"));
        w->LogEntry_PushButton_Log_It_Action();
        ASSERT_EQ(prompts.texts().size(), 1);
        EXPECT_TRUE(prompts.texts()[0].startsWith(QStringLiteral("LogEntry.LogEntry_PushButton_Log_It.Action: Log DB ") +
                                                  c.stage + QStringLiteral(" Error: ")))
            << prompts.texts()[0].toStdString();
        EXPECT_EQ(w->LogEntry_TextField_Call()->text(), QStringLiteral("W1AW"));
        EXPECT_TRUE(w->LogEntry_PushButton_Log_It()->isEnabled());
        EXPECT_EQ(Globals::G_Log_DB_DB_Key, 0);
        EXPECT_EQ(Globals::G_Row_Count, 0);
        EXPECT_FALSE(Globals::G_Log_DB_Changed);
        // Ending the other connection's transaction releases its lock before the stored rows are
        // read again.
        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        EXPECT_TRUE(rows().isEmpty());
    }
    sqlite3_close(other);
    // With the lock gone the same contact goes in.
    w->LogEntry_PushButton_Log_It_Action();
    EXPECT_EQ(rows().size(), 1);
}

// Five earlier contacts test which stored calls count as the typed station and which count as
// dupes on the current band.
TEST_F(EntryLoggingTest, LeavingTheCallListsEarlierContactsAndMarksDupesOnTheBand) {
    newLog();
    addRow({{"CALL", "W1AW"}, {"BAND", "20M"}, {"QSO_DATE", "20260301"}, {"TIME_ON", "120000"}, {"TRELK", "1234"}});
    // The lower-case portable call is listed upper-cased. Its four-digit time is shown as
    // "13:00:Z".
    addRow({{"CALL", "w1aw/p"}, {"BAND", "40M"}, {"QSO_DATE", "20260302"}, {"TIME_ON", "1300"}});
    // Neither VE3/W1AW nor the longer W1AWX is listed for w1aw/qrp below.
    addRow({{"CALL", "VE3/W1AW"}, {"BAND", "20M"}, {"QSO_DATE", "20260303"}, {"TIME_ON", "140000"}});
    addRow({{"CALL", "W1AWX"}, {"BAND", "20M"}, {"QSO_DATE", "20260304"}, {"TIME_ON", "150000"}});
    // A band stored as 20m still counts as a 20M dupe; this newest row heads the list.
    addRow({{"CALL", "W1AW"}, {"BAND", "20m"}, {"QSO_DATE", "20260305"}, {"TIME_ON", "160000"}});
    open();
    w->LogEntry_TextField_Freq()->setText(QStringLiteral("14.02"));
    w->LogEntry_TextField_Band()->setText(QStringLiteral("20M"));
    fill(w->LogEntry_TextField_Call(), QStringLiteral("w1aw/qrp"));
    // Moving the focus from Call to Name, as a click would, is what builds the list.
    w->LogEntry_TextField_Name()->setFocus(Qt::MouseFocusReason);
    settle();
    QTableWidget* list = w->LogEntry_ListBox();
    EXPECT_TRUE(list->horizontalHeader()->isVisible());
    // Seven columns: in this list column 4 holds the call, 1 the dupe mark, 2 the date and 3 the
    // time.
    EXPECT_EQ(list->columnCount(), 7);
    EXPECT_EQ(listColumn(4), (QStringList{"W1AW", "W1AW/P", "W1AW"}));  // newest first, same station only
    EXPECT_EQ(listColumn(1), (QStringList{"DUPE", "", "DUPE"}));
    EXPECT_EQ(listColumn(3), (QStringList{"16:00:00Z", "13:00:Z", "12:00:00Z"}));
    EXPECT_EQ(listColumn(2)[0], membership::formatShownDate(QDate(2026, 3, 5)));
    // Only the two dupes are selected, and a dupe's call is bold while the 40M contact's is not.
    EXPECT_EQ(selectedRows(), (QVector<int>{0, 2}));
    EXPECT_TRUE(list->item(0, 4)->font().bold());
    EXPECT_FALSE(list->item(1, 4)->font().bold());

    // Partial listing while typing: every call that begins with the text, dupes unselected.
    w->LogEntry_CheckBox_ShowPartialMatches()->setChecked(true);
    fill(w->LogEntry_TextField_Call(), QStringLiteral("w1a"));
    EXPECT_EQ(listColumn(4), (QStringList{"W1AW", "W1AWX", "W1AW/P", "W1AW"}));
    EXPECT_TRUE(selectedRows().isEmpty());
    // Characters that a LIKE pattern would read as wildcards or as an escape are matched as plain
    // text, so each gives the no-entries notice.
    for (const QString& odd : {QStringLiteral("%"), QStringLiteral("W_AW"), QStringLiteral("W1A\\")}) {
        w->ListMatchingLogEntries(odd, QStringLiteral("20M"), true);
        EXPECT_EQ(listColumn(0), QStringList{QStringLiteral("No Log entries for ") + odd}) << odd.toStdString();
    }
    // The notice row carries no key.
    list->selectRow(0);
    w->LogEntry_ListBox_DoubleClick();
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Error: No Rows Selected"));
    EXPECT_EQ(logEditShown, 0);
}

// A fixed run of typed calls and Clear All checks that each rebuild replaces the list's whole
// layout: a notice after contacts, contacts after a notice, and an empty list with no header after
// clearing.
TEST_F(EntryLoggingTest, NoticeAndContactsEachShowWhateverTheListShowedBefore) {
    newLog();
    addRow({{"CALL", "W1AW"}, {"BAND", "20M"}, {"QSO_DATE", "20260301"}, {"TIME_ON", "120000"}});
    open();
    w->LogEntry_TextField_Band()->setText(QStringLiteral("20M"));
    QTableWidget* list = w->LogEntry_ListBox();
    enum class Shows { Notice, Contacts, Nothing };
    struct Step {
        const char* call;  // typed, then Tab; nullptr: Clear All
        Shows shows;
    };
    // Each QQ call is not in the log and gives the notice; W1AW, logged once on 20M, gives one
    // dupe row.
    const Step steps[] = {{"QQ1NEW", Shows::Notice}, {"W1AW", Shows::Contacts}, {"QQ2NEW", Shows::Notice},
                          {nullptr, Shows::Nothing},  {"QQ3NEW", Shows::Notice}, {"W1AW", Shows::Contacts},
                          {nullptr, Shows::Nothing},  {"QQ4NEW", Shows::Notice}, {"W1AW", Shows::Contacts}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(testing::Message() << "step " << i + 1 << ": " << (s.call ? s.call : "Clear All"));
        if (s.call) {
            fill(w->LogEntry_TextField_Call(), QString::fromLatin1(s.call));
            press(Qt::Key_Tab);
        } else {
            w->LogEntry_PushButton_Clear_All()->click();
            settle();
        }
        switch (s.shows) {
        case Shows::Notice: {
            // One cell across the list, its text in sight.
            ASSERT_EQ(list->columnCount(), 1);
            ASSERT_EQ(list->rowCount(), 1);
            EXPECT_FALSE(list->horizontalHeader()->isVisible());
            EXPECT_FALSE(list->isColumnHidden(0));
            EXPECT_GT(list->columnWidth(0), 0);
            ASSERT_NE(list->item(0, 0), nullptr);
            EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("No Log entries for ") + QString::fromLatin1(s.call));
            EXPECT_EQ(list->item(0, 0)->textAlignment(), Qt::AlignCenter);
            const QRect cell = list->visualItemRect(list->item(0, 0));
            EXPECT_EQ(cell.left(), 0);
            // The notice cell starts at the left edge and spans the full viewport width.
            EXPECT_EQ(cell.width(), list->viewport()->width());
            EXPECT_GT(cell.height(), 0);
            break;
        }
        case Shows::Contacts: {
            ASSERT_EQ(list->columnCount(), 7);
            ASSERT_EQ(list->rowCount(), 1);
            EXPECT_TRUE(list->horizontalHeader()->isVisible());
            EXPECT_TRUE(list->isColumnHidden(0));  // the key
            // Smallest widths for columns 1 to 5 in order, checked with GE so a wider column still
            // passes.
            const int widths[] = {70, 90, 90, 90, 90};
            for (int c = 1; c <= 5; ++c) {
                EXPECT_FALSE(list->isColumnHidden(c)) << c;
                EXPECT_GE(list->columnWidth(c), widths[c - 1]) << c;
            }
            EXPECT_GT(list->columnWidth(6), 0);
            EXPECT_EQ(list->item(0, 4)->text(), QStringLiteral("W1AW"));
            EXPECT_EQ(list->item(0, 1)->text(), QStringLiteral("DUPE"));
            EXPECT_EQ(list->visualItemRect(list->item(0, 1)).left(), 0);  // the first column in sight
            break;
        }
        case Shows::Nothing:
            EXPECT_EQ(list->rowCount(), 0);
            EXPECT_FALSE(list->horizontalHeader()->isVisible());
            break;
        }
    }
}

// With W1AW logged on two bands, listing for 40M selects only the 40M dupe, key 1, and a
// double-click asks once for its edit window.
TEST_F(EntryLoggingTest, DoubleClickOpensOneSelectedContactForEditing) {
    newLog();
    addRow({{"CALL", "W1AW"}, {"BAND", "20M"}, {"QSO_DATE", "20260301"}, {"TIME_ON", "120000"}});
    addRow({{"CALL", "W1AW"}, {"BAND", "40M"}, {"QSO_DATE", "20260302"}, {"TIME_ON", "120000"}});
    open();
    w->ListMatchingLogEntries(QStringLiteral("W1AW"), QStringLiteral("40M"), false);
    w->LogEntry_ListBox_DoubleClick();
    EXPECT_EQ(Globals::G_Edit_Row_DB_Key, 1);
    EXPECT_EQ(logEditShown, 1);
    // With every row selected, a double-click shows the batch-edit message instead of opening a
    // row.
    w->LogEntry_ListBox()->selectAll();
    w->LogEntry_ListBox_DoubleClick();
    EXPECT_EQ(prompts.texts().last(),
              QStringLiteral("Multiple Rows Selected: Use \"Edit Row(s)\" Button to Edit Multiple Rows as a Batch."));
    // With the edit window marked open, the double-click shows no message at all.
    Globals::G_LogEdit_Window_Open = true;
    prompts.clear();
    w->LogEntry_ListBox_DoubleClick();
    EXPECT_TRUE(prompts.shown().empty());
}

// The log changes under the window while its list shows a station's contacts:
// each change makes the list again for that station, so every listed key is a
// stored contact and a double-click opens it.
TEST_F(EntryLoggingTest, TheListFollowsTheLogChangingUnderIt) {
    // The two K1AB rows get keys 0 (20M) and 1 (40M); listed newest first, the keys read 1 then 0.
    newLog();
    addRow({{"CALL", "K1AB"}, {"BAND", "20M"}, {"FREQ", "14.060000"}, {"QSO_DATE", "20260301"}, {"TIME_ON", "120000"}});
    addRow({{"CALL", "K1AB"}, {"BAND", "40M"}, {"FREQ", "7.030000"}, {"QSO_DATE", "20260302"}, {"TIME_ON", "120000"}});
    addRow({{"CALL", "W9XYZ"}, {"BAND", "20M"}, {"QSO_DATE", "20260303"}, {"TIME_ON", "120000"}});
    // Here the navigator really opens the edit window in place of the fixture's counter, so saving
    // from it changes the log under the list.
    navigator.onCall = [](const QString& call) {
        if (call.startsWith(QLatin1String("showLogEdit"))) logedit::showLogEdit(false);
    };
    open();
    w->LogEntry_TextField_Band()->setText(QStringLiteral("20M"));
    fill(w->LogEntry_TextField_Call(), QStringLiteral("K1AB"));
    press(Qt::Key_Tab);
    ASSERT_EQ(listColumn(0), (QStringList{"1", "0"}));

    // The keys of the station's stored contacts, newest first, as the list shows them.
    const auto storedKeys = [] {
        logstore::sql::Statement s(Globals::G_Log_DB,
                                   QStringLiteral("SELECT Log_DB_Key FROM Log_DB WHERE Log_CALL = 'K1AB' "
                                                  "ORDER BY Log_QSO_DATE DESC, Log_TIME_ON DESC"));
        QStringList keys;
        while (s.ok() && s.step() == SQLITE_ROW) keys << s.text(0);
        return keys;
    };
    // A one-record ADIF file for the merge step: another K1AB contact on 20M, newer than both
    // stored ones.
    const auto merged = data.file(QStringLiteral("Other.adi"));
    QFile other(merged);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<EOH>\n<CALL:4>K1AB <BAND:3>20M <FREQ:9>14.050000 <QSO_DATE:8>20260305 <TIME_ON:6>090000 <EOR>\n");
    other.close();

    struct Change {
        const char* name;
        std::function<void()> made;
        QStringList dupes;  // the Dupe column afterwards
    };
    // Three changes in order, each with the dupe column expected afterwards. The edit keeps both
    // rows, deleting key 1 leaves only the 20M dupe, and the merge adds a second 20M dupe.
    const Change changes[] = {
        {"the 20 m contact edited and saved",
         [this] {
             w->LogEntry_ListBox_DoubleClick();  // the selected row: the dupe
             logedit::LogEdit* edit = LogEditIfOpen();
             ASSERT_NE(edit, nullptr);
             ASSERT_EQ(Globals::G_Edit_Row_DB_Key, 0);
             edit->LogEdit_TextField_Name()->setText(QStringLiteral("Ann"));
             edit->LogEdit_PushButton_Save_Changes()->click();
             // Lets the saved edit window's pending deletion run before the list is checked.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
         },
         {"", "DUPE"}},
        {"the 40 m contact deleted", [] { ASSERT_TRUE(logstore::deleteRowsByKey({1})); }, {"DUPE"}},
        {"a file merged", [&merged] { Globals::LoadLogFile(merged, true); }, {"DUPE", "DUPE"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        c.made();
        settle();
        ASSERT_EQ(w->LogEntry_ListBox()->columnCount(), 7);
        EXPECT_EQ(listColumn(0), storedKeys());
        EXPECT_EQ(listColumn(1), c.dupes);
        // Exactly the rows marked DUPE are selected.
        EXPECT_EQ(selectedRows().size(), c.dupes.count(QStringLiteral("DUPE")));
        // The dupe opens as itself.
        prompts.clear();
        w->LogEntry_ListBox()->clearSelection();
        // Only the last dupe row is selected, so the key opened must be the last key listed.
        w->LogEntry_ListBox()->selectRow(static_cast<int>(c.dupes.lastIndexOf(QStringLiteral("DUPE"))));
        w->LogEntry_ListBox_DoubleClick();
        logedit::LogEdit* edit = LogEditIfOpen();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(QString::number(Globals::G_Edit_Row_DB_Key), listColumn(0).last());
        EXPECT_EQ(edit->LogEdit_TextField_Call()->text(), QStringLiteral("K1AB"));
        EXPECT_EQ(prompts.texts(), QStringList());
        edit->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A fresh log holds none of the station's contacts.
    newLog();
    settle();
    ASSERT_EQ(w->LogEntry_ListBox()->rowCount(), 1);
    EXPECT_EQ(listColumn(0), QStringList{QStringLiteral("No Log entries for K1AB")});
    // Once the list is cleared, a change of the log leaves it empty.
    w->LogEntry_PushButton_Clear_All()->click();
    newLog();
    EXPECT_EQ(w->LogEntry_ListBox()->rowCount(), 0);
}

// Auto-fill over a form with a typed Name and City asks once how to fill. Each answer is checked
// against what the VE3XYZ record puts into the form.
TEST_F(EntryLoggingTest, AutoFillAsksBeforeTouchingTypedFields) {
    Globals::G_Default_RST_Sent = QStringLiteral("599");
    Globals::G_Default_TX_Pwr = QStringLiteral("5");
    loadMembers();
    open();
    struct Case {
        const char* answer;
        QString name, city, rst1, trelk;
    };
    // Overwrite All puts the record's name in and empties City. Fill-In Blanks keeps the typed
    // fields and fills only empty ones such as RST and the member number. Leave As-Is changes
    // nothing, not even the default RST.
    const Case cases[] = {{"Overwrite All", "Bob", "", "599", "2001"},
                          {"Fill-In Blanks", "Typed", "Here", "599", "2001"},
                          {"Leave As-Is", "Typed", "Here", "", ""}};
    for (const Case& c : cases) {
        w->LogEntry_PushButton_Clear_All()->click();
        w->LogEntry_TextField_Name()->setText(QStringLiteral("Typed"));
        w->LogEntry_TextField_City()->setText(QStringLiteral("Here"));
        prompts.clear();
        prompts.answer(QString::fromLatin1(c.answer));
        w->AutoFillFromCall(QStringLiteral("VE3XYZ"));
        ASSERT_EQ(prompts.shown().size(), 1u);
        EXPECT_EQ(prompts.shown()[0].title, QStringLiteral("Select Fill-In Option"));
        EXPECT_EQ(w->LogEntry_TextField_Name()->text(), c.name) << c.answer;
        EXPECT_EQ(w->LogEntry_TextField_City()->text(), c.city) << c.answer;
        EXPECT_EQ(w->LogEntry_TextField_RST_1()->text(), c.rst1) << c.answer;
        EXPECT_EQ(w->LogEntry_TextField_TRELK()->text(), c.trelk) << c.answer;
    }
    // A fresh form: no question; a Canadian code in lower case with a blank, DC, a country.
    const std::tuple<QString, QString, QString> members[] = {{"VE3XYZ", "ON", "Canada"},
                                                             {"N0DC", "DC", "United States"},
                                                             {"K5ABC", "", "FRANCE"}};
    // Each form is cleared first, so no typed field is present and no question is asked.
    for (const auto& [call, state, country] : members) {
        w->LogEntry_PushButton_Clear_All()->click();
        prompts.clear();
        w->AutoFillFromCall(call);
        EXPECT_TRUE(prompts.shown().empty());
        EXPECT_EQ(w->LogEntry_TextField_State()->text(), state) << call.toStdString();
        EXPECT_EQ(w->LogEntry_TextField_Country()->text(), country) << call.toStdString();
    }
    // A call with no record on a fresh form empties a NONE left by a member check.
    w->LogEntry_PushButton_Clear_All()->click();
    w->LogEntry_TextField_TRELK()->setText(QStringLiteral("NONE"));
    w->AutoFillFromCall(QStringLiteral("ZZ9ZZ"));
    EXPECT_TRUE(w->LogEntry_TextField_TRELK()->text().isEmpty());
    // The default TX power is filled even for a call with no member record.
    EXPECT_EQ(w->LogEntry_TextField_TX_Pwr()->text(), QStringLiteral("5"));
}

// Check Call trims and upper-cases the call before looking it up, and marks an unknown call NONE.
// The member-number check looks the number up the other way round.
TEST_F(EntryLoggingTest, MemberChecksFindCallsAndNumbers) {
    loadMembers();
    open();
    w->LogEntry_TextField_Call()->setText(QStringLiteral("zz9zz"));
    w->LogEntry_PushButton_Check_Call()->click();
    EXPECT_EQ(w->LogEntry_TextField_TRELK()->text(), QStringLiteral("NONE"));
    w->LogEntry_PushButton_Clear_All()->click();
    w->LogEntry_TextField_Call()->setText(QStringLiteral(" w1aw "));
    w->LogEntry_PushButton_Check_Call()->click();
    EXPECT_EQ(w->LogEntry_TextField_Call()->text(), QStringLiteral("W1AW"));
    EXPECT_EQ(w->LogEntry_TextField_Name()->text(), QStringLiteral("Alice"));

    struct Case {
        QString number, call, trelk;
        QStringList messages;
    };
    // Leading zeros are dropped. An unknown or non-numeric number gives NONE and no call. A number
    // shared by two calls puts both, joined by " / ", into Call and asks for one to be picked.
    const Case cases[] = {{"2001", "VE3XYZ", "2001", {}},
                          {"02001", "VE3XYZ", "2001", {}},
                          {"9999", "", "NONE", {}},
                          {"abc", "", "NONE", {}},
                          {"555", "Q1ABC / Q1ABD", "555", {"Multiple Callsigns Found - Pick one"}}};
    for (const Case& c : cases) {
        w->LogEntry_PushButton_Clear_All()->click();
        prompts.clear();
        w->LogEntry_TextField_TRELK()->setText(c.number);
        w->LogEntry_PushButton_Check_TRELK()->click();
        EXPECT_EQ(w->LogEntry_TextField_Call()->text(), c.call) << c.number.toStdString();
        EXPECT_EQ(w->LogEntry_TextField_TRELK()->text(), c.trelk) << c.number.toStdString();
        EXPECT_EQ(prompts.texts(), c.messages) << c.number.toStdString();
    }
}

TEST_F(EntryLoggingTest, QsyReadsMegaKiloOrHertzAndTellsOtherwise) {
    // The port counts as open only while the window opens, so the window sets up its radio
    // controls. Clearing the flag afterwards leaves those controls as they were set.
    Globals::G_Radio_PortOpen = true;
    open();
    Globals::G_Radio_PortOpen = false;
    // An open port: Read VFO on, Freq and Band locked, QSY usable, typing starts in Call.
    EXPECT_TRUE(w->LogEntry_CheckBox_FreqAuto()->isChecked());
    EXPECT_FALSE(w->LogEntry_TextField_Band()->isEnabled());
    EXPECT_TRUE(w->LogEntry_TextField_QSYFreq()->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Call"));
    struct Case {
        QString typed, shown;
        bool message;
    };
    // Traced: 7.0301999 is cut to six decimals, not rounded. 7030.5 is above 500, so it is read as
    // kHz, and 7030000 is read as Hz. 500 stays MHz while 500.001 is read as kHz and shown as
    // .500001 with no leading zero. 0.4999, like abc, stays as typed with a message.
    const Case cases[] = {{"7.0301999", "7.030199", false}, {"7030.5", "7.030500", false},
                          {"7030000", "7.030000", false},   {"500", "500.000000", false},
                          {"500.001", ".500001", false},    {"0.5", ".500000", false},
                          {"0.4999", "0.4999", true},       {"abc", "abc", true}};
    for (const Case& c : cases) {
        prompts.clear();
        fill(w->LogEntry_TextField_QSYFreq(), c.typed);
        press(Qt::Key_Return);
        EXPECT_EQ(w->LogEntry_TextField_QSYFreq()->text(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(!prompts.shown().empty(), c.message) << c.typed.toStdString();
    }
    // The wheel steps 100 Hz from the frequency field when the QSY field is empty.
    w->LogEntry_TextField_QSYFreq()->clear();
    w->LogEntry_TextField_Freq()->setText(QStringLiteral("14.035000"));
    w->LogEntry_TextField_QSYFreq_MouseWheel(0, 0, 0, -1);
    EXPECT_EQ(w->LogEntry_TextField_QSYFreq()->text(), QStringLiteral("14.035100"));
    w->LogEntry_TextField_QSYFreq_MouseWheel(0, 0, 0, 1);
    w->LogEntry_TextField_QSYFreq_MouseWheel(0, 0, 0, 1);
    EXPECT_EQ(w->LogEntry_TextField_QSYFreq()->text(), QStringLiteral("14.034900"));
}

// With no radio answering, five polls keep Freq locked and count the pending requests up to 5. The
// sixth frees and empties Freq, and a later unanswered poll leaves typed text alone.
TEST_F(EntryLoggingTest, SilentRadioFreesTheFieldsOnTheSixthTickAndAnAnswerLocksThem) {
    open();
    w->LogEntry_CheckBox_FreqAuto()->setEnabled(true);
    w->LogEntry_CheckBox_FreqAuto()->click();
    EXPECT_FALSE(w->LogEntry_TextField_Freq()->isEnabled());
    w->LogEntry_TextField_Freq()->setText(QStringLiteral("7.030000"));
    for (int tick = 1; tick <= 5; ++tick) {
        w->Timer_Radio_Action();
        EXPECT_FALSE(w->LogEntry_TextField_Freq()->isEnabled()) << tick;
    }
    EXPECT_EQ(w->Radio_Read_Request_Count, 5);
    w->Timer_Radio_Action();
    EXPECT_TRUE(w->LogEntry_TextField_Freq()->isEnabled());
    EXPECT_TRUE(w->LogEntry_TextField_Freq()->text().isEmpty());
    w->LogEntry_TextField_Freq()->setText(QStringLiteral("typed"));
    w->Timer_Radio_Action();
    EXPECT_EQ(w->LogEntry_TextField_Freq()->text(), QStringLiteral("typed"));  // freed only once
    // The decoded answer clears the pending count and fills Band, and the next poll locks Freq
    // again. Unticking Read VFO then frees Band and puts the focus in Freq.
    Q_EMIT radio::RadioLink::instance().frequencyChanged(7'030'000, QStringLiteral("7.030000"),
                                                         QStringLiteral("40M"));  // a decoded answer
    EXPECT_EQ(w->Radio_Read_Request_Count, 0);
    EXPECT_EQ(w->LogEntry_TextField_Band()->text(), QStringLiteral("40M"));
    w->Timer_Radio_Action();
    EXPECT_FALSE(w->LogEntry_TextField_Freq()->isEnabled());
    EXPECT_FALSE(LogEntry::radio_read_failed());
    w->LogEntry_CheckBox_FreqAuto()->click();
    EXPECT_TRUE(w->LogEntry_TextField_Band()->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("LogEntry_TextField_Freq"));
}

// The same poll against a transceiver on a pseudo-terminal: its answer fills
// Freq and Band; switched off, it leaves the fields to the keyboard on the sixth
// unanswered tick; switched on again, its next answer takes them back.
TEST_F(EntryLoggingTest, PollOfARealLineFreesTheFieldsWhileTheRadioIsSilent) {
    using namespace Globals;
    testenv::useOneEmptyRadioConfig();
    G_Read_Radio_Freq_Period = 3600;  // the test gives the ticks itself
    const testenv::RadioLinkGuard closeRadio;
    testenv::RadioSimulator sim(1, 7'030'000);
    ASSERT_TRUE(sim.isValid());
    // Opens the port on the simulator's path at 9600 baud; if that fails, the ASSERT prints the
    // link's last error.
    ASSERT_TRUE(OpenRadioPort("Kenwood TS-590S", sim.portPath(), "9600", "None", "1.0", "N/A", false, false, false,
                              false, false))
        << radio::RadioLink::instance().lastError().toStdString();
    open();
    QLineEdit* freq = w->LogEntry_TextField_Freq();
    ASSERT_TRUE(w->LogEntry_CheckBox_FreqAuto()->isChecked());
    w->Timer_Radio_Action();
    // The answer arrives through the event loop, so the test waits for Freq to change instead of
    // checking straight after the tick.
    ASSERT_TRUE(testenv::waitUntil([&] { return freq->text() == QStringLiteral("7.030000"); }));
    EXPECT_EQ(w->LogEntry_TextField_Band()->text(), QStringLiteral("40M"));
    EXPECT_EQ(w->Radio_Read_Request_Count, 0);

    sim.setFault(testenv::RadioSimulator::Fault::Silence);
    // Each silent tick waits up to 1000 ms for the simulator to see one more read command, so the
    // number of unanswered polls matches the number of ticks. The result of that wait is not
    // checked.
    auto silentTick = [&] {
        const int before = sim.readCommandsSeen();
        w->Timer_Radio_Action();
        testenv::waitUntil([&] { return sim.readCommandsSeen() > before; }, 1000);
    };
    for (int tick = 1; tick <= 5; ++tick) {
        silentTick();
        EXPECT_FALSE(freq->isEnabled()) << tick;
    }
    silentTick();
    EXPECT_TRUE(freq->isEnabled());
    EXPECT_TRUE(freq->text().isEmpty());

    // With the fault cleared and the VFO moved to 14.035 MHz, the next answer fills Freq and sets
    // Band to 20M. A further tick locks Freq again.
    sim.setFault(testenv::RadioSimulator::Fault::None);
    sim.setVfoHz(14'035'000);
    w->Timer_Radio_Action();
    ASSERT_TRUE(testenv::waitUntil([&] { return freq->text() == QStringLiteral("14.035000"); }));
    EXPECT_EQ(w->LogEntry_TextField_Band()->text(), QStringLiteral("20M"));
    w->Timer_Radio_Action();
    EXPECT_FALSE(freq->isEnabled());
}

// A reading of the radio fills Freq and Band and answers the poll only while
// Read VFO is ticked and the radio setup window (which takes its own) is closed.
TEST_F(EntryLoggingTest, RadioReadingsFillTheFormOnlyWhileReadVfoIsTickedAndTheSetupWindowIsClosed) {
    struct Case {
        bool ticked, setupOpen, taken;
    };
    // Four combinations of Read VFO ticked and the setup window open; only ticked with the setup
    // window closed takes the reading.
    const Case cases[] = {{true, false, true}, {true, true, false}, {false, false, false}, {false, true, false}};
    Globals::G_Read_Radio_Freq_Period = 3600;
    open();
    for (const Case& c : cases) {
        const std::string trial = "ticked " + std::to_string(c.ticked) + ", setup open " + std::to_string(c.setupOpen);
        w->LogEntry_CheckBox_FreqAuto()->setEnabled(true);
        // Clicks only when the box differs from the case, since each click toggles it.
        if (w->LogEntry_CheckBox_FreqAuto()->isChecked() != c.ticked) w->LogEntry_CheckBox_FreqAuto()->click();
        Globals::G_RadioSetup_Window_Open = c.setupOpen;
        w->LogEntry_TextField_Freq()->setText(QStringLiteral("3.550000"));
        w->LogEntry_TextField_Band()->setText(QStringLiteral("80M"));
        // A pending count of 3 shows whether the reading answered the poll: a taken reading resets
        // it to 0.
        w->Radio_Read_Request_Count = 3;
        Q_EMIT radio::RadioLink::instance().frequencyChanged(7'030'000, QStringLiteral("7.030000"), QStringLiteral("40M"));
        EXPECT_EQ(w->LogEntry_TextField_Freq()->text(), c.taken ? "7.030000" : "3.550000") << trial;
        EXPECT_EQ(w->LogEntry_TextField_Band()->text(), c.taken ? "40M" : "80M") << trial;
        EXPECT_EQ(w->Radio_Read_Request_Count, c.taken ? 0 : 3) << trial;
    }
    // Clears the global flag so later tests do not find the setup window open.
    Globals::G_RadioSetup_Window_Open = false;
}

// Each change of the radio port sets the radio controls; a closed or lost
// radio stops the poll and gives Freq and Band back to the keyboard.
TEST_F(EntryLoggingTest, PortChangesSetTheRadioControls) {
    using Change = radio::RadioLink::PortChange;
    struct Case {
        Change change;
        bool readVfo, qsy, freqBand, poll;  // enabled, enabled, enabled, timer running
    };
    // Opened leaves Read VFO and QSY usable, with the poll running and the fields locked.
    // OpenFailed disables them but keeps the poll and the locked fields. Closed and Lost stop the
    // poll and free Freq and Band.
    const Case cases[] = {{Change::Opened, true, true, false, true},
                          {Change::OpenFailed, false, false, false, true},
                          {Change::Closed, false, false, true, false},
                          {Change::Lost, false, false, true, false}};
    Globals::G_Read_Radio_Freq_Period = 3600;
    for (const Case& c : cases) {
        // Opened with a radio: Read VFO ticked, the poll running, Freq and Band locked.
        Globals::G_Radio_PortOpen = true;
        open();
        ASSERT_TRUE(w->LogEntry_CheckBox_FreqAuto()->isChecked());
        ASSERT_TRUE(w->Timer_Radio()->isActive());
        // The port flag is made to match the change before the signal, so the window sees a
        // consistent state.
        Globals::G_Radio_PortOpen = c.change == Change::Opened;
        Q_EMIT radio::RadioLink::instance().portChanged(c.change);
        const int trial = int(c.change);
        // Read VFO ends unticked in every case, even after Opened.
        EXPECT_FALSE(w->LogEntry_CheckBox_FreqAuto()->isChecked()) << trial;
        EXPECT_EQ(w->LogEntry_CheckBox_FreqAuto()->isEnabled(), c.readVfo) << trial;
        EXPECT_EQ(w->LogEntry_TextField_QSYFreq()->isEnabled(), c.qsy) << trial;
        EXPECT_EQ(w->LogEntry_PushButton_QSY()->isEnabled(), c.qsy) << trial;
        EXPECT_EQ(w->LogEntry_TextField_Freq()->isEnabled(), c.freqBand) << trial;
        EXPECT_EQ(w->LogEntry_TextField_Band()->isEnabled(), c.freqBand) << trial;
        EXPECT_EQ(w->Timer_Radio()->isActive(), c.poll) << trial;
        // Each case closes its window, so the next open builds a new one from the port flag.
        closeWindow();
    }
    Globals::G_Radio_PortOpen = false;
    // A closed window hears nothing.
    Q_EMIT radio::RadioLink::instance().portChanged(Change::Lost);
    EXPECT_EQ(LogEntryIfOpen(), nullptr);
}

// The transceiver's line goes away while the form polls it: the poll stops and
// the operator types the frequency again.
TEST_F(EntryLoggingTest, ALostRadioLineStopsThePollAndGivesTheFormBack) {
    using namespace Globals;
    testenv::useOneEmptyRadioConfig();
    G_Read_Radio_Freq_Period = 3600;
    const testenv::RadioLinkGuard closeRadio;
    testenv::RadioSimulator sim(1, 7'030'000);
    // The same simulated line as the poll test; this time the line itself goes away.
    ASSERT_TRUE(OpenRadioPort("Kenwood TS-590S", sim.portPath(), "9600", "None", "1.0", "N/A", false, false, false,
                              false, false));
    open();
    w->Timer_Radio_Action();
    ASSERT_TRUE(testenv::waitUntil([&] { return w->LogEntry_TextField_Freq()->text() == "7.030000"; }));
    ASSERT_FALSE(w->LogEntry_TextField_Freq()->isEnabled());

    // After the hang-up the link notices the lost line by itself; the test waits until the link
    // reports closed before checking the form.
    sim.hangUp();
    ASSERT_TRUE(testenv::waitUntil([] { return !radio::RadioLink::instance().isOpen(); }));
    EXPECT_FALSE(w->Timer_Radio()->isActive());
    EXPECT_FALSE(w->LogEntry_CheckBox_FreqAuto()->isChecked());
    EXPECT_FALSE(w->LogEntry_CheckBox_FreqAuto()->isEnabled());
    EXPECT_TRUE(w->LogEntry_TextField_Freq()->isEnabled());
    EXPECT_TRUE(w->LogEntry_TextField_Band()->isEnabled());
    EXPECT_FALSE(w->LogEntry_PushButton_QSY()->isEnabled());
    EXPECT_EQ(w->LogEntry_TextField_Freq()->text(), "7.030000") << "the last reading stays for the operator";
}

// Lookup trims and upper-cases the call and percent-encodes characters such as ? and #. A blank
// call or a prefix that is not a web address opens nothing.
TEST_F(EntryLoggingTest, LookupOpensTheEncodedCallAndOnlyWebAddresses) {
    open();
    struct Case {
        QString prefix, call, opened;
    };
    const Case cases[] = {{"https://lookup.example/db/", " w1aw/p ", "https://lookup.example/db/W1AW/P"},
                          {"https://lookup.example/db/", "W1AW?X#Y", "https://lookup.example/db/W1AW%3FX%23Y"},
                          {"https://lookup.example/db/", "   ", ""},
                          {"file:///tmp/", "W1AW", ""}};
    for (const Case& c : cases) {
        Globals::G_QRZ_DB_URL = c.prefix;
        // Earlier cases add to the same record of opened addresses, so the count before each click
        // tells whether this click opened anything.
        const size_t before = desktop.opened().size();
        w->LogEntry_TextField_Call()->setText(c.call);
        w->LogEntry_PushButton_QRZ()->click();
        if (c.opened.isEmpty())
            EXPECT_EQ(desktop.opened().size(), before) << c.call.toStdString();
        else
            EXPECT_EQ(desktop.opened().back().toString(QUrl::FullyEncoded), c.opened);
    }
}

// An empty notes file named after W1AW's member number makes the notes button bold only while a
// contact is under way. Each check toggles the bold, and a call with no such file leaves the
// button plain.
TEST_F(EntryLoggingTest, NotesButtonBlinksWhileAContactWithANotesFileIsUnderWay) {
    loadMembers();
    open();
    QDir(data.path()).mkpath(QStringLiteral("Notes"));
    QFile f(data.file(QStringLiteral("Notes/1234.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    w->LogEntry_TextField_Call()->setText(QStringLiteral("W1AW"));
    w->Timer_Notes_Check_Action();
    EXPECT_FALSE(w->LogEntry_PushButton_QSO_Notes()->font().bold());  // no contact under way
    w->QSO_Start_Time_Set = true;
    w->Timer_Notes_Check_Action();
    EXPECT_TRUE(w->LogEntry_PushButton_QSO_Notes()->font().bold());
    w->Timer_Notes_Check_Action();
    EXPECT_FALSE(w->LogEntry_PushButton_QSO_Notes()->font().bold());
    w->LogEntry_TextField_Call()->setText(QStringLiteral("ZZ9ZZ"));
    w->Timer_Notes_Check_Action();
    w->Timer_Notes_Check_Action();
    EXPECT_FALSE(w->LogEntry_PushButton_QSO_Notes()->font().bold());
}

TEST_F(EntryLoggingTest, NotesCheckLooksOnlyForTheStationsOwnFileNames) {
    loadMembers();
    open();
    QDir(data.path()).mkpath(QStringLiteral("Notes"));
    // ".txt" is nobody's notes: no station without a member number may find it.
    for (const char* name : {"Notes/.txt", "Notes/1234.txt", "Notes/K9ZZ.txt"}) {
        QFile f(data.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name;
    }
    struct Case {
        QString call, number;
        bool blinks;
    };
    const Case cases[] = {
        {"W1AW", "", true},      // the member number found for the call
        {"ZZ9ZZ", "1234", false}, // a number typed for a call that is not that member's
        {"K9ZZ", "", true},      // named after the call
        {"K9ZZ/P", "", true},    // after its longest "/" part
        {"ZZ9ZZ", "", false},    // neither name exists; ".txt" does not count
        {"", "", false},
        {"/", "NONE", false},
    };
    // Each case first runs a check with no contact under way, which leaves the button plain, so
    // the single check that follows is bold only if a notes file was found.
    for (const Case& c : cases) {
        w->QSO_Start_Time_Set = false;
        w->Timer_Notes_Check_Action();
        w->LogEntry_TextField_Call()->setText(c.call);
        w->LogEntry_TextField_TRELK()->setText(c.number);
        w->QSO_Start_Time_Set = true;
        w->Timer_Notes_Check_Action();
        EXPECT_EQ(w->LogEntry_PushButton_QSO_Notes()->font().bold(), c.blinks)
            << c.call.toStdString() << " / " << c.number.toStdString();
    }
}

TEST_F(EntryLoggingTest, TimeLabelOpensOneQsoTimerThatClosesWithTheEntryWindow) {
    open();
    // The timer counts from the contact under way in this form.
    w->LogEntry_TextField_Call()->setText(QStringLiteral("W1AW"));
    // The form's start is 14:03:09 and the fixed clock reads 14:05:09, so the timer starts at 120
    // seconds elapsed.
    w->LogEntry_TextField_Date()->setText(membership::formatShownDate(QDate(2026, 3, 14)));
    w->LogEntry_TextField_Time()->setText(QStringLiteral("14:03:09Z"));
    QTest::mouseClick(w->LogEntry_Label_Time(), Qt::LeftButton);
    tools::QSOTimer* timer = tools::QSOTimer::existing();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->Seconds_Elapsed, 120);
    EXPECT_TRUE(w->QSOTimer_Window_Opened);
    w->LogEntry_TextField_Call()->clear();  // no contact under way: the window closes without asking
    QTest::mouseClick(w->LogEntry_Label_Time(), Qt::LeftButton);
    EXPECT_EQ(tools::QSOTimer::existing(), timer);  // brought forward, not a second one

    // Closed by itself, the timer tells the window; the label opens a new one.
    timer->close();
    EXPECT_FALSE(w->QSOTimer_Window_Opened);
    QTest::mouseClick(w->LogEntry_Label_Time(), Qt::LeftButton);
    ASSERT_NE(tools::QSOTimer::existing(), nullptr);
    EXPECT_TRUE(w->QSOTimer_Window_Opened);
    // Closing the entry window also closes its timer once the pending deletions run.
    w->LogEntry_PushButton_Close()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tools::QSOTimer::existing(), nullptr);
    EXPECT_FALSE(Globals::G_LogEntry_Window_Open);  // closing the timer made no new entry window
}

// The notes button hands the call and member number to the notes window and records the entry
// window as its opener. While the notes window is open, Close is refused with a message, even with
// the form empty.
TEST_F(EntryLoggingTest, NotesButtonHandsTheStationToTheNotesWindowAndBlocksTheClose) {
    open();
    w->LogEntry_TextField_Call()->setText(QStringLiteral("w1aw/p"));
    w->LogEntry_TextField_TRELK()->setText(QStringLiteral("1234"));
    w->LogEntry_PushButton_QSO_Notes()->click();
    EXPECT_EQ(Globals::G_Notes_Callsign.toUpper(), QStringLiteral("W1AW/P"));
    EXPECT_EQ(Globals::G_Notes_TRELK, QStringLiteral("1234"));
    EXPECT_EQ(Globals::G_Notes_Window_Open, QStringLiteral("LogEntry"));
    ASSERT_NE(tools::NotesWindow::existing(), nullptr);
    w->LogEntry_TextField_Call()->clear();
    w->LogEntry_TextField_TRELK()->clear();
    w->LogEntry_PushButton_Close()->click();
    EXPECT_TRUE(Globals::G_LogEntry_Window_Open);
    EXPECT_EQ(prompts.texts().last(), QStringLiteral("Error: QSO Notes Window is Still Open"));
    // Closing the notes window clears the open marker once its pending deletion has run.
    tools::NotesWindow::existing()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(Globals::G_Notes_Window_Open.isEmpty());
}

}  // namespace
}  // namespace entry_test
