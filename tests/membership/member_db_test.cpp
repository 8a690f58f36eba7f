// The member data file's line rules, the membership database's build, replacement
// and start-up opening, and the lookups by call against a small member file.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <QDir>
#include <QFile>

#include "app/globals.h"
#include "membership/member_db.h"
#include "membership/member_lookup.h"
#include "membership/membership_data.h"
#include "support/test_env.h"

using membership::MemberLine;

namespace {

// Fields split on any run of spaces, tabs or CR. The first field is the number. With four or more
// fields, the last is SPC, the one before it is the call (uppercased), and every word between is
// joined by one space as the name. Name and SPC keep their case, and blank lines give nullopt.
TEST(MemberLine, FieldRules) {
    struct Case {
        const char* line;
        std::optional<MemberLine> expected;
    };
    const Case cases[] = {
        {"  1234   bob    q1abc   on  ", MemberLine{"1234", "bob", "Q1ABC", "on"}},
        {"1234 Bob", MemberLine{"1234", "Bob", "", ""}},
        {"1234", MemberLine{"1234", "", "", ""}},
        {"1234 Bob Q1ABC ON\r", MemberLine{"1234", "Bob", "Q1ABC", "ON"}},
        {"\t1234 Bob Q1ABC ON\t", MemberLine{"1234", "Bob", "Q1ABC", "ON"}},
        // A name of several words lies between the number and the call.
        {"1010 Jo Ann W0JK MN", MemberLine{"1010", "Jo Ann", "W0JK", "MN"}},
        {"2020 Mary Lou Beth k0mlb CO", MemberLine{"2020", "Mary Lou Beth", "K0MLB", "CO"}},
        {"  3030   Jo    Ann   W0JK   mn  ", MemberLine{"3030", "Jo Ann", "W0JK", "mn"}},
        {"4040 Jo \t Ann W0JK MN\r", MemberLine{"4040", "Jo Ann", "W0JK", "MN"}},
        {"", std::nullopt},
        {"     ", std::nullopt},
        {"\t \r", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(membership::parseMemberLine(QString::fromLatin1(c.line)), c.expected) << c.line;
}

TEST(MemberData, StrangeBytesNeverStopTheRead) {
    // Latin-1 name, CRLF lines, a NUL byte, no final line break.
    const QByteArray bytes("1 Jos\xe9 q1abc ON\r\n2 A\0B Q2B NY\r\n\r\n3 Last Q3C", 43);
    // The blank CRLF line is dropped, and the last line is read without a line break, leaving
    // three members. Three fields give number, name and call.
    const auto lines = membership::parseMemberData(bytes);
    ASSERT_EQ(lines.size(), 3u);
    // Byte 0xE9 is read as Latin-1 é; the UTF-8 bytes here only spell the expected text.
    EXPECT_EQ(lines[0], (MemberLine{"1", QString::fromUtf8("Jos\xc3\xa9"), "Q1ABC", "ON"}));
    EXPECT_EQ(lines[1].call, QStringLiteral("Q2B"));
    EXPECT_EQ(lines[2], (MemberLine{"3", "Last", "Q3C", ""}));
    EXPECT_TRUE(membership::parseMemberData(QByteArray()).empty());
}

class MemberDb : public ::testing::Test {
protected:
    void SetUp() override {
        // Each announced member-count text is collected, so tests can compare both the exact
        // wording and how many times it was sent.
        QObject::connect(&membership::MembershipData::instance(), &membership::MembershipData::memberCountChanged,
                         &listener, [this](const QString& t) { labels.push_back(t); });
    }
    void TearDown() override {
        // The database handle is a global; closing it and clearing it to nullptr keeps one test's
        // database out of the next.
        if (Globals::G_TRELKData_DB) sqlite3_close_v2(Globals::G_TRELKData_DB);
        Globals::G_TRELKData_DB = nullptr;
    }
    void writeDat(const QByteArray& bytes) {
        // TRELK.dat in the temporary data folder is the file the rebuild reads.
        QFile f(data.file(QStringLiteral("TRELK.dat")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // Every record as "number|call|name|qth|spc", in storage order.
    std::vector<QString> rows() {
        std::vector<QString> out;
        sqlite3_stmt* st = nullptr;
        // Ordering by rowid returns the rows in insertion order, which here is file order.
        EXPECT_EQ(sqlite3_prepare_v2(Globals::G_TRELKData_DB,
                                     "SELECT Mbr_TRELK, Mbr_Call, Mbr_Name, Mbr_QTH, Mbr_SPC FROM TRELKData_DB "
                                     "ORDER BY rowid",
                                     -1, &st, nullptr),
                  SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cols;
            // A field that was not given shows as nothing between the bars, as in "77||Al||".
            for (int i = 0; i < 5; ++i) cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            out.push_back(cols.join(u'|'));
        }
        sqlite3_finalize(st);
        return out;
    }
    void closeDb() {
        sqlite3_close_v2(Globals::G_TRELKData_DB);
        Globals::G_TRELKData_DB = nullptr;
    }

    testenv::TempDataFolder data;
    testenv::ScriptedPrompts prompts;
    std::vector<QString> labels;  // the member-count texts announced
    QObject listener;              // ends the connection with the test
};

TEST_F(MemberDb, RebuildStoresAcceptedLinesInFileOrder) {
    // Worked through: "  12345   bob    q1abc   on  " gives number 12345, call Q1ABC, name bob and
    // SPC on, with QTH empty. The two blank lines are skipped, and both Q1ABC members are kept.
    writeDat("  12345   bob    q1abc   on  \n"
             "77 Al\n"
             "78\n"
             "79 Two Words Q9ZZ NY\n"
             "\n   \n"
             "80 Carl Q1ABC TX\n"
             "ABC Text Q7TXT DX\n");
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    ASSERT_NE(Globals::G_TRELKData_DB, nullptr);
    const std::vector<QString> expected = {"12345|Q1ABC|bob||on",   "77||Al||",          "78||||",
                                           "79|Q9ZZ|Two Words||NY", "80|Q1ABC|Carl||TX", "ABC|Q7TXT|Text||DX"};
    EXPECT_EQ(rows(), expected);
    EXPECT_TRUE(prompts.shown().empty());
    // The largest numeric member number sets G_Max_Mbr_Nr. "ABC" is stored but not counted, and
    // the label groups the digits as 12,345.
    EXPECT_EQ(Globals::G_Max_Mbr_Nr, 12345) << "text numbers do not count";
    EXPECT_EQ(labels, std::vector<QString>{"Max Mbr in DB: 12,345  (Click to Update)"});

    // The next start opens the same data with the start-up wording.
    closeDb();
    // Reopening at start-up recomputes the maximum from the stored rows after it is reset to 0,
    // and its label says "Max Mbr Nr" where the rebuild says "Max Mbr".
    Globals::G_Max_Mbr_Nr = 0;
    EXPECT_TRUE(Globals::ConnectToTRELKDataDB());
    EXPECT_EQ(Globals::G_Max_Mbr_Nr, 12345);
    EXPECT_EQ(labels.back(), QStringLiteral("Max Mbr Nr in DB: 12,345  (Click to Update)"));
    EXPECT_EQ(rows().size(), 6u);
}

TEST_F(MemberDb, TableAndIndexAsOtherReadersExpectThem) {
    writeDat("1 A Q1A ON\n");
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(Globals::G_TRELKData_DB,
                                 "SELECT name, type FROM pragma_table_info('TRELKData_DB') ORDER BY cid", -1, &st,
                                 nullptr),
              SQLITE_OK);
    QStringList cols;
    while (sqlite3_step(st) == SQLITE_ROW)
        cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + u' ' +
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    // Column names and declared types are compared in capitals, so the case they were declared in
    // does not matter.
    EXPECT_EQ(cols.join(u',').toUpper().toStdString(),
              "MBR_TRELK INT,MBR_CALL VARCHAR,MBR_NAME VARCHAR,MBR_QTH VARCHAR,MBR_SPC VARCHAR");
    ASSERT_EQ(sqlite3_prepare_v2(Globals::G_TRELKData_DB,
                                 "SELECT name FROM pragma_index_info('Mbr_Index')", -1, &st, nullptr),
              SQLITE_OK);
    // Mbr_Index must cover Mbr_TRELK as its first column.
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "Mbr_TRELK");
    sqlite3_finalize(st);
    // The build goes through TRELKData_DB.sql.new, as FailedRebuildKeepsTheOldDataInUse shows by
    // blocking that path; no such file stays behind after success.
    EXPECT_FALSE(QFile::exists(data.file(QStringLiteral("TRELKData_DB.sql.new"))));
}

TEST_F(MemberDb, MissingOrEmptyMemberFileGivesAnEmptyDatabase) {
    // A missing TRELK.dat still returns true with an empty table and a maximum of 0, but it is
    // reported; the empty file below gives the same data with no prompt.
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    EXPECT_EQ(prompts.texts(), QStringList{"Globals.LoadMbrDB_From_Dat_File: TRELK.dat file failed to load !!!"});
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(Globals::G_Max_Mbr_Nr, 0);
    EXPECT_EQ(labels, std::vector<QString>{"Max Mbr in DB: 0  (Click to Update)"});

    prompts.clear();
    writeDat("");
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(rows().empty());
}

TEST_F(MemberDb, RebuildReplacesEveryEarlierRecord) {
    writeDat("1 A Q1A ON\n2 B Q2B ON\n3 C Q3C ON\n");
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    writeDat("9 Z Q9Z NY\n");
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    // Both the rows and the maximum come from the second file alone; none of the three earlier
    // members survive.
    EXPECT_EQ(rows(), std::vector<QString>{"9|Q9Z|Z||NY"});
    EXPECT_EQ(Globals::G_Max_Mbr_Nr, 9);
}

TEST_F(MemberDb, FailedRebuildKeepsTheOldDataInUse) {
    writeDat("1234 Bob Q1ABC ON\n");
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    labels.clear();
    // The new database cannot be created: a folder stands where it would go.
    ASSERT_TRUE(QDir().mkpath(data.file(QStringLiteral("TRELKData_DB.sql.new"))));
    writeDat("9 Z Q9Z NY\n");
    // The failed build returns false with one creation-error prompt. The handle, the lookup of
    // Q1ABC as 1234, the maximum and the label all stay as the first build left them.
    EXPECT_FALSE(Globals::LoadMbrDB_From_Dat_File());
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().front().startsWith("Globals.Initialize_TRELKData_DB - Database File Creation Error: \n\n"));
    ASSERT_NE(Globals::G_TRELKData_DB, nullptr);
    QString nr;
    Globals::GetMemberCall(QStringLiteral("Q1ABC"), nr);
    EXPECT_EQ(nr, QStringLiteral("1234"));
    EXPECT_EQ(Globals::G_Max_Mbr_Nr, 1234);
    EXPECT_TRUE(labels.empty());
}

TEST_F(MemberDb, StartUpWithoutUsableDatabase) {
    // No file: false, silent, label untouched.
    EXPECT_FALSE(Globals::ConnectToTRELKDataDB());
    EXPECT_TRUE(prompts.shown().empty());
    EXPECT_TRUE(labels.empty());

    // A database without the member table is no membership data.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(data.file(QStringLiteral("TRELKData_DB.sql"))).constData(), &other),
              SQLITE_OK);
    sqlite3_exec(other, "CREATE TABLE Something (x)", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A readable database without TRELKData_DB is not kept: the handle stays nullptr and no label
    // is sent.
    EXPECT_FALSE(Globals::ConnectToTRELKDataDB());
    EXPECT_EQ(Globals::G_TRELKData_DB, nullptr);
    EXPECT_TRUE(labels.empty());

    // A file that is no database at all: reported.
    QFile junk(data.file(QStringLiteral("TRELKData_DB.sql")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    // 4096 bytes of 'x' are no database SQLite can read, so this failure, unlike the two before
    // it, is prompted.
    EXPECT_FALSE(Globals::ConnectToTRELKDataDB());
    EXPECT_EQ(Globals::G_TRELKData_DB, nullptr);
    ASSERT_EQ(prompts.texts().size(), 1);
    EXPECT_TRUE(prompts.texts().front().startsWith(
        "Globals.ConnectToTRELKDataDB - Failed to Connect to Membership DB: \n"));
}

TEST_F(MemberDb, AgeReminderAtStartUp) {
    writeDat("1 A Q1A ON\n");
    ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    closeDb();
    // The database file is dated 2026-01-01 00:00 UTC, and each case moves the clock ageSeconds
    // past that time.
    const QDateTime built(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC);
    QFile db(data.file(QStringLiteral("TRELKData_DB.sql")));
    ASSERT_TRUE(db.open(QIODevice::ReadWrite));
    ASSERT_TRUE(db.setFileTime(built, QFileDevice::FileModificationTime));
    db.close();
    struct Case {
        std::int64_t reminderDays;
        std::int64_t ageSeconds;
        const char* note;  // "" = none
    };
    // A note appears only when the age passes reminderDays. Exactly 15 days stays quiet, 15 days
    // and an hour says 15, and 15.6 days says 16. Values of 0 and -1 give no note even at 400
    // days.
    const Case cases[] = {
        {15, 15 * 86400 + 3600, "Note: Membership records are 15 days old."},
        {15, 15 * 86400, ""},
        {15, std::int64_t(15.6 * 86400), "Note: Membership records are 16 days old."},
        {0, 400 * 86400, ""},
        {-1, 400 * 86400, ""},
    };
    for (const auto& c : cases) {
        // The clock lives for one iteration only, so each case sets its own time.
        testenv::FixedClock clock(built.addSecs(c.ageSeconds));
        Globals::G_Mbr_File_Reminder = c.reminderDays;
        prompts.clear();
        ASSERT_TRUE(Globals::ConnectToTRELKDataDB());
        // An empty note means no prompt at all is expected.
        EXPECT_EQ(prompts.texts(), *c.note ? QStringList{c.note} : QStringList{}) << c.ageSeconds;
        closeDb();
    }
}

// Lookups against: Q1ABC = 1234, Q3DUP twice with two numbers, Q4SAME twice with
// one number, VE3 and Q5OTH members of their own, W0JK a member whose name is two
// words, and a member without a call.
class MemberLookup : public MemberDb {
protected:
    void SetUp() override {
        MemberDb::SetUp();
        writeDat("1234 Bob Q1ABC ON\n"
                 "2001 Ann Q3DUP NY\n"
                 "2002 Ben Q3DUP NY\n"
                 "3000 Cy Q4SAME TX\n"
                 "3000 Cy Q4SAME TX\n"
                 "5555 Area VE3 ON\n"
                 "4000 Dee Q5OTH OH\n"
                 "1010 Jo Ann W0JK MN\n"
                 "7 NoCall\n");
        ASSERT_TRUE(Globals::LoadMbrDB_From_Dat_File());
    }
};

TEST_F(MemberLookup, GetMemberCallTakesTheFirstHit) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {" Q1ABC ", "Q1ABC", "1234"}, {"Q1ABC/4", "Q1ABC/4", "1234"}, {"VE4/Q1ABC", "VE4/Q1ABC", "1234"},
        {"VE3/Q1ABC", "VE3/Q1ABC", "5555"}, {"q1abc", "q1abc", ""},  {"Q2XYZ", "Q2XYZ", ""},
        {"Q3DUP", "Q3DUP", "2001"},  {"Q2XYZ/", "Q2XYZ/", ""},  {"/", "/", ""}, {"", "", ""},
        {"Q1'ABC", "Q1'ABC", ""},    {"Q1ABC' OR '1'='1", "Q1ABC' OR '1'='1", ""},
        {"W0JK", "W0JK", "1010"},
    };
    for (const auto& [call, returned, number] : cases) {
        // nr starts as "stale" so a miss shows that it gets emptied. Matching is case-sensitive on
        // the trimmed call, and prefixed or suffixed calls are found through their parts. VE3, a
        // member itself, wins over Q1ABC, and Q3DUP gives its first member in file order, 2001.
        QString nr = QStringLiteral("stale");
        EXPECT_EQ(Globals::GetMemberCall(QString::fromLatin1(call), nr), QLatin1String(returned)) << call;
        EXPECT_EQ(nr, QLatin1String(number)) << call;
    }
}

TEST_F(MemberLookup, GetTRELKFromCallNeedsOneUnambiguousNumber) {
    const std::vector<std::tuple<const char*, const char*, const char*>> cases = {
        {"Q1ABC", "", "1234"},       {"q1abc", "", "1234"},       {"Q1ABC/4", "", "1234"},
        {"Q1ABC/Q2XYZ", "", "1234"}, {"Q1ABC/Q5OTH", "", ""},     {"VE3/Q1ABC/P", "", ""},
        {"VE3/Q1ABC/P", "1234", "1234"}, {"Q3DUP", "", ""},       {"Q3DUP", "2002", "2002"},
        {"Q3DUP", "9999", ""},       {"Q4SAME", "", "3000"},      {"Q1ABC", "1234", "1234"},
        {"Q1ABC", "4321", ""},       {"Q2XYZ/", "", ""},          {"", "", ""},
        {"Q1'ABC", "", ""},          {" Q1ABC", "", ""},          {"W0JK", "", "1010"},
    };
    // Unlike GetMemberCall, this lookup ignores case but trims nothing. Parts naming two members
    // (Q1ABC/Q5OTH, or VE3/Q1ABC/P with 5555 and 1234), or a call with two numbers (Q3DUP), give
    // empty unless wanted picks one. A wanted number not among the hits, like 9999 or 4321, gives
    // empty, and Q4SAME's two identical rows count as the single number 3000.
    for (const auto& [call, wanted, number] : cases)
        EXPECT_EQ(Globals::GetTRELKFromCall(QString::fromLatin1(call), QString::fromLatin1(wanted)),
                  QLatin1String(number))
            << call << " wanted " << wanted;
}

TEST_F(MemberLookup, WithoutMembershipDataNothingIsFound) {
    // With the handle closed, GetMemberCall still returns the trimmed call but leaves nr
    // untouched, and GetTRELKFromCall finds nothing.
    closeDb();
    QString nr = QStringLiteral("kept");
    EXPECT_EQ(Globals::GetMemberCall(QStringLiteral(" Q1ABC "), nr), QStringLiteral("Q1ABC"));
    EXPECT_EQ(nr, QStringLiteral("kept"));
    EXPECT_EQ(Globals::GetTRELKFromCall(QStringLiteral("Q1ABC"), QString()), QString());
}

TEST(ParseCall, LongestPartFirstAmongEquals) {
    const std::pair<const char*, const char*> cases[] = {
        {"VE3/Q1ABC/P", "Q1ABC"}, {"Q1ABC", "Q1ABC"}, {"AB/CD", "AB"}, {"/", ""}, {"", ""}, {" q1abc ", " q1abc "},
        {"Q1ABC/VE3", "Q1ABC"},
    };
    // ParseCall keeps the longest part between slashes, taking the first one on a tie ("AB/CD"
    // gives AB), and neither trims nor changes case.
    for (const auto& [call, base] : cases) EXPECT_EQ(Globals::ParseCall(QString::fromLatin1(call)), QLatin1String(base)) << call;
}

}  // namespace
