// A real entry window on the offscreen platform with a private data folder, a
// fixed clock, scripted message boxes and, on request, a working log database
// and a small membership database.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVector>

#include "app/globals.h"
#include "support/recording_navigator.h"
#include "support/test_env.h"
#include "ui/logentry/logentry.h"

namespace entry_test {

using Row = QMap<QString, QString>;  // column name without "Log_" -> value (NULL columns absent)

class EntryTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the entry window and makes it the active window.
    logentry::LogEntry* open();
    // Closes the window without its questions and lets it go.
    void closeWindow();
    // Runs the focus moves and selections the handlers left for the event loop.
    static void settle();

    // Keys to the control that has the focus, as the operator types them.
    static void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier);
    static void typeText(const QString& text);
    // Puts the focus into a field (as a click would) and types its text.
    static void fill(QLineEdit* field, const QString& text);
    static QString focused();  // objectName of the focused control

    void newLog();
    void addRow(const Row& values);
    QVector<Row> rows() const;
    void loadMembers();

    static bool pink(const QLineEdit* f);

    testenv::TempDataFolder data;
    testenv::ScriptedPrompts prompts;
    testenv::ScriptedDesktop desktop;
    testenv::RecordingNavigator navigator;
    testenv::FixedClock clock{QDateTime(QDate(2026, 3, 14), QTime(14, 5, 9), Qt::UTC)};
    logentry::LogEntry* w = nullptr;
    QVector<bool> mainSaveLog;  // the unsaved-changes state the log store announced, as the main window hears it
    int logEditShown = 0;
    QObject listening;  // the context of the fixture's connections; they end with the test
};

}  // namespace entry_test
