// The log edit window on a real working database: loading, clean-up, the Enter
// chain, the previous-contacts list, member checks, the buttons and the save.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "app/fixed_tables.h"
#include "app/globals.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/log_store.h"
#include "logstore/row_actions.h"
#include "logstore/sqlite_util.h"
#include "loglist/log_list.h"
#include "membership/field_rules.h"
#include "membership/member_db.h"
#include "support/field_look.h"
#include "support/key_chords.h"
#include "support/test_env.h"
#include "ui/logedit/logedit.h"
#include "ui/tools/notes_window.h"

namespace {

using logedit::LogEdit;

class LogEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        // US English makes the shown date read "3/10/2026". The comma-locale test replaces this
        // default after SetUp has run.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Globals::LoadGlobals();
        // The data folder member already exists when SetUp runs, so the log database is created
        // inside the test's own temporary folder.
        ASSERT_TRUE(Globals::InitializeLogDatabase());
        // What the main window does: its Save Log button and its list follow the log store.
        logstore::LogStore& store = logstore::LogStore::instance();
        // Each unsaved-changes signal value is recorded, so a test can check that a save raised it
        // exactly once.
        QObject::connect(&store, &logstore::LogStore::unsavedChangesChanged, &listening,
                         [this](bool on) { mainSaveLog.push_back(on); });
        // The list is refilled on every replaced row, as the main window would do; the save test
        // counts the refilled rows.
        QObject::connect(&store, &logstore::LogStore::rowReplaced, &listening, [] { Globals::LoadListBoxFromLogDB(); });
        // The key counter starts at 1; store() raises it past every key it writes.
        Globals::G_Log_DB_DB_Key = 1;
    }
    void TearDown() override {
        // A close is refused while a notes window opened from the edit window is open. The flag is
        // cleared first so that this close succeeds.
        if (LogEdit* w = LogEditIfOpen()) {
            Globals::G_Notes_Window_Open.clear();
            w->close();
        }
        // Windows closed with deferred delete are destroyed here, so the next test starts with no
        // edit window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (tools::NotesWindow* notes = tools::NotesWindow::existing()) notes->close();
        Globals::G_Notes_Window_Open.clear();
        // Any backup still running finishes before the database handle it may use is closed. Only
        // after that is the working-database claim released and the member database closed.
        logstore::waitForBackup();
        logstore::closeLogDatabaseHandle();
        logstore::releaseWorkingDatabaseClaim();
        if (Globals::G_TRELKData_DB) sqlite3_close_v2(Globals::G_TRELKData_DB);
        Globals::G_TRELKData_DB = nullptr;
        loglist::model().clear();
        QLocale::setDefault(QLocale::c());
    }

    // Stores a contact under key with the given call, band, date and time.
    void store(qint64 key, const QString& call, const QString& band = "20M", const QString& date = "20260310",
               const QString& time = "120000") {
        // This builds a full row with fixed frequency, mode, power, QSL flags, member number and
        // place. Only the call, band, date and time vary between tests.
        logstore::LogRow row;
        row.key = key;
        row[logstore::CALL] = call;
        row[logstore::BAND] = band;
        row[logstore::QSO_DATE] = date;
        row[logstore::TIME_ON] = time;
        row[logstore::TIME_OFF] = QString();
        row[logstore::FREQ] = "14.060000";
        row[logstore::MODE] = "SSB";
        row[logstore::TX_PWR] = "5.0";
        row[logstore::RX_PWR] = "0";
        row[logstore::QSL_RCVD] = "y";
        row[logstore::QSL_SENT] = "N";
        row[logstore::TRELK] = "1234";
        row[logstore::STATE] = "NY";
        row[logstore::COUNTRY] = "United States";
        logstore::RowInserter ins(Globals::G_Log_DB);
        ASSERT_TRUE(ins.insert(row));
        // The counter is kept one past the highest stored key. With keys 3 and 4 stored it is 5,
        // the value the failed-load test expects to stay unchanged.
        Globals::G_Log_DB_DB_Key = std::max<qint64>(Globals::G_Log_DB_DB_Key, key + 1);
    }

    // Every column of the rows with that key, as "column=value" texts.
    std::vector<std::map<QString, QString>> rows(qint64 key) {
        std::vector<std::map<QString, QString>> out;
        logstore::sql::Statement st(Globals::G_Log_DB, "SELECT * FROM Log_DB WHERE Log_DB_Key = ?1");
        st.bindInt(1, key);
        while (st.step() == SQLITE_ROW) {
            std::map<QString, QString> r;
            // NULL is written as "<null>" so it cannot be mistaken for empty text. The save test
            // expects "" for Country and RX power, meaning those are stored as empty text.
            for (int c = 0; c < st.columnCount(); ++c) r[st.columnName(c)] = st.isNull(c) ? "<null>" : st.text(c);
            out.push_back(r);
        }
        return out;
    }

    LogEdit* open(qint64 key) {
        // The row key is set before the window is obtained, since it decides which row is loaded.
        // The wait for activation makes the focus checks in later tests meaningful.
        Globals::G_Edit_Row_DB_Key = key;
        LogEdit* w = ::LogEdit();
        w->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        return w;
    }

    void loadMembers(const QByteArray& lines) {
        // The member file is written into the test's data folder and then loaded. Each line holds
        // a number, a name, a call and a place.
        QFile f(data.file("TRELK.dat"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(lines);
        f.close();
        ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    }

    static QStringList listRow(QTableWidget* list, int row) {
        QStringList cells;
        // A cell without an item reads as "". When the list shows only a message it has a single
        // column, so that row compares as a one-element list.
        for (int c = 0; c < list->columnCount(); ++c) cells << (list->item(row, c) ? list->item(row, c)->text() : "");
        return cells;
    }

    testenv::TempDataFolder data;
    // This fixed time is what an empty date or time field is filled with on leaving (3/15/2026,
    // 18:30:05Z). It is also the example date in the date tooltip.
    testenv::FixedClock clock{QDateTime(QDate(2026, 3, 15), QTime(18, 30, 5), Qt::UTC)};
    testenv::ScriptedPrompts prompts;
    testenv::ScriptedDesktop desktop;
    std::vector<bool> mainSaveLog;
    QObject listening;  // the context of the set-up's connections; they end with the test
};

TEST_F(LogEditTest, LoadsTheStoredContactInItsShownForms) {
    store(3, "Q1ABC");
    // store() always writes an empty time off, so a value is put in by SQL to check that "123456"
    // is shown as 12:34:56Z.
    logstore::sql::exec(Globals::G_Log_DB, "UPDATE Log_DB SET Log_TIME_OFF = '123456' WHERE Log_DB_Key = 3");
    LogEdit* w = open(3);
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(w->windowTitle(), " Log Edit");
    EXPECT_EQ(w->LogEdit_TextField_Date()->text(), "3/10/2026");
    EXPECT_EQ(w->LogEdit_TextField_Time()->text(), "12:00:00Z");
    EXPECT_EQ(w->LogEdit_TextField_Time_Off()->text(), "12:34:56Z");
    // A stored power of "5.0" is shown as 5, and a lower-case "y" QSL flag still ticks the box.
    EXPECT_EQ(w->LogEdit_TextField_TX_Pwr()->text(), "5");
    EXPECT_EQ(w->LogEdit_TextField_RX_Pwr()->text(), "") << "a power of 0 is not shown";
    EXPECT_EQ(w->LogEdit_CheckBox_QSL_Rcvd()->checkState(), Qt::Checked);
    EXPECT_EQ(w->LogEdit_CheckBox_QSL_Sent()->checkState(), Qt::Unchecked);
    EXPECT_TRUE(w->LogEdit_PushButton_Save_Changes()->isEnabled());
    EXPECT_EQ(w->LogEdit_TextField_Date()->toolTip(), "Enter QSO Date, e.g.: 3/15/2026");
    EXPECT_TRUE(Globals::G_LogEdit_Window_Open);
}

TEST_F(LogEditTest, FailedLoadsAreReportedAndCannotBeSaved) {
    store(3, "Q1ABC");
    store(4, "Q2DUP");
    // Renaming key 3 to 4 leaves two rows under key 4, while key 9 has none. This gives the two
    // counts named in the messages.
    logstore::sql::exec(Globals::G_Log_DB, "UPDATE Log_DB SET Log_DB_Key = 4 WHERE Log_DB_Key = 3");
    const std::pair<qint64, const char*> cases[] = {
        {9, "LogEdit.Open: LogEdit Found 0 Records with DB_Key = 9"},
        {4, "LogEdit.Open: LogEdit Found 2 Records with DB_Key = 4"},
    };
    for (const auto& [key, message] : cases) {
        prompts.clear();
        LogEdit* w = open(key);
        ASSERT_EQ(prompts.texts(), QStringList{message});
        EXPECT_EQ(w->LogEdit_TextField_Call()->text(), "");
        EXPECT_FALSE(w->LogEdit_TextField_Date()->toolTip().isEmpty());
        // A save from the empty form would replace both rows of key 4 by one row.
        prompts.clear();
        // The save from the empty form must be refused with one message. Both rows of key 4 stay,
        // and the counter stays at 5.
        w->LogEdit_PushButton_Save_Changes_Action();
        EXPECT_EQ(prompts.texts().size(), 1);
        EXPECT_EQ(rows(4).size(), 2u);
        EXPECT_EQ(Globals::G_Log_DB_DB_Key, 5);
        w->close();
        // The closed window is destroyed before the next case opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LogEditTest, SaveReplacesTheContactUnderTheNextKey) {
    store(5, "Q1ABC");
    // With the counter at 12, the save must remove key 5 and store the edited contact as key 12,
    // then advance the counter to 13.
    Globals::G_Log_DB_DB_Key = 12;
    LogEdit* w = open(5);
    auto set = [](QLineEdit* f, const QString& t) { f->setText(t); };
    set(w->LogEdit_TextField_Date(), "3/7/2026");
    set(w->LogEdit_TextField_Time(), "14:05:09Z");
    set(w->LogEdit_TextField_Time_Off(), "14:07:00Z");
    set(w->LogEdit_TextField_Freq(), "7.030000");
    set(w->LogEdit_TextField_Band(), "40M");
    set(w->LogEdit_TextField_Call(), "Q9ZZZ");
    set(w->LogEdit_TextField_Name(), "O'Brien");
    set(w->LogEdit_TextField_TRELK(), "NONE");
    set(w->LogEdit_TextField_City(), "Ottawa");
    set(w->LogEdit_TextField_State(), "");
    set(w->LogEdit_TextField_Country(), "");
    set(w->LogEdit_TextField_RST_Sent(), "599");
    set(w->LogEdit_TextField_RST_Rcvd(), "579");
    set(w->LogEdit_TextField_TX_Pwr(), "100");
    set(w->LogEdit_TextField_RX_Pwr(), "");
    set(w->LogEdit_TextField_GridSquare(), "FN25");
    set(w->LogEdit_TextField_Comment(), "it's fixed");
    set(w->LogEdit_TextField_Station_Call(), "Q0ME");
    set(w->LogEdit_TextField_Operator_Call(), "Q0OP");
    set(w->LogEdit_TextField_ContestID(), "SPRINT");
    w->LogEdit_CheckBox_QSL_Rcvd()->setCheckState(Qt::Unchecked);
    w->LogEdit_CheckBox_QSL_Sent()->setCheckState(Qt::Checked);
    w->LogEdit_PushButton_Save_Changes()->click();

    EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join("|").toStdString();
    EXPECT_TRUE(rows(5).empty());
    const auto saved = rows(12);
    ASSERT_EQ(saved.size(), 1u);
    // Shown forms are stored in their stored forms: "3/7/2026" becomes "20260307" and "14:05:09Z"
    // becomes "140509". Quotes in Name and Comment are kept as typed. An empty State gives SPC
    // "UNK", and member number NONE gives Mbr_QSO "NO".
    const std::map<QString, QString> expected = {
        {"Log_DB_Key", "12"},         {"Log_BAND", "40M"},        {"Log_CALL", "Q9ZZZ"},
        {"Log_COMMENT", "it's fixed"}, {"Log_CONTEST_ID", "SPRINT"}, {"Log_COUNTRY", ""},
        {"Log_FREQ", "7.030000"},     {"Log_GRIDSQUARE", "FN25"}, {"Log_MODE", "CW"},
        {"Log_NAME", "O'Brien"},      {"Log_OPERATOR", "Q0OP"},   {"Log_QSL_RCVD", "N"},
        {"Log_QSL_SENT", "Y"},        {"Log_QSO_DATE", "20260307"}, {"Log_QTH", "Ottawa"},
        {"Log_RST_RCVD", "579"},      {"Log_RST_SENT", "599"},    {"Log_RX_PWR", ""},
        {"Log_TRELK", "NONE"},        {"Log_SPC", "UNK"},         {"Log_STATION_CALLSIGN", "Q0ME"},
        {"Log_STATE", ""},            {"Log_TIME_OFF", "140700"}, {"Log_TIME_ON", "140509"},
        {"Log_TX_PWR", "100"},        {"Log_Mbr_QSO", "NO"},
    };
    EXPECT_EQ(saved.front(), expected);
    EXPECT_EQ(Globals::G_Log_DB_DB_Key, 13);
    EXPECT_TRUE(Globals::G_Log_DB_Changed);
    // Exactly one unsaved-changes signal, carrying true, is expected from one save.
    EXPECT_EQ(mainSaveLog, std::vector<bool>{true});
    EXPECT_FALSE(Globals::G_LogEdit_Window_Open);
    // The log list holds one row because the replaced-row connection made in SetUp refilled it
    // from the database.
    EXPECT_EQ(loglist::model().rowCount(), 1) << "the main list was refilled";
}

TEST_F(LogEditTest, AFailedStepLeavesTheOriginalAndTheOpenForm) {
    store(5, "Q1ABC");
    Globals::G_Log_DB_DB_Key = 12;
    struct Case {
        const char* sabotage;
        const char* message;
    };
    // Each trigger makes one step of the save abort: the delete of the old row or the insert of
    // the new one. The message names the failing step and the database's own error text.
    const Case cases[] = {
        {"CREATE TRIGGER no_delete BEFORE DELETE ON Log_DB BEGIN SELECT RAISE(ABORT, 'deletes refused'); END",
         "LogEdit.LogEdit_PushButton_Save_Changes.Action: Log DB Delete Error: deletes refused"},
        {"CREATE TRIGGER no_insert BEFORE INSERT ON Log_DB BEGIN SELECT RAISE(ABORT, 'inserts refused'); END",
         "LogEdit.LogEdit_PushButton_Save_Changes.Action: Log DB Insert Error: inserts refused"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(logstore::sql::exec(Globals::G_Log_DB, c.sabotage));
        prompts.clear();
        LogEdit* w = open(5);
        w->LogEdit_TextField_Call()->setText("Q9ZZZ");
        w->LogEdit_PushButton_Save_Changes()->click();
        EXPECT_EQ(prompts.texts(), QStringList{c.message});
        const auto kept = rows(5);
        ASSERT_EQ(kept.size(), 1u);
        // Whichever step fails, the original row is still there with its old call and no row
        // exists under key 12. The delete and insert therefore succeed or fail together.
        EXPECT_EQ(kept.front().at("Log_CALL"), "Q1ABC");
        EXPECT_TRUE(rows(12).empty());
        EXPECT_EQ(Globals::G_Log_DB_DB_Key, 12);
        // Autocommit being on shows that the failed save ended its transaction.
        EXPECT_TRUE(sqlite3_get_autocommit(Globals::G_Log_DB)) << "no transaction left open";
        EXPECT_TRUE(Globals::G_LogEdit_Window_Open);
        EXPECT_EQ(w->LogEdit_TextField_Call()->text(), "Q9ZZZ");
        // Both triggers are dropped so that the next case is blocked only by its own.
        logstore::sql::exec(Globals::G_Log_DB, "DROP TRIGGER IF EXISTS no_delete");
        logstore::sql::exec(Globals::G_Log_DB, "DROP TRIGGER IF EXISTS no_insert");
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LogEditTest, UnreadableDateIsNeverStored) {
    store(5, "Q1ABC");
    LogEdit* w = open(5);
    w->LogEdit_TextField_Date()->setText("someday");
    // The unreadable date must produce one message and leave the table with its single original
    // row.
    w->LogEdit_PushButton_Save_Changes_Action();
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_EQ(rows(5).size(), 1u);
    logstore::sql::Statement st(Globals::G_Log_DB, "SELECT count(*) FROM Log_DB");
    ASSERT_EQ(st.step(), SQLITE_ROW);
    EXPECT_EQ(st.integer(0), 1);
}

TEST_F(LogEditTest, ASaveIsNeverRepeatedWhenTheCloseIsRefused) {
    store(5, "Q1ABC");
    LogEdit* w = open(5);
    // Marking the notes window as opened from this window makes the close after a save be refused.
    Globals::G_Notes_Window_Open = "LogEdit";  // a notes window opened from this window
    w->LogEdit_PushButton_Save_Changes_Action();
    EXPECT_EQ(prompts.texts(), QStringList{"Error: QSO Notes Window is Still Open"});
    ASSERT_EQ(LogEditIfOpen(), w);
    // The counter is read after the first attempt. The second attempt must add no row and take no
    // new key, so a refused close does not lead to a second copy of the contact.
    const qint64 counter = Globals::G_Log_DB_DB_Key;
    w->LogEdit_PushButton_Save_Changes_Action();
    logstore::sql::Statement st(Globals::G_Log_DB, "SELECT count(*) FROM Log_DB");
    ASSERT_EQ(st.step(), SQLITE_ROW);
    EXPECT_EQ(st.integer(0), 1);
    EXPECT_EQ(Globals::G_Log_DB_DB_Key, counter);
    // Once the notes window has closed, the edit window closes.
    Globals::G_Notes_Window_Open.clear();
    w->LogEdit_PushButton_Cancel()->click();
    EXPECT_FALSE(Globals::G_LogEdit_Window_Open);
}

TEST_F(LogEditTest, FieldCleanUpOnLeaving) {
    store(5, "Q1ABC");
    LogEdit* w = open(5);
    struct Case {
        QLineEdit* (LogEdit::*field)() const;
        void (LogEdit::*leave)();
        const char* typed;
        const char* shown;
    };
    // Some clean-ups convert and some only trim. "14060" becomes "14.060000", while "1300.001" is
    // kept. An empty time or date takes the fixed clock. "9:5" and "2026-03-16", a day after that
    // clock, are left as typed. The call and member number are trimmed and upper-cased, but Name,
    // GridSquare and Station Call are only trimmed.
    const Case cases[] = {
        {&LogEdit::LogEdit_TextField_Freq, &LogEdit::LogEdit_TextField_Freq_LostFocus, "14060", "14.060000"},
        {&LogEdit::LogEdit_TextField_Freq, &LogEdit::LogEdit_TextField_Freq_LostFocus, "7.03", "7.030000"},
        {&LogEdit::LogEdit_TextField_Freq, &LogEdit::LogEdit_TextField_Freq_LostFocus, "1300.001", "1300.001"},
        {&LogEdit::LogEdit_TextField_TX_Pwr, &LogEdit::LogEdit_TextField_TX_Pwr_LostFocus, " 100W ", "100"},
        {&LogEdit::LogEdit_TextField_RX_Pwr, &LogEdit::LogEdit_TextField_RX_Pwr_LostFocus, "0", "0"},
        {&LogEdit::LogEdit_TextField_Time, &LogEdit::LogEdit_TextField_Time_LostFocus, " 1234 ", "12:34:00Z"},
        {&LogEdit::LogEdit_TextField_Time, &LogEdit::LogEdit_TextField_Time_LostFocus, "", "18:30:05Z"},
        {&LogEdit::LogEdit_TextField_Time, &LogEdit::LogEdit_TextField_Time_LostFocus, "9:5", "9:5"},
        {&LogEdit::LogEdit_TextField_Time_Off, &LogEdit::LogEdit_TextField_Time_Off_LostFocus, "", ""},
        {&LogEdit::LogEdit_TextField_Time_Off, &LogEdit::LogEdit_TextField_Time_Off_LostFocus, "12:34:56z", "12:34:56Z"},
        {&LogEdit::LogEdit_TextField_Date, &LogEdit::LogEdit_TextField_Date_LostFocus, "", "3/15/2026"},
        {&LogEdit::LogEdit_TextField_Date, &LogEdit::LogEdit_TextField_Date_LostFocus, "2026-03-01", "3/1/2026"},
        {&LogEdit::LogEdit_TextField_Date, &LogEdit::LogEdit_TextField_Date_LostFocus, "2026-03-16", "2026-03-16"},
        {&LogEdit::LogEdit_TextField_Date, &LogEdit::LogEdit_TextField_Date_LostFocus, "   ", "   "},
        {&LogEdit::LogEdit_TextField_Call, &LogEdit::LogEdit_TextField_Call_LostFocus, " q1abc/p ", "Q1ABC/P"},
        {&LogEdit::LogEdit_TextField_TRELK, &LogEdit::LogEdit_TextField_TRELK_LostFocus, " none ", "NONE"},
        {&LogEdit::LogEdit_TextField_Name, &LogEdit::LogEdit_TextField_Name_LostFocus, " bob ", "bob"},
        {&LogEdit::LogEdit_TextField_GridSquare, &LogEdit::LogEdit_TextField_GridSquare_LostFocus, " fn31 ", "fn31"},
        {&LogEdit::LogEdit_TextField_Station_Call, &LogEdit::LogEdit_TextField_Station_Call_LostFocus, " Q0ME ", "Q0ME"},
    };
    for (const auto& c : cases) {
        QLineEdit* f = (w->*c.field)();
        f->setText(QString::fromLatin1(c.typed));
        (w->*c.leave)();
        EXPECT_EQ(f->text(), QLatin1String(c.shown)) << f->objectName().toStdString() << " '" << c.typed << "'";
    }
}

TEST_F(LogEditTest, FrequencyBandAndStateRules) {
    store(5, "Q1ABC");
    LogEdit* w = open(5);
    QLineEdit* freq = w->LogEdit_TextField_Freq();
    QLineEdit* band = w->LogEdit_TextField_Band();

    freq->setText("14060");
    w->LogEdit_TextField_Freq_LostFocus();
    // A frequency inside a band fills Band, locks it, and sends focus on to Call.
    EXPECT_EQ(band->text(), "20M");
    EXPECT_FALSE(band->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->LogEdit_TextField_Call());

    // 1296 falls in no band. Band is emptied and reopened for typing with focus on it, the
    // frequency is marked invalid, and Save Changes is disabled.
    freq->setText("1296");
    w->LogEdit_TextField_Freq_LostFocus();
    EXPECT_EQ(band->text(), "");
    EXPECT_TRUE(band->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), band);
    EXPECT_EQ(LogEdit::fieldBackground(freq), membership::kInvalidFieldColor);
    EXPECT_FALSE(w->LogEdit_PushButton_Save_Changes()->isEnabled());

    // Clearing the frequency first lets Band be typed freely. Its entries are trimmed, given their
    // unit and upper-cased: "70" and "70c" become "70CM", and "40m" becomes "40M".
    freq->setText("");
    w->LogEdit_TextField_Freq_LostFocus();
    for (const auto& [typed, shown] : std::vector<std::pair<QString, QString>>{
             {"70", "70CM"}, {" 20 ", "20M"}, {"1.25", "1.25M"}, {"70c", "70CM"}, {"40m", "40M"}}) {
        band->setText(typed);
        w->LogEdit_TextField_Band_LostFocus();
        EXPECT_EQ(band->text(), shown) << typed.toStdString();
    }
    EXPECT_TRUE(w->LogEdit_PushButton_Save_Changes()->isEnabled());

    struct StateCase {
        const char* state;
        const char* countryBefore;
        const char* stateAfter;
        const char* countryAfter;
    };
    // A recognised state code fills an empty Country: ON gives Canada and TX gives United States.
    // "ONT" and "N" leave Country empty, and a Country already filled (Germany) is kept.
    const StateCase states[] = {
        {"on", "", "ON", "Canada"},
        {" tx", "", "TX", "United States"},
        {"ONT", "", "ONT", ""},
        {"N", "", "N", ""},
        {"ny", "Germany", "NY", "Germany"},
    };
    for (const auto& s : states) {
        w->LogEdit_TextField_State()->setText(s.state);
        w->LogEdit_TextField_Country()->setText(s.countryBefore);
        w->LogEdit_TextField_State_LostFocus();
        EXPECT_EQ(w->LogEdit_TextField_State()->text(), QLatin1String(s.stateAfter));
        EXPECT_EQ(w->LogEdit_TextField_Country()->text(), QLatin1String(s.countryAfter));
    }
}

// The band the frequency rule locks looks locked: the style's disabled colours,
// not the white of a passing field; the enabled fields show the rules' colours.
TEST_F(LogEditTest, LockedBandLooksDisabledWhileEnabledFieldsShowTheRuleColours) {
    store(5, "Q1ABC");
    LogEdit* w = open(5);
    QLineEdit* freq = w->LogEdit_TextField_Freq();
    QLineEdit* band = w->LogEdit_TextField_Band();
    // The disabled base must differ from the valid colour. Otherwise the check that the locked
    // Band shows the disabled base could not tell the two apart.
    ASSERT_NE(testenv::disabledBase(band), membership::kValidFieldColor);

    freq->setText("14060");
    w->LogEdit_TextField_Freq_LostFocus();
    ASSERT_FALSE(band->isEnabled());
    EXPECT_EQ(testenv::shownBackground(band), testenv::disabledBase(band));
    EXPECT_EQ(band->palette().color(QPalette::Disabled, QPalette::Text), testenv::disabledText(band));
    EXPECT_EQ(testenv::shownBackground(freq), membership::kValidFieldColor);
    EXPECT_EQ(freq->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));

    freq->setText("1296");  // in no band: Band is emptied, enabled and marked
    w->LogEdit_TextField_Freq_LostFocus();
    ASSERT_TRUE(band->isEnabled());
    EXPECT_EQ(testenv::shownBackground(band), membership::kInvalidFieldColor);
    EXPECT_EQ(testenv::shownBackground(freq), membership::kInvalidFieldColor);
    EXPECT_EQ(band->palette().color(QPalette::Active, QPalette::Text), QColor(Qt::black));
}

TEST_F(LogEditTest, EnterChainAndTheCommentFieldsTab) {
    store(5, "Q1ABC");
    LogEdit* w = open(5);
    struct Step {
        QLineEdit* from;
        Qt::Key key;
        QWidget* to;
    };
    // Return and Enter both move focus on. Tab from Comment and from Name goes to the next field,
    // and Return in ContestID lands on Save Changes.
    const Step steps[] = {
        {w->LogEdit_TextField_Date(), Qt::Key_Return, w->LogEdit_TextField_Time()},
        {w->LogEdit_TextField_Time(), Qt::Key_Enter, w->LogEdit_TextField_Freq()},
        {w->LogEdit_TextField_Freq(), Qt::Key_Return, w->LogEdit_TextField_Call()},
        {w->LogEdit_TextField_Call(), Qt::Key_Return, w->LogEdit_TextField_TRELK()},
        {w->LogEdit_TextField_RX_Pwr(), Qt::Key_Return, w->LogEdit_TextField_Time_Off()},
        {w->LogEdit_TextField_Comment(), Qt::Key_Tab, w->LogEdit_TextField_Station_Call()},
        {w->LogEdit_TextField_ContestID(), Qt::Key_Return, w->LogEdit_PushButton_Save_Changes()},
        {w->LogEdit_TextField_Name(), Qt::Key_Tab, w->LogEdit_TextField_GridSquare()},
    };
    for (const auto& s : steps) {
        s.from->setFocus(Qt::OtherFocusReason);
        // Pending events are handled after each focus change and key, so focusWidget reflects the
        // move before it is compared.
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), s.from);
        QTest::keyClick(s.from, s.key);
        QCoreApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), s.to) << s.from->objectName().toStdString();
    }
    w->LogEdit_TextField_Comment()->setText("ok");
    w->LogEdit_TextField_Comment()->setFocus();
    QTest::keyClick(w->LogEdit_TextField_Comment(), Qt::Key_Tab);
    EXPECT_EQ(w->LogEdit_TextField_Comment()->text(), "ok");
    // A save would move row 5 to a new key, so a row still under key 5 shows that nothing was
    // saved.
    EXPECT_EQ(rows(5).size(), 1u) << "Return on Save Changes' turn saves nothing";
}

