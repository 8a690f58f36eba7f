// Text rules of the entry form that need no window.
#include "ui/logentry/entry_text.h"

#include <cmath>

#include "app/globals.h"

namespace logentry {

QString shownTime(const QDateTime& moment) { return moment.time().toString(QStringLiteral("HH:mm:ss")) + u'Z'; }

QString completeBand(const QString& typed) {
    QString band = typed.toUpper().trimmed();
    if (!band.isEmpty() && !band.endsWith(u'M', Qt::CaseInsensitive))
        band += band == QLatin1String("70") ? QStringLiteral("CM") : QStringLiteral("M");
    return band;
}

QString countryOfState(const QString& state) {
    // Each code in the lists is followed by one blank, so only a whole code matches.
    if (state.size() != 2) return {};
    const QString code = state + u' ';
    if (Globals::G_US_SPC_Str.contains(code, Qt::CaseInsensitive)) return QStringLiteral("United States");
    if (Globals::G_Can_SPC_Str.contains(code, Qt::CaseInsensitive)) return QStringLiteral("Canada");
    return {};
}

QString fourDecimalText(double mhz) {
    const double n = std::round(mhz * 10000.0);  // std::round takes halves away from zero
    QString s = QString::number(n / 10000.0, 'f', 4);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.'))) s.chop(1);
    return s;
}

QString qsyFieldText(qint64 hz) {
    const qint64 whole = hz / 1000000;
    const qint64 frac = hz % 1000000;
    return (whole > 0 ? QString::number(whole) : QString()) + u'.' + QStringLiteral("%1").arg(frac, 6, 10, QChar(u'0'));
}

bool isRunCaption(const QString& caption) { return caption.compare(QLatin1String("Run"), Qt::CaseInsensitive) == 0; }

QString noticeText(const QString& baseCall) { return QStringLiteral("No Log entries for ") + baseCall; }

}  // namespace logentry
