// The ADIF form the program writes: header lines, field lines and the value
// rules of every tag, shared by the whole-log writer and the selected-rows export.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

namespace logstore::sql {
class Statement;
}

namespace logstore::adif {

inline const QString kLineEnd = QStringLiteral("\n");

// Number of characters (code points) of a text: the length an ADIF field states.
qsizetype codePoints(const QString& text);

// "<TAG:length>value".
QString fieldLine(const QString& tag, const QString& value);
// Appends "<TAG:length>value" to out.
void appendField(QString& out, QLatin1StringView tag, const QString& value);

// A stored Log_FREQ text in MHz as the file's FREQ value: six decimals and "."
// ("14.0605" -> "14.060500"); a text that is no number gives "0.000000".
QString freqForFile(const QString& storedFreq);

// The thirteen header lines, each followed by the line end.
QString header(const QString& firstLine, qint64 recordCount, const QString& nativePath, const QDateTime& created);

// Time stamp text "YYYY-MM-DD HH:MM:SSZ".
QString timeStamp(const QDateTime& moment);

// Writes the records of a "SELECT ROWID, * FROM Log_DB ..." result: looks the
// columns up by name once, then appends the current row's record as UTF-8 (the
// form the file takes), working on the stored bytes.
class RecordWriter {
public:
    explicit RecordWriter(const sql::Statement& stmt);
    void append(QByteArray& out) const;

private:
    const sql::Statement& stmt_;
    QVector<int> columns_;  // one per written tag; -1 when the result lacks that column
};

}  // namespace logstore::adif
