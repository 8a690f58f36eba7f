// The main window as the operator meets it: its controls, their places when the
// window grows, the list's events, the buttons and labels, and the batch
// deletion and editing of selected rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <sqlite3.h>

#include "app/settings.h"
#include "loglist/log_db_fixture.h"
#include "loglist/log_list.h"
#include "loglist/sprint_score.h"
#include "logstore/backups.h"
#include "logstore/contact_row.h"
#include "logstore/log_store.h"
#include "support/recording_navigator.h"
#include "ui/main/log_list_layout.h"
#include "ui/main/main_window.h"

namespace {

using namespace loglist;

// Each test gets its own log database, scripted answers to prompts, and a navigator that records
// window-opening calls instead of showing the windows.
class MainWindowTest : public ::testing::Test {
protected:
    testlog::LogDb log;
    testenv::ScriptedPrompts prompts;
    testenv::RecordingNavigator navigator;
    std::vector<std::pair<qint64, bool>> editsShown;  // (G_Edit_Row_DB_Key, modal)
    // Run inside each modal edit: what the operator does in the log edit window.
    std::function<void()> onModalEdit;

    // Clearing the rows and the sort first keeps the previous test's order out of this one. The
    // file name set here is what the log-file label shows later.
    void SetUp() override {
        model().clear();
        model().clearSort();
        Globals::G_Log_File_Name = QStringLiteral("/logs/sprint.adi");
        MainWindow& w = Main();
        Globals::InitializeLogWindow();
        // The menu bar's height is added so that the central widget comes out at exactly 800×251,
        // the size at which the control places below are defined.
        w.resize(800, 251 + w.menuBar()->sizeHint().height());
        // Only showLogEdit calls are recorded, together with the key in G_Edit_Row_DB_Key at that
        // moment and whether the call ended in "modal". Modal edits also run onModalEdit before
        // control returns to the code that opened them.
        navigator.onCall = [this](const QString& call) {
            if (!call.startsWith(QLatin1String("showLogEdit"))) return;
            const bool modal = call.endsWith(QLatin1String("modal"));
            editsShown.push_back({Globals::G_Edit_Row_DB_Key, modal});
            if (modal && onModalEdit) onModalEdit();
        };
    }
    // Waits for any backup that a deletion started before the window it belongs to is destroyed.
    // The model is cleared again so that rows do not outlive the window.
    void TearDown() override {
        logstore::waitForBackup();
        delete &Main();
        model().clear();
        model().clearSort();
    }

