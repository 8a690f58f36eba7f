// Field and header formatting of written ADIF files.
#include "logstore/adif_format.h"

#include <QByteArrayView>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/globals.h"
#include "logstore/sqlite_util.h"
#include "membership/numbers.h"

namespace logstore::adif {

namespace {
// How append treats a stored value before writing it. AsStored values go out unchanged. Freq
// values are rewritten unless already in file form. QslFlag values go out only as "Y". State
// values are dropped when they read "DX".
enum class Rule { AsStored, Freq, QslFlag, State };

struct TagRule {
    const char* tag;
    const char* column;
    Rule rule;
};

// Written in this order; STATE comes before STATION_CALLSIGN, TRELK after RX_PWR.
constexpr std::array<TagRule, 23> kTags{{
    {"BAND", "Log_BAND", Rule::AsStored},
    {"CALL", "Log_CALL", Rule::AsStored},
    {"COMMENT", "Log_COMMENT", Rule::AsStored},
    {"CONTEST_ID", "Log_CONTEST_ID", Rule::AsStored},
    {"COUNTRY", "Log_COUNTRY", Rule::AsStored},
    {"FREQ", "Log_FREQ", Rule::Freq},
    {"GRIDSQUARE", "Log_GRIDSQUARE", Rule::AsStored},
    {"MODE", "Log_MODE", Rule::AsStored},
    {"NAME", "Log_NAME", Rule::AsStored},
    {"OPERATOR", "Log_OPERATOR", Rule::AsStored},
    {"QSL_RCVD", "Log_QSL_RCVD", Rule::QslFlag},
    {"QSL_SENT", "Log_QSL_SENT", Rule::QslFlag},
    {"QSO_DATE", "Log_QSO_DATE", Rule::AsStored},
    {"QTH", "Log_QTH", Rule::AsStored},
    {"RST_RCVD", "Log_RST_RCVD", Rule::AsStored},
    {"RST_SENT", "Log_RST_SENT", Rule::AsStored},
    {"RX_PWR", "Log_RX_PWR", Rule::AsStored},
    {"TRELK", "Log_TRELK", Rule::AsStored},
    {"STATE", "Log_STATE", Rule::State},
    {"STATION_CALLSIGN", "Log_STATION_CALLSIGN", Rule::AsStored},
    {"TIME_OFF", "Log_TIME_OFF", Rule::AsStored},
    {"TIME_ON", "Log_TIME_ON", Rule::AsStored},
    {"TX_PWR", "Log_TX_PWR", Rule::AsStored},
}};
}  // namespace

// Counts UTF-16 units but skips low surrogates, so a surrogate pair counts once: an emoji after
// "a" is three units and gives 2.
qsizetype codePoints(const QString& text) {
    qsizetype n = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate()) ++n;
    return n;
}

// The Latin-1 bytes of tag are a temporary that lives to the end of the full expression, so the
// view stays valid for the whole appendField call.
QString fieldLine(const QString& tag, const QString& value) {
    QString line;
    appendField(line, QLatin1StringView(tag.toLatin1()), value);
    return line;
}

void appendField(QString& out, QLatin1StringView tag, const QString& value) {
    out += QLatin1Char('<');
    out += tag;
    out += QLatin1Char(':');
    out += QString::number(codePoints(value));
    out += QLatin1Char('>');
    out += value;
}



// Worked example: "14.0605" gives mhz 14.0605, hz 14060500, then "14" and "060500", so
// "14.060500". Text that parses to nothing falls back to 0.0 through value_or.
QString freqForFile(const QString& storedFreq) {
    double mhz = membership::parseDecimal(storedFreq.trimmed()).value_or(0.0);
    // Far beyond any radio frequency: no whole number of hertz can hold it.
    if (!std::isfinite(mhz) || std::fabs(mhz) > 1e12) mhz = 0.0;
    const long long hz = std::llround(mhz * 1000000.0);
    // The sign is printed apart from the digits so a value whose whole part is 0 keeps it: hz
    // -500000 gives "-0.500000".
    const long long magnitude = hz < 0 ? -hz : hz;
    // The worst case is sign, 13 whole digits, point and 6 decimals, plus the terminator: 22
    // bytes.
    char text[32];
    const int len = std::snprintf(text, sizeof text, "%s%lld.%06lld", hz < 0 ? "-" : "", magnitude / 1000000,
                                  magnitude % 1000000);
    return QString::fromLatin1(text, len);
}

QString timeStamp(const QDateTime& moment) {
    // The moment is formatted in its own time spec; only the "Z" is appended, and nothing is
    // converted here.
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('Z');
}

// values[i] is written after kHeaderLines[i]. The empty entries line up with the blank lines and
// "<EOH>", which carry no value.
QString header(const QString& firstLine, qint64 recordCount, const QString& nativePath, const QDateTime& created) {
    const std::array<QString, kHeaderLines.size()> values{Globals::G_Version,
                                                          Globals::G_Compiler_Version,
                                                          Globals::G_Build_Date,
                                                          QString(),
                                                          Globals::G_My_Callsign,
                                                          Globals::G_My_TRELK_Nr,
                                                          timeStamp(created),
                                                          QString::number(recordCount),
                                                          nativePath,
                                                          QString(),
                                                          QString(),
                                                          QString()};
    QString out = firstLine + kLineEnd;
    for (std::size_t i = 0; i < kHeaderLines.size(); ++i)
        out += QLatin1StringView(kHeaderLines[i]) + values[i] + kLineEnd;
    return out;
}

