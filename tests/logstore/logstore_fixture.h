// Shared set-up of the log store tests: a private data folder, scripted boxes
// and dialogs, a fixed clock, hooks that record what the store asks of the
// windows, and small helpers to put rows in and read them back.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>
#include <ostream>
#include <sqlite3.h>

#include "app/globals.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/logstore_hooks.h"
#include "logstore/sqlite_util.h"
#include "support/test_env.h"

// Readable QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace logstore_test {

using Row = QMap<QString, QString>;  // column name -> text; NULL columns absent

// A stand-in main log list: rows of cell texts (column 0 = key) and a selection.
struct FakeList {
    QVector<QStringList> rows;
    QSet<int> selected;
    int reloads = 0;
    int clears = 0;
};

class LogStoreTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Fresh working database; fails the test when it cannot be made.
    void newLog(const QString& logFileName = QStringLiteral("Sprint.adi"));
    // Inserts a row built from column=value pairs (short names: "CALL", "BAND", ...).
    void addRow(const QMap<QString, QString>& values);
    // Every row of Log_DB in key order.
    QVector<Row> rows() const;
    // The list as the main window would show it after a fill: one row per record.
    void fillListFromDb();
    QString readFile(const QString& path) const;
    void writeFile(const QString& path, const QByteArray& bytes) const;

    testenv::TempDataFolder data;
    testenv::ScriptedPrompts prompts;
    testenv::ScriptedDesktop desktop;
    testenv::FixedClock clock{QDateTime(QDate(2019, 8, 24), QTime(14, 59, 41), Qt::UTC)};
    FakeList list;
    QVector<bool> mainSaveLog;   // every switch of Main_PushButton_Save_Log
    QVector<bool> entrySaveLog;  // every switch of LogEntry_PushButton_SaveLog
    QVector<bool> startLogging;
    int logEditShown = 0;
};

}  // namespace logstore_test