    // n contacts Q1A01.. on 20M, one minute apart, keys 100.. in time order.
    void addContacts(int n) {
        // Worked example: i = 0 gives key 100, time "120000" and call Q1A01; i = 4 gives key 104,
        // time "120400", call Q1A05 and "S1". Keys therefore follow time order. The list is filled
        // from the database afterwards.
        for (int i = 0; i < n; ++i)
            log.add(100 + i, "20240301", QString("12%1").arg(i, 2, 10, QChar('0')) + "00",
                    QString("Q1A%1").arg(i + 1, 2, 10, QChar('0')), "20M", "NO", QString("S%1").arg(i % 3));
        Globals::LoadListBoxFromLogDB();
    }
    // Returns the Call column in display order, so it reflects any sort.
    QStringList calls() {
        QStringList out;
        for (int r = 0; r < model().rowCount(); ++r) out << model().cell(r, Col_Call);
        return out;
    }
    // Reads straight from the database in time order, independent of the list and its sort.
    QStringList storedCalls() {
        QStringList out;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(log.db(), "SELECT Log_CALL FROM Log_DB ORDER BY Log_QSO_DATE, Log_TIME_ON", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    }
    // Replaces the selection with exactly the given display rows.
    void select(std::initializer_list<int> rows) {
        deselectAllRows();
        for (int r : rows) selectRow(r);
    }
};

TEST_F(MainWindowTest, ControlsStandWithTheirTextsAndPlaces) {
    MainWindow& w = Main();
    EXPECT_EQ(&Main(), &w);
    struct Case {
        QWidget* control;
        const char* name;
        QString text;
        QRect place;
    };
    const std::vector<Case> cases = {
        {w.Label5, "Label5", "Sprint Score:", {630, 221, 85, 20}},
        {w.Label1, "Label1", "Total QSOs", {320, 171, 85, 20}},
        {w.Label2, "Label2", "Raw Score:", {474, 221, 85, 20}},
        {w.Main_ListBox_LogBook, "Main_ListBox_LogBook", {}, {12, 45, 770, 117}},
        {w.Main_Label_LogFile, "Main_Label_LogFile", "NO LOG FILE", {15, 221, 300, 22}},
        {w.Main_Label_RadioStatus, "Main_Label_RadioStatus", "Name of Radio Connected or Not Connected", {15, 196, 300, 22}},
        {w.Main_PushButton_Start_Logging, "Main_PushButton_Start_Logging", "Start Logging", {12, 10, 125, 25}},
        {w.Main_Label_MemberCount, "Main_Label_MemberCount", "NO MEMBERSHIP DATA", {15, 171, 300, 22}},
        {w.Main_PushButton_Save_Log, "Main_PushButton_Save_Log", "Save Log", {175, 10, 110, 25}},
        {w.Main_TF_QSO_Count, "Main_TF_QSO_Count", {}, {413, 171, 60, 22}},
        {w.Main_TF_SPC_Count, "Main_TF_SPC_Count", {}, {567, 196, 60, 22}},
        {w.Main_TF_Raw_Score, "Main_TF_Raw_Score", {}, {567, 221, 60, 22}},
        {w.Main_TF_Sprint_Score, "Main_TF_Sprint_Score", {}, {722, 221, 60, 22}},
        {w.Label6, "Label6", "SPC Count:", {474, 196, 85, 20}},
        {w.Main_PushButton_Delete_Row, "Main_PushButton_Delete_Row", "Delete Row(s)", {435, 10, 110, 25}},
        {w.Main_PushButton_Edit_Row, "Main_PushButton_Edit_Row", "Edit Row(s)", {305, 10, 110, 25}},
        {w.Label7, "Label7", "Mbr QSOs", {320, 196, 85, 20}},
        {w.Main_TF_Mbr_QSO_Count, "Main_TF_Mbr_QSO_Count", {}, {413, 196, 60, 22}},
        {w.Label8, "Label8", "QSO Points", {320, 221, 85, 20}},
        {w.Main_TF_QSO_Points, "Main_TF_QSO_Points", {}, {413, 221, 60, 22}},
        {w.Main_PopupMenu_KeyType, "Main_PopupMenu_KeyType", {}, {567, 171, 215, 22}},
        {w.Label9, "Label9", "KeyType:", {474, 171, 85, 20}},
    };
    // Sizing the central widget explicitly makes the geometries match the design size even before
    // any pending layout runs.
    w.centralWidget()->resize(800, 251);
    for (const Case& c : cases) {
        ASSERT_NE(c.control, nullptr) << c.name;
        EXPECT_EQ(c.control->objectName(), QLatin1String(c.name));
        EXPECT_EQ(w.findChild<QWidget*>(QLatin1String(c.name)), c.control) << c.name;
        EXPECT_EQ(c.control->geometry(), c.place) << c.name;
        // A null text means the control has no caption to check, which applies to the fields, the
        // list and the popup.
        if (!c.text.isNull()) {
            const auto* label = qobject_cast<QLabel*>(c.control);
            const auto* button = qobject_cast<QPushButton*>(c.control);
            // Any control with a caption is expected to be either a label or a push button.
            EXPECT_EQ(label ? label->text() : button->text(), c.text) << c.name;
        }
    }
    EXPECT_EQ(w.RadioPort->baudRate(), 57600);
    EXPECT_EQ(w.Main_PushButton_Start_Logging->toolTip(), "Open Log Entry Window");
    EXPECT_EQ(w.Main_Label_MemberCount->toolTip(), "Click to Download Current Data File");
    EXPECT_EQ(w.Label6->toolTip(), "Click for SPC Details");
    EXPECT_EQ(w.Main_PushButton_Save_Log->toolTip(), "Save ADIF Log File");
    EXPECT_EQ(w.Main_PushButton_Delete_Row->toolTip(), "Delete Selected Row(s)");
    EXPECT_EQ(w.Main_PushButton_Edit_Row->toolTip(), "Edit Selected Row(s)");
    EXPECT_TRUE(w.Main_PushButton_Start_Logging->isDefault());
    EXPECT_TRUE(w.Main_PushButton_Start_Logging->font().bold());
    EXPECT_FALSE(w.Main_PushButton_Save_Log->isEnabled());
    EXPECT_TRUE(w.Label6->font().underline());
    EXPECT_TRUE(w.Main_Label_MemberCount->font().underline());
    for (QLineEdit* f : {w.Main_TF_QSO_Count, w.Main_TF_Mbr_QSO_Count, w.Main_TF_QSO_Points, w.Main_TF_SPC_Count,
                         w.Main_TF_Raw_Score, w.Main_TF_Sprint_Score})
        EXPECT_TRUE(f->isReadOnly());
    EXPECT_EQ(w.Main_PopupMenu_KeyType->count(), 4);
    EXPECT_EQ(w.Main_PopupMenu_KeyType->itemText(2), "Semi-Automatic Bug");
    // The minimum size equals the design size, so the window cannot shrink below the places
    // checked above.
    EXPECT_EQ(w.centralWidget()->minimumSize(), QSize(800, 251));
}

// Growing by 100×50 takes the central area from 800×251 to 900×301. Each control moves or
// stretches by the edges it is locked to. For example, the list (locked on all sides) grows from
// 770×117 to 870×167, and Sprint Score (locked right and bottom) moves from 722,221 to 822,271.
// Delete Row(s) (locked top-left) stays where it is.
TEST_F(MainWindowTest, GrowingTheWindowMovesControlsByTheirLockedEdges) {
    MainWindow& w = Main();
    w.show();
    w.resize(w.width() + 100, w.height() + 50);
    // Lets the resize and relayout finish before any geometry is read.
    QCoreApplication::processEvents();
    ASSERT_EQ(w.centralWidget()->size(), QSize(900, 301));
    EXPECT_EQ(w.Main_ListBox_LogBook->geometry(), QRect(12, 45, 870, 167));
    EXPECT_EQ(w.Main_TF_Sprint_Score->geometry(), QRect(822, 271, 60, 22));
    EXPECT_EQ(w.Main_PopupMenu_KeyType->geometry(), QRect(667, 221, 215, 22));
    EXPECT_EQ(w.Label1->geometry(), QRect(420, 221, 85, 20));
    EXPECT_EQ(w.Main_Label_LogFile->geometry(), QRect(15, 271, 400, 22));
    EXPECT_EQ(w.Main_Label_RadioStatus->geometry(), QRect(15, 246, 400, 22));
    EXPECT_EQ(w.Main_Label_MemberCount->geometry(), QRect(15, 221, 300, 22));
    EXPECT_EQ(w.Main_PushButton_Delete_Row->geometry(), QRect(435, 10, 110, 25));
}

TEST_F(MainWindowTest, TabVisitsTheButtonsAndTheKeyTypeOnly) {
    MainWindow& w = Main();
    // Save Log starts out disabled, so it is enabled here to make it a Tab stop.
    w.Main_PushButton_Save_Log->setEnabled(true);
    QWidget* start = w.Main_PushButton_Start_Logging;
    std::vector<QWidget*> visited;
    QWidget* at = start;
    // Walks the focus chain the way Tab does, skipping widgets that lack tab focus, are disabled
    // or are hidden. After five steps the walk must be back at Start Logging, which shows that the
    // labels, fields and list take no Tab stop.
    for (int i = 0; i < 5; ++i) {
        at = at->nextInFocusChain();
        while (!(at->focusPolicy() & Qt::TabFocus) || !at->isEnabledTo(&w) || at->isHidden()) at = at->nextInFocusChain();
        visited.push_back(at);
    }
    EXPECT_EQ(visited, (std::vector<QWidget*>{w.Main_PushButton_Save_Log, w.Main_PushButton_Delete_Row,
                                              w.Main_PushButton_Edit_Row, w.Main_PopupMenu_KeyType, start}));
}

TEST_F(MainWindowTest, ListLayoutAndSavedWidths) {
    MainWindow& w = Main();
    QHeaderView* h = w.Main_ListBox_LogBook->horizontalHeader();
    EXPECT_TRUE(h->isSectionHidden(Col_DBKey));
    EXPECT_EQ(h->sectionSize(Col_Grid), 50);
    EXPECT_EQ(h->sectionResizeMode(Col_DBKey), QHeaderView::Fixed);
    EXPECT_EQ(h->sectionResizeMode(Col_Call), QHeaderView::Interactive);
    EXPECT_EQ(model().headerData(Col_QTH, Qt::Horizontal).toString(), "City");
    EXPECT_EQ(w.Main_ListBox_LogBook->selectionMode(), QAbstractItemView::ExtendedSelection);

    // Names match without regard to case or surrounding spaces, so "call:0" and "CALL : 90" both
    // name Call: it takes 90 but stays Fixed. Widths of 33 and -10 are raised to
    // kMinimumColumnWidth, and the unknown name Bogus is ignored.
    mainwin::applySavedWidths(*w.Main_ListBox_LogBook, "call:0; CALL : 90; Name:33; Comment:-10; Bogus:7");
    EXPECT_EQ(h->sectionSize(Col_Call), 90);
    EXPECT_EQ(h->sectionResizeMode(Col_Call), QHeaderView::Fixed);  // a 0 among the items locks it
    EXPECT_EQ(h->sectionSize(Col_Name), kMinimumColumnWidth);
    EXPECT_EQ(h->sectionSize(Col_Comment), kMinimumColumnWidth);
    // A positive width reveals the hidden key column at that size and fixes it there. Its heading
    // stays blank.
    mainwin::applySavedWidths(*w.Main_ListBox_LogBook, "DBKey:30");
    EXPECT_FALSE(h->isSectionHidden(Col_DBKey));
    EXPECT_EQ(h->sectionSize(Col_DBKey), 30);
    EXPECT_EQ(h->sectionResizeMode(Col_DBKey), QHeaderView::Fixed);
    EXPECT_EQ(model().headerData(Col_DBKey, Qt::Horizontal).toString(), "");
    h->resizeSection(Col_Band, 12);  // as a drag would: held at the minimum
    EXPECT_EQ(h->sectionSize(Col_Band), kMinimumColumnWidth);
    // A width of 0 hides a column, and columnWidths reports hidden columns as 0 and every other
    // column at its current size. Date keeps its untouched 85.
    mainwin::applySavedWidths(*w.Main_ListBox_LogBook, "DBKey:0; TXPwr:0");
    const auto widths = mainwin::columnWidths(*w.Main_ListBox_LogBook);
    EXPECT_EQ(widths[Col_DBKey], 0);
    EXPECT_EQ(widths[Col_TXPwr], 0);
    EXPECT_EQ(widths[Col_Date], 85);
}

// app::LogListActualWidths must equal what the list really shows after every kind of change,
// whether from saved widths, a drag, the options window, a font change or a refill, so each of
// those paths has to update it.
TEST_F(MainWindowTest, WidthsTheSettingsReadFollowEveryChangeOfTheList) {
    MainWindow& w = Main();
    QTableView& list = *w.Main_ListBox_LogBook;
    QHeaderView* h = list.horizontalHeader();
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const std::vector<Step> steps = {
        {"laid out", [] {}},
        {"saved widths, some hidden", [&] { mainwin::applySavedWidths(list, "Call:0; Name:120; DBKey:30; TXPwr:0"); }},
        {"dragged wider", [&] { h->resizeSection(Col_Comment, 310); }},
        {"dragged below the minimum", [&] { h->resizeSection(Col_Band, 3); }},
        {"hidden by the options window", [&] { w.setLogListColumnWidth(Col_Country, 0); }},
        {"shown again by it", [&] { w.setLogListColumnWidth(Col_Country, 110); }},
        {"a hidden column shown", [&] { w.setLogListColumnWidth(Col_Call, 75); }},
        {"the key column hidden again", [&] { mainwin::applySavedWidths(list, "DBKey:0"); }},
        {"new font", [&] { w.applyFontGroup(QStringLiteral("System")); }},
        {"rows filled", [&] { addContacts(3); }},
        {"rows cleared", [] { model().clear(); }},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(app::LogListActualWidths, mainwin::columnWidths(list)) << step.what;
    }
    // Final state: Country is shown again at 110, Band is held at the minimum after the drag to 3,
    // and TXPwr and the key column stay hidden at 0.
    EXPECT_EQ(app::LogListActualWidths[Col_Country], 110);
    EXPECT_EQ(app::LogListActualWidths[Col_Band], kMinimumColumnWidth);
    EXPECT_EQ(app::LogListActualWidths[Col_TXPwr], 0);
    EXPECT_EQ(app::LogListActualWidths[Col_DBKey], 0);
}

TEST_F(MainWindowTest, FillBeforeShowingBringsTheNewestRowIntoView) {
    addContacts(40);  // filled while the window is still hidden, as at start-up
    MainWindow& w = Main();
    w.show();
    // The short wait lets the window show and scroll before the last row's place is measured.
    QTest::qWait(50);
    QTableView* list = w.Main_ListBox_LogBook;
    const QRect last = list->visualRect(model().index(39, Col_Call));
    EXPECT_TRUE(list->viewport()->rect().contains(last.center())) << last.y() << " in " << list->viewport()->height();
    // Filling the list scrolls it but selects nothing.
    EXPECT_TRUE(selectedRows().isEmpty());
}

TEST_F(MainWindowTest, ContextMenuAddsItsRowToTheSelection) {
    addContacts(8);
    MainWindow& w = Main();
    // A tall window keeps all eight rows visible, so the y computed for row 4 falls on that row.
    w.resize(800, 700);
    w.show();
    QCoreApplication::processEvents();
    QTableView* list = w.Main_ListBox_LogBook;
    select({1, 2});
    QMenu menu;
    // Two pixels below the top of display row 4, which holds key 104 and call Q1A05.
    const int y = list->rowViewportPosition(4) + 2;
    EXPECT_TRUE(w.Main_ListBox_LogBook_ConstructContextualMenu(menu, 5, y));
    QStringList captions;
    for (QAction* a : menu.actions()) captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{"Edit Row", "-", "Delete Row", "-", "Save Selected As..."}));
    EXPECT_EQ(menu.actions().front()->data().toInt(), 5);
    // Opening the menu adds the row under it to the existing selection instead of replacing it.
    EXPECT_EQ(selectedRows(), (QVector<int>{1, 2, 4}));

