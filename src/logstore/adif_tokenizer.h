// The ADIF tokenizer: the file's text as UTF-8, and a record reader that
// follows the declared length of every value.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <absl/container/flat_hash_map.h>
#include <optional>
#include <string>
#include <vector>

namespace logstore::adif {

// The whole text of an ADIF file as UTF-8. A file of valid UTF-8 is kept as it
// is; a file with no UTF-8 sequence at all (a byte-order mark aside) is read as
// Latin-1 throughout; in a file that mixes both, each valid UTF-8 sequence stays
// one character and every other byte is the Latin-1 character of that byte.
class FileText {
public:
    enum class Encoding { Utf8, Latin1, Mixed };
    // Reads the whole file; false when it cannot be opened or read.
    bool read(const QString& path);
    QByteArrayView text() const { return bytes_; }
    Encoding encoding() const { return encoding_; }
    // Where in text() the characters stand that were single Latin-1 bytes in a
    // mixed file, in ascending order (empty for the other two encodings).
    const std::vector<qsizetype>& latin1Characters() const { return latin1_; }

private:
    QByteArray bytes_;
    Encoding encoding_ = Encoding::Utf8;
    std::vector<qsizetype> latin1_;
};

// One field of a record: its tag name and its value, `length` bytes of the text
// from `start`.
struct Field {
    int nameId = 0;  // index of the tag name (upper case) in Reader::names()
    qsizetype start = 0;
    qsizetype length = 0;
};

// Walks ADIF text (valid UTF-8) record by record, following the declared length
// of every value. A text whose first character is "<" has no header; any other
// text must hold an "<EOH>" tag. Every "<EOR>" (any letter case, with or without
// a length) ends a record; text after the last one forms no record (unreadTail()
// tells whether a record was started there). Tags without a length (other than
// EOH/EOR) are ignored.
//
// Lengths from other programs count characters or UTF-8 bytes. Where the two
// differ, the value takes the count after which the text goes on cleanly (a
// blank, a line end, a tag, the end of the text), characters when both do.
// A value never reaches past the "<EOR>" of its record into the records after
// it: one that would is cut at that "<EOR>" (valueCut() says so). A value may
// still hold the text "<EOR>" when it ends cleanly and no field follows that
// text inside it; then the fields after the value, up to the next "<EOR>",
// decide. One that repeats a tag the record already holds (the value's own tag
// included) shows that the "<EOR>" ended the record: the value is cut at its
// last "<EOR>". So is one after which no "<EOR>" follows at all, which would
// leave its record unfinished. When fields follow that repeat nothing and the
// value ends just past that "<EOR>" (blanks aside), or is only that mark, the
// reader cannot tell: the value is kept whole and valueUncertain() says so.
// The text must outlive the reader.
//
// A file in the program's own layout is read by that layout alone, since its
// values may hold any text, marks and whole fields included: the header exactly
// as the writers write it (adif_format.h), then records of one field line
// "<TAG:count>value" each (a tag the writers write, in their order; the count
// in characters), each record ended by a line "<EOR>" and an empty line, and
// as many records as the header counts. Every value is then exactly its count
// of characters, with no look at what it holds. A file that opens like the
// program's own but breaks that layout anywhere (edited by hand, damaged, cut
// short) is read as any other program's file, so that what it says of a
// record is said. Its header still states how many records the file should
// hold (statedRecordCount()), whatever encoding or layout its records have.
class Reader {
public:
    explicit Reader(QByteArrayView utf8);
    explicit Reader(const FileText& file);
    // "<EOH>" found, or the text has no header.
    bool headerOk() const { return headerOk_; }
    // The fields of the next record, in file order; false when no record is left.
    bool next(std::vector<Field>& fields);
    // 1-based position in the file of the record next() gave last; once next()
    // has returned false, the number of records the text holds.
    qsizetype recordNumber() const { return recordNumber_; }
    // The "Record Count" of a header that is the program's own as the writers
    // write it; nothing for any other header.
    std::optional<qsizetype> statedRecordCount() const { return statedCount_; }
    // The tag name of the first value of the record next() gave last that was
    // cut at the record's end; nothing when every value ended inside its record.
    std::optional<int> valueCut() const { return cutName_ < 0 ? std::nullopt : std::optional<int>(cutName_); }
    // The tag name of the first value of the record next() gave last that was
    // kept whole although it may join two records; nothing when none was.
    std::optional<int> valueUncertain() const {
        return uncertainName_ < 0 ? std::nullopt : std::optional<int>(uncertainName_);
    }
    // Once next() has returned false: whether a record was started after the
    // last complete one (a field with a length, or a length that runs past the
    // end of the text). Free text and tags without a length are no record.
    bool unreadTail() const;
    QByteArrayView value(const Field& f) const { return text_.sliced(f.start, f.length); }
    // Each distinct tag name met so far, once, in upper case; grows as the text is read.
    const std::vector<QByteArray>& names() const { return names_; }

private:
    enum Kind : char { Other, Eoh, Eor };
    // Whether the text is read by the program's own layout: maybe (the header
    // is the writers' own; the records are not looked at yet), yes or no.
    enum class Layout : char { Maybe, Own, Other };
    struct Tag {
        int nameId = 0;
        bool hasLength = false;
        qsizetype valueStart = 0, valueLength = 0;
    };
    // Where the tag opened at `open` ends (its '>', a '<' that starts another
    // tag, or the end of the text) and where its first two colons stand (-1: none).
    struct TagShape {
        qsizetype close = 0, colon = -1, typeColon = -1;
    };
    // Where a value counted from some point ends, and what it met on the way.
    struct Span {
        qsizetype end = 0;
        bool complete = false;        // the whole count was met
        bool ascii = true;            // no character outside ASCII
        qsizetype mark = -1;          // the first mark ending the record inside it
        qsizetype lastMark = -1;      // the last such mark before the count ended
        bool fieldAfterMark = false;  // a field follows that mark (the count was not followed further)
    };
    // How a value that keeps the mark ending its record would end.
    enum class Ending { Clean, Cut, Uncertain };
    // What follows a value that keeps a mark, up to the record's next mark: no
    // field, fields that repeat no tag of the record, a field that does, or
    // the end of the text without a mark.
    enum class After { Nothing, Fields, RepeatedTag, NoEnd };
    void readHeader();
    TagShape shapeOf(qsizetype open) const;
    // The value length the tag declares, when it declares one.
    std::optional<qsizetype> declaredLengthOf(const TagShape& tag) const;
    bool nextTag(Tag& tag);
    int internName(QByteArrayView raw);
    // The id of a tag name already met, -1 for a new one.
    int nameIdOf(QByteArrayView raw) const;
    Span charactersEnd(qsizetype from, qsizetype count) const;
    std::optional<qsizetype> bytesEnd(qsizetype from, qsizetype count, qsizetype limit) const;
    // Where the value ends by its count of UTF-8 bytes, when that count is the one
    // that serves (given where its count of characters ends); else nothing.
    std::optional<qsizetype> byteCountEnd(qsizetype from, qsizetype count, const Span& chars) const;
    // Where the value of `count` from `from` ends, by the rules above; `ending`
    // tells when it had to stop at the mark that ends its record, or kept a mark
    // that may end it.
    qsizetype valueEnd(qsizetype from, qsizetype count, Ending& ending) const;
    // The fields from `from` up to the next mark that ends a record.
    After recordAfter(qsizetype from) const;
    // Whether the text goes on cleanly at `at`: blank, a tag, or the end.
    bool cleanAt(qsizetype at) const;
    // Whether the tag opened at `open` is the mark that ends the current part
    // of the text: "<EOH>" in the header, "<EOR>" after it.
    bool isEndMark(qsizetype open, const TagShape& shape) const;
    // Whether the tag opened at `open` is a field: a tag with a length, not a mark.
    bool isFieldTag(qsizetype open, const TagShape& shape) const;
    // Whether every record from `ownStart_` on has the program's own layout and
    // the header counts them; read once, before the first record.
    bool ownRecords();
    // The record of the program's own layout at `p`, its fields appended to
    // `fields` when given; false when the text there does not have that layout.
    // `p` ends after the record's empty line.
    bool ownRecord(qsizetype& p, std::vector<Field>* fields);
    // Where `count` characters from `from` end; nothing when the text ends first.
    std::optional<qsizetype> ownValueEnd(qsizetype from, qsizetype count) const;

    QByteArrayView text_;
    const std::vector<qsizetype>* latin1_ = nullptr;  // Latin-1 characters of a mixed file
    bool latin1Text_ = false;                          // every character was one Latin-1 byte
    qsizetype pos_ = 0;
    qsizetype recordEnd_ = 0;  // just after the header or the last "<EOR>"
    bool headerOk_ = false;
    Kind endMark_ = Eoh;  // the mark that ends the part being read
    qsizetype recordNumber_ = 0;
    int cutName_ = -1;
    int uncertainName_ = -1;
    std::vector<QByteArray> names_;
    std::vector<Kind> kinds_;
    absl::flat_hash_map<std::string, int> ids_;  // upper-case name -> its index in names_
    std::string key_;                            // the name being looked up, in upper case
    int lastName_ = -1;
    // Per name: the part of the text (the header, then each record) that last
    // held a field of that name. part_ counts the parts read so far.
    std::vector<qsizetype> heldIn_;
    qsizetype part_ = 0;
    Layout layout_ = Layout::Other;
    qsizetype ownStart_ = 0;  // where the records of the program's own layout start
    std::optional<qsizetype> statedCount_;  // how many records the program's own header counts
};

}  // namespace logstore::adif
