// Damaged copies of the ADIF fixtures from a seeded generator, read by the ADIF
// reader and merged into a log: every record before the damage is kept, and a
// value that runs past its record's end mark loses no record without a word.
#include <QFile>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include "logstore/adif_reader.h"
#include "logstore/adif_tokenizer.h"
#include "logstore_fixture.h"
#include "support/seeded_cases.h"

using namespace logstore_test;

namespace {

constexpr int kDamagedFiles = 10'000;
// The merge takes every ninth damaged file: a number prime to the count of
// fixtures, so that the merge meets every fixture.
constexpr int kMergeEvery = 9;

struct Fixture {
    const char* path;
    int records;  // what the undamaged file holds
};
const Fixture kFixtures[] = {
    {"logstore/service_export.adi", 3},  // a confirmation service's export: header, CRLF, markup in a value
    {"logstore/sprint_log.adi", 10},     // this program's form: UTF-8 names, type indicators, every stored tag
    {"logstore/no_header_bom.adi", 4},   // byte-order mark, no header, lower case, a character outside the BMP
    {"logstore/web_logbook_bytes.adi", 5},  // a web logbook's export: lengths in UTF-8 bytes, a closing report
};
// As this program writes: markup and a line end in values, UTF-8 names, and
// records without a call (as a merge may store them) that share no tag with
// the record before them, so that a value run past its mark may join the two.
const Fixture kOwnFixture{"logstore/own_log.adi", 7};
constexpr int kDamagedOwnFiles = 2'000;

QByteArray fixtureBytes(const Fixture& f) {
    QFile file(testenv::fixture(QString::fromLatin1(f.path)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The number of records a text holds.
int recordCount(QByteArrayView text) {
    logstore::adif::Reader reader(text);
    std::vector<logstore::adif::Field> fields;
    int count = 0;
    while (reader.next(fields)) ++count;
    return count;
}

// Whether the records of `kept` are read from `text` first, with the same tags
// and values in the same order; `count` is how many. The records end where a
// value of `kept` is cut at its record's end mark: the text that followed that
// mark in the whole file, up to the next mark, decides how the value reads.
::testing::AssertionResult readsFirst(QByteArrayView kept, QByteArrayView text, int& count) {
    logstore::adif::Reader expected(kept), actual(text);
    std::vector<logstore::adif::Field> want, got;
    for (count = 0; expected.next(want) && !expected.valueCut(); ++count) {
        if (!actual.next(got)) return ::testing::AssertionFailure() << "record " << count + 1 << " is missing";
        bool same = want.size() == got.size();
        for (std::size_t k = 0; same && k < want.size(); ++k)
            same = expected.names()[static_cast<std::size_t>(want[k].nameId)] ==
                       actual.names()[static_cast<std::size_t>(got[k].nameId)] &&
                   expected.value(want[k]) == actual.value(got[k]);
        if (!same) return ::testing::AssertionFailure() << "record " << count + 1 << " differs";
    }
    return ::testing::AssertionSuccess();
}

// A record as read: each field's tag and its value without the blanks around it.
using Fields = std::vector<std::pair<QByteArray, QByteArray>>;

Fields fieldsOf(const logstore::adif::Reader& reader, const std::vector<logstore::adif::Field>& fields) {
    Fields out;
    for (const logstore::adif::Field& f : fields)
        out.emplace_back(reader.names()[static_cast<std::size_t>(f.nameId)], reader.value(f).trimmed().toByteArray());
    return out;
}

// Whether every record of `undamaged` is read from `text`, in order: as it was
// (the same tags in the same order, the same values but for blanks around
// them), or into a record that the reader names in a box (a value cut at its
// record's end, or kept whole across a mark). Such a record holds the fields
// of one or more whole records, in order, with their values as they were but
// for those of the named value's tag. No record is read that the file did not hold.
::testing::AssertionResult readsEveryRecord(QByteArrayView undamaged, QByteArrayView text) {
    logstore::adif::Reader expected(undamaged), actual(text);
    std::vector<logstore::adif::Field> fields;
    std::vector<Fields> want;
    while (expected.next(fields)) want.push_back(fieldsOf(expected, fields));
    std::size_t next = 0;  // the record of `undamaged` to be read next
    for (int number = 1; actual.next(fields); ++number) {
        const Fields got = fieldsOf(actual, fields);
        if (next < want.size() && got == want[next]) {
            ++next;
            continue;
        }
        const std::optional<int> named = actual.valueCut() ? actual.valueCut() : actual.valueUncertain();
        if (!named)
            return ::testing::AssertionFailure() << "record " << number
                                                 << " is not read as it was, and nothing was said";
        const QByteArray& namedTag = actual.names()[static_cast<std::size_t>(*named)];
        const std::size_t first = next;
        std::size_t k = 0;
        for (; k < got.size() && next < want.size() && want[next].size() <= got.size() - k; ++next) {
            for (const auto& [tag, value] : want[next]) {
                if (got[k].first != tag || (tag != namedTag && got[k].second != value))
                    return ::testing::AssertionFailure() << "record " << number << ", named in a box, differs";
                ++k;
            }
        }
        if (k != got.size() || next == first)
            return ::testing::AssertionFailure() << "record " << number << ", named in a box, holds no whole records";
    }
    if (next < want.size())
        return ::testing::AssertionFailure() << "record " << next + 1 << " of " << want.size() << " is not read";
    return ::testing::AssertionSuccess();
}

// Where the digits of every declared length stand: "<NAME:digits" up to ">".
std::vector<std::pair<qsizetype, qsizetype>> lengthDigits(const QByteArray& bytes) {
    std::vector<std::pair<qsizetype, qsizetype>> out;
    for (qsizetype open = bytes.indexOf('<'); open >= 0; open = bytes.indexOf('<', open + 1)) {
        const qsizetype close = bytes.indexOf('>', open);
        const qsizetype colon = bytes.indexOf(':', open);
        if (close < 0 || colon < 0 || colon > close) continue;
        qsizetype end = colon + 1;
        while (end < close && bytes[end] >= '0' && bytes[end] <= '9') ++end;
        if (end > colon + 1) out.emplace_back(colon + 1, end - colon - 1);
    }
    return out;
}

// Of each record: where its last value starts and where the "<EOR>" after it
// stands (-1 for a record without fields).
std::vector<std::pair<qsizetype, qsizetype>> lastValues(const QByteArray& bytes) {
    std::vector<std::pair<qsizetype, qsizetype>> values;
    const QByteArray upper = bytes.toUpper();
    logstore::adif::Reader reader(bytes);
    std::vector<logstore::adif::Field> fields;
    while (reader.next(fields)) {
        if (fields.empty()) {
            values.emplace_back(-1, -1);
            continue;
        }
        const logstore::adif::Field& last = fields.back();
        values.emplace_back(last.start, upper.indexOf("<EOR>", last.start + last.length));
    }
    return values;
}

qsizetype characters(QByteArrayView utf8) {
    qsizetype n = 0;
    for (const char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

// The length of the last field of one record changed so that its value ends
// just past the record's "<EOR>", or in the blanks after it: counted in
// characters, as a comment shortened by hand or a length in UTF-16 units gives.
// False when the text has no such field.
bool lengthPastRecordEnd(testenv::Rng& rng, QByteArray& bytes) {
    const auto values = lastValues(bytes);
    if (values.empty()) return false;
    const auto [start, mark] = values[rng.below(values.size())];
    if (mark < 0) return false;
    qsizetype blanks = 0;
    while (mark + 5 + blanks < bytes.size() && QByteArrayView(" \t\r\n").contains(bytes[mark + 5 + blanks])) ++blanks;
    const qsizetype count = rng.between(0, blanks) + characters(QByteArrayView(bytes).sliced(start, mark + 5 - start));
    // The value's length is the last one declared before it.
    const auto digits = lengthDigits(bytes.first(start));
    if (digits.empty()) return false;
    bytes.replace(digits.back().first, digits.back().second, QByteArray::number(count));
    return true;
}

// The last value of one record taken out, its length that of the record's
// "<EOR>": the value is only that mark, as from a writer that gives an empty
// value the length of the text after it. False when the text has no such field.
bool valueOnlyTheMark(testenv::Rng& rng, QByteArray& bytes) {
    const auto values = lastValues(bytes);
    if (values.empty()) return false;
    const auto [start, mark] = values[rng.below(values.size())];
    if (mark < 0) return false;
    const auto digits = lengthDigits(bytes.first(start));
    if (digits.empty()) return false;
    bytes.remove(start, mark - start);
    bytes.replace(digits.back().first, digits.back().second, "5");
    return true;
}

// The file cut after its last record's "<EOR>", a line of text put after it,
// and the length of that record's last value made to run to the end of the
// file: the value holds the mark and the text. False when the last record has
// no field.
bool valuePastTheLastMark(testenv::Rng& rng, QByteArray& bytes) {
    static const char* const kTexts[] = {" x", "\n73 de N0XX\n", "\r\nEnd of log", " ok <5W\n"};
    const auto values = lastValues(bytes);
    if (values.empty()) return false;
    const auto [start, mark] = values.back();
    if (mark < 0) return false;
    const auto digits = lengthDigits(bytes.first(start));
    if (digits.empty()) return false;
    bytes.truncate(mark + 5);
    bytes += kTexts[rng.below(std::size(kTexts))];
    bytes.replace(digits.back().first, digits.back().second,
                  QByteArray::number(characters(QByteArrayView(bytes).sliced(start))));
    return true;
}

// The damages that make a value run past the "<EOR>" of its record.
enum class EndMark { None, LengthPastRecordEnd, ValueOnlyTheMark, ValuePastTheLastMark };

// One to three kinds of damage: a byte changed, the end cut off, a piece cut
// out, a piece repeated, noise let in, a declared length changed, or one of
// the EndMark kinds. `endMarkOnly` tells which of those was the only damage.
QByteArray damaged(testenv::Rng& rng, QByteArray bytes, EndMark& endMarkOnly) {
    static const char* const kLengths[] = {"0", "", "-1", "1x", "99999999999999999999999", "2147483648"};
    const int count = static_cast<int>(rng.between(1, 3));
    int endMarks = 0;
    EndMark endMark = EndMark::None;
    const auto note = [&](bool done, EndMark kind) {
        endMarks += done;
        if (done) endMark = kind;
    };
    for (int k = 0; k < count; ++k) {
        const qsizetype at = rng.between(0, bytes.size() - 1);
        switch (rng.below(7)) {
        case 0:
            if (!bytes.isEmpty()) bytes[at] = static_cast<char>(bytes[at] ^ static_cast<char>(1 << rng.below(8)));
            break;
        case 1: bytes.truncate(at); break;
        case 2: bytes.remove(at, rng.between(1, 64)); break;
        case 3: bytes.insert(rng.between(0, bytes.size()), bytes.mid(at, rng.between(1, 200))); break;
        case 4: bytes.insert(at, rng.bytes(rng.between(1, 16))); break;
        case 5:
            switch (rng.below(3)) {
            case 0: note(lengthPastRecordEnd(rng, bytes), EndMark::LengthPastRecordEnd); break;
            case 1: note(valueOnlyTheMark(rng, bytes), EndMark::ValueOnlyTheMark); break;
            default: note(valuePastTheLastMark(rng, bytes), EndMark::ValuePastTheLastMark); break;
            }
            break;
        default: {
            const auto lengths = lengthDigits(bytes);
            if (lengths.empty()) break;
            const auto [start, size] = lengths[rng.below(lengths.size())];
            const qlonglong old = bytes.mid(start, size).toLongLong();
            QByteArray now;
            switch (rng.below(4)) {
            case 0: now = QByteArray::number(old + rng.between(1, 3)); break;
            case 1: now = QByteArray::number(std::max<qlonglong>(0, old - rng.between(1, 3))); break;
            case 2: now = QByteArray::number(old + rng.between(4, 5000)); break;
            default: now = kLengths[rng.below(std::size(kLengths))]; break;
            }
            bytes.replace(start, size, now);
            break;
        }
        }
    }
    endMarkOnly = count == 1 && endMarks == 1 ? endMark : EndMark::None;
    return bytes;
}

qsizetype firstDifference(QByteArrayView a, QByteArrayView b) {
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i;
}

// A damaged file as the program reads it, and what it must keep. A file with
// no UTF-8 sequence left is read as Latin-1 as a whole, so the undamaged file is
// compared in the same reading; in a file of UTF-8 with stray bytes only those
// bytes read as Latin-1, and they all stand from the damage on.
struct DamagedFile {
    QByteArray bytes;
    bool latin1 = false;     // the damage made the whole file read as Latin-1
    bool mixed = false;      // the damage left stray bytes in UTF-8 text
    QByteArray text;         // the file's text as the reader gets it
    QByteArray undamaged;    // the undamaged file's text in the same reading
    qsizetype damageAt = 0;  // first character of `text` that differs from `undamaged`
    EndMark endMarkOnly = EndMark::None;  // the one damage, when it was of those kinds
    // Reading stops at the damage: the undamaged records that end before it are kept.
    QByteArrayView kept() const { return QByteArrayView(undamaged).first(damageAt); }
};

DamagedFile damage(testenv::Rng& rng, const QByteArray& original, const QString& path) {
    DamagedFile d;
    d.bytes = damaged(rng, original, d.endMarkOnly);
    QFile::remove(path);  // a new file each time: some file systems flush one cut to nothing at once
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(d.bytes) != d.bytes.size()) return d;
    out.close();
    logstore::adif::FileText text;
    if (!text.read(path)) return d;
    d.text = text.text().toByteArray();
    d.latin1 = text.encoding() == logstore::adif::FileText::Encoding::Latin1;
    d.mixed = text.encoding() == logstore::adif::FileText::Encoding::Mixed;
    d.undamaged = d.latin1 ? QString::fromLatin1(original).toUtf8() : original;
    d.damageAt = firstDifference(d.text, d.undamaged);
    return d;
}

class AdifMutation : public LogStoreTest {
protected:
    QString damagedPath() const { return data.file(QStringLiteral("damaged.adi")); }

    // What the damaged copies read by readDamagedCopies() were.
    struct Tally {
        int keptRecords = 0, latin1Files = 0, mixedFiles = 0;
        std::map<EndMark, int> endMarkFiles;
    };
    // Reads `count` damaged copies of the fixtures (case i damages fixture i
    // modulo their number) as "kept" below says; true when all `count` ran.
    bool readDamagedCopies(const std::vector<Fixture>& fixtures, int count, Tally& tally) {
        std::vector<QByteArray> originals;
        for (const Fixture& f : fixtures) {
            originals.push_back(fixtureBytes(f));
            EXPECT_EQ(recordCount(originals.back()), f.records) << f.path;
        }
        testenv::SeededCases cases(count);
        for (int i = cases.first(); i < cases.end() && !HasFailure(); ++i) {
            testenv::Rng rng = cases.start(i);
            const Fixture& f = fixtures[static_cast<std::size_t>(i) % fixtures.size()];
            const DamagedFile d = damage(rng, originals[static_cast<std::size_t>(i) % fixtures.size()], damagedPath());
            EXPECT_FALSE(d.text.isEmpty() && !d.bytes.isEmpty()) << "not read back, " << cases.current();
            int kept = 0;
            EXPECT_TRUE(readsFirst(d.kept(), d.text, kept)) << f.path << ", " << cases.current();
            if (d.endMarkOnly != EndMark::None) {
                EXPECT_TRUE(readsEveryRecord(d.undamaged, d.text)) << f.path << ", " << cases.current();
                ++tally.endMarkFiles[d.endMarkOnly];
            }
            tally.keptRecords += kept;
            tally.latin1Files += d.latin1;
            tally.mixedFiles += d.mixed;
        }
        return cases.end() - cases.first() == count;
    }
};

constexpr EndMark kEndMarks[] = {EndMark::LengthPastRecordEnd, EndMark::ValueOnlyTheMark,
                                 EndMark::ValuePastTheLastMark};

// "Kept" means: every record that ends (with its "<EOR>") before the first
// damaged character is read with the same tags and values in the same order,
// ahead of anything read from the damage on. When the one damage makes a value
// run past its record's "<EOR>", every record of the file is read as it was or
// into a record the reader names in a box.
TEST_F(AdifMutation, ReaderKeepsEveryRecordBeforeTheDamage) {
    Tally t;
    if (readDamagedCopies({std::begin(kFixtures), std::end(kFixtures)}, kDamagedFiles, t) && !HasFailure()) {
        // The damage falls anywhere: most files keep records, some turn Latin-1,
        // some keep their UTF-8 around stray bytes.
        EXPECT_GT(t.keptRecords, kDamagedFiles);
        EXPECT_GT(t.latin1Files, kDamagedFiles / 20);
        EXPECT_GT(t.mixedFiles, kDamagedFiles / 20);
        for (const EndMark kind : kEndMarks) EXPECT_GT(t.endMarkFiles[kind], kDamagedFiles / 200);
    }
}

// The program's own file, damaged: a copy whose layout the damage broke reads
// as another program's file, one whose layout holds reads by that layout; each
// keeps its records as above.
TEST_F(AdifMutation, OwnFileKeepsEveryRecordBeforeTheDamage) {
    Tally t;
    if (readDamagedCopies({kOwnFixture}, kDamagedOwnFiles, t) && !HasFailure()) {
        EXPECT_GT(t.keptRecords, kDamagedOwnFiles / 2);
        EXPECT_GT(t.mixedFiles, kDamagedOwnFiles / 20);
        for (const EndMark kind : kEndMarks) EXPECT_GT(t.endMarkFiles[kind], kDamagedOwnFiles / 200);
    }
}

// The program's own file, damaged after its header: an open that keeps fewer
// contacts than the file was written with says so in a box, and the file
// counts as partly read, so that no save replaces it without a question.
TEST_F(AdifMutation, OwnFileThatLosesAContactSaysSo) {
    const QByteArray original = fixtureBytes(kOwnFixture);
    const qsizetype header = original.indexOf("<EOH>\n\n") + 7;
    ASSERT_GT(header, 7);
    // Every case opens into the same log, emptied; neither that log nor its
    // backups need to wait for the disk, and backups play no part here.
    newLog();
    logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("PRAGMA synchronous = OFF"));
    Globals::G_Backup_Dir.clear();
    int lost = 0;
    testenv::SeededCases cases(kDamagedOwnFiles);
    for (int i = cases.first(); i < cases.end() && !HasFailure(); ++i) {
        testenv::Rng rng = cases.start(i);
        const DamagedFile d = damage(rng, original, damagedPath());
        if (d.damageAt < header) continue;  // the header's own count is no longer the writer's
        prompts.clear();
        logstore::clearPartlyReadFiles();
        ASSERT_TRUE(logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("DELETE FROM Log_DB")));
        Globals::G_Log_DB_DB_Key = 0;
        Globals::LoadLogFile(damagedPath(), false);
        if (rows().size() >= kOwnFixture.records) continue;
        ++lost;
        ASSERT_FALSE(prompts.texts().isEmpty()) << rows().size() << " contacts kept, " << cases.current();
        ASSERT_TRUE(logstore::isPartlyReadFile(damagedPath())) << cases.current();
    }
    if (cases.end() - cases.first() == kDamagedOwnFiles && !HasFailure()) {
        EXPECT_GT(lost, kDamagedOwnFiles / 10);
    }
}

// The merge stores each kept record as the undamaged file's merge stores it:
// the log's first rows are the same, column for column. A length that ends just
// past its record's end changes no row, or the reader says it cannot tell; a
// value that is only its record's end mark is said; a last value that runs on
// past its mark into text is cut there, said, and changes no row.
TEST_F(AdifMutation, MergeKeepsEveryRecordBeforeTheDamage) {
    // The records before the damage read alike in every encoding: a file read as
    // Latin-1 throughout holds no UTF-8 sequence there, so they are ASCII, and
    // stray bytes stand only from the damage on.
    struct Reference {
        QByteArray bytes;
        QVector<Row> rows;  // the undamaged file merged
    };
    std::vector<Reference> references;
    for (const Fixture& f : kFixtures) {
        Reference ref{fixtureBytes(f), {}};
        newLog();
        writeFile(damagedPath(), ref.bytes);
        Globals::LoadLogFile(damagedPath(), true);
        ref.rows = rows();
        ASSERT_EQ(ref.rows.size(), f.records) << f.path;
        EXPECT_TRUE(prompts.texts().isEmpty()) << f.path << ": " << prompts.texts().join('|').toStdString();
        references.push_back(std::move(ref));
    }
    // Every case merges into the same log, emptied; neither that log nor its
    // backups need to wait for the disk, and backups play no part here.
    newLog();
    logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("PRAGMA synchronous = OFF"));
    Globals::G_Backup_Dir.clear();
    testenv::SeededCases cases(kDamagedFiles);
    for (int i = cases.first(); i < cases.end() && !HasFailure(); ++i) {
        testenv::Rng rng = cases.start(i);  // the same damaged file as the reader's case i
        if (i % kMergeEvery != 0 && cases.end() - cases.first() > 1) continue;
        const std::size_t which = static_cast<std::size_t>(i) % std::size(kFixtures);
        const Reference& ref = references[which];
        const DamagedFile d = damage(rng, ref.bytes, damagedPath());
        const QVector<Row>& expected = ref.rows;
        prompts.clear();
        ASSERT_TRUE(logstore::sql::exec(Globals::G_Log_DB, QStringLiteral("DELETE FROM Log_DB")));
        Globals::G_Log_DB_DB_Key = 0;
        Globals::LoadLogFile(damagedPath(), true);
        const QVector<Row> merged = rows();
        int kept = 0;
        ASSERT_TRUE(readsFirst(d.kept(), d.text, kept));
        ASSERT_GE(merged.size(), kept) << kFixtures[which].path << ", " << cases.current();
        for (int r = 0; r < kept; ++r)
            ASSERT_EQ(merged[r], expected[r]) << kFixtures[which].path << " row " << r + 1 << ", " << cases.current();
        const QString said = prompts.texts().join('|');
        const bool cut = said.contains("Field Cut Short"), uncertain = said.contains("Uncertain Record End");
        switch (d.endMarkOnly) {
        case EndMark::None: break;
        case EndMark::LengthPastRecordEnd:
            if (!uncertain) {
                ASSERT_EQ(merged, expected) << kFixtures[which].path << ", " << cases.current();
            }
            break;
        case EndMark::ValueOnlyTheMark:
            ASSERT_TRUE(cut || uncertain) << kFixtures[which].path << ", " << cases.current();
            break;
        case EndMark::ValuePastTheLastMark:
            ASSERT_TRUE(cut) << kFixtures[which].path << ", " << cases.current();
            ASSERT_EQ(merged, expected) << kFixtures[which].path << ", " << cases.current();
            break;
        }
    }
}

}  // namespace
