// Date, time and CSV field shapes used by several exports.
#include "export/text_format.h"

namespace exporting {

QString DashedDate(const QString& d) {
    // Pieces are cut by position with no length check, so the day is always the last two
    // characters, whatever the text's size.
    return d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.right(2);
}

QString ColonTime(const QString& t) {
    return t.left(2) + QLatin1Char(':') + t.mid(2, 2) + QLatin1Char(':') + t.right(2);
}

QString CsvField(const QString& value) {
    QString field;
    field.reserve(value.size() + 2);
    field += QLatin1Char('"');
    for (const QChar c : value) {
        // Each inner quote is written twice: a"b becomes "a""b".
        if (c == QLatin1Char('"')) field += QLatin1Char('"');
        field += c;
    }
    field += QLatin1Char('"');
    return field;
}

}  // namespace exporting
