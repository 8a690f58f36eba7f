// Return and Enter in the main window on a real X server (run by
// support/run_under_x.sh with openbox): the operator's clicks and keys come
// through the X server, so the key reaches whatever holds the keyboard after
// each click, as it does for the operator, and an open drop-down list has it.
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QTableView>
#include <QTest>

#include "loglist/log_db_fixture.h"
#include "loglist/log_list.h"
#include "logstore/backups.h"
#include "support/recording_navigator.h"
#include "support/x_input.h"
#include "ui/logedit/logedit.h"
#include "ui/main/log_list_layout.h"
#include "ui/main/main_window.h"

namespace {

class MainKeysTest : public ::testing::Test {
protected:
    testlog::LogDb log;
    testenv::ScriptedPrompts prompts;
    testenv::RecordingNavigator navigator;

    void SetUp() override {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "runs on an X server only";
        ASSERT_TRUE(xinput::available()) << "the X server offers no XTEST";
        loglist::model().clear();
        Globals::G_Log_File_Name = QStringLiteral("/logs/sprint.adi");
        for (int i = 0; i < 3; ++i)
            log.add({.key = 100 + i, .date = "20240301", .timeOn = QString("12%1").arg(i, 2, 10, QChar('0')) + "00",
                     .call = QString("Q1A%1").arg(i + 1, 2, 10, QChar('0')), .band = "20M", .mbr = "NO",
                     .spc = "S1"});
        MainWindow& w = Main();
        Globals::InitializeLogWindow();
        Globals::LoadListBoxFromLogDB();
        w.Main_PushButton_Start_Logging->setEnabled(true);
        // The log edit window is the real one; the entry window is only counted.
        navigator.onCall = [](const QString& call) {
            if (call == QLatin1String("showLogEdit")) logedit::showLogEdit(false);
        };
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    void TearDown() override {
        if (logedit::LogEdit* e = LogEditIfOpen()) e->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        logstore::waitForBackup();
        delete &Main();
        loglist::model().clear();
    }

    int started() const { return navigator.count("showLogEntry"); }
};

TEST_F(MainKeysTest, ReturnAfterAnyClickInTheWindowStartsLogging) {
    MainWindow& w = Main();
    QTableView* list = w.Main_ListBox_LogBook;
    int expected = 0;

    // A row of the list clicked, then the empty area under the rows.
    ASSERT_TRUE(xinput::click(list->viewport(), list->visualRect(list->model()->index(1, 1)).center()));
    ASSERT_TRUE(list->hasFocus());
    ASSERT_TRUE(xinput::type(XK_Return));
    EXPECT_EQ(started(), ++expected) << "after a click on a row";
    ASSERT_TRUE(xinput::click(list->viewport(), QPoint(40, list->viewport()->height() - 5)));
    ASSERT_TRUE(xinput::type(XK_KP_Enter));
    EXPECT_EQ(started(), ++expected) << "after a click under the rows";

    // The key type chosen from the drop-down list: while the list is open, Return
    // chooses the row under the highlight and starts nothing.
    QComboBox* keyType = w.Main_PopupMenu_KeyType;
    ASSERT_TRUE(xinput::click(keyType));
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    ASSERT_TRUE(xinput::type(XK_Down));
    ASSERT_TRUE(xinput::type(XK_Return));
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    EXPECT_EQ(keyType->currentText(), QStringLiteral("Straight Key"));
    EXPECT_EQ(started(), expected) << "Return in the open drop-down list";
    ASSERT_TRUE(xinput::type(XK_Return));
    EXPECT_EQ(started(), ++expected) << "after choosing a key type";

    // The log edit window opened on a row and closed by its Cancel button.
    loglist::deselectAllRows();
    loglist::selectRow(0);
    w.Main_ListBox_LogBook_DoubleClick();
    logedit::LogEdit* edit = LogEditIfOpen();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(edit));
    ASSERT_TRUE(xinput::click(edit->LogEdit_PushButton_Cancel()));
    ASSERT_EQ(LogEditIfOpen(), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w)) << "the window manager hands the keyboard back";
    ASSERT_TRUE(xinput::type(XK_Return));
    EXPECT_EQ(started(), ++expected) << "after the log edit window closed";

    // Start Logging itself, and no start while it is disabled.
    ASSERT_TRUE(xinput::click(w.Main_PushButton_Start_Logging));
    EXPECT_EQ(started(), ++expected);
    ASSERT_TRUE(xinput::type(XK_Return));
    EXPECT_EQ(started(), ++expected) << "Return on Start Logging presses it once";
    w.Main_PushButton_Start_Logging->setEnabled(false);
    ASSERT_TRUE(xinput::type(XK_Return));
    EXPECT_EQ(started(), expected) << "Start Logging disabled";
}

}  // namespace
