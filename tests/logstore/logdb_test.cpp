// The working database: exact schema, fresh creation, key counter, failures
// that leave no open handle, and the data-folder claim against a second copy,
// whose deletes and backups leave the holder's files alone.
#include <QDir>
#include <QFile>
#include <QLockFile>

#include "logstore_fixture.h"

using namespace logstore_test;

namespace {
// Returns the stored CREATE text of the sqlite_master entry with this type and name, or an empty
// string when there is none.
QString schemaOf(const QString& type, const QString& name) {
    logstore::sql::Statement s(Globals::G_Log_DB, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ?1 AND name = ?2"));
    s.bindText(1, type);
    s.bindText(2, name);
    return s.step() == SQLITE_ROW ? s.text(0) : QString();
}
}  // namespace

TEST_F(LogStoreTest, CreatesTheExactTableAndIndex) {
    newLog();
    // SQLite keeps the statement's text (it only upper-cases the leading keywords).
    const QString table = schemaOf(QStringLiteral("table"), QStringLiteral("Log_DB"));
    // "Create Table" is twelve characters, so mid(12) skips exactly the keywords SQLite may
    // re-case and compares the rest character for character.
    EXPECT_EQ(table.mid(12), logstore::createTableSql().mid(12));
    // Pins the full statement, column order and spacing included.
    EXPECT_EQ(logstore::createTableSql(),
              QStringLiteral("Create Table Log_DB ( Log_DB_Key integer, Log_BAND VarChar, Log_CALL VarChar, "
                             "Log_COMMENT VarChar, Log_CONTEST_ID VarChar, Log_COUNTRY VarChar, Log_FREQ VarChar, "
                             "Log_GRIDSQUARE VarChar, Log_MODE VarChar, Log_NAME VarChar, Log_OPERATOR VarChar, "
                             "Log_QSL_RCVD VarChar, Log_QSL_SENT VarChar, Log_QSO_DATE VarChar, Log_QTH VarChar, "
                             "Log_RST_RCVD VarChar, Log_RST_SENT VarChar, Log_RX_PWR VarChar, Log_TRELK VarChar, "
                             "Log_SPC VarChar, Log_STATION_CALLSIGN VarChar, Log_STATE VarChar, Log_TIME_OFF VarChar, "
                             "Log_TIME_ON VarChar, Log_TX_PWR VarChar, Log_Mbr_QSO VarChar  )"));
    // "Create Index" is also twelve characters, so the same skip applies.
    EXPECT_EQ(schemaOf(QStringLiteral("index"), QStringLiteral("Log_Index")).mid(12),
              QStringLiteral("Create Index Log_Index on Log_DB ( Log_CALL, Log_QSO_DATE, Log_TIME_ON )").mid(12));
    // The working database lives in the data folder as LogFileDB.rsd. Separators are normalized
    // before comparing.
    EXPECT_EQ(QDir::fromNativeSeparators(Globals::G_Log_DB_File), data.file(QStringLiteral("LogFileDB.rsd")));
}

TEST_F(LogStoreTest, RecreationEmptiesTheTableAndResetsCounterFlagAndButton) {
    newLog();
    addRow({{"CALL", "W1AW"}});
    addRow({{"CALL", "K1ABC"}});
    // Set so the test can see the second newLog clear it.
    Globals::G_Log_DB_Changed = true;
    // Side files of the old database go with it.
    writeFile(data.file(QStringLiteral("LogFileDB.rsd-journal")), "stale");
    unsaved.clear();
    // Baseline taken so that exactly one logCleared is counted from the recreation.
    const int clears = list.clears;
    newLog();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(Globals::G_Log_DB_DB_Key, 0);
    EXPECT_FALSE(Globals::G_Log_DB_Changed);
    // Recreation announces a single false for unsaved changes.
    EXPECT_EQ(unsaved, QVector<bool>{false});
    EXPECT_EQ(list.clears, clears + 1);
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("LogFileDB.rsd-journal"))));
}

// Keys come from the counter, not from the table. After key 1 is deleted, the next row still gets
// key 2. SPC takes the state as typed ("ny" stays lower case) and otherwise the country. Trelk
// "1234" gives Mbr_QSO YES, and "NONE" gives NO.
TEST_F(LogStoreTest, KeysAreNeverReusedAndStoredFormsAreDerivedOnInsert) {
    newLog();
    addRow({{"CALL", "W1AW"}, {"TRELK", "1234"}, {"STATE", "ny"}});
    addRow({{"CALL", "VE3X"}, {"TRELK", "NONE"}, {"STATE", "DX"}, {"COUNTRY", "Canada"}});
    // Deleted with plain SQL, so the counter is not touched.
    ASSERT_TRUE(logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("DELETE FROM Log_DB WHERE Log_DB_Key = 1")));
    addRow({{"CALL", "DL1A"}, {"COUNTRY", "Germany"}});
    const auto r = rows();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0]["DB_Key"], "0");
    EXPECT_EQ(r[0]["Mbr_QSO"], "YES");
    EXPECT_EQ(r[0]["SPC"], "ny");
    EXPECT_EQ(r[1]["DB_Key"], "2");
    EXPECT_EQ(r[1]["Mbr_QSO"], "NO");
    EXPECT_EQ(r[1]["SPC"], "Germany");
    EXPECT_FALSE(r[1].contains("STATE"));  // never given: NULL, not ""
}

