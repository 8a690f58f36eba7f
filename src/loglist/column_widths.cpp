// Saved log list widths: the settings line's text read into per-column widths.
#include "loglist/column_widths.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "loglist/log_list_columns.h"

namespace loglist {

QString defaultWidthsText() {
    QStringList parts;
    for (const auto& c : LogListColumns) parts << QString::number(c.defaultWidth);
    return parts.join(QStringLiteral(", "));
}

namespace {
// The number the text begins with (optional sign, digits, one decimal point),
// truncated toward zero; 0 when it begins with no number. Blanks before the
// number are skipped.
int leadingWidth(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace()) ++i;
    const qsizetype start = i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
    bool digits = false;
    while (i < text.size() && text[i].isDigit()) { ++i; digits = true; }
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit()) { ++i; digits = true; }
    }
    if (!digits) return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    return static_cast<int>(std::clamp(t, -1.0e9, 1.0e9));
}
}  // namespace

QVector<SavedWidth> parseColumnWidths(const QString& text) {
    QVector<SavedWidth> out;
    if (text.isEmpty()) return out;
    for (QStringView item : QStringView(text).split(u';')) {
        const qsizetype colon = item.indexOf(u':');
        if (colon < 0) continue;
        const QStringView key = item.left(colon).trimmed();
        for (const auto& c : LogListColumns) {
            if (key.compare(QLatin1String(c.key), Qt::CaseInsensitive) == 0) {
                out.push_back({c.index, leadingWidth(item.mid(colon + 1))});
                break;
            }
        }
    }
    return out;
}

int usableColumnWidth(int column, int savedWidth) {
    constexpr int kMaximumColumnWidth = 4000;
    if (savedWidth == 0) return 0;
    const int minimum = column == Col_DBKey ? 1 : kMinimumColumnWidth;
    return std::clamp(savedWidth, minimum, kMaximumColumnWidth);
}

}  // namespace loglist
