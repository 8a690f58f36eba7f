// The ADIF reader: real-world file shapes, malformed files that must neither
// crash nor lose earlier records, field rules, stop cases, merge duplicates,
// and the write -> read -> write round trip.
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include "logstore/adif_reader.h"
#include "logstore/adif_writer.h"
#include "logstore_fixture.h"

using namespace logstore_test;

namespace {

class ReaderTest : public LogStoreTest {
protected:
    // Opens the bytes as a log, the way Open Log does: fresh database, file named as the log.
    void open(const QByteArray& bytes, const QString& name = QStringLiteral("in.adi")) {
        newLog(name);
        writeFile(Globals::G_Log_File_Name, bytes);
        Globals::LoadLogFile(Globals::G_Log_File_Name, false);
    }
    // Reads "in.adi" holding the bytes: opened as the log, or merged into a log
    // that holds one row (N0XX). Prompts and announcements are counted from the
    // read on; gives the file's path.
    QString openOrMerge(bool merge, const QByteArray& bytes) {
        if (!merge) {
            prompts.clear();
            loaded = 0;
            open(bytes);
            return Globals::G_Log_File_Name;
        }
        newLog();
        addRow({{"CALL", "N0XX"}});
        const QString source = data.file("in.adi");
        writeFile(source, bytes);
        prompts.clear();
        loaded = 0;
        Globals::LoadLogFile(source, true);
        return source;
    }
    QStringList calls() const {
        QStringList out;
        for (const Row& r : rows()) out << r.value("CALL", "-");
        return out;
    }
};

struct ShapeCase {
    const char* name;
    QByteArray bytes;
    const char* calls;    // CALL of each stored row, comma-separated ("-" = none)
    const char* column;   // optional check on the last row
    const char* value;
};

class AdifShapes : public ReaderTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(AdifShapes, StoresTheRecordsTheFileHolds) {
    const ShapeCase& c = GetParam();
    open(c.bytes);
    EXPECT_EQ(calls().join(','), QString::fromUtf8(c.calls));
    if (*c.column) {
        ASSERT_FALSE(rows().isEmpty());
        EXPECT_EQ(rows().last().value(QString::fromLatin1(c.column), "<null>"), QString::fromUtf8(c.value));
    }
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(list.reloads, 1);
}

INSTANTIATE_TEST_SUITE_P(
    RealWorld, AdifShapes,
    ::testing::Values(
        ShapeCase{"LowerCaseTagsAndTypeIndicator",
                  "log\n<eoh>\n<call:4>W1AW<qso_date:8:d>20190824<time_on:4>1234 <eor>\n", "W1AW", "TIME_ON",
                  "123400"},
        ShapeCase{"MarkupAndLineBreakInsideValue",
                  "x\n<EOH>\n<CALL:4>W1AW<COMMENT:12>pwr <5W\nok:> <RST_SENT:3>599<EOR>\n", "W1AW", "COMMENT",
                  "pwr <5W\nok:>"},
        ShapeCase{"Crlf", "x\r\n<EOH>\r\n<CALL:4>W1AW\r\n<BAND:3>20m\r\n<EOR>\r\n", "W1AW", "BAND", "20m"},
        ShapeCase{"NoHeader", "<CALL:4>W1AW<EOR>\n<CALL:4>K1AB<EOR>\n", "W1AW,K1AB", "", ""},
        ShapeCase{"WholeFileOnOneLine", "hdr <EOH><CALL:4>W1AW<EOR><CALL:4>K1AB<eor>", "W1AW,K1AB", "", ""},
        ShapeCase{"HeaderFieldsAndTrailingEofMarker",
                  "ARRL Logbook\n<PROGRAMID:4>LoTW\n<ADIF_VER:5>3.1.0\n<eoh>\n<CALL:4>W1AW<APP_LoTW_RXQSO:19>2019-"
                  "08-24 12:00:00<EOR>\n<APP_LoTW_EOF>\n",
                  "W1AW", "", ""},
        ShapeCase{"EorWithLength", "<EOH><CALL:4>W1AW<EOR:0><CALL:4>K1AB<EOR>", "W1AW,K1AB", "", ""},
        ShapeCase{"RepeatedTagKeepsLater", "<EOH><NAME:3>Ann<CALL:4>W1AW<NAME:3>Bob<EOR>", "W1AW", "NAME", "Bob"},
        ShapeCase{"StrayAngleInHeader", "Compiler: <unknown\nx > y\n<EOH>\n<CALL:4>W1AW<EOR>", "W1AW", "", ""},
        ShapeCase{"Utf8KeptWhole", "<EOH><QTH:8>Montréal<CALL:4>W1AW<EOR>", "W1AW", "QTH", "Montréal"},
        ShapeCase{"Latin1File", "<EOH><QTH:8>Montr\xe9" "al<CALL:4>W1AW<EOR>", "W1AW", "QTH", "Montréal"},
        ShapeCase{"ByteOrderMarkThenLatin1", "\xEF\xBB\xBF<QTH:8>Montr\xe9" "al<CALL:4>W1AW<EOR>", "W1AW", "QTH",
                  "Montréal"},
        ShapeCase{"EmptyRecord", "<EOH>\n<EOR>\n", "-", "SPC", "UNK"},
        ShapeCase{"CharacterOutsideBmpCountsOnce", "<EOH><QTH:3>a\xF0\x9F\x98\x80" "b<CALL:4>W1AW<EOR>", "W1AW", "QTH",
                  "a\xF0\x9F\x98\x80" "b"},
        ShapeCase{"ByteOrderMarkBeforeFirstTag", "\xEF\xBB\xBF<CALL:4>W1AW<EOR>", "W1AW", "", ""},
        ShapeCase{"HeaderLengthPastItsEnd", "log\n<PROGRAMID:40>x <EOH>\n<CALL:4>W1AW<EOR>\n", "W1AW", "", ""},
        ShapeCase{"BlanksAndDosEndOfFileMarkAfterLastRecord", "<EOH>\r\n<CALL:4>W1AW<EOR>\r\n\t \r\n\x1a", "W1AW",
                  "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Text after the last complete record holds a contact the read could not take:
// the records before it are stored, the user is told which record was not read,
// and the file counts as partly read (opened or merged alike).
struct TailCase {
    const char* name;
    QByteArray records;   // after the header
    const char* calls;    // CALL of each stored row, comma-separated
    int unreadRecord;     // the record number the message names
    friend void PrintTo(const TailCase& c, std::ostream* os) { *os << c.name; }
};

class UnreadTail : public ReaderTest, public ::testing::WithParamInterface<TailCase> {};

TEST_P(UnreadTail, MarksTheFilePartlyReadAndSaysSo) {
    const TailCase& c = GetParam();
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merge" : "open");
        const QString source = openOrMerge(merge, "h\n<EOH>\n" + c.records);
        QStringList expected = QString::fromUtf8(c.calls).split(',', Qt::SkipEmptyParts);
        if (merge) expected.prepend("N0XX");
        EXPECT_EQ(calls(), expected);
        EXPECT_EQ(loaded, 1);
        ASSERT_EQ(prompts.shown().size(), 1u) << prompts.texts().join('|').toStdString();
        EXPECT_EQ(prompts.shown()[0].text,
                  "LoadLogFile: Incomplete Last Record - the text after the last complete record was not read");
        EXPECT_EQ(prompts.shown()[0].explanation, QStringLiteral("Record %1 of in.adi").arg(c.unreadRecord));
        EXPECT_TRUE(logstore::isPartlyReadFile(source));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, UnreadTail,
    ::testing::Values(
        TailCase{"LengthRunsPastTheEnd",
                 "<CALL:4>K1AA <QSO_DATE:8>20190801 <TIME_ON:4>1200 <BAND:3>20M <EOR>\n<CALL:99>K1ZZ <EOR>\n", "K1AA",
                 2},
        TailCase{"LastRecordCutShort", "<CALL:4>K1AA <EOR>\n<CALL:4>K1ZZ <QSO_DATE:8>2019", "K1AA", 2},
        TailCase{"LastRecordWithoutItsEnd", "<CALL:4>K1AA <EOR>\n<CALL:4>K1BB <EOR>\n<CALL:4>K1ZZ <BAND:3>20M\n",
                 "K1AA,K1BB", 3},
        TailCase{"CutInsideATag", "<CALL:4>K1AA <EOR>\n<CALL:4>K1ZZ <BA", "K1AA", 2},
        TailCase{"JunkAfterLastRecord", "<CALL:4>K1AA<EOR>\n<CALL:4>K1AB then junk\n", "K1AA", 2},
        TailCase{"OnlyRecordCutShort", "<CALL:4>K1ZZ", "", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Text after the last record that starts no record (free text, markup, tags
// without a length) is dropped without a word and guards no save.
TEST_F(ReaderTest, FreeTextAfterTheLastRecordIsNoRecord) {
    const std::vector<std::pair<const char*, QByteArray>> tails{
        {"closing words", "73 and thanks\n"},
        {"a lone angle", "73, score < 100\n"},
        {"a lone angle at the very end", "score <"},
        {"markup", "<b>73</b> <br>\n"},
        {"a trailing report", "\r\n\r\nSummary: 2 QSOs, 0 errors.\r\nLog checked <OK>\r\n"},
        {"end-of-file tags", "<APP_X_EOF>\n<EOH>\n"},
    };
    for (const auto& [name, tail] : tails) {
        SCOPED_TRACE(name);
        prompts.clear();
        open("h\n<EOH>\n<CALL:4>K1AA<EOR>\n<CALL:4>K1AB <EOR>" + tail);
        EXPECT_EQ(calls(), (QStringList{"K1AA", "K1AB"}));
        EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
        EXPECT_FALSE(logstore::isPartlyReadFile(Globals::G_Log_File_Name));
    }
}

// Lengths as other programs write them: counted in characters or in UTF-8
// bytes, in files of UTF-8 with stray Latin-1 bytes, or running past the record
// that holds them. Every record is read; a value cut at its record's end is said
// and makes the file count as partly read. So does a value kept whole that may
// join two records.
struct LengthCase {
    const char* name;
    QByteArray records;  // after the header
    const char* calls;   // CALL of each stored row, comma-separated
    int row;             // the row (of the file's) whose columns `values` checks
    const char* values;  // "COLUMN=value|COLUMN=value"
    const char* cut;     // the cut message's explanation; "" for none
    const char* uncertain = "";  // the uncertain record end message's explanation; "" for none
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class ForeignLengths : public ReaderTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(ForeignLengths, ReadEveryRecordAndValueWhole) {
    const LengthCase& c = GetParam();
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merge" : "open");
        const QString source = openOrMerge(merge, "h\n<EOH>\n" + c.records);
        QStringList expected = QString::fromUtf8(c.calls).split(',');
        if (merge) expected.prepend("N0XX");
        EXPECT_EQ(calls(), expected);
        const int row = c.row + (merge ? 1 : 0);
        ASSERT_LT(row, rows().size());
        for (const QString& check : QString::fromUtf8(c.values).split('|')) {
            const QString column = check.section('=', 0, 0), value = check.section('=', 1);
            EXPECT_EQ(rows()[row].value(column, "<null>"), value) << column.toStdString();
        }
        QStringList expectedBoxes, boxes;
        if (*c.cut)
            expectedBoxes << QStringLiteral("LoadLogFile: Field Cut Short - a field's length ran past the end of its "
                                            "record, so its value was cut at the record's end\n") +
                                 QString::fromUtf8(c.cut);
        if (*c.uncertain)
            expectedBoxes << QStringLiteral("LoadLogFile: Uncertain Record End - a field's value holds the "
                                            "end-of-record mark \"<EOR>\" and may join two records; the value was "
                                            "kept whole\n") +
                                 QString::fromUtf8(c.uncertain);
        for (const auto& p : prompts.shown()) {
            boxes << p.text + QLatin1Char('\n') + p.explanation;
            EXPECT_EQ(p.icon, platform::Icon::Caution);
        }
        EXPECT_EQ(boxes, expectedBoxes);
        EXPECT_EQ(logstore::isPartlyReadFile(source), *c.cut != 0 || *c.uncertain != 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, ForeignLengths,
    ::testing::Values(
        LengthCase{"LengthPastItsRecord",
                   "<CALL:4>K1AA <EOR>\n<CALL:4>K1AB <COMMENT:250>x<EOR>\n<CALL:4>K1AC <NAME:3>Ann <EOR>\n"
                   "<CALL:4>K1AD <NAME:3>Bob <EOR>\n<CALL:4>K1AE <NAME:3>Cy <EOR>\n<CALL:4>K1AF <EOR>\n"
                   "<CALL:4>K1AG <QTH:40>Hartford, a town in the state of Connecticut <EOR>\n",
                   "K1AA,K1AB,K1AC,K1AD,K1AE,K1AF,K1AG", 1, "COMMENT=x", "Record 2 of in.adi, field COMMENT"},
        LengthCase{"SeveralValuesPastTheirRecords",
                   "<CALL:4>K1AA <NAME:90>Al<EOR>\n<CALL:4>K1AB <EOR>\n<CALL:4>K1AC <QTH:70>Troy\n<EOR>\n"
                   "<CALL:4>K1AD <COMMENT:2>ok <EOR>\n<CALL:4>K1AE <EOR>\n",
                   "K1AA,K1AB,K1AC,K1AD,K1AE", 2, "QTH=Troy", "Record 1 of in.adi, field NAME, and 1 more record"},
        LengthCase{"EorTextInsideAValueBeforeAField", "<CALL:4>K1AA <COMMENT:20>a<EOR><NAME:3>Bob<EOR>\n",
                   "K1AA,-", 1, "NAME=Bob", "Record 1 of in.adi, field COMMENT"},
        LengthCase{"BytesValueAtTheRecordEnd", "<CALL:4>EA3X <NAME:6>LluÍS<EOR>\n<CALL:4>EA3Y<EOR>\n", "EA3X,EA3Y",
                   0, "NAME=LluÍS", ""},
        LengthCase{"BytesBeforeALineBreakAndATag",
                   "<CALL:4>DL1A\n<NAME:15>Jürgen Müller\n<QTH:4>Bonn\n<EOR>\n<CALL:4>DL1B\n<NAME:6>Jürgen\n"
                   "<QTH:5>Essen\n<EOR>\n",
                   "DL1A,DL1B", 0, "NAME=Jürgen Müller|QTH=Bonn", ""},
        LengthCase{"BytesOnlyMultiByteCharacters", "<CALL:4>UA9A<NAME:6>ÄÖÜ<QTH:12>Москва<EOR>\n", "UA9A", 0,
                   "NAME=ÄÖÜ|QTH=Москва", ""},
        LengthCase{"CharactersValueAtTheRecordEnd", "<CALL:4>DL2A <QTH:4>Köln<EOR>\n<CALL:4>DL2B<EOR>\n", "DL2A,DL2B",
                   0, "QTH=Köln", ""},
        LengthCase{"CharactersWhereBothCountsEndCleanly", "<CALL:4>OH1A<NAME:4>ëë a<EOR>\n", "OH1A", 0,
                   "NAME=ëë a", ""},
        LengthCase{"CharactersBeforeALineBreak", "<CALL:4>F1AB<QTH:8>Montréal\n<NAME:3>Zoé\n<EOR>\n", "F1AB", 0,
                   "QTH=Montréal|NAME=Zoé", ""},
        LengthCase{"Utf8FileWithOneLatin1Byte", "<CALL:4>DL3A<NAME:6>Jürgen<COMMENT:4>caf\xe9<EOR>\n", "DL3A", 0,
                   "NAME=Jürgen|COMMENT=café", ""},
        LengthCase{"MixedFileCountingBytes", "<CALL:4>DL3B<QTH:9>M\xfcnchen\xc3\xa4<NAME:4>Anna<EOR>\n", "DL3B", 0,
                   "QTH=Münchenä|NAME=Anna", ""},
        // A length that ends just past its record's "<EOR>" (a comment shortened
        // by hand, a length in UTF-16 units): the next record repeats a tag of
        // this one, so the value ends at the mark.
        LengthCase{"LengthEndsJustPastTheRecordEnd", "<CALL:4>K1AA <COMMENT:10>hello<EOR>\n<CALL:4>K1AB <EOR>\n",
                   "K1AA,K1AB", 0, "COMMENT=hello", "Record 1 of in.adi, field COMMENT"},
        LengthCase{"LengthEndsInTheLineEndAfterTheRecord",
                   "<CALL:4>K1AA <COMMENT:11>hello<EOR>\r\n<CALL:4>K1AB <EOR>\r\n", "K1AA,K1AB", 0, "COMMENT=hello",
                   "Record 1 of in.adi, field COMMENT"},
        LengthCase{"Utf16UnitsOfFiveEmoji",
                   "<CALL:4>K1AA <NAME:10>\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600<EOR>\n"
                   "<QSO_DATE:8>20190801 <CALL:4>K1AB <EOR>\n",
                   "K1AA,K1AB", 0, "NAME=\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
                   "Record 1 of in.adi, field NAME"},
        LengthCase{"LastRecordLengthPastTheLastMark", "<CALL:4>K1AA <EOR>\n<CALL:4>K1AB <COMMENT:8>hi<EOR>\n",
                   "K1AA,K1AB", 1, "COMMENT=hi", "Record 2 of in.adi, field COMMENT"},
        // Text after the mark that no mark follows: keeping it would leave the
        // last record unfinished.
        LengthCase{"LastRecordValuePastTheLastMarkIntoText",
                   "<CALL:4>K1AB <EOR>\n<CALL:4>K1AA <COMMENT:12>hello<EOR> x", "K1AB,K1AA", 1, "COMMENT=hello",
                   "Record 2 of in.adi, field COMMENT"},
        // The field after the mark is passed over by its count of UTF-8 bytes
        // (its count of characters would take in the "<" of the next tag): the
        // CALL after it repeats this record's tag.
        LengthCase{"EorThenAFieldCountingBytesThenARepeatedTag",
                   "<CALL:4>K1AA <COMMENT:10>hello<EOR>\n<NAME:7>Jürgen<CALL:4>K1AB <EOR>\n", "K1AA,K1AB", 1,
                   "NAME=Jürgen|COMMENT=<null>", "Record 1 of in.adi, field COMMENT"},
        // Guard: a value that holds "<EOR>" with its length right keeps it.
        LengthCase{"EorTextWithItsLengthRight", "<CALL:4>K1AA <COMMENT:9>a <EOR> b<EOR>\n<CALL:4>K1AB <EOR>\n",
                   "K1AA,K1AB", 0, "COMMENT=a <EOR> b", ""},
        // Fields after the mark that repeat nothing (tag text inside a value is
        // no field): either reading may be right. The value is kept whole, and
        // the next record's CALL does not count.
        LengthCase{"EorThenFieldsThatRepeatNoTag",
                   "<CALL:4>K1AA <COMMENT:10>hello<EOR>\n<NAME:3>Bob <QTH:11>x <CALL:4>y <EOR>\n<CALL:4>K1AB <EOR>\n",
                   "K1AA,K1AB", 0, "COMMENT=hello<EOR>|NAME=Bob|QTH=x <CALL:4>y", "",
                   "Record 1 of in.adi, field COMMENT"},
        // A value that is only the mark, with fields after it that repeat nothing.
        LengthCase{"ValueIsOnlyTheMarkThenFieldsThatRepeatNoTag", "<CALL:4>K1AA <COMMENT:5><EOR>\n<NAME:3>Bob <EOR>\n",
                   "K1AA", 0, "COMMENT=<EOR>|NAME=Bob", "", "Record 1 of in.adi, field COMMENT"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program's own header states how many records it wrote. A file whose
// records number otherwise (cut short by a copy that stopped, or added to) has
// every record it holds read, says both numbers and counts as partly read, so
// the next Save Log over it asks first; opened or merged alike. A file without
// that header says nothing of a count.
QByteArray ownHeader(int recordCount, const char* firstLine = "ADIF Log Created by TRELK Brindlewatch") {
    return QByteArray(firstLine) +
           "\nVersion: 1.2\nCompiler: GCC\nBuild: 2019-08-01\n\nCallsign: N0XX\nTRELK Nr.: 77\n"
           "Log Created: 2019-08-24 14:59:41Z\nRecord Count: " +
           QByteArray::number(recordCount) + "\nLog Filename: /home/op/TRELKLogger/in.adi\n\n<EOH>\n\n";
}
// A record as the program writes it.
QByteArray ownRecord(const char* call, const char* timeOn = "120000", const char* name = "Bob") {
    return QByteArray("<CALL:4>") + call + "\n<NAME:" + QByteArray::number(qstrlen(name)) + ">" + name +
           "\n<QSO_DATE:8>20190824\n<TIME_ON:" + QByteArray::number(qstrlen(timeOn)) + ">" + timeOn + "\n<EOR>\n\n";
}
const QByteArray kK1AA = ownRecord("K1AA", "120000"), kK1AB = ownRecord("K1AB", "120100"),
                 kK1AC = ownRecord("K1AC", "120200");

struct CountCase {
    const char* name;
    QByteArray bytes;     // the whole file
    const char* calls;    // CALL of each stored row, comma-separated
    QStringList boxes;    // each box as "text\nexplanation"
    friend void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }
};

class OwnRecordCount : public ReaderTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(OwnRecordCount, SaysARecordCountTheFileDoesNotHold) {
    const CountCase& c = GetParam();
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merge" : "open");
        const QString source = openOrMerge(merge, c.bytes);
        QStringList expected = QString::fromUtf8(c.calls).split(',', Qt::SkipEmptyParts);
        if (merge) expected.prepend("N0XX");
        EXPECT_EQ(calls(), expected);
        EXPECT_EQ(loaded, 1);
        QStringList boxes;
        for (const auto& p : prompts.shown()) {
            boxes << p.text + QLatin1Char('\n') + p.explanation;
            if (!p.text.startsWith("LoadLogFile: Record Count Mismatch")) continue;
            EXPECT_EQ(p.icon, platform::Icon::Caution);
            EXPECT_EQ(p.buttons, QStringList{"OK"});
        }
        EXPECT_EQ(boxes, c.boxes);
        const bool partly = !c.boxes.isEmpty();
        EXPECT_EQ(logstore::isPartlyReadFile(source), partly);
        if (merge) continue;
        // Save Log over the file just opened.
        prompts.clear();
        prompts.answer("Cancel");
        EXPECT_EQ(Globals::SaveLogFile(), !partly);
        if (partly) {
            ASSERT_EQ(prompts.shown().size(), 1u);
            EXPECT_EQ(prompts.shown()[0].buttons, (QStringList{"Save Anyway", "Cancel"}));
            QFile kept(source);
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), c.bytes);
        } else {
            EXPECT_TRUE(prompts.shown().empty()) << prompts.texts().join('|').toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reader, OwnRecordCount,
    ::testing::Values(
        CountCase{"CutRightAfterTheSecondRecordsEnd", ownHeader(3) + kK1AA + kK1AB.chopped(2), "K1AA,K1AB",
                  {"LoadLogFile: Record Count Mismatch - the file's header states 3 records, but the file holds 2 "
                   "records\nHeader of in.adi"}},
        CountCase{"CutAfterTheLineEndOfTheSecondRecordsEnd", ownHeader(3) + kK1AA + kK1AB.chopped(1), "K1AA,K1AB",
                  {"LoadLogFile: Record Count Mismatch - the file's header states 3 records, but the file holds 2 "
                   "records\nHeader of in.adi"}},
        CountCase{"CutAfterTheBlankLineFollowingIt", ownHeader(3) + kK1AA + kK1AB, "K1AA,K1AB",
                  {"LoadLogFile: Record Count Mismatch - the file's header states 3 records, but the file holds 2 "
                   "records\nHeader of in.adi"}},
        CountCase{"SelectedRowsCut", ownHeader(3, "ADIF Log Created by TREL BrindleCwatch") + kK1AA + kK1AB,
                  "K1AA,K1AB",
                  {"LoadLogFile: Record Count Mismatch - the file's header states 3 records, but the file holds 2 "
                   "records\nHeader of in.adi"}},
        CountCase{"CutRightAfterTheHeader", ownHeader(1), "",
                  {"LoadLogFile: Record Count Mismatch - the file's header states 1 record, but the file holds 0 "
                   "records\nHeader of in.adi"}},
        CountCase{"OneRecordMoreThanCounted", ownHeader(2) + kK1AA + kK1AB + kK1AC, "K1AA,K1AB,K1AC",
                  {"LoadLogFile: Record Count Mismatch - the file's header states 2 records, but the file holds 3 "
                   "records\nHeader of in.adi"}},
        // A last record cut short is not read, so it is not held either.
        CountCase{"CutInsideTheThirdRecord", ownHeader(3) + kK1AA + kK1AB + kK1AC.first(20), "K1AA,K1AB",
                  {"LoadLogFile: Incomplete Last Record - the text after the last complete record was not read\n"
                   "Record 3 of in.adi",
                   "LoadLogFile: Record Count Mismatch - the file's header states 3 records, but the file holds 2 "
                   "records\nHeader of in.adi"}},
        // Records of a byte that is not UTF-8 are read as another program's;
        // the header still counts them.
        CountCase{"CutWithAByteOfAnotherEncoding", ownHeader(3) + ownRecord("K1AA", "120000", "Zo\xeb") + kK1AB,
                  "K1AA,K1AB",
                  {"LoadLogFile: Record Count Mismatch - the file's header states 3 records, but the file holds 2 "
                   "records\nHeader of in.adi"}},
        // A read that stops at a record still counts the records after it.
        CountCase{"StopInTheFirstRecord", ownHeader(3) + ownRecord("K1AA", "12000") + kK1AB + kK1AC, "",
                  {"LoadLogFile: Invalid TIME_ON Tag Value: 12000\nRecord 1 of in.adi"}},
        CountCase{"StopInTheFirstRecordAndCut", ownHeader(3) + ownRecord("K1AA", "12000") + kK1AB, "",
                  {"LoadLogFile: Invalid TIME_ON Tag Value: 12000\nRecord 1 of in.adi",
                   "LoadLogFile: Record Count Mismatch - the file's header states 3 records, but the file holds 2 "
                   "records\nHeader of in.adi"}},
        CountCase{"CountMatches", ownHeader(3) + kK1AA + kK1AB + kK1AC, "K1AA,K1AB,K1AC", {}},
        CountCase{"CountMatchesWithATagInLowerCase", ownHeader(2) + kK1AA + QByteArray(kK1AB).replace("<NAME", "<name"),
                  "K1AA,K1AB", {}},
        // Headers that are not the program's own, record count or not.
        CountCase{"ForeignHeaderWithACountLine", "Log\nRecord Count: 3\n<EOH>\n" + kK1AA + kK1AB, "K1AA,K1AB", {}},
        CountCase{"OwnHeaderWithLineEndsOfAnotherSystem",
                  QByteArray(ownHeader(3) + kK1AA + kK1AB).replace("\n", "\r\n"), "K1AA,K1AB", {}},
        CountCase{"NoHeader", kK1AA + kK1AB, "K1AA,K1AB", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A log of seven records, copied until the end of its fifth.
TEST_F(ReaderTest, OwnLogCutShortFixture) {
    const QString cut = testenv::fixture("logstore/own_log_cut.adi");
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merge" : "open");
        newLog();
        prompts.clear();
        Globals::LoadLogFile(cut, merge);
        EXPECT_EQ(calls(), (QStringList{"W1AW", "VE3ABC", "-", "DL1ABC", "JA1XYZ"}));
        ASSERT_EQ(prompts.shown().size(), 1u) << prompts.texts().join('|').toStdString();
        EXPECT_EQ(prompts.shown()[0].text,
                  "LoadLogFile: Record Count Mismatch - the file's header states 7 records, but the file holds 5 "
                  "records");
        EXPECT_EQ(prompts.shown()[0].explanation, "Header of own_log_cut.adi");
        EXPECT_TRUE(logstore::isPartlyReadFile(cut));
        logstore::clearPartlyReadFiles();
    }
}

// Malformed files: none may crash, every good record before the damage stays.
TEST_F(ReaderTest, MalformedFilesKeepEarlierRecords) {
    const QByteArray good = "<EOH>\n<CALL:4>W1AW<EOR>\n";
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"truncated mid-tag", good + "<CALL:4>K1"},
        {"truncated mid-value", good + "<CALL:40>K1AB"},
        {"huge length", good + "<CALL:99999999999999999999999999>K1AB<EOR>"},
        {"negative length", good + "<CALL:-4>K1AB<EOR>"},
        {"empty length", good + "<CALL:>K1AB<EOR>"},
        {"unclosed tag", good + "<CALL:4 K1AB<EOR>"},
        {"nul and control bytes", good + QByteArray("\0\x01<\x02>\xff\xfe<:>", 10)},
        {"lone angle brackets", good + "<<<>>><:<:4>"},
        {"invalid utf-8", good + "<NAME:2>\xc3\x28<EOR>"},
    };
    for (const auto& [name, bytes] : cases) {
        open(bytes);
        const QStringList c = calls();
        ASSERT_FALSE(c.isEmpty()) << name;
        EXPECT_EQ(c.first(), "W1AW") << name;
    }
    // Random bytes after a good record: no crash, the good record stays.
    QRandomGenerator gen(42);
    for (int i = 0; i < 40; ++i) {
        QByteArray junk(200, '\0');
        for (char& ch : junk) ch = static_cast<char>(gen.bounded(256));
        if (i % 2) junk.replace(gen.bounded(150), 5, "<EOR>");
        open(good + junk);
        ASSERT_FALSE(calls().isEmpty()) << i;
        EXPECT_EQ(calls().first(), "W1AW") << i;
    }
}

// Files of several megabytes are read through their own buffer: a long value
// with characters outside ASCII ends where its declared characters end, in UTF-8
// and in Latin-1 files alike.
TEST_F(ReaderTest, LargeFilesKeepTheirValuesWhole) {
    const qsizetype chars = 5 << 20;
    for (const bool latin1 : {false, true}) {
        const QString comment = QString(chars - 1, QLatin1Char('x')) + QChar(0xE9);  // ends in "é"
        const QByteArray value = latin1 ? comment.toLatin1() : comment.toUtf8();
        open("<EOH>\n<CALL:4>W1AW<COMMENT:" + QByteArray::number(chars) + ">" + value +
             "<NAME:3>Bob<EOR>\n<CALL:4>K1AB<EOR>\n");
        EXPECT_EQ(calls(), (QStringList{"W1AW", "K1AB"})) << latin1;
        ASSERT_EQ(rows().size(), 2);
        EXPECT_EQ(rows()[0]["COMMENT"], comment) << latin1;
        EXPECT_EQ(rows()[0]["NAME"], "Bob") << latin1;
    }
}

TEST_F(ReaderTest, FieldRules) {
    struct Case {
        QByteArray fields;
        const char* column;
        const char* stored;  // "<null>" = no value
    };
    const std::vector<Case> cases{
        {"<BAND:2>20", "BAND", "20M"},
        {"<BAND:3>20m", "BAND", "20m"},
        {"<BAND:4>70CM", "BAND", "70CM"},
        {"<FREQ:6>14.060", "BAND", "20M"},
        {"<FREQ:4>13.5", "BAND", ""},
        {"<CALL:4>W1AW", "BAND", ""},
        {"<FREQ:7>14.0605", "FREQ", "14.060500"},
        {"<FREQ:1>7", "FREQ", "7.000000"},
        {"<FREQ:3>abc", "FREQ", "abc"},
        {"<FREQ:9>14.060500", "FREQ", "14.060500"},
        {"<FREQ:6>014.06", "FREQ", "14.060000"},
        {"<FREQ:3>0.5", "FREQ", "0.500000"},
        {"<FREQ:2>+7", "FREQ", "7.000000"},
        {"<FREQ:5>-7.03", "FREQ", "-7.030000"},
        {"<FREQ:10>14.0605004", "FREQ", "14.060500"},
        {"<FREQ:12>1234567890.5", "FREQ", "1234567890.500000"},
        {"<FREQ:9>123456789", "FREQ", "123456789.000000"},
        {"<TX_PWR:1>0", "TX_PWR", "0"},
        {"<TX_PWR:2>10", "TX_PWR", "10"},
        {"<TX_PWR:2>-5", "TX_PWR", "-5"},
        {"<CALL:5>w1?aw", "CALL", "W10AW"},
        {"<TX_PWR:3>5.0", "TX_PWR", "5"},
        {"<RX_PWR:4>0100", "RX_PWR", "100"},
        {"<RX_PWR:4>2.50", "RX_PWR", "2.5"},
        {"<TX_PWR:2>5W", "TX_PWR", "5W"},
        {"<TRELK:4>1234", "Mbr_QSO", "YES"},
        {"<TRELK:2>5W", "Mbr_QSO", "NO"},
        {"<CALL:1>X", "Mbr_QSO", "NO"},
        {"<STATE:2>DX", "STATE", "DX"},
        {"<STATE:2>DX<COUNTRY:7>Germany", "SPC", ""},
        {"<STATE:2>ON<COUNTRY:6>Canada", "SPC", "ON"},
        {"<COUNTRY:7>Germany", "SPC", "Germany"},
        {"<QSL_RCVD:1>y", "QSL_RCVD", "Y"},
        {"<OPERATOR:4>n0xx", "OPERATOR", "N0XX"},
        {"<TIME_ON:4>1234", "TIME_ON", "123400"},
        {"<TIME_ON:6>123456", "TIME_ON", "123456"},
        {"<TIME_ON:4>12:3", "TIME_ON", "12:300"},
        {"<TIME_OFF:0>", "TIME_OFF", "<null>"},
        {"<NAME:7>  Ann  ", "NAME", "Ann"},
        {"<QSO_DATE:8>2019XX24", "QSO_DATE", "2019XX24"},
        {"<PROP_MODE:2>F2", "COMMENT", "<null>"},
    };
    for (const auto& c : cases) {
        open("<EOH>\n" + c.fields + "<EOR>\n");
        ASSERT_EQ(rows().size(), 1) << c.fields.constData();
        EXPECT_EQ(rows()[0].value(QString::fromLatin1(c.column), "<null>"), QString::fromUtf8(c.stored))
            << c.fields.constData();
    }
}

TEST_F(ReaderTest, RefusedFilesChangeNothingAndLeaveNoLogUnderTheirName) {
    for (const QByteArray& bytes : {QByteArray(), QByteArray("just text\n<CALL:4>W1AW<EOR>\n"),
                                    QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 16)}) {
        prompts.clear();
        const int clears = list.clears;
        open(bytes);
        EXPECT_EQ(prompts.texts(),
                  QStringList{"LoadLogFile: Invalid ADIF File format - No End-of-Header <EOH> Tag found"});
        EXPECT_EQ(list.clears, clears + 1);  // the fresh database's; the reader announces nothing
        EXPECT_EQ(loaded, 0);
        EXPECT_EQ(list.reloads, 0);
        EXPECT_EQ(Globals::G_Log_DB, nullptr);
        EXPECT_TRUE(Globals::G_Log_File_Name.isEmpty());
    }
}

TEST_F(ReaderTest, BadTimeStopsTheReadKeepingEarlierRecords) {
    open("<EOH>\n<CALL:4>W1AW<TIME_ON:4>1200<EOR>\n<CALL:4>K1AB<TIME_OFF:5>12345<EOR>\n<CALL:4>N0XX<EOR>\n");
    EXPECT_EQ(calls(), QStringList{"W1AW"});
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(list.rows.size(), 1);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].text, "LoadLogFile: Invalid TIME_OFF Tag Value: 12345");
    EXPECT_EQ(prompts.shown()[0].explanation, "Record 2 of in.adi");
    // The committed rows survive a new connection.
    logstore::closeLogDatabaseHandle();
    ASSERT_EQ(sqlite3_open(data.file("LogFileDB.rsd").toUtf8().constData(), &Globals::G_Log_DB), SQLITE_OK);
    EXPECT_EQ(calls(), QStringList{"W1AW"});
}

// Opening fills the log with its index rebuilt and the disk syncs as they were,
// whether the read ends normally or stops at a bad record.
TEST_F(ReaderTest, OpenLeavesTheIndexAndSyncSettingAsBefore) {
    auto single = [](const char* sql) {
        sqlite3_stmt* st = nullptr;
        QString out = "<none>";
        if (sqlite3_prepare_v2(Globals::G_Log_DB, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return out;
    };
    for (const QByteArray& bytes : {QByteArray("<EOH>\n<CALL:4>W1AW<TIME_ON:4>1200<EOR>\n<CALL:4>K1AB<EOR>\n"),
                                    QByteArray("<EOH>\n<CALL:4>W1AW<EOR>\n<CALL:4>K1AB<TIME_ON:3>123<EOR>\n")}) {
        newLog();
        const QString syncBefore = single("PRAGMA synchronous");
        const QString indexBefore = single("SELECT sql FROM sqlite_master WHERE name = 'Log_Index'");
        ASSERT_NE(indexBefore, "<none>");
        writeFile(Globals::G_Log_File_Name, bytes);
        Globals::LoadLogFile(Globals::G_Log_File_Name, false);
        EXPECT_EQ(single("SELECT sql FROM sqlite_master WHERE name = 'Log_Index'"), indexBefore);
        EXPECT_EQ(single("SELECT COUNT(*) FROM Log_DB INDEXED BY Log_Index WHERE Log_CALL = 'W1AW'"), "1");
        EXPECT_EQ(single("PRAGMA synchronous"), syncBefore);
    }
}

TEST_F(ReaderTest, PartlyReadLogAsksBeforeOverwritingItsFile) {
    const QByteArray original = "<EOH>\n<CALL:4>W1AW<EOR>\n<CALL:4>K1AB<TIME_ON:3>123<EOR>\n";
    open(original);
    prompts.clear();
    prompts.answer("Cancel");
    EXPECT_FALSE(Globals::SaveLogFile());
    EXPECT_EQ(readFile(Globals::G_Log_File_Name), QString::fromUtf8(original));
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].buttons, (QStringList{"Save Anyway", "Cancel"}));
    prompts.answer("Save Anyway");
    EXPECT_TRUE(Globals::SaveLogFile());
    EXPECT_TRUE(readFile(Globals::G_Log_File_Name).contains("<CALL:4>W1AW"));
    // Once written in full, later saves ask nothing.
    prompts.clear();
    EXPECT_TRUE(Globals::SaveLogFile());
    EXPECT_TRUE(prompts.texts().isEmpty());
}

// A log opened from a file whose last record was not read, then changed: saving
// over that file asks first, and Cancel keeps every byte of it. A merged file with
// such a tail is guarded the same way when the log is saved over it.
TEST_F(ReaderTest, UnreadTailGuardsSavingOverTheFile) {
    const QByteArray original =
        "h\n<EOH>\n<CALL:4>K1AA <QSO_DATE:8>20190801 <TIME_ON:4>1200 <BAND:3>20M <EOR>\n<CALL:99>K1ZZ <EOR>\n";
    open(original, QStringLiteral("x.adi"));
    addRow({{"CALL", "W1AW"}, {"QSO_DATE", "20190802"}, {"TIME_ON", "120000"}});
    Globals::G_Log_DB_Changed = true;
    prompts.clear();
    prompts.answer("Cancel");
    EXPECT_FALSE(Globals::SaveLogFile());
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown()[0].buttons, (QStringList{"Save Anyway", "Cancel"}));
    EXPECT_TRUE(prompts.shown()[0].text.contains("was only partly read"));
    EXPECT_EQ(readFile(Globals::G_Log_File_Name), QString::fromUtf8(original));
    EXPECT_TRUE(Globals::G_Log_DB_Changed);

    const QString merged = data.file("merged.adi");
    writeFile(merged, "<EOH>\n<CALL:4>N0XX<EOR>\n<CALL:4>K1ZZ <BAND:3>20M\n");
    Globals::LoadLogFile(merged, true);
    Globals::G_Log_File_Name = merged;  // Save Log As onto the merged file
    prompts.clear();
    prompts.answer("Cancel");
    EXPECT_FALSE(Globals::SaveLogFile());
    EXPECT_EQ(prompts.shown().size(), 1u);
    EXPECT_TRUE(readFile(merged).contains("K1ZZ"));
}

TEST_F(ReaderTest, MissingFileOrNoDatabase) {
    Globals::LoadLogFile(data.file("nope.adi"), false);  // no database: not a word
    EXPECT_TRUE(prompts.texts().isEmpty());
    newLog();
    Globals::LoadLogFile(data.file("nope.adi"), false);
    Globals::LoadLogFile(QString(), false);
    EXPECT_EQ(prompts.texts(), (QStringList{"Globals.LoadLogFile: ADIF log file failed to open !!!",
                                            "Globals.LoadLogFile: ADIF log file failed to open !!!"}));
}

TEST_F(ReaderTest, ReservedNameCautionFollowsTheRefill) {
    open("<EOH>\n<CALL:4>W1AW<EOR>\n", QStringLiteral("recovered-log.ADI"));
    ASSERT_EQ(prompts.shown().size(), 1u);
    const auto& p = prompts.shown()[0];
    EXPECT_EQ(p.title, "Warning: Recovered Log File");
    EXPECT_EQ(p.icon, platform::Icon::Caution);
    EXPECT_EQ(p.text.split("\n\n").size(), 3);
    EXPECT_TRUE(p.text.startsWith("CAUTION: The log you have opened uses a Reserved Filename.\n\nThis Log File MAY be "
                                  "Over-written and replaced whenever the TRELK Brindlewatch Restores a Log"));
    EXPECT_TRUE(p.text.endsWith("Please use the File Menu \"Save Log As...\" function to save the Log, with an "
                                "appropriate name, to your normal Logs Folder/Directory Immediately."));
    EXPECT_EQ(list.reloads, 1);
}

TEST_F(ReaderTest, MergeSkipsContactsAlreadyInTheLog) {
    open("<EOH>\n<CALL:4>W1AW<BAND:3>20M<QSO_DATE:8>20190824<TIME_ON:6>120000<EOR>\n"
         "<CALL:4>K1AB<FREQ:5>7.030<QSO_DATE:8>20190824<TIME_ON:6>121000<EOR>\n"
         "<CALL:4>ö1ab<BAND:3>10m<QSO_DATE:8>20190824<TIME_ON:6>122000<EOR>\n");
    const qint64 keyBefore = Globals::G_Log_DB_DB_Key;
    const QString merge = data.file("merge.adi");
    writeFile(merge,
              "<EOH>\n"
              "<CALL:4>w1aw<BAND:3>20m<QSO_DATE:8>20190824<TIME_ON:4>1200<EOR>\n"   // same contact, other case
              "<CALL:4>W1AW<BAND:2>20<QSO_DATE:8>20190824<TIME_ON:6>120000<EOR>\n"  // band without M: same band
              "<CALL:4>K1AB<FREQ:4>7.03<QSO_DATE:8>20190824<TIME_ON:6>121000<EOR>\n"  // band from frequency
              "<CALL:4>Ö1AB<BAND:3>10M<QSO_DATE:8>20190824<TIME_ON:6>122000<EOR>\n"  // non-ASCII call, band case
              "<CALL:4>N0XX<BAND:3>40M<QSO_DATE:8>20190824<TIME_ON:6>130000<EOR>\n"
              "<CALL:4>N0XX<BAND:3>40M<QSO_DATE:8>20190824<TIME_ON:6>130000<EOR>\n"  // twice in the file
              "<CALL:4>N0XX<BAND:3>20M<QSO_DATE:8>20190824<TIME_ON:6>130000<EOR>\n");
    Globals::LoadLogFile(merge, true);
    EXPECT_EQ(calls(), (QStringList{"W1AW", "K1AB", "Ö1AB", "N0XX", "N0XX"}));
    EXPECT_EQ(rows()[3]["DB_Key"].toLongLong(), keyBefore);
    EXPECT_EQ(Globals::G_Log_DB_DB_Key, keyBefore + 2);
    EXPECT_FALSE(Globals::G_Log_DB_Changed);  // left to the caller
    Globals::LoadLogFile(merge, true);        // merging again adds nothing
    EXPECT_EQ(rows().size(), 5);
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(ReaderTest, WriteReadWriteIsByteIdentical) {
    newLog(QStringLiteral("round.adi"));
    addRow({{"CALL", "VE2ABC"}, {"BAND", "20M"}, {"FREQ", "14.060500"}, {"QTH", "Montréal"}, {"NAME", "Zoë"},
            {"QSO_DATE", "20190824"}, {"TIME_ON", "140000"}, {"TIME_OFF", "140100"}, {"STATE", "QC"},
            {"QSL_SENT", "Y"}, {"TRELK", "1234"}, {"TX_PWR", "5"}, {"COMMENT", "pwr <5W\nline two, 73 \U0001F600"}});
    addRow({{"CALL", "W1AW"}, {"BAND", "40M"}, {"QSO_DATE", "20190824"}, {"TIME_ON", "150000"}, {"MODE", "SSB"}});
    // A comment that holds the end-of-record mark, with more text after it.
    addRow({{"CALL", "K1AB"}, {"BAND", "20M"}, {"COMMENT", "qrs pse <EOR> then 73"}, {"QSO_DATE", "20190824"},
            {"TIME_ON", "151000"}});
    ASSERT_TRUE(Globals::SaveLogFile());
    const QString first = readFile(Globals::G_Log_File_Name);
    const QVector<Row> before = rows();

    newLog(QStringLiteral("round.adi"));
    prompts.clear();
    Globals::LoadLogFile(Globals::G_Log_File_Name, false);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
    EXPECT_FALSE(logstore::isPartlyReadFile(Globals::G_Log_File_Name));
    EXPECT_EQ(rows(), before);
    ASSERT_TRUE(Globals::SaveLogFile());
    EXPECT_EQ(readFile(Globals::G_Log_File_Name), first);
}

}  // namespace

namespace {
// A confirmation-service export: CRLF lines, header fields, lower-case tags, a
// type indicator, "<EOR>" inside a value, two records on one line, an end marker.
TEST_F(ReaderTest, ServiceExportFixture) {
    newLog();
    Globals::LoadLogFile(testenv::fixture("logstore/service_export.adi"), false);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
    const auto r = rows();
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0]["CALL"], "W10AW");
    EXPECT_EQ(r[0]["BAND"], "20m");
    EXPECT_EQ(r[0]["FREQ"], "14.050000");
    EXPECT_EQ(r[0]["TIME_ON"], "120000");
    EXPECT_EQ(r[0]["QSL_RCVD"], "Y");
    EXPECT_EQ(r[0]["COMMENT"], "pwr <5W; \"ok\" <EOR> :)");
    EXPECT_EQ(r[1]["CALL"], "VE3ABC");
    EXPECT_EQ(r[1]["SPC"], "on");
    EXPECT_EQ(r[1]["TX_PWR"], "5");
    EXPECT_EQ(r[1]["BAND"], "");
    EXPECT_EQ(r[2]["CALL"], "DL1A");
    EXPECT_EQ(r[2]["BAND"], "40M");
    EXPECT_EQ(r[2]["SPC"], "Germany");
}

// A web logbook's export: lengths count UTF-8 bytes, values end before a blank,
// a line end or the record's end, and a report follows the last record.
TEST_F(ReaderTest, WebLogbookFixtureCountingBytes) {
    newLog();
    Globals::LoadLogFile(testenv::fixture("logstore/web_logbook_bytes.adi"), false);
    EXPECT_TRUE(prompts.texts().isEmpty()) << prompts.texts().join('|').toStdString();
    EXPECT_FALSE(logstore::isPartlyReadFile(testenv::fixture("logstore/web_logbook_bytes.adi")));
    const auto r = rows();
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(calls(), (QStringList{"EA3XY", "DL1ZZ", "OH2AB", "UA3A", "W1AW"}));
    EXPECT_EQ(r[0]["NAME"], "LluÍS");
    EXPECT_EQ(r[0]["QTH"], "Barcelona");
    EXPECT_EQ(r[0]["COMMENT"], "Molt bé, gràcies! 73");
    EXPECT_EQ(r[1]["NAME"], "Jürgen Müller");
    EXPECT_EQ(r[1]["QTH"], "München");
    EXPECT_EQ(r[1]["BAND"], "40m");
    EXPECT_EQ(r[2]["NAME"], "Päivi");
    EXPECT_EQ(r[2]["QTH"], "Jyväskylä");
    EXPECT_EQ(r[3]["NAME"], "Сергей");
    EXPECT_EQ(r[3]["TIME_ON"], "124500");
    EXPECT_EQ(r[4]["QTH"], "Newington");
}
}  // namespace