    QMenu below;
    // A point below the last row still returns true, but it builds no items and leaves the
    // selection untouched.
    EXPECT_TRUE(w.Main_ListBox_LogBook_ConstructContextualMenu(below, 5, list->viewport()->height() - 1));
    EXPECT_TRUE(below.actions().isEmpty());
    EXPECT_EQ(selectedRows(), (QVector<int>{1, 2, 4}));

    // Edit Row acts on the row under the menu alone; not while an edit is open.
    w.Main_ListBox_LogBook_ContextualMenuAction(menu.actions().front());
    ASSERT_EQ(editsShown.size(), 1u);
    // The edit goes to key 104, the row under the menu, not to rows 1 or 2 of the selection.
    EXPECT_EQ(editsShown.back().first, 104);
    // While an edit window is open, Edit Row does nothing.
    Globals::G_LogEdit_Window_Open = true;
    w.Main_ListBox_LogBook_ContextualMenuAction(menu.actions().front());
    EXPECT_EQ(editsShown.size(), 1u);
}

TEST_F(MainWindowTest, DoubleClickOpensTheEditorOnTheSelectedKey) {
    addContacts(4);
    MainWindow& w = Main();
    // With nothing selected, a double-click only shows an error.
    w.Main_ListBox_LogBook_DoubleClick();
    EXPECT_EQ(prompts.texts(), QStringList{"Error: No Rows Selected"});
    // In descending call order, row 0 is Q1A04 with key 103, so the editor receives the row's
    // stored key, not its position.
    model().sort(Col_Call, Qt::DescendingOrder);
    select({0});
    w.Main_ListBox_LogBook_DoubleClick();
    ASSERT_EQ(editsShown.size(), 1u);
    EXPECT_EQ(editsShown.back(), std::make_pair(qint64{103}, false));
    // With two rows selected, the operator is pointed to the batch button and no editor opens.
    select({0, 1});
    w.Main_ListBox_LogBook_DoubleClick();
    EXPECT_EQ(prompts.texts().back(),
              "Multiple Rows Selected: Use \"Edit Row(s)\" Button to Edit Multiple Rows as a Batch.");
    prompts.clear();
    // While an edit window is already open, a double-click shows nothing and opens nothing.
    Globals::G_LogEdit_Window_Open = true;
    w.Main_ListBox_LogBook_DoubleClick();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(editsShown.size(), 1u);
}

