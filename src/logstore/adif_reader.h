// The ADIF reader: the file's text, a record reader that follows the declared
// length of every value, and Globals.LoadLogFile, which stores the records in
// Log_DB (open and merge).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace logstore::adif {

// The whole text of an ADIF file as UTF-8: the file's bytes as they are when
// they are valid UTF-8, else read as Latin-1.
class FileText {
public:
    // Reads the whole file; false when it cannot be opened or read.
    bool read(const QString& path);
    QByteArrayView text() const { return bytes_; }

private:
    QByteArray bytes_;
};

// One field of a record: its tag name and its value, `length` bytes of the text
// from `start` (as many characters as declared, fewer at the end of the text).
struct Field {
    int nameId = 0;  // index of the tag name (upper case) in Reader::names()
    qsizetype start = 0;
    qsizetype length = 0;
};

// Walks ADIF text (valid UTF-8) record by record, following the declared length
// of every value. A text whose first character is "<" has no header; any other
// text must hold an "<EOH>" tag. Every "<EOR>" (any letter case, with or without
// a length) ends a record wherever it stands; text after the last one forms no
// record (unreadTail() tells whether it held any). Tags without a length (other
// than EOH/EOR) are ignored. The text must outlive the reader.
class Reader {
public:
    explicit Reader(QByteArrayView utf8);
    // "<EOH>" found, or the text has no header.
    bool headerOk() const { return headerOk_; }
    // The fields of the next record, in file order; false when no record is left.
    bool next(std::vector<Field>& fields);
    // 1-based position in the file of the record next() gave last.
    qsizetype recordNumber() const { return recordNumber_; }
    // Once next() has returned false: whether anything but blanks and tags
    // without a value (such as an end-of-file marker) follows the last complete
    // record, i.e. a last record cut short or one whose length ran past the end.
    bool unreadTail() const;
    QByteArrayView value(const Field& f) const { return text_.sliced(f.start, f.length); }
    // Each distinct tag name met so far, once, in upper case; grows as the text is read.
    const std::vector<QByteArray>& names() const { return names_; }

private:
    enum Kind : char { Other, Eoh, Eor };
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
    TagShape shapeOf(qsizetype open) const;
    // The value length the tag declares, when it declares one.
    std::optional<qsizetype> declaredLengthOf(const TagShape& tag) const;
    bool nextTag(Tag& tag);
    int internName(QByteArrayView raw);
    qsizetype charactersEnd(qsizetype from, qsizetype count) const;

    QByteArrayView text_;
    qsizetype pos_ = 0;
    qsizetype recordEnd_ = 0;  // just after the header or the last "<EOR>"
    bool headerOk_ = false;
    qsizetype recordNumber_ = 0;
    std::vector<QByteArray> names_;
    std::vector<Kind> kinds_;
    int lastName_ = -1;
};

}  // namespace logstore::adif

namespace logstore {
// Files whose last read stopped part-way; saving the log over one asks first.
void markPartlyReadFile(const QString& path);
bool isPartlyReadFile(const QString& path);
void forgetPartlyReadFile(const QString& path);
void clearPartlyReadFiles();
}  // namespace logstore

namespace Globals {
// Reads an ADIF file into Log_DB; with checkDuplicates a record already in the
// log (same date, start time, call and band) is skipped. Reports to the user itself.
void LoadLogFile(const QString& file, bool checkDuplicates);
}  // namespace Globals
