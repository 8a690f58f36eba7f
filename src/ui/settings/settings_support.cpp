// Shared helpers of the settings windows (see settings_support.h).
#include "ui/settings/settings_support.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QWidget>
#include <sqlite3.h>

#include "app/globals.h"

namespace settings {

// The flag only chooses whether validate() upper-cases the characters it keeps.
SingleLineValidator::SingleLineValidator(bool upperCase, QObject* parent)
    : QValidator(parent), upperCase_(upperCase) {}

// Each control character is removed, and the caret moves one place left for every one removed
// before it, so it stays after the same visible character. For example, "AB\nC" with pos 3 becomes
// "ABC" with pos 2. The result is always Acceptable, because whatever is left is allowed.
QValidator::State SingleLineValidator::validate(QString& input, int& pos) const {
    QString cleaned;
    cleaned.reserve(input.size());
    int newPos = pos;
    for (int i = 0; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.category() == QChar::Other_Control) {
            // Only characters left of the caret shift it; ones after it leave pos as it was.
            if (i < pos) --newPos;
            continue;
        }
        cleaned.append(upperCase_ ? c.toUpper() : c);
    }
    input = cleaned;
    pos = newPos;
    return Acceptable;
}

// The validator is parented to the field, so it is deleted together with the field.
void keepSingleLine(QLineEdit* field, bool upperCase) {
    field->setValidator(new SingleLineValidator(upperCase, field));
}

QString withoutControlCharacters(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control) out.append(c);
    return out;
}

void bringToFront(QWidget* window) {
    // Read before show(), which would make it true in every case.
    const bool wasShown = window->isVisible();
    // showNormal() first, because show() alone leaves a minimized window in the dock.
    if (window->isMinimized()) window->showNormal();
    window->show();
    if (wasShown) window->raise();  // a window shown just now is in front already
    window->activateWindow();
}

// An empty name or "System" in any letter case gives the application font unchanged; any other
// name keeps that font's size and style and changes only the family.
QFont fontNamed(const QString& name) {
    if (name.isEmpty() || name.compare(QStringLiteral("System"), Qt::CaseInsensitive) == 0)
        return QApplication::font();
    QFont font = QApplication::font();
    font.setFamilies({name});
    return font;
}

// For example, a long form "dddd, MMMM d, yyyy" loses "dddd, " and becomes "MMM d, yyyy".
// trimmed() removes blanks the removal leaves at either end.
QString abbreviatedDate(const QDate& date) {
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // Drop the weekday together with the separator that follows it.
    static const QRegularExpression weekday(QStringLiteral("d{4}[,.\\s]*"));
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, format.trimmed());
}

// For example, "h:mm:ss AP t" becomes "h:mm:ss AP". The pattern also takes the blanks before the
// zone letters.
QString longTime(const QDateTime& moment) {
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::LongFormat);
    // The zone name belongs to the computer's clock, not to a corrected time.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    format.remove(zone);
    return locale.toString(moment.time(), format.trimmed());
}

// The call is compared as given with the upper-cased column, so a call with lower-case letters
// matches no row. The statement is prepared anew on each call and finalized on every path.
std::optional<QString> memberNumberOfCall(const QString& call) {
    sqlite3* db = Globals::G_TRELKData_DB;
    if (!db) return std::nullopt;
    sqlite3_stmt* stmt = nullptr;
    static const char* sql = "SELECT Mbr_TRELK FROM TRELKData_DB WHERE UPPER ( Mbr_Call ) = ?1";
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return std::nullopt;
    }
    const QByteArray utf8 = call.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding does not depend on utf8
    // outliving the call.
    sqlite3_bind_text(stmt, 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
    std::optional<QString> number;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // A NULL member number gives an empty string rather than nothing, so a found row always
        // yields a value.
        number = QString::fromUtf8(text ? text : "");
    }
    sqlite3_finalize(stmt);
    return number;
}

}  // namespace settings
