// Field and header formatting of written ADIF files.
#include "logstore/adif_format.h"

#include <array>
#include <cmath>

#include "app/globals.h"
#include "logstore/sqlite_util.h"
#include "membership/numbers.h"

namespace logstore::adif {

namespace {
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

qsizetype codePoints(const QString& text) {
    qsizetype n = 0;
    for (const QChar c : text)
        if (!c.isLowSurrogate()) ++n;
    return n;
}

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



QString freqForFile(const QString& storedFreq) {
    double mhz = membership::parseDecimal(storedFreq.trimmed()).value_or(0.0);
    // Far beyond any radio frequency: no whole number of hertz can hold it.
    if (!std::isfinite(mhz) || std::fabs(mhz) > 1e12) mhz = 0.0;
    const long long hz = std::llround(mhz * 1000000.0);
    const QString digits = QStringLiteral("%1").arg(hz < 0 ? -hz : hz, 7, 10, QLatin1Char('0'));
    return (hz < 0 ? QStringLiteral("-") : QString()) + digits.left(digits.size() - 6) + QLatin1Char('.') +
           digits.right(6);
}

QString timeStamp(const QDateTime& moment) {
    return moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('Z');
}

QString header(const QString& firstLine, qint64 recordCount, const QString& nativePath, const QDateTime& created) {
    const QStringList lines{firstLine,
                            QStringLiteral("Version: ") + Globals::G_Version,
                            QStringLiteral("Compiler: ") + Globals::G_Compiler_Version,
                            QStringLiteral("Build: ") + Globals::G_Build_Date,
                            QString(),
                            QStringLiteral("Callsign: ") + Globals::G_My_Callsign,
                            QStringLiteral("TRELK Nr.: ") + Globals::G_My_TRELK_Nr,
                            QStringLiteral("Log Created: ") + timeStamp(created),
                            QStringLiteral("Record Count: ") + QString::number(recordCount),
                            QStringLiteral("Log Filename: ") + nativePath,
                            QString(),
                            QStringLiteral("<EOH>"),
                            QString()};
    QString out;
    for (const QString& l : lines) out += l + kLineEnd;
    return out;
}

RecordWriter::RecordWriter(const sql::Statement& stmt) : stmt_(stmt) {
    for (const TagRule& t : kTags) columns_.push_back(stmt.columnIndex(QString::fromLatin1(t.column)));
}

void RecordWriter::append(QString& out) const {
    for (std::size_t i = 0; i < kTags.size(); ++i) {
        const int col = columns_[static_cast<int>(i)];
        if (col < 0) continue;  // a database of another layout lacks the column
        const QString value = stmt_.text(col);
        if (value.isEmpty()) continue;
        const QLatin1StringView tag(kTags[i].tag);
        switch (kTags[i].rule) {
        case Rule::AsStored: appendField(out, tag, value); break;
        case Rule::Freq: appendField(out, tag, freqForFile(value)); break;
        case Rule::QslFlag:
            if (value.compare(QLatin1String("Y"), Qt::CaseInsensitive) != 0) continue;
            appendField(out, tag, QStringLiteral("Y"));
            break;
        case Rule::State:
            if (value.compare(QLatin1String("DX"), Qt::CaseInsensitive) == 0) continue;
            appendField(out, tag, value);
            break;
        }
        out += kLineEnd;
    }
    out += QStringLiteral("<EOR>") + kLineEnd + kLineEnd;
}

}  // namespace logstore::adif
