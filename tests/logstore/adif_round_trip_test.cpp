// Files the program wrote read back exactly: every value it can store, markup
// and end marks included, comes back through Save Log, Save Selected As and
// Open with nothing said; a file that only looks like the program's own is
// read as any other program's file.
#include <QVector>
#include <algorithm>
#include <iterator>
#include <vector>

#include "logstore/adif_reader.h"
#include "logstore/adif_writer.h"
#include "logstore/selected_export.h"
#include "logstore_fixture.h"
#include "support/seeded_cases.h"

using namespace logstore_test;

namespace {

// The columns a contact's values can fill with any text: typed in the entry or
// edit window, or merged from another program's file.
const char* const kTextColumns[] = {"CALL",     "COMMENT", "CONTEST_ID", "COUNTRY",  "GRIDSQUARE",
                                    "MODE",     "NAME",    "OPERATOR",   "QTH",      "RST_RCVD",
                                    "RST_SENT", "STATE",   "TRELK",      "STATION_CALLSIGN"};

class OwnFiles : public LogStoreTest {
protected:
    void SetUp() override {
        LogStoreTest::SetUp();
        newLog(QStringLiteral("log.adi"));
        // Contacts come and go by the hundred: the log need not wait for the disk.
        logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("PRAGMA synchronous = OFF"));
    }
    // The working database emptied and filled with `contacts`, keys from 0.
    void fill(const QVector<Row>& contacts) {
        ASSERT_TRUE(logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("DELETE FROM Log_DB")));
        Globals::G_Log_DB_DB_Key = 0;
        for (const Row& c : contacts) addRow(c);
    }
    // Saves the log with Save Log and the contacts of `keys` with Save Selected
    // As; gives the two files.
    std::pair<QString, QString> save(const QVector<qint64>& keys) {
        const QString part = data.file(QStringLiteral("part.adi"));
        desktop.choosePath(part);
        prompts.clear();
        EXPECT_TRUE(Globals::SaveLogFile());
        EXPECT_TRUE(Globals::SaveSelectedAs(keys));
        EXPECT_EQ(prompts.texts(), QStringList{"File Save Complete."});
        return {Globals::G_Log_File_Name, part};
    }
    // Opens the file into the emptied working database, as Open does; the boxes
    // of the read are in `prompts`.
    void open(const QString& path) {
        ASSERT_TRUE(logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("DELETE FROM Log_DB")));
        Globals::G_Log_DB_DB_Key = 0;
        prompts.clear();
        Globals::LoadLogFile(path, false);
        Globals::G_Backup_Dir.clear();  // the first read set up the backups; no more are needed here
    }
    // What the reader makes of a stored contact: values trimmed, the call and
    // the operator in upper case; every other column is left out.
    static Row asRead(const Row& stored) {
        Row out;
        for (const char* column : kTextColumns) {
            const QString c = QString::fromLatin1(column);
            QString v = stored.value(c).trimmed();
            if (c == "CALL" || c == "OPERATOR") v = v.toUpper();
            out.insert(c, v);
        }
        return out;
    }
    // The log's contacts as asRead() gives them; an empty value and none alike.
    QVector<Row> readBack() const {
        QVector<Row> out;
        for (const Row& r : rows()) {
            Row kept;
            for (const char* column : kTextColumns) kept.insert(column, r.value(column));
            out.push_back(kept);
        }
        return out;
    }
    static QVector<Row> asRead(const QVector<Row>& stored) {
        QVector<Row> out;
        for (const Row& r : stored) out.push_back(asRead(r));
        return out;
    }
};