TEST_F(LogEditTest, EditingChordsStayInTheFieldAndOnlyEnterAndReturnMoveOn) {
    store(5, "Q1ABC");
    LogEdit* w = open(5);
    // These pairs are the same field-and-next pairs that the Tab steps of the Enter chain test
    // use.
    keychords::checkChords(w->LogEdit_TextField_Name(), w->LogEdit_TextField_GridSquare());
    keychords::checkChords(w->LogEdit_TextField_Comment(), w->LogEdit_TextField_Station_Call());
}

TEST_F(LogEditTest, PreviousContactsLeaveOutTheEditedRow) {
    store(5, "Q1ABC", "20M", "20260310", "120000");
    LogEdit* w = open(5);
    QTableWidget* list = w->LogEdit_ListBox();
    ASSERT_EQ(list->rowCount(), 1);
    // The only stored contact is the one being edited, so the list shows a message instead of
    // entries.
    EXPECT_EQ(listRow(list, 0), QStringList{"No Additional Log entries for Q1ABC"});

    store(6, "q1abc/p", "20M", "20260311", "080910");
    store(7, "Q1ABC", "40m", "20260309", "235959");
    store(8, "Q1ABCD", "20M", "20260312", "000000");
    store(9, "VE3/Q1ABC", "20M", "20260312", "000000");
    // The leading call is the part before '/', so "Q1ABC/QRP" matches Q1ABC and q1abc/p. Q1ABCD
    // and VE3/Q1ABC do not match. The 20M row is marked DUPE even though the band is asked as
    // "20m", calls and bands are shown upper-case, and the later date comes first.
    w->ListMatchingLogEntries("Q1ABC/QRP", "20m");
    ASSERT_EQ(list->rowCount(), 2);
    EXPECT_FALSE(list->horizontalHeader()->isHidden());
    EXPECT_EQ(listRow(list, 0), (QStringList{"DUPE", "20260311", "08:09:10Z", "Q1ABC/P", "1234", "20M"}));
    EXPECT_EQ(listRow(list, 1), (QStringList{"", "20260309", "23:59:59Z", "Q1ABC", "1234", "40M"}));
    EXPECT_TRUE(list->item(0, 3)->font().bold());
    EXPECT_FALSE(list->item(1, 3)->font().bold());

    // Only longer calls begin with the leading call: they were found, but none is the station's.
    for (const char* call : {"Q1AB", "Q1A/P", "VE"}) {
        w->ListMatchingLogEntries(call, "20M");
        ASSERT_EQ(list->rowCount(), 1) << call;
        // The message names only the leading call, so "Q1A/P" reports Q1A.
        EXPECT_EQ(listRow(list, 0),
                  QStringList{"No Additional Log entries for " + QString::fromLatin1(call).section('/', 0, 0)});
        EXPECT_TRUE(list->horizontalHeader()->isHidden());
    }

    w->LogEdit_TextField_Call()->setText("q7new");
    w->LogEdit_TextField_Call_LostFocus();
    ASSERT_EQ(list->rowCount(), 1);
    // The wording has no "Additional" here, because the new call does not match the row being
    // edited.
    EXPECT_EQ(listRow(list, 0), QStringList{"No Log entries for Q7NEW"});
    EXPECT_TRUE(list->horizontalHeader()->isHidden());

    // An empty leading call leaves the list as it was.
    w->ListMatchingLogEntries("/Q1ABC", "20M");
    EXPECT_EQ(listRow(list, 0), QStringList{"No Log entries for Q7NEW"});
    // A quote in the call is only text.
    w->ListMatchingLogEntries("Q1'X", "20M");
    EXPECT_EQ(listRow(list, 0), QStringList{"No Log entries for Q1'X"});
}