TEST_F(MainWindowTest, ControlASelectsEveryRow) {
    MainWindow& w = Main();
    // "\x01" is the character Ctrl+A produces. With an empty list the handler returns false and
    // leaves the key to others.
    EXPECT_FALSE(w.Main_ListBox_LogBook_KeyDown(QStringLiteral("\x01")));  // empty list: the key goes on
    addContacts(5);
    // A plain "a" is not handled and selects nothing.
    EXPECT_FALSE(w.Main_ListBox_LogBook_KeyDown(QStringLiteral("a")));
    EXPECT_TRUE(selectedRows().isEmpty());
    w.show();
    // A real Ctrl+A on the shown list selects all five rows.
    QTest::keyClick(w.Main_ListBox_LogBook, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedRows().size(), 5);
}

TEST_F(MainWindowTest, HeadingClickSortsAsTextAndTogglesDirection) {
    addContacts(3);
    MainWindow& w = Main();
    w.show();
    QHeaderView* h = w.Main_ListBox_LogBook->horizontalHeader();
    const auto click = [&](int col) {
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(col) + 5, 5));
    };
    // The first click sorts ascending and the second reverses it; the model remembers the sorted
    // column.
    click(Col_Call);
    EXPECT_EQ(calls(), (QStringList{"Q1A01", "Q1A02", "Q1A03"}));
    click(Col_Call);
    EXPECT_EQ(calls(), (QStringList{"Q1A03", "Q1A02", "Q1A01"}));
    EXPECT_EQ(model().sortColumn(), Col_Call);
}

