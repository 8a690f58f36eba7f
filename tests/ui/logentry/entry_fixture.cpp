// Set-up shared by the entry window tests.
#include "entry_fixture.h"

#include <sqlite3.h>

#include <QApplication>
#include <QFile>

#include "app/fixed_tables.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "logstore/log_store.h"
#include "logstore/sqlite_util.h"
#include "loglist/log_list.h"
#include "membership/member_db.h"

namespace entry_test {

// Runs before each test: reloads the globals, then resets the entry window's static last call and
// radio-failure flag so nothing from an earlier test carries over.
void EntryTest::SetUp() {
    Globals::LoadGlobals();
    logentry::LogEntry::Last_Call().clear();
    logentry::LogEntry::radio_read_failed() = false;
    // Records each unsaved-changes announcement of the log store in mainSaveLog. The connection's
    // context is the fixture's own listening object, so the connection ends when the fixture is
    // destroyed.
    QObject::connect(&logstore::LogStore::instance(), &logstore::LogStore::unsavedChangesChanged, &listening,
                     [this](bool on) { mainSaveLog.push_back(on); });
    // Counts navigator requests whose name begins with showLogEdit, so tests can check how often
    // the edit window was asked for without one being opened.
    navigator.onCall = [this](const QString& call) {
        if (call.startsWith(QLatin1String("showLogEdit"))) ++logEditShown;
    };
    // Drops any sort order an earlier test left on the shared log list model.
    loglist::model().clearSort();
}

// Closes the window first. It then waits for a pending backup before the log database handle is
// closed and the working-database claim released, so no backup is still running when the handle
// goes.
void EntryTest::TearDown() {
    closeWindow();
    logstore::waitForBackup();
    logstore::closeLogDatabaseHandle();
    logstore::releaseWorkingDatabaseClaim();
    // The membership database is only opened by loadMembers. Closing it and zeroing the row count
    // keeps its records from reaching the next test.
    if (Globals::G_TRELKData_DB) sqlite3_close(Globals::G_TRELKData_DB);
    Globals::G_TRELKData_DB = nullptr;
    Globals::G_Row_Count = 0;
    loglist::model().clear();
}

logentry::LogEntry* EntryTest::open() {
    w = LogEntry();
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(w));
    settle();
    return w;
}

void EntryTest::closeWindow() {
    // Empties every field with its signals blocked, so clearing runs no handlers, and forgets the
    // open notes window. Closing then finds no typed contact and is not held back by notes.
    if (logentry::LogEntry* open = LogEntryIfOpen()) {
        for (QLineEdit* f : open->findChildren<QLineEdit*>()) f->blockSignals(true), f->clear();
        Globals::G_Notes_Window_Open.clear();
        open->close();
    }
    // Runs the pending deleteLater calls, so the closed window is really gone before w is reset.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = nullptr;
}

// Three passes of the event loop also let work run that was queued by a handler which was itself
// queued.
void EntryTest::settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// When nothing has the focus, the ASSERT returns from this helper only, not from the calling test,
// which carries on after the failure is recorded.
void EntryTest::press(Qt::Key key, Qt::KeyboardModifiers mods) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, mods);
    settle();
}

void EntryTest::typeText(const QString& text) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClicks(target, text);
    settle();
}

// The focus arrives with the reason a click gives, and what that leaves queued is settled before
// the text is typed. No settle follows the typing, so handlers queued by it run at the caller's
// next step.
void EntryTest::fill(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::MouseFocusReason);
    settle();
    field->clear();
    QTest::keyClicks(field, text);
}

QString EntryTest::focused() {
    QWidget* f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

void EntryTest::newLog() {
    ASSERT_TRUE(Globals::InitializeLogDatabase());
    Globals::G_Log_File = data.file(QStringLiteral("Sprint.adi"));
    Globals::G_Log_File_Name = Globals::G_Log_File;
}

// Each key is matched against every column name with Log_ in front, so {"CALL","W1AW"} fills
// Log_CALL; a key that matches no column is dropped without notice. Each row takes the next key,
// so in a fresh log rows added in order get keys 0, 1, 2.
void EntryTest::addRow(const Row& values) {
    logstore::LogRow row;
    for (auto it = values.begin(); it != values.end(); ++it)
        for (int c = 0; c < logstore::ColumnCount; ++c)
            if (QString::fromLatin1(logstore::kColumnNames[c]) == QStringLiteral("Log_") + it.key())
                row.values[c] = it.value();
    row.key = Globals::G_Log_DB_DB_Key++;
    logstore::RowInserter inserter(Globals::G_Log_DB);
    ASSERT_TRUE(inserter.insert(row)) << inserter.errorMessage().toStdString();
}

// Reads every stored row in key order. mid(4) cuts the Log_ prefix from each column name, and NULL
// columns are left out of the map, so absent and empty values stay distinguishable.
QVector<Row> EntryTest::rows() const {
    QVector<Row> out;
    logstore::sql::Statement s(Globals::G_Log_DB, QStringLiteral("SELECT * FROM Log_DB ORDER BY Log_DB_Key"));
    while (s.ok() && s.step() == SQLITE_ROW) {
        Row r;
        for (int c = 0; c < s.columnCount(); ++c)
            if (!s.isNull(c)) r.insert(s.columnName(c).mid(4), s.text(c));
        out << r;
    }
    return out;
}

// Copies the fixture membership file into the data folder and loads it. The prompts are then
// cleared, so a test's prompt checks start from nothing.
void EntryTest::loadMembers() {
    ASSERT_TRUE(QFile::copy(testenv::fixture(QStringLiteral("logentry/TRELK.dat")), data.file(QStringLiteral("TRELK.dat"))));
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    ASSERT_NE(Globals::G_TRELKData_DB, nullptr);
    prompts.clear();
}

// True only when the window reports exactly this background colour for the field; any other shade
// counts as not marked.
bool EntryTest::pink(const QLineEdit* f) {
    return logentry::LogEntry::fieldBackground(f) == QColor(0xFF, 0x9F, 0x9F);
}

}  // namespace entry_test
