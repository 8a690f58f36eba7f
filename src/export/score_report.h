// The Emberpoint score report: one fixed-column line per QSO, a running number
// for each newly worked SPC, the QSO's points, and the list of missing data.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include "export/log_rows.h"

namespace exporting {

struct ScoreReport {
    QStringList lines;  // one per row, in row order
    QString errors;     // each error followed by two line endings; empty when clean
};

// The report of these rows for the operator's own call.
ScoreReport BuildScoreReport(const QVector<LogRow>& rows, const QString& myCall);

// The band without one trailing "M" or "m" ("20M" -> "20", "70CM" -> "70C").
QString BandStem(const QString& band);

// True when a member number counts as a member: the number test of the log store.
bool IsMemberNumber(const QString& trelk);

}  // namespace exporting
