// Locale-aware plain decimal numbers for the contact fields.
#include "membership/numbers.h"

#include <QLocale>
#include <QRegularExpression>

namespace membership {

std::optional<double> parseDecimal(const QString& text) {
    // The user's separator is looked up only for a text that needs it: the gate
    // reads several numbers on every keystroke.
    QString localPoint;
    bool localLooked = false;
    QByteArray plain;
    plain.reserve(text.size());
    bool digits = false;
    bool point = false;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) plain.append(char(text[i++].unicode()));
    while (i < text.size()) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            plain.append(char(c.unicode()));
            digits = true;
            ++i;
        } else if (!point && c == u'.') {
            plain.append('.');
            point = true;
            ++i;
        } else if (!point && (localLooked || (localPoint = QLocale().decimalPoint(), localLooked = true)) &&
                   localPoint.size() > 0 && QStringView(text).mid(i).startsWith(localPoint)) {
            plain.append('.');
            point = true;
            i += localPoint.size();
        } else {
            return std::nullopt;
        }
    }
    // A text such as "+", "." or "" has no digit and is not a number.
    if (!digits) return std::nullopt;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok) return std::nullopt;
    return v;
}

QString formatFreqShown(double mhz) {
    QLocale loc;
    // Without this option a large value would be written with group separators, which parseDecimal
    // rejects when the text is read back.
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    return loc.toString(mhz, 'f', 6);
}

QString formatFreqStored(double mhz) { return QString::number(mhz, 'f', 6); }

QString freqTextForStorage(const QString& shownText) {
    const auto v = parseDecimal(shownText.trimmed());
    // The text is trimmed first, so " 7.03 " is stored as "7.030000" rather than kept as typed.
    return v ? formatFreqStored(*v) : shownText;
}

double leadingValue(const QString& text) {
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

QString normalisedPower(const QString& text) {
    const double v = leadingValue(text);
    // Zero, negatives and texts with no leading number ("W", "0W") fall through unchanged.
    if (!(v > 0.0)) return text;
    // 'g' with 15 significant digits drops trailing zeros: "2.50" gives 2.5, which is written as
    // "2.5".
    return QString::number(v, 'g', 15);
}

}  // namespace membership
