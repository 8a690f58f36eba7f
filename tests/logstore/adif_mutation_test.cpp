// Damaged copies of the ADIF fixtures from a seeded generator, read by the ADIF
// reader and merged into a log: every record before the damage is kept, and a
// length that ends just past its record's end loses no record.
#include <QFile>
#include <algorithm>
#include <iterator>
#include <vector>

#include "logstore/adif_reader.h"
#include "logstore/adif_tokenizer.h"
#include "logstore_fixture.h"
#include "support/seeded_cases.h"

using namespace logstore_test;

namespace {

constexpr int kDamagedFiles = 10'000;
constexpr int kMergeEvery = 10;  // the merge takes every tenth damaged file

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

// Whether every record of `undamaged` is read from `text`, with the same tags in
// the same order and the same values but for blanks around them, or the reader
// said of some value that it may join two records.
::testing::AssertionResult readsEveryRecord(QByteArrayView undamaged, QByteArrayView text) {
    logstore::adif::Reader expected(undamaged), actual(text);
    std::vector<logstore::adif::Field> want, got;
    bool same = true, uncertain = false;
    int count = 0;
    for (; expected.next(want); ++count) {
        const bool read = actual.next(got);
        uncertain = uncertain || (read && actual.valueUncertain());
        same = same && read && want.size() == got.size();
        for (std::size_t k = 0; same && k < want.size(); ++k)
            same = expected.names()[static_cast<std::size_t>(want[k].nameId)] ==
                       actual.names()[static_cast<std::size_t>(got[k].nameId)] &&
                   expected.value(want[k]).trimmed() == actual.value(got[k]).trimmed();
    }
    while (actual.next(got)) {
        same = false;
        uncertain = uncertain || actual.valueUncertain();
    }
    if (same || uncertain) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the " << count << " records are not all read, and nothing was said";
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

// The length of the last field of one record changed so that its value ends
// just past the record's "<EOR>", or in the blanks after it: counted in
// characters, as a comment shortened by hand or a length in UTF-16 units gives.
// False when the text has no such field.
bool lengthPastRecordEnd(testenv::Rng& rng, QByteArray& bytes) {
    std::vector<std::pair<qsizetype, qsizetype>> values;  // value start, the "<EOR>" after it
    {
        const QByteArray upper = bytes.toUpper();
        logstore::adif::Reader reader(bytes);
        std::vector<logstore::adif::Field> fields;
        while (reader.next(fields)) {
            if (fields.empty()) continue;
            const logstore::adif::Field& last = fields.back();
            values.emplace_back(last.start, upper.indexOf("<EOR>", last.start + last.length));
        }
    }
    if (values.empty()) return false;
    const auto [start, mark] = values[rng.below(values.size())];
    if (mark < 0) return false;
    qsizetype blanks = 0;
    while (mark + 5 + blanks < bytes.size() && QByteArrayView(" \t\r\n").contains(bytes[mark + 5 + blanks])) ++blanks;
    qsizetype characters = rng.between(0, blanks);
    for (qsizetype k = start; k < mark + 5; ++k) characters += (static_cast<unsigned char>(bytes[k]) & 0xC0) != 0x80;
    // The value's length is the last one declared before it.
    const auto digits = lengthDigits(bytes.first(start));
    if (digits.empty()) return false;
    bytes.replace(digits.back().first, digits.back().second, QByteArray::number(characters));
    return true;
}

// One to three kinds of damage: a byte changed, the end cut off, a piece cut
// out, a piece repeated, noise let in, a declared length changed, a length
// ending just past its record's end. `pastRecordEndOnly` tells whether the
// last kind was the only damage.
QByteArray damaged(testenv::Rng& rng, QByteArray bytes, bool& pastRecordEndOnly) {
    static const char* const kLengths[] = {"0", "", "-1", "1x", "99999999999999999999999", "2147483648"};
    const int count = static_cast<int>(rng.between(1, 3));
    int pastRecordEnd = 0;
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
        case 5: pastRecordEnd += lengthPastRecordEnd(rng, bytes); break;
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
    pastRecordEndOnly = count == 1 && pastRecordEnd == 1;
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
    bool pastRecordEndOnly = false;  // the one damage: a length ending just past its record's end
    // Reading stops at the damage: the undamaged records that end before it are kept.
    QByteArrayView kept() const { return QByteArrayView(undamaged).first(damageAt); }
};

DamagedFile damage(testenv::Rng& rng, const QByteArray& original, const QString& path) {
    DamagedFile d;
    d.bytes = damaged(rng, original, d.pastRecordEndOnly);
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
};

// "Kept" means: every record that ends (with its "<EOR>") before the first
// damaged character is read with the same tags and values in the same order,
// ahead of anything read from the damage on. When the one damage is a length
// that ends just past its record's end, every record of the file is read, or
// the reader says it cannot tell.
TEST_F(AdifMutation, ReaderKeepsEveryRecordBeforeTheDamage) {
    std::vector<QByteArray> originals;
    for (const Fixture& f : kFixtures) {
        originals.push_back(fixtureBytes(f));
        ASSERT_EQ(recordCount(originals.back()), f.records) << f.path;
    }
    int keptRecords = 0, latin1Files = 0, mixedFiles = 0, pastRecordEndFiles = 0;
    testenv::SeededCases cases(kDamagedFiles);
    for (int i = cases.first(); i < cases.end() && !HasFailure(); ++i) {
        testenv::Rng rng = cases.start(i);
        const std::size_t which = static_cast<std::size_t>(i) % std::size(kFixtures);
        const DamagedFile d = damage(rng, originals[which], damagedPath());
        ASSERT_FALSE(d.text.isEmpty() && !d.bytes.isEmpty()) << "not read back, " << cases.current();
        int kept = 0;
        ASSERT_TRUE(readsFirst(d.kept(), d.text, kept)) << kFixtures[which].path << ", " << cases.current();
        if (d.pastRecordEndOnly) {
            ASSERT_TRUE(readsEveryRecord(d.undamaged, d.text)) << kFixtures[which].path << ", " << cases.current();
            ++pastRecordEndFiles;
        }
        keptRecords += kept;
        latin1Files += d.latin1;
        mixedFiles += d.mixed;
    }
    if (cases.end() - cases.first() == kDamagedFiles) {
        // The damage falls anywhere: most files keep records, some turn Latin-1,
        // some keep their UTF-8 around stray bytes.
        EXPECT_GT(keptRecords, kDamagedFiles);
        EXPECT_GT(latin1Files, kDamagedFiles / 20);
        EXPECT_GT(mixedFiles, kDamagedFiles / 20);
        EXPECT_GT(pastRecordEndFiles, kDamagedFiles / 50);
    }
}

// The merge stores each kept record as the undamaged file's merge stores it:
// the log's first rows are the same, column for column. A length that ends just
// past its record's end changes no row, or the reader says it cannot tell.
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
        if (d.pastRecordEndOnly && !prompts.texts().join('|').contains("Uncertain Record End")) {
            ASSERT_EQ(merged, expected) << kFixtures[which].path << ", " << cases.current();
        }
    }
}

}  // namespace
