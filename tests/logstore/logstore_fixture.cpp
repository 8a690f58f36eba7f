// Implementation of the shared log store test set-up.
#include "logstore_fixture.h"

#include <QDir>
#include <sys/stat.h>

#include "logstore/adif_reader.h"

namespace logstore_test {

// The mask 07777 keeps the setuid, setgid and sticky bits with the permissions. A failed stat
// gives 0, which cannot be told apart from a file of mode 0.
unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Uses its own read-only connection so G_Log_DB is not disturbed. The integrity text is written
// only when the check returns a row. The count stays -1 when opening or counting fails.
int integrityAndCount(const QString& path, QString* integrity) {
    sqlite3* db = nullptr;
    int count = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        logstore::sql::Statement check(db, QStringLiteral("PRAGMA integrity_check"));
        if (check.step() == SQLITE_ROW) *integrity = check.text(0);
        logstore::sql::Statement n(db, QStringLiteral("SELECT COUNT(*) FROM Log_DB"));
        if (n.step() == SQLITE_ROW) count = static_cast<int>(n.integer(0));
    }
    // sqlite3_open_v2 can return a handle even when it fails, and closing a null handle does
    // nothing, so the close is unconditional.
    sqlite3_close_v2(db);
    return count;
}

QVector<qint64> FakeList::selectedKeys() const {
    QVector<qint64> keys;
    for (int r = 0; r < rows.size(); ++r)
        if (selected.contains(r)) keys << keyOfRow(r + 1);
    return keys;
}

void LogStoreTest::SetUp() {
    using logstore::LogStore;
    // Short state and province lists are enough for the rows these tests store.
    Globals::G_US_SPC_Str = QStringLiteral("AL AK AZ CA CT MA ME NY TX WA");
    Globals::G_Can_SPC_Str = QStringLiteral("AB BC MB NB NL NS NT NU ON PE QC SK YT");
    LogStore& store = LogStore::instance();
    // Each refill counts a reload and reads the list back from the database, as the main window
    // does.
    const auto refill = [this] {
        ++list.reloads;
        fillListFromDb();
    };
    QObject::connect(&store, &LogStore::logLoaded, &listening, [this, refill] {
        ++loaded;
        refill();
    });
    QObject::connect(&store, &LogStore::rowReplaced, &listening, refill);
    QObject::connect(&store, &LogStore::rowsDeleted, &listening, [this, refill](const QVector<qint64>& keys) {
        deleted += keys;
        refill();
    });
    // Clearing empties the list and its selection without a reload.
    QObject::connect(&store, &LogStore::logCleared, &listening, [this] {
        ++list.clears;
        list.rows.clear();
        list.selected.clear();
    });
    QObject::connect(&store, &LogStore::unsavedChangesChanged, &listening, [this](bool on) { unsaved.push_back(on); });
}

void LogStoreTest::TearDown() {
    // Any backup under way is awaited before the handle is closed and the claim is released, so
    // none is left running against them.
    logstore::waitForBackup();
    logstore::closeLogDatabaseHandle();
    logstore::releaseWorkingDatabaseClaim();
    logstore::clearPartlyReadFiles();
}

void LogStoreTest::newLog(const QString& logFileName) {
    ASSERT_TRUE(Globals::InitializeLogDatabase());
    Globals::G_Log_File = data.file(logFileName);
    Globals::G_Log_File_Name = Globals::G_Log_File;
}

void LogStoreTest::addRow(const QMap<QString, QString>& values) {
    logstore::LogRow row;
    for (auto it = values.begin(); it != values.end(); ++it) {
        bool found = false;
        for (int c = 0; c < logstore::ColumnCount; ++c)
            if (QString::fromLatin1(logstore::kColumnNames[c]) == QStringLiteral("Log_") + it.key()) {
                row.values[c] = it.value();
                found = true;
            }
        ASSERT_TRUE(found) << it.key().toStdString();
    }
    // Post-increment: with the counter at 0, the row gets key 0 and the counter becomes 1.
    row.key = Globals::G_Log_DB_DB_Key++;
    logstore::RowInserter inserter(Globals::G_Log_DB);
    ASSERT_TRUE(inserter.insert(row)) << inserter.errorMessage().toStdString();
}

QVector<Row> LogStoreTest::rows() const {
    QVector<Row> out;
    logstore::sql::Statement s(Globals::G_Log_DB, QStringLiteral("SELECT * FROM Log_DB ORDER BY Log_DB_Key"));
    // A statement that cannot be prepared, for example after Log_DB is dropped, yields no rows.
    if (!s.ok()) return out;
    while (s.step() == SQLITE_ROW) {
        Row r;
        for (int c = 0; c < s.columnCount(); ++c)
            if (!s.isNull(c)) r.insert(s.columnName(c).mid(4), s.text(c));
        out.push_back(r);
    }
    return out;
}

void LogStoreTest::fillListFromDb() {
    list.rows.clear();
    list.selected.clear();
    logstore::sql::Statement s(Globals::G_Log_DB,
                               QStringLiteral("SELECT Log_DB_Key, Log_CALL FROM Log_DB ORDER BY Log_QSO_DATE, Log_TIME_ON"));
    while (s.ok() && s.step() == SQLITE_ROW) list.rows.push_back({s.text(0), s.text(1)});
}

QString LogStoreTest::readFile(const QString& path) const {
    QFile f(path);
    // A sentinel text instead of an error, so a missing file shows up in comparisons.
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}

void LogStoreTest::writeFile(const QString& path, const QByteArray& bytes) const {
    QFile f(path);
    // WriteOnly truncates any earlier content. The file is closed when f goes out of scope.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace logstore_test