TEST_F(LogStoreTest, CreationFailureLeavesNoHandleAndKeepsState) {
    // A folder stands where the database file belongs and cannot be deleted.
    QDir().mkpath(data.file(QStringLiteral("LogFileDB.rsd/inside")));
    // Preset values that a failed creation must leave as they were.
    Globals::G_Log_DB_DB_Key = 7;
    Globals::G_Log_DB_Changed = true;
    EXPECT_FALSE(Globals::InitializeLogDatabase());
    EXPECT_EQ(Globals::G_Log_DB, nullptr);
    EXPECT_EQ(Globals::G_Log_DB_DB_Key, 7);
    EXPECT_TRUE(Globals::G_Log_DB_Changed);
    ASSERT_FALSE(prompts.texts().isEmpty());
    // The failure is reported through a prompt whose text starts with the function name and the
    // creation error.
    EXPECT_TRUE(prompts.texts().last().startsWith("Globals.InitializeLogDatabase: Log Database Creation Error: "))
        << prompts.texts().last().toStdString();
}

TEST_F(LogStoreTest, SecondCopyCannotTakeTheDataFolder) {
    // Another live process holds the claim (same PID counts as alive).
    QLockFile other(data.file(QStringLiteral("LogFileDB.lock")));
    // The claim is the lock file LogFileDB.lock in the data folder.
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(Globals::InitializeLogDatabase());
    EXPECT_EQ(Globals::G_Log_DB, nullptr);
    // Refused with one prompt and no open handle.
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts()[0].startsWith("Another copy of TRELK Brindlewatch is using the data folder"));
    other.unlock();
    // The claim is checked on each call, so initialization succeeds once the other holder unlocks.
    EXPECT_TRUE(Globals::InitializeLogDatabase());
}

// A copy that does not hold the claim touches none of the holder's files: its
// orderly end deletes nothing and its backup requests neither copy nor prune.
TEST_F(LogStoreTest, CopyWithoutTheClaimLeavesTheHoldersFilesAlone) {
    QLockFile holder(data.file(QStringLiteral("LogFileDB.lock")));
    ASSERT_TRUE(holder.tryLock(0));
    const QString db = data.file(QStringLiteral("LogFileDB.rsd"));
    // The empty suffix stands for the database file itself.
    const QStringList suffixes{"", "-journal", "-wal", "-shm"};
    for (const QString& suffix : suffixes) writeFile(db + suffix, "held");
    const QString backups = data.file(QStringLiteral("Backups"));
    QDir().mkpath(backups);
    // 55 backups exceed the 50 a rotation keeps, so any prune would show in the count below.
    for (int i = 0; i < 55; ++i) writeFile(backups + QStringLiteral("/old%1.rsd").arg(i), "x");
    Globals::G_Log_DB_File = QDir::toNativeSeparators(db);
    Globals::G_Log_File = data.file(QStringLiteral("Sprint.adi"));

    Globals::BackupLogDB();
    logstore::waitForBackup();
    // Without the claim, deleting is refused and reported as false.
    EXPECT_FALSE(logstore::deleteDatabaseFiles(Globals::G_Log_DB_File));
    logstore::closeAndDeleteWorkingDatabase();

    for (const QString& suffix : suffixes) EXPECT_EQ(readFile(db + suffix), "held") << suffix.toStdString();
    EXPECT_EQ(QDir(backups).entryList(QDir::Files).size(), 55);
    // Nothing is reported either.
    EXPECT_TRUE(prompts.texts().isEmpty());
}

// The orderly end removes the lock file too, which releases the claim on the data folder.
TEST_F(LogStoreTest, OrderlyCloseDeletesDatabaseAndSideFiles) {
    newLog();
    // A stray -wal file shows that side files go along with the database.
    writeFile(data.file(QStringLiteral("LogFileDB.rsd-wal")), "x");
    logstore::closeAndDeleteWorkingDatabase();
    EXPECT_EQ(Globals::G_Log_DB, nullptr);
    for (const char* name : {"LogFileDB.rsd", "LogFileDB.rsd-wal", "LogFileDB.lock"})
        EXPECT_FALSE(QFile::exists(data.file(QString::fromLatin1(name)))) << name;
}