TEST_F(LogEditTest, MemberChecks) {
    // The second member's place is a country name; the number check below copies it into State.
    loadMembers("1234 Bob Q1ABC ny\n777 Ann Q7ANN Germany\n");
    store(5, "q1abc");
    LogEdit* w = open(5);
    w->LogEdit_TextField_TRELK()->clear();
    w->LogEdit_TextField_State()->clear();
    w->LogEdit_TextField_Country()->clear();
    w->LogEdit_TextField_Name()->clear();

    // All targets empty: no question, everything written.
    w->LogEdit_TextField_Call()->setText(" q1abc ");
    w->LogEdit_PushButton_Check_Call()->click();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(w->LogEdit_TextField_Call()->text(), "Q1ABC");
    EXPECT_EQ(w->LogEdit_TextField_TRELK()->text(), "1234");
    EXPECT_EQ(w->LogEdit_TextField_Name()->text(), "Bob");
    // The member's "ny" is written upper-cased, and Country is derived from it.
    EXPECT_EQ(w->LogEdit_TextField_State()->text(), "NY");
    EXPECT_EQ(w->LogEdit_TextField_Country()->text(), "United States");

    // Fill-In Blanks keeps what is there.
    w->LogEdit_TextField_Name()->setText("Robert");
    w->LogEdit_TextField_City()->clear();
    // The answer is scripted before the click, because Name now holds text and a question is
    // expected.
    prompts.answer("Fill-In Blanks");
    w->LogEdit_PushButton_Check_Call()->click();
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().title, "Select Fill-In Option");
    EXPECT_EQ(w->LogEdit_TextField_Name()->text(), "Robert");

    // Not a member.
    w->LogEdit_TextField_Call()->setText("Q2XYZ");
    w->LogEdit_PushButton_Check_Call()->click();
    // A call with no member record sets the number to NONE and leaves the other fields alone.
    EXPECT_EQ(w->LogEdit_TextField_TRELK()->text(), "NONE");
    EXPECT_EQ(w->LogEdit_TextField_Name()->text(), "Robert");

    // By number, overwriting: the call, and the record's SPC into State.
    prompts.clear();
    w->LogEdit_TextField_TRELK()->setText(" 777 ");
    prompts.answer("Overwrite All");
    w->LogEdit_PushButton_Check_TRELK()->click();
    EXPECT_EQ(w->LogEdit_TextField_Call()->text(), "Q7ANN");
    // The number check copies the record's place into State upper-cased, as "GERMANY".
    EXPECT_EQ(w->LogEdit_TextField_State()->text(), "GERMANY");
    EXPECT_EQ(w->LogEdit_TextField_Country()->text(), "United States") << "the number check never writes Country";
    // A number with a quote finds no member and gives NONE; the quote is taken only as text.
    w->LogEdit_TextField_TRELK()->setText("1'2");
    w->LogEdit_PushButton_Check_TRELK()->click();
    EXPECT_EQ(w->LogEdit_TextField_TRELK()->text(), "NONE");
}

