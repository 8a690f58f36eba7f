// The ADIF reader: a tokenizer that follows the declared length of every value,
// and Globals.LoadLogFile, which stores the records in Log_DB (open and merge).
#pragma once

#include <QByteArray>
#include <QString>
#include <span>
#include <vector>

namespace logstore::adif {

struct Field {
    int nameId = 0;         // index of the tag name (upper case) in ParseResult::names
    qsizetype start = 0;    // the value: `length` characters of the text from `start`,
    qsizetype length = 0;   // exactly as declared (fewer at the end of the text)
};

struct Record {
    qsizetype number = 0;  // 1-based position in the file
    std::size_t firstField = 0;  // its fields: ParseResult::fields from firstField on
    std::size_t fieldCount = 0;
};

struct ParseResult {
    bool headerOk = false;  // "<EOH>" found, or the text has no header (starts with "<")
    std::vector<Record> records;
    std::vector<Field> fields;  // the fields of all records, record after record
    std::span<const Field> fieldsOf(const Record& r) const { return {fields.data() + r.firstField, r.fieldCount}; }
    QString text;                // the text parsed; values point into it
    std::vector<QString> names;  // each distinct tag name once, upper case
    QStringView value(const Field& f) const { return QStringView(text).mid(f.start, f.length); }
    const QString& name(const Field& f) const { return names[static_cast<std::size_t>(f.nameId)]; }
};

// Splits ADIF text into records. A text whose first character is "<" has no header;
// any other text must hold an "<EOH>" tag. Every "<EOR>" (any letter case, with or
// without a length) ends a record wherever it stands; text after the last one is
// dropped. Tags without a length (other than EOH/EOR) are ignored.
ParseResult parse(QString text);

// File bytes as text: UTF-8, or Latin-1 when the bytes are not valid UTF-8.
QString decode(const QByteArray& bytes);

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