// Tags are compared byte for byte, so lower-case names give -1. For example, ("CALL", -1) gives 1,
// and ("BAND", 1) gives -1 because BAND stands before CALL.
int writtenTagAfter(QByteArrayView tag, int after) {
    for (std::size_t i = static_cast<std::size_t>(after + 1); i < kTags.size(); ++i)
        if (tag == QByteArrayView(kTags[i].tag)) return static_cast<int>(i);
    return -1;
}

RecordWriter::RecordWriter(const sql::Statement& stmt) : stmt_(stmt) {
    // Column lookups follow kTags order, so columns_[i] belongs to kTags[i]. The writer keeps stmt
    // by reference, so stmt must outlive it.
    for (const TagRule& t : kTags) columns_.push_back(stmt.columnIndex(QString::fromLatin1(t.column)));
}

namespace {
// Characters (code points) of UTF-8 text: every byte that does not continue a sequence.
qsizetype utf8CodePoints(QByteArrayView text) {
    qsizetype n = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// A stored text compared with an upper-case ASCII word, ignoring letter case.
bool equalsWord(QByteArrayView text, const char* word) {
    const qsizetype n = static_cast<qsizetype>(std::strlen(word));
    if (text.size() != n) return false;
    for (qsizetype k = 0; k < n; ++k) {
        const char c = text[k];
        // Only ASCII lower case is folded, so word must already be upper case: "y" matches "Y".
        if ((c >= 'a' && c <= 'z' ? char(c - 32) : c) != word[k]) return false;
    }
    return true;
}

// A stored frequency already in the written form: up to eight whole digits
// (no leading zero but a lone "0"), ".", six decimals.
bool isFileFreq(QByteArrayView text) {
    const qsizetype point = text.indexOf('.');
    // "14.060500" passes: the point is at 2 and the size is 9. "14.0605" fails on size and is
    // reformatted. "014.060500" fails on its leading zero.
    if (point < 1 || point > 8 || text.size() != point + 7) return false;
    if (text[0] == '0' && point > 1) return false;
    for (qsizetype k = 0; k < text.size(); ++k)
        if (k != point && (text[k] < '0' || text[k] > '9')) return false;
    return true;
}
}  // namespace

// The first pass picks the values and sizes the record. The second writes into a buffer grown
// once, with no per-byte checks.
void RecordWriter::append(QByteArray& out) const {
    // The values first, then the record in one piece: "<TAG:length>value\n" each.
    std::array<QByteArrayView, kTags.size()> values{};
    // Holds the converted frequency so value can point at it until the write pass; one buffer is
    // enough because FREQ is the only Freq tag.
    QByteArray freq;
    // Eight bytes are reserved for the record end, which needs seven.
    qsizetype room = 8;  // "<EOR>\n\n"
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        const int col = columns_[static_cast<int>(i)];
        if (col < 0) continue;  // a database of another layout lacks the column
        QByteArrayView value = stmt_.utf8(col);
        // An empty stored value leaves out the whole field, not just its value.
        if (value.isEmpty()) continue;  // NULL or empty
        switch (kTags[i].rule) {
        case Rule::AsStored: break;
        case Rule::Freq:
            if (!isFileFreq(value)) {
                freq = freqForFile(QString::fromUtf8(value)).toUtf8();
                value = freq;
            }
            break;
        case Rule::QslFlag:
            // A flag is written only when it reads "Y" in any case, and then as "Y"; every other
            // value is left out.
            if (!equalsWord(value, "Y")) continue;
            value = "Y";
            break;
        case Rule::State:
            if (equalsWord(value, "DX")) continue;
            break;
        }
        values[i] = value;
        // The 24 extra bytes cover '<', ':', '>', the line end and the digits of the length.
        room += static_cast<qsizetype>(std::strlen(kTags[i].tag)) + 24 + value.size();  // marks, length, line end
    }
    const qsizetype start = out.size();
    // The buffer is grown to the upper bound; earlier content before start is untouched.
    out.resize(start + room);
    char* p = out.data() + start;
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        const QByteArrayView value = values[i];
        if (value.isEmpty()) continue;
        *p++ = '<';
        for (const char* t = kTags[i].tag; *t; ++t) *p++ = *t;
        *p++ = ':';
        // 20 characters hold any 64-bit count, which has at most 19 digits.
        p = std::to_chars(p, p + 20, utf8CodePoints(value)).ptr;
        *p++ = '>';
        std::memcpy(p, value.data(), static_cast<std::size_t>(value.size()));
        p += value.size();
        *p++ = '\n';
    }
    std::memcpy(p, "<EOR>\n\n", 7);
    p += 7;
    // The unused part of the reserved room is cut off, leaving out exactly the bytes written.
    out.truncate(p - out.constData());
}

}  // namespace logstore::adif
