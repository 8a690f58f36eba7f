// Implementation of the shared log store test set-up.
#include "logstore_fixture.h"

#include <QDir>

#include "logstore/adif_reader.h"

namespace logstore_test {

void LogStoreTest::SetUp() {
    using namespace logstore::hooks;
    Globals::G_US_SPC_Str = QStringLiteral("AL AK AZ CA CT MA ME NY TX WA");
    Globals::G_Can_SPC_Str = QStringLiteral("AB BC MB NB NL NS NT NU ON PE QC SK YT");
    loadListBoxFromLogDB = [this] {
        ++list.reloads;
        fillListFromDb();
    };
    clearLogList = [this] {
        ++list.clears;
        list.rows.clear();
        list.selected.clear();
    };
    setMainSaveLogEnabled = [this](bool on) { mainSaveLog.push_back(on); };
    setEntrySaveLogEnabled = [this](bool on) { entrySaveLog.push_back(on); };
    setStartLoggingEnabled = [this](bool on) { startLogging.push_back(on); };
    logListRowCount = [this] { return static_cast<int>(list.rows.size()); };
    logListRowSelected = [this](int r) { return list.selected.contains(r); };
    logListDeselectRow = [this](int r) { list.selected.remove(r); };
    logListCellText = [this](int r, int c) { return list.rows.value(r).value(c); };
    showLogEdit = [this] { ++logEditShown; };
}

void LogStoreTest::TearDown() {
    using namespace logstore::hooks;
    logstore::resetBackupSession();
    logstore::closeLogDatabaseHandle();
    logstore::releaseWorkingDatabaseClaim();
    logstore::clearPartlyReadFiles();
    loadListBoxFromLogDB = nullptr;
    clearLogList = nullptr;
    setMainSaveLogEnabled = nullptr;
    setEntrySaveLogEnabled = nullptr;
    setStartLoggingEnabled = nullptr;
    logListRowCount = nullptr;
    logListRowSelected = nullptr;
    logListDeselectRow = nullptr;
    logListCellText = nullptr;
    showLogEdit = nullptr;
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
    row.key = Globals::G_Log_DB_DB_Key++;
    logstore::RowInserter inserter(Globals::G_Log_DB);
    ASSERT_TRUE(inserter.insert(row)) << inserter.errorMessage().toStdString();
}

QVector<Row> LogStoreTest::rows() const {
    QVector<Row> out;
    logstore::sql::Statement s(Globals::G_Log_DB, QStringLiteral("SELECT * FROM Log_DB ORDER BY Log_DB_Key"));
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
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<missing>");
    return QString::fromUtf8(f.readAll());
}

void LogStoreTest::writeFile(const QString& path, const QByteArray& bytes) const {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace logstore_test