TEST_F(LogEditTest, LookupAndNotesButtons) {
    store(5, "Q1ABC");
    LogEdit* w = open(5);
    w->LogEdit_TextField_Call()->setText(" q1abc ");
    w->LogEdit_PushButton_QRZ()->click();
    ASSERT_EQ(desktop.opened().size(), 1u);
    // The lookup address uses the trimmed, upper-cased call, while the field keeps exactly what
    // was typed.
    EXPECT_EQ(desktop.opened().front().toString(), "http://www.qrz.com/db/Q1ABC");
    EXPECT_EQ(w->LogEdit_TextField_Call()->text(), " q1abc ");
    // The same address rules as the entry window: the call cannot change the
    // address, and a prefix that is no web address opens nothing.
    w->LogEdit_TextField_Call()->setText("Q1ABC?X#Y");
    w->LogEdit_PushButton_QRZ()->click();
    ASSERT_EQ(desktop.opened().size(), 2u);
    // '?' and '#' are percent-encoded into the path, so they cannot start a query or a fragment.
    EXPECT_EQ(desktop.opened().back().toString(QUrl::FullyEncoded), "http://www.qrz.com/db/Q1ABC%3FX%23Y");
    // A file: prefix is not a web address, so the click opens nothing and the count stays at 2.
    Globals::G_QRZ_DB_URL = "file:///tmp/";
    w->LogEdit_PushButton_QRZ()->click();
    EXPECT_EQ(desktop.opened().size(), 2u);
    // A lookup the desktop cannot open is named.
    Globals::G_QRZ_DB_URL = "http://www.qrz.com/db/";
    desktop.refuseToOpen();
    prompts.clear();
    w->LogEdit_PushButton_QRZ()->click();
    EXPECT_EQ(prompts.texts(), QStringList{"Unable to open http://www.qrz.com/db/Q1ABC%3FX%23Y"});
    prompts.clear();

    Globals::G_Notes_Window_Open = "LogEntry";
    w->LogEdit_PushButton_QSO_Notes()->click();
    Globals::G_Notes_Window_Open.clear();
    w->LogEdit_TextField_Call()->clear();
    w->LogEdit_PushButton_QSO_Notes()->click();
    // The two refusals are an open notes window from another opener and an empty call. Neither
    // creates a notes window.
    ASSERT_EQ(prompts.shown().size(), 2u);
    EXPECT_EQ(prompts.shown()[0].text, "Error - QSO Notes Window is Already Open");
    EXPECT_EQ(prompts.shown()[0].explanation, "Only One QSO Notes Window is Allowed");
    EXPECT_EQ(prompts.shown()[1].text, "Error - No Callsign Entered");
    EXPECT_EQ(tools::NotesWindow::existing(), nullptr);

    w->LogEdit_TextField_Call()->setText(" q1abc ");
    w->LogEdit_TextField_TRELK()->setText("NONE");
    w->LogEdit_PushButton_QSO_Notes()->click();
    // The notes window is given the call as typed, untrimmed. The open flag records this window as
    // its opener.
    EXPECT_EQ(Globals::G_Notes_Callsign, " q1abc ");
    EXPECT_EQ(Globals::G_Notes_TRELK, "NONE");
    EXPECT_EQ(Globals::G_Notes_Window_Open, "LogEdit");
    EXPECT_NE(tools::NotesWindow::existing(), nullptr);
}