// One contact per value: each one reads back whole from both files.
TEST_F(OwnFiles, EveryValueReadsBackFromBothFiles) {
    const std::vector<std::pair<const char*, QString>> values{
        {"COMMENT", "qrs <EOR>"},
        {"COMMENT", "qsb <eor>"},
        {"COMMENT", "x <EOR> <CALL:4>K1ZZ"},
        {"COMMENT", "<EOR>"},
        {"NAME", "<EOH>"},
        {"QTH", "<CALL:4>K1ZZ"},
        {"COMMENT", "score <"},
        {"COMMENT", "<"},
        {"NAME", "Zoë 😀 太郎"},
        {"COMMENT", "line one\n<EOR>\n\n<CALL:4>K1ZZ\n<EOR>\n\n"},
        {"QTH", "<EOR:0>"},
        {"COMMENT", "qrs <EOR>\n<TIME_ON:6>235959"},
        {"CALL", "K1ZZ <EOR>"},
    };
    QVector<Row> contacts;
    QVector<qint64> keys;
    for (const auto& [column, value] : values) {
        contacts.push_back({{"CALL", "K1AA"}, {"QSO_DATE", "20190824"}, {"BAND", "20M"},
                            {"TIME_ON", QStringLiteral("12%1").arg(contacts.size(), 4, 10, QLatin1Char('0'))}});
        contacts.back().insert(QString::fromLatin1(column), value);
        keys.prepend(contacts.size() - 1);
    }
    fill(contacts);
    const auto [log, part] = save(keys);
    QVector<Row> reversed = asRead(contacts);
    std::reverse(reversed.begin(), reversed.end());  // Save Selected As keeps the order of the keys
    for (const auto& [file, expected] : {std::pair(log, asRead(contacts)), std::pair(part, reversed)}) {
        SCOPED_TRACE(file.toStdString());
        open(file);
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
        EXPECT_FALSE(logstore::isPartlyReadFile(file));
        EXPECT_EQ(readBack(), expected);
    }
}