TEST_F(MainWindowTest, DeletingThreeOfTenRowsKeepsDatabaseListAndScoreTogether) {
    addContacts(10);
    MainWindow& w = Main();
    model().sort(Col_Call, Qt::DescendingOrder);  // display order differs from key order
    select({0, 4, 7});                             // Q1A10, Q1A06, Q1A03
    // The answer "Yes" is queued for the confirmation that follows.
    prompts.answer("Yes");
    w.Main_PushButton_Delete_Row_Action();
    ASSERT_GE(prompts.shown().size(), 1u);
    const platform::Prompt& q = prompts.shown().front();
    EXPECT_EQ(q.title, "Confirm Multiple Record Deletion");
    EXPECT_TRUE(q.text.startsWith("You have requested to Delete a total of 3 QSO Records.\n\nThis Action"));
    EXPECT_EQ(q.buttons, (QStringList{"Yes", "No"}));
    // Default button 1 is "No", so pressing Enter in that dialog deletes nothing.
    EXPECT_EQ(q.defaultButton, 1);
    // Only the confirmation appears, with no completion message afterwards.
    EXPECT_EQ(prompts.shown().size(), 1u) << prompts.texts().join(" | ").toStdString();

    const QStringList remaining{"Q1A09", "Q1A08", "Q1A07", "Q1A05", "Q1A04", "Q1A02", "Q1A01"};
    EXPECT_EQ(calls(), remaining);
    QStringList stored = storedCalls();
    // The database reads in time order, so sorting the stored calls descending lines them up with
    // the list's descending call order.
    std::sort(stored.begin(), stored.end(), std::greater<>());
    EXPECT_EQ(stored, remaining);
    // The QSO count, the changed flag, Save Log and the cleared selection all reflect the deletion
    // at once.
    EXPECT_EQ(w.Main_TF_QSO_Count->text(), "7");
    EXPECT_TRUE(Globals::G_Log_DB_Changed);
    EXPECT_TRUE(w.Main_PushButton_Save_Log->isEnabled());
    EXPECT_TRUE(selectedRows().isEmpty());
}

TEST_F(MainWindowTest, DeletionQuestionsAndRefusals) {
    addContacts(4);
    MainWindow& w = Main();
    w.Main_PushButton_Delete_Row_Action();
    EXPECT_EQ(prompts.texts(), QStringList{"No Rows Have Been Selected."});

    prompts.clear();
    select({1, 2});
    // Answering "No" cancels the batch: nothing is deleted, the selection stays, and the log is
    // not marked changed.
    prompts.answer("No");
    w.Main_PushButton_Delete_Row_Action();
    EXPECT_EQ(prompts.texts().back(), "Multiple Record Deletion Request Cancelled.");
    EXPECT_EQ(log.count(), 4);
    EXPECT_EQ(selectedRows(), (QVector<int>{1, 2}));
    EXPECT_FALSE(Globals::G_Log_DB_Changed);
    EXPECT_FALSE(w.Main_PushButton_Save_Log->isEnabled());

    prompts.clear();
    select({3});
    prompts.answer("Cancel");
    w.Main_PushButton_Delete_Row_Action();  // one row: the one-row deletion asks instead
    ASSERT_FALSE(prompts.shown().empty());
    EXPECT_NE(prompts.shown().front().title, "Confirm Multiple Record Deletion");
    // The single-row path answered "Cancel" as well, so all four records remain.
    EXPECT_EQ(log.count(), 4);
}