TEST_F(LogEditTest, OpenersDoNothingWhileTheWindowIsOpen) {
    store(5, "Q1ABC");
    store(6, "Q2XYZ");
    Globals::G_Edit_Row_DB_Key = 5;
    // The first call opens the window on key 5.
    logedit::showLogEdit(false);
    LogEdit* w = LogEditIfOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->LogEdit_TextField_Call()->text(), "Q1ABC");
    EXPECT_FALSE(Globals::EditRow(6));  // another row's key is refused while the window is open
    // A second opener call and a refused EditRow leave the same window, its content and the key
    // unchanged.
    logedit::showLogEdit(false);
    EXPECT_EQ(LogEditIfOpen(), w);
    EXPECT_EQ(w->LogEdit_TextField_Call()->text(), "Q1ABC");
    EXPECT_EQ(Globals::G_Edit_Row_DB_Key, 5);
}

TEST_F(LogEditTest, LayoutFollowsTheHeight) {
    store(5, "Q1ABC");
    // The stored height is 300 and the stored width 999, but the window comes up 555 x 500.
    // Neither stored value is taken as it is.
    Globals::G_LogEdit_TLHW = {100, 200, 300, 999};
    LogEdit* w = open(5);
    EXPECT_EQ(w->width(), 555);
    EXPECT_EQ(w->height(), 500);
    const QRect list = w->LogEdit_ListBox()->geometry();
    const QRect cancel = w->LogEdit_PushButton_Cancel()->geometry();
    const QRect save = w->LogEdit_PushButton_Save_Changes()->geometry();
    // Growing by 100 pixels stretches the list by 100 and moves Cancel down by 100, while Save
    // Changes keeps its place.
    w->resize(555, 600);
    EXPECT_EQ(w->LogEdit_ListBox()->geometry(), list.adjusted(0, 0, 0, 100));
    EXPECT_EQ(w->LogEdit_PushButton_Cancel()->geometry(), cancel.translated(0, 100));
    EXPECT_EQ(w->LogEdit_PushButton_Save_Changes()->geometry(), save);
    w->close();
    // Closing stores the new height, 600, in the height slot of the remembered box.
    EXPECT_EQ(Globals::G_LogEdit_TLHW[2], 600);
    EXPECT_FALSE(Globals::G_LogEdit_Window_Open);
}

}  // namespace