// A file that opens like the program's own but breaks its layout is read as
// any other program's file: a value that holds the end mark is said, and so is
// a record count its header states that the file does not hold. Only the
// layout as written (by either writer) reads without a word.
TEST_F(OwnFiles, OnlyTheWrittenLayoutReadsAsTheProgramsOwn) {
    const QByteArray header =
        "ADIF Log Created by TRELK Brindlewatch\nVersion: 1.2\nCompiler: GCC\nBuild: 2019-08-01\n\n"
        "Callsign: N0XX\nTRELK Nr.: 77\nLog Created: 2019-08-24 14:59:41Z\nRecord Count: 2\n"
        "Log Filename: /home/op/TRELKLogger/in.adi\n\n<EOH>\n\n";
    const QByteArray first = "<CALL:4>K1AA\n<COMMENT:9>qrs <EOR>\n<QSO_DATE:8>20190824\n<TIME_ON:6>120000\n<EOR>\n\n";
    const QByteArray second = "<CALL:4>K1AB\n<NAME:3>Bob\n<QSO_DATE:8>20190824\n<TIME_ON:6>120100\n<EOR>\n\n";
    const QByteArray written = header + first + second;
    const auto edited = [&written](const char* from, const char* to) { return QByteArray(written).replace(from, to); };
    const QString uncertain = "LoadLogFile: Uncertain Record End: Record 1 of in.adi, field COMMENT";
    const QString count = "LoadLogFile: Record Count Mismatch: Header of in.adi";
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList boxes;  // none when read by the program's own layout
    };
    const std::vector<Case> cases{
        {"as the whole-log writer writes it", written, {}},
        {"as Save Selected As writes it", edited("TRELK Brindlewatch\n", "TREL BrindleCwatch\n"), {}},
        {"a path with a line end in it", edited("/home/op/", "/home/op\nx/"), {}},
        {"a record more than counted", edited("Count: 2", "Count: 1"), {uncertain, count}},
        {"a record less than counted", edited("Count: 2", "Count: 3"), {uncertain, count}},
        {"cut right after a record's end", edited("Count: 2", "Count: 3").chopped(2), {uncertain, count}},
        {"a value changed without its count", edited("<NAME:3>Bob", "<NAME:3>Bobby"), {uncertain}},
        {"a tag the program does not write", edited("<NAME:3>Bob\n", "<NAME:3>Bob\n<PROP_MODE:2>F2\n"), {uncertain}},
        {"tags out of order", edited("<NAME:3>Bob\n<QSO_DATE:8>20190824\n", "<QSO_DATE:8>20190824\n<NAME:3>Bob\n"),
         {uncertain}},
        {"a tag in lower case", edited("<NAME:3>", "<name:3>"), {uncertain}},
        {"a byte of another encoding", edited("<NAME:3>Bob", "<NAME:3>Bo\xe9"), {uncertain}},
        {"line ends of another system", QByteArray(written).replace("\n", "\r\n"), {uncertain}},
        {"a header line missing", edited("Compiler: GCC\n", ""), {uncertain}},
        {"text after the last record", written + "73\n", {uncertain}},
        {"the last record cut short", written.chopped(1), {uncertain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        newLog(QStringLiteral("in.adi"));
        writeFile(Globals::G_Log_File_Name, c.bytes);
        prompts.clear();
        Globals::LoadLogFile(Globals::G_Log_File_Name, false);
        const QVector<Row> read = rows();
        ASSERT_EQ(read.size(), 2);
        EXPECT_EQ(read[0]["CALL"], "K1AA");
        EXPECT_EQ(read[0]["COMMENT"], "qrs <EOR>");
        EXPECT_EQ(read[1]["CALL"], "K1AB");
        QStringList boxes;
        for (const auto& p : prompts.shown()) boxes << p.text.section(" - ", 0, 0) + ": " + p.explanation;
        EXPECT_EQ(boxes, c.boxes);
    }
}

// Pieces of the values of the seeded contacts: marks and fields as text, lone
// markup characters, blanks and line ends, characters outside ASCII, ordinary words.
const char* const kPieces[] = {
    "<EOR>", "<eor>", "<EOH>", "<eoh>", "<EOR:0>", "<CALL:4>K1ZZ", "<QSO_DATE:8>20190825", "<COMMENT:3>",
    "<", ">", ":", "<5W", " ", "  ", "\t", "\n", "\r\n", "é", "ü", "😀", "太郎", "Zoë",
    "qrs", "qsb", "73", "pse", "K1ZZ", "hello world", "x",
};

QString seededValue(testenv::Rng& rng) {
    QString v;
    for (qsizetype k = rng.between(0, 4); k > 0; --k) v += QString::fromUtf8(kPieces[rng.below(std::size(kPieces))]);
    return v;
}

// Seeded contacts of such values: the log saved with Save Log, some of its
// contacts in some order with Save Selected As, and both files opened again
// give the same contacts, with no box and no question at the next save.
TEST_F(OwnFiles, SeededContactsReadBackFromBothFiles) {
    testenv::SeededCases cases(40);
    for (int i = cases.first(); i < cases.end() && !HasFailure(); ++i) {
        testenv::Rng rng = cases.start(i);
        QVector<Row> contacts;
        for (qsizetype n = rng.between(1, 12); contacts.size() < n;) {
            Row c{{"QSO_DATE", "20190824"}, {"BAND", "20M"},
                  {"TIME_ON", QStringLiteral("12%1").arg(contacts.size(), 4, 10, QLatin1Char('0'))}};
            for (const char* column : kTextColumns)
                if (rng.oneIn(2)) c.insert(QString::fromLatin1(column), seededValue(rng));
            contacts.push_back(c);
        }
        QVector<qint64> keys;
        for (qint64 k = 0; k < contacts.size(); ++k)
            if (rng.oneIn(2)) keys.insert(rng.between(0, keys.size()), k);
        if (keys.isEmpty()) keys.push_back(0);
        fill(contacts);
        const auto [log, part] = save(keys);
        QVector<Row> selected;
        for (const qint64 k : keys) selected.push_back(contacts[k]);
        for (const auto& [file, expected] : {std::pair(log, asRead(contacts)), std::pair(part, asRead(selected))}) {
            open(file);
            ASSERT_TRUE(prompts.texts().isEmpty())
                << prompts.texts().join('|').toStdString() << ", " << cases.current();
            ASSERT_FALSE(logstore::isPartlyReadFile(file)) << cases.current();
            ASSERT_EQ(readBack(), expected) << file.toStdString() << ", " << cases.current();
        }
    }
}

}  // namespace