TEST_F(MainWindowTest, FailedCommitRollsBackAndTheListShowsWhatIsStored) {
    addContacts(5);
    MainWindow& w = Main();
    // A second connection in the middle of a read holds a shared lock, so the
    // deletions go through but the commit cannot.
    sqlite3* reader = nullptr;
    ASSERT_EQ(sqlite3_open(log.path().toUtf8().constData(), &reader), SQLITE_OK);
    sqlite3_stmt* open = nullptr;
    // An open transaction plus one stepped SELECT keeps the reader's shared lock held until
    // finalize and COMMIT.
    sqlite3_exec(reader, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(reader, "SELECT Log_CALL FROM Log_DB", -1, &open, nullptr);
    ASSERT_EQ(sqlite3_step(open), SQLITE_ROW);

    select({0, 1, 2});
    prompts.answer("Yes");
    w.Main_PushButton_Delete_Row_Action();
    // Two prompts appear: the confirmation, then the commit error.
    ASSERT_EQ(prompts.shown().size(), 2u) << prompts.texts().join(" | ").toStdString();
    EXPECT_TRUE(prompts.texts().back().startsWith("Main.Main_PushButton_Delete_Row.Action: Log DB Commit Error: "));
    // The reader lets go before the checks, so a later commit on the log connection would not be
    // blocked.
    sqlite3_finalize(open);
    sqlite3_exec(reader, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(reader);

    // After the failure nothing is marked changed, Save Log stays off, and the list still shows
    // all five stored rows.
    EXPECT_FALSE(Globals::G_Log_DB_Changed);
    EXPECT_FALSE(w.Main_PushButton_Save_Log->isEnabled());
    EXPECT_EQ(model().rowCount(), 5);
    // Nothing is left pending: a later commit cannot complete the refused deletion.
    EXPECT_NE(sqlite3_get_autocommit(log.db()), 0);
    sqlite3_exec(log.db(), "BEGIN; COMMIT;", nullptr, nullptr, nullptr);
    EXPECT_EQ(log.count(), 5);
}

TEST_F(MainWindowTest, BatchEditWalkFollowsKeysThroughRefills) {
    addContacts(5);
    MainWindow& w = Main();
    select({1, 2, 4});  // keys 101, 102, 104
    // The first edit saves the contact under a new key with an earlier time, so
    // it moves to the top of the list and every later row number shifts by one.
    onModalEdit = [this] {
        const qint64 key = Globals::G_Edit_Row_DB_Key;
        if (key == 101) {
            // Key 101 becomes 900 with time 115900, which is earlier than every other contact's,
            // and the list is refilled as a save would do.
            log.exec("UPDATE Log_DB SET Log_DB_Key = 900, Log_TIME_ON = '115900' WHERE Log_DB_Key = 101");
            Globals::LoadListBoxFromLogDB();
        }
        deselectAllRows();  // the edit window's closing
    };
    // The answers are consumed in order: Edit for Q1A02, Skip for Q1A03 and Edit for Q1A05.
    for (const char* a : {"Edit", "Skip", "Edit"}) prompts.answer(a);
    w.Main_PushButton_Edit_Row_Action();
    ASSERT_EQ(prompts.shown().size(), 3u);
    const QString date = model().cell(0, Col_Date);
    // Each question names the row as a five-digit, one-based number, along with its call, its date
    // as the list shows it, and its time split as hh:mm:ss with Z appended.
    EXPECT_EQ(prompts.texts()[0], "Edit Row 00002 QSO with Q1A02 on " + date + " at 12:01:00Z ?");
    EXPECT_EQ(prompts.texts()[1], "Edit Row 00003 QSO with Q1A03 on " + date + " at 12:02:00Z ?");
    // The third question finds key 104 even after the refill, so the walk goes by key rather than
    // by the row it started on.
    EXPECT_EQ(prompts.texts()[2], "Edit Row 00005 QSO with Q1A05 on " + date + " at 12:04:00Z ?");
    const platform::Prompt& d = prompts.shown().front();
    EXPECT_EQ(d.title, "Multiple Record Edit Dialog");
    EXPECT_EQ(d.buttons, (QStringList{"Edit", "Skip", "Quit Editing"}));
    EXPECT_EQ(d.explanation, "You may either \"Edit\" the QSO, \"Skip\" the QSO, or \"Quit Editing\" ");
    // Only the two rows answered "Edit" are opened, both modally and under the keys they had when
    // the walk began.
    ASSERT_EQ(editsShown.size(), 2u);
    EXPECT_EQ(editsShown[0], std::make_pair(qint64{101}, true));
    EXPECT_EQ(editsShown[1], std::make_pair(qint64{104}, true));
    EXPECT_TRUE(selectedRows().isEmpty());
}

TEST_F(MainWindowTest, BatchEditQuitOneRowAndRefusals) {
    addContacts(3);
    MainWindow& w = Main();
    w.Main_PushButton_Edit_Row_Action();
    EXPECT_EQ(prompts.texts(), QStringList{"No Rows Have Been Selected."});

    prompts.clear();
    select({0, 2});
    // "Quit Editing" on the first question ends the walk at once.
    prompts.answer("Quit Editing");
    w.Main_PushButton_Edit_Row_Action();
    EXPECT_EQ(prompts.texts().back(), "Editing operation Cancelled By User.");
    // Two prompts appear: the first question and the cancellation notice. The selection is cleared
    // and no editor opens.
    EXPECT_EQ(prompts.shown().size(), 2u);
    EXPECT_TRUE(editsShown.empty());
    EXPECT_TRUE(selectedRows().isEmpty());

    prompts.clear();
    // A single selected row skips the batch dialog and opens a non-modal editor directly.
    select({1});
    w.Main_PushButton_Edit_Row_Action();
    EXPECT_TRUE(prompts.shown().empty());
    ASSERT_EQ(editsShown.size(), 1u);
    EXPECT_EQ(editsShown.back(), std::make_pair(qint64{101}, false));

    // While an edit window is open, the batch edit shows nothing and opens nothing.
    Globals::G_LogEdit_Window_Open = true;
    select({0, 1});
    w.Main_PushButton_Edit_Row_Action();
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_EQ(editsShown.size(), 1u);
}

TEST_F(MainWindowTest, ListButtonsLabelAndScoreFollowTheLogStore) {
    addContacts(3);
    MainWindow& w = Main();
    EXPECT_EQ(w.Main_TF_QSO_Count->text(), "3");
    EXPECT_EQ(w.Main_Label_LogFile->text(), "Log File: /logs/sprint.adi");

    // A contact stored through the log store: the score panel and Save Log follow.
    logstore::LogRow row;
    row.key = 200;
    row[logstore::CALL] = QStringLiteral("Q9ZZ");
    row[logstore::BAND] = QStringLiteral("20M");
    row[logstore::QSO_DATE] = QStringLiteral("20240301");
    row[logstore::TIME_ON] = QStringLiteral("130000");
    // The contact is written through the log store alone, without calling the window, yet the
    // count and Save Log follow it.
    ASSERT_TRUE(logstore::storeContactRow(log.db(), row).ok);
    EXPECT_EQ(w.Main_TF_QSO_Count->text(), "4");
    EXPECT_TRUE(w.Main_PushButton_Save_Log->isEnabled());
    logstore::LogStore& store = logstore::LogStore::instance();
    // Clearing the store's unsaved flag turns Save Log off again.
    store.setUnsavedChanges(false);
    EXPECT_FALSE(w.Main_PushButton_Save_Log->isEnabled());

    // A log read in: the list is filled afresh and logging can start.
    w.Main_PushButton_Start_Logging->setEnabled(false);
    // logLoaded refills the list from the database, including Q9ZZ at 13:00, and re-enables Start
    // Logging.
    Q_EMIT store.logLoaded();
    EXPECT_EQ(calls(), (QStringList{"Q1A01", "Q1A02", "Q1A03", "Q9ZZ"}));
    EXPECT_TRUE(w.Main_PushButton_Start_Logging->isEnabled());
    // A fresh log empties the list.
    Q_EMIT store.logCleared();
    EXPECT_EQ(model().rowCount(), 0);
    EXPECT_EQ(Globals::G_Row_Count, 0);
}

TEST_F(MainWindowTest, ListMenuDeselectsAfterACancelledDeletionAndAWrittenExport) {
    testenv::ScriptedDesktop desktop;
    QTemporaryDir folder;
    addContacts(4);
    MainWindow& w = Main();
    // Builds an action with the menu caption and the row in its data, the same shape the context
    // menu gives its items, and passes it to the handler.
    const auto choose = [&w](const char* caption, int row) {
        QAction item(QString::fromLatin1(caption));
        item.setData(row);
        w.Main_ListBox_LogBook_ContextualMenuAction(&item);
    };
    select({0, 2});
    prompts.answer("Cancel");
    // A cancelled deletion still clears the selection and deletes nothing.
    choose("Delete Row", 3);
    EXPECT_EQ(prompts.texts().back(), "Log Entry Deletion Cancelled");
    EXPECT_TRUE(selectedRows().isEmpty());
    EXPECT_EQ(log.count(), 4);

    select({1, 3});
    choose("Save Selected As...", 2);  // the dialog is cancelled: the rows stay selected
    EXPECT_EQ(selectedRows(), (QVector<int>{1, 3}));
    const QString target = folder.filePath("part.adi");
    // The next save dialog returns this path instead of being cancelled.
    desktop.choosePath(target);
    choose("Save Selected As...", 2);
    // The export writes only the selected rows 1 and 3 (Q1A02 and Q1A04), then clears the
    // selection.
    EXPECT_EQ(prompts.texts().back(), "File Save Complete.");
    EXPECT_TRUE(selectedRows().isEmpty());
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray text = written.readAll();
    EXPECT_TRUE(text.contains("<CALL:5>Q1A02") && text.contains("<CALL:5>Q1A04") && !text.contains("Q1A01"));
}

TEST_F(MainWindowTest, ButtonsAndLinkLabelsOpenTheirWindows) {
    addContacts(3);
    MainWindow& w = Main();
    w.Main_PushButton_Start_Logging_Action();
    EXPECT_EQ(navigator.count("showLogEntry"), 1);
    w.Main_Label_MemberCount_MouseDown();
    EXPECT_EQ(navigator.count("showUpdateMembershipData"), 1);

    // The field is emptied so the test can show that the SPC click fills the score panel again.
    w.Main_TF_QSO_Count->clear();
    w.Label6_MouseDown();
    EXPECT_EQ(navigator.count("showSpcDetails"), 1);
    EXPECT_TRUE(Globals::G_SPCDetails_Window_Open);
    EXPECT_EQ(w.Main_TF_QSO_Count->text(), "3");

    sqlite3* db = Globals::G_Log_DB;
    // With no log database, the SPC click opens nothing and leaves the open flag false.
    Globals::G_Log_DB = nullptr;
    Globals::G_SPCDetails_Window_Open = false;
    w.Label6_MouseDown();
    EXPECT_EQ(navigator.count("showSpcDetails"), 1);
    EXPECT_FALSE(Globals::G_SPCDetails_Window_Open);
    // The real connection is put back for the rest of the test and for TearDown.
    Globals::G_Log_DB = db;

    // Hovering over either link label makes it bold, and leaving makes it plain again.
    for (mainwin::LinkLabel* l : {w.Label6, w.Main_Label_MemberCount}) {
        Q_EMIT l->mouseEntered();
        EXPECT_TRUE(l->font().bold());
        Q_EMIT l->mouseExited();
        EXPECT_FALSE(l->font().bold());
    }
}

// Return and Enter press Start Logging from wherever the focus is in the window;
// a disabled Start Logging takes none. (An open drop-down list keeping the key is
// tried on a real X server, where the list has the keyboard: main_keys_test.cpp.)
TEST_F(MainWindowTest, ReturnAndEnterStartLoggingWhereverTheFocusIs) {
    addContacts(3);
    MainWindow& w = Main();
    w.show();
    w.activateWindow();
    // The window must be active for key clicks to reach the focused widget.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(w.Main_PushButton_Start_Logging->isEnabled());
    // Save Log is enabled so that it can hold the focus in its case.
    w.Main_PushButton_Save_Log->setEnabled(true);
    QWindow* window = w.windowHandle();
    struct Case {
        const char* where;
        QWidget* focus;
    };
    const Case cases[] = {
        {"Start Logging", w.Main_PushButton_Start_Logging}, {"Save Log", w.Main_PushButton_Save_Log},
        {"Edit Row(s)", w.Main_PushButton_Edit_Row},         {"the key-type popup", w.Main_PopupMenu_KeyType},
        {"the log list", w.Main_ListBox_LogBook},            {"a score field", w.Main_TF_Raw_Score},
        {"no control", nullptr},
    };
    int started = 0;
    for (const Case& c : cases) {
        // Both the main Return key and the keypad Enter (sent with KeypadModifier) are tried in
        // every case.
        const std::pair<Qt::Key, Qt::KeyboardModifier> keys[] = {{Qt::Key_Return, Qt::NoModifier},
                                                                 {Qt::Key_Enter, Qt::KeypadModifier}};
        for (const auto& [key, mods] : keys) {
            if (c.focus) c.focus->setFocus(Qt::MouseFocusReason);
            else if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            QTest::keyClick(window, key, mods);
            // Each press opens Log Entry exactly once, so the count grows by one per key.
            EXPECT_EQ(navigator.count("showLogEntry"), ++started) << c.where << ", key " << key;
        }
    }

    // A disabled Start Logging takes neither key.
    w.Main_PushButton_Start_Logging->setEnabled(false);
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(navigator.count("showLogEntry"), started);
}

TEST_F(MainWindowTest, MenuCommandsOpenTheirWindowsThroughTheNavigator) {
    MainWindow& w = Main();
    struct Case {
        bool (Main::*command)();
        const char* call;
    };
    const std::vector<Case> cases = {
        {&Main::_OptionsProgramOptions_Action, "showProgramOptions"},
        {&Main::_OptionsUpdateMembershipData_Action, "showUpdateMembershipData"},
        {&Main::_OptionsRadioSetup_Action, "showRadioSetup"},
        {&Main::_ToolsFindTextSearch_Action, "showFindWindow"},
    };
    for (const Case& c : cases) {
        navigator.calls.clear();
        // Each command returns true and makes exactly one navigator call.
        EXPECT_TRUE((w.*c.command)());
        EXPECT_EQ(navigator.calls, QStringList{c.call});
    }
    EXPECT_TRUE(Globals::G_RadioSetup_Window_Open);
    // The radio setup flag that the command set is cleared again here.
    Globals::G_RadioSetup_Window_Open = false;
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(MainWindowTest, KeyTypeChoiceRescoresWithItsBonus) {
    addContacts(3);  // 3 points, 3 SPCs: raw 9
    MainWindow& w = Main();
    struct Case {
        int row;
        double mult;
        const char* sprint;
    };
    // Raw 9 times the bonus gives the sprint score: 2.0 gives 18, 1.5 gives 13.5 shown as "14",
    // and 1.0 gives 9. Index 0 sets the bonus to 0 and leaves the sprint field empty, while the
    // raw score stays 9 throughout.
    for (const Case& c : {Case{1, 2.0, "18"}, Case{2, 1.5, "14"}, Case{3, 1.0, "9"}, Case{0, 0.0, ""}}) {
        w.Main_PopupMenu_KeyType->setCurrentIndex(c.row);
        w.Main_PopupMenu_KeyType_Change();
        EXPECT_EQ(Globals::G_Bonus_Mult, c.mult);
        EXPECT_EQ(w.Main_TF_Sprint_Score->text(), QString::fromLatin1(c.sprint));
        EXPECT_EQ(w.Main_TF_Raw_Score->text(), "9");
    }
}

TEST_F(MainWindowTest, FontGroupLeavesLabelsAndButtonsAlone) {
    MainWindow& w = Main();
    const QFont labelFont = w.Label1->font();
    // The font group reaches the list, the fields and the popup, while labels and buttons keep the
    // font they had.
    w.applyFontGroup("Courier");
    EXPECT_EQ(w.Main_ListBox_LogBook->font().family(), "Courier");
    EXPECT_EQ(w.Main_TF_Sprint_Score->font().family(), "Courier");
    EXPECT_EQ(w.Main_PopupMenu_KeyType->font().family(), "Courier");
    EXPECT_EQ(w.Label1->font(), labelFont);
}

}  // namespace
