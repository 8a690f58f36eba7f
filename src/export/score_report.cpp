// Building the Emberpoint score report text from the log rows.
#include "export/score_report.h"

#include <QSet>

#include "export/text_format.h"
#include "logstore/logdb.h"

namespace exporting {
namespace {

// End columns (counted from 1) up to which blanks follow fields 1 to 7.
constexpr int kOwnCallEnd = 13, kBandEnd = 19, kTimeEnd = 25, kCallEnd = 38, kSpcEnd = 44,
              kMemberEnd = 52, kMarkEnd = 62;

QString missingText(const char* what, const LogRow& row, const QString& stem) {
    return QStringLiteral(" * ") + QLatin1String(what) + QStringLiteral(" is missing from QSO with ") +
           row.Log_CALL + QStringLiteral(" at ") + ColonTime(row.Log_TIME_ON) + QStringLiteral(" on ") +
           stem + QStringLiteral("M\n\n");
}

}  // namespace

QString BandStem(const QString& band) {
    if (band.endsWith(QLatin1Char('M'), Qt::CaseInsensitive)) return band.chopped(1);
    return band;
}

// The log store sets Log_Mbr_QSO by this same test of the trimmed text.
bool IsMemberNumber(const QString& trelk) { return logstore::isNumeric(trelk.trimmed()); }

ScoreReport BuildScoreReport(const QVector<LogRow>& rows, const QString& myCall) {
    ScoreReport report;
    QSet<QString> seenSpcs;  // upper-cased, so letter case does not matter
    qint64 spcCounter = 0;
    report.lines.reserve(rows.size());
    for (const LogRow& row : rows) {
        const QString stem = BandStem(row.Log_BAND);
        const QString spc = row.Log_STATE.isEmpty() ? row.Log_COUNTRY : row.Log_STATE;

        QString line = myCall;
        padTo(line, kOwnCallEnd);
        line += stem;
        padTo(line, kBandEnd);
        line += row.Log_TIME_ON.left(4);
        padTo(line, kTimeEnd);
        line += row.Log_CALL;
        padTo(line, kCallEnd);
        line += spc;
        padTo(line, kSpcEnd);
        if (spc.isEmpty()) report.errors += missingText("SPC", row, stem);
        line += row.Log_TRELK;
        padTo(line, kMemberEnd);
        if (row.Log_TRELK.isEmpty()) report.errors += missingText("Member Number", row, stem);
        const QString spcKey = spc.toUpper();
        if (seenSpcs.contains(spcKey)) {
            line += QLatin1Char('-');
        } else {
            seenSpcs.insert(spcKey);
            line += QString::number(++spcCounter);
        }
        padTo(line, kMarkEnd);
        line += IsMemberNumber(row.Log_TRELK) ? QLatin1Char('2') : QLatin1Char('1');
        report.lines.push_back(line);
    }
    return report;
}

}  // namespace exporting
