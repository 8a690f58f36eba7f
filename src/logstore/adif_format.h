// The ADIF form the program writes: header lines, field lines and the value
// rules of every tag, shared by the whole-log writer and the selected-rows export.
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>
#include <QVector>
#include <array>

namespace logstore::sql {
class Statement;
}

namespace logstore::adif {

inline const QString kLineEnd = QStringLiteral("\n");

// The first header line of a whole log, and of a file of selected rows.
inline constexpr char kLogFirstLine[] = "ADIF Log Created by TRELK Brindlewatch";
inline constexpr char kSelectedRowsFirstLine[] = "ADIF Log Created by TREL BrindleCwatch";
// How the header's other twelve lines start, in order. A line whose start ends
// in ": " goes on with its value (one line of text; the file's path may hold
// line ends); the others are just that.
inline constexpr std::array<const char*, 12> kHeaderLines{
    "Version: ",     "Compiler: ", "Build: ", "", "Callsign: ", "TRELK Nr.: ", "Log Created: ", "Record Count: ",
    "Log Filename: ", "",          "<EOH>",  ""};

// Where a tag stands in the order in which the writers write the tags (0 for
// BAND), when it is written there after the tag at `after` (-1: from the first);
// -1 when it is not. Tag names as written: upper case.
int writtenTagAfter(QByteArrayView tag, int after);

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
