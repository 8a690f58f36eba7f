// Shared set-up of the log store tests: a private data folder, scripted boxes
// and dialogs, a fixed clock, a stand-in list that follows the log store's
// announcements as the main window does, and helpers to put rows in and read them back.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <ostream>
#include <sqlite3.h>

#include "app/globals.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/log_store.h"
#include "logstore/sqlite_util.h"
#include "support/test_env.h"

// Readable QString values in failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace logstore_test {

using Row = QMap<QString, QString>;  // column name -> text; NULL columns absent

// A stand-in main log list: rows of cell texts (column 0 = key) and a selection.
// Like the main window's list it empties on "log cleared" and is filled again on
// "log loaded", "row replaced" and "rows deleted".
struct FakeList {
    QVector<QStringList> rows;
    QSet<int> selected;
    int reloads = 0;
    int clears = 0;
    // The key shown in a 1-based row, as the main window reads it.
    qint64 keyOfRow(int row) const { return logstore::leadingWholeNumber(rows.value(row - 1).value(0)); }
    // The keys of the selected rows, top to bottom.
    QVector<qint64> selectedKeys() const;
};

// Rows of Log_DB in a database file, read on a read-only connection of its own,
// and the file's integrity check into `integrity`; -1 when it cannot be read.
int integrityAndCount(const QString& path, QString* integrity);
// The permission bits of a file (0644 and the like); 0 when it cannot be read.
unsigned modeOf(const QString& path);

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
    QVector<bool> unsaved;     // every announcement of the unsaved-changes state
    int loaded = 0;            // announcements of a log file read in
    QVector<qint64> deleted;   // keys announced as deleted
    QObject listening;         // the context of the fixture's connections; they end with it
};

}  // namespace logstore_test
