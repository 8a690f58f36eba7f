// Field checks and shown/stored forms of dates, times, powers, grids and SPCs.
#include "membership/field_rules.h"

#include <QLocale>
#include <QRegularExpression>

#include "app/globals.h"
#include "membership/numbers.h"
#include "platform/clock.h"

namespace membership {

namespace {

// Widens a lone two-digit year field of a date format to four digits.
QString widenYear(QString format) {
    if (format.contains(QLatin1String("yyyy"))) return format;
    static const QRegularExpression yy(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(yy, QStringLiteral("yyyy"));
    return format;
}

// The year a two-digit year stands for: this century, unless that lies more
// than a year ahead of now, then the previous one.
int expandTwoDigitYear(int yy) {
    const int thisYear = platform::utcNow().date().year();
    int year = (thisYear / 100) * 100 + yy;
    if (year > thisYear + 1) year -= 100;
    return year;
}

// Leading whole number of a text, 0 when it begins with no digit.
int leadingNumber(QStringView s) {
    int v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9') break;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

}  // namespace

QString shortDateFormat() { return widenYear(QLocale().dateFormat(QLocale::ShortFormat)); }

QString formatShownDate(const QDate& date) { return QLocale().toString(date, shortDateFormat()); }

QDate parseShownDate(const QString& input) {
    const QString text = input.trimmed();
    if (text.isEmpty()) return {};
    const QLocale loc;
    const QString shortFmt = loc.dateFormat(QLocale::ShortFormat);
    const QString wide = widenYear(shortFmt);
    // The gate reads the same date text on every keystroke: remember the last
    // text read in the short form.
    struct LastRead {
        QString text, format;
        QLocale locale;
        QDate date;
    };
    static thread_local LastRead last;
    if (last.date.isValid() && last.text == text && last.format == wide && last.locale == loc) return last.date;
    // A year of two digits read through a four-digit field would be year 19 AD;
    // it is read through the two-digit form and placed in the right century.
    QDate d = loc.toDate(text, wide);
    if (d.isValid() && d.year() >= 1000) {
        last = {text, wide, loc, d};
        return d;
    }
    if (shortFmt != wide) {
        d = loc.toDate(text, shortFmt);
        if (d.isValid()) return QDate(expandTwoDigitYear(d.year() % 100), d.month(), d.day());
    }
    for (const QString& fmt : {widenYear(loc.dateFormat(QLocale::LongFormat)), QStringLiteral("yyyy-MM-dd"),
                               QStringLiteral("yyyyMMdd")}) {
        d = loc.toDate(text, fmt);
        if (d.isValid() && d.year() >= 1000) return d;
    }
    return {};
}

QString shownDateToStored(const QString& text) {
    const QDate d = parseShownDate(text);
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

namespace {

// The hours, minutes and seconds of a time text, or false when it is no time.
bool timeParts(const QString& text, int& h, int& m, int& s) {
    if (text.size() != 9 || (text[8] != u'Z' && text[8] != u'z')) return false;
    const QStringList parts = text.left(8).split(u':');
    int values[3] = {0, 0, 0};
    int count = 0;
    for (const QString& p : parts) {
        const auto v = parseDecimal(p);
        if (!v) return false;
        if (count == 3) return false;
        if (*v < -1e9 || *v > 1e9) return false;
        values[count++] = int(*v);
    }
    if (count < 3) return false;
    h = values[0];
    m = values[1];
    s = values[2];
    return h >= 0 && h <= 23 && m >= 0 && m <= 59 && s >= 0 && s <= 59;
}

}  // namespace

QString storedTimeText(const QString& shownTime) {
    int h = 0, m = 0, s = 0;
    if (!timeParts(shownTime, h, m, s)) return {};
    return QStringLiteral("%1%2%3")
        .arg(h, 2, 10, QLatin1Char('0'))
        .arg(m, 2, 10, QLatin1Char('0'))
        .arg(s, 2, 10, QLatin1Char('0'));
}

QString shownTimeOfStored(const QString& t) {
    return t.mid(0, 2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2) + u'Z';
}

}  // namespace membership

namespace Globals {

bool Valid_Date(const QString& text) {
    const QDate d = membership::parseShownDate(text);
    if (!d.isValid()) return false;
    const QDate limit = platform::utcNow().addSecs(86400).date();
    return d <= limit;
}

bool Valid_Time(const QString& text) {
    int h = 0, m = 0, s = 0;
    return membership::timeParts(text, h, m, s);
}

bool Valid_TX_Pwr(const QString& text) { return text.isEmpty() || membership::parseDecimal(text).has_value(); }

bool Valid_RX_Pwr(const QString& text) { return Valid_TX_Pwr(text); }

bool Valid_Grid(QString& grid) {
    const qsizetype n = grid.size();
    if (n == 0) {
        grid = QString();
        return true;
    }
    if (n != 2 && n != 4 && n != 6 && n != 8) return false;
    QString out(n, QChar());
    bool ok = true;
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = grid[i];
        switch (i / 2) {
        case 0:
            c = c.toUpper();
            ok = ok && c >= u'A' && c <= u'R';
            break;
        case 2:
            c = c.toLower();
            ok = ok && c >= u'a' && c <= u'x';
            break;
        default:
            ok = ok && c >= u'0' && c <= u'9';
            break;
        }
        out[i] = c;
    }
    if (ok) grid = out;
    return ok;
}

QString FormatTime(const QString& text) {
    QString t = text;
    if (t.endsWith(u'Z') || t.endsWith(u'z')) t.chop(1);
    t.remove(u':');
    if (t.size() == 4) t += QLatin1String("00");
    if (t.size() != 6) return text;
    return t.left(2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2) + u'Z';
}

QString ConvertLogDateToShortDate(const QString& logDate) {
    const QDate d(membership::leadingNumber(logDate.mid(0, 4)), membership::leadingNumber(logDate.mid(4, 2)),
                  membership::leadingNumber(logDate.mid(6, 2)));
    return d.isValid() ? membership::formatShownDate(d) : QString();
}

QString ComputeSPC(const QString& state, const QString& country) {
    const QString st = state.trimmed();
    if (st.size() == 2) {
        if (G_US_SPC_Str.contains(st, Qt::CaseInsensitive) || G_Can_SPC_Str.contains(st, Qt::CaseInsensitive))
            return st;
        return {};
    }
    const QString c = country.trimmed();
    return c.isEmpty() ? QStringLiteral("UNK") : c;
}

}  // namespace Globals