namespace {

TEST_F(LogEditTest, CommaLocaleShowsCommaAndStoresPoint) {
    // Set after SetUp's US default, so this test alone runs with German number and date forms.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    store(5, "Q1ABC");
    LogEdit* w = open(5);
    EXPECT_EQ(w->LogEdit_TextField_Date()->text(), "10.03.2026");
    w->LogEdit_TextField_Freq()->setText("7,03");
    w->LogEdit_TextField_Freq_LostFocus();
    // The comma is read as the decimal mark and kept in the shown value; the frequency still
    // selects 40M.
    EXPECT_EQ(w->LogEdit_TextField_Freq()->text(), "7,030000");
    EXPECT_EQ(w->LogEdit_TextField_Band()->text(), "40M");
    // The counter is read before the save, because the edited contact is stored under that key.
    const qint64 key = Globals::G_Log_DB_DB_Key;
    w->LogEdit_PushButton_Save_Changes_Action();
    const auto saved = rows(key);
    ASSERT_EQ(saved.size(), 1u);
    // The stored forms are independent of locale: a decimal point and a yyyymmdd date.
    EXPECT_EQ(saved.front().at("Log_FREQ"), "7.030000");
    EXPECT_EQ(saved.front().at("Log_QSO_DATE"), "20260310");
}

}  // namespace
