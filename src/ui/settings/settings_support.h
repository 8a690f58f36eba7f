// Small pieces the settings windows share: the single-line field filter, bringing a
// window to the front, the date and time forms they show, and the own member number lookup.
#pragma once

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QValidator>
#include <optional>

class QLineEdit;
class QWidget;

namespace settings {

// Keeps a text field to one line: control characters (CR, LF, tab, ...) typed,
// pasted or set are dropped, so no text can add a line to the settings file.
// With upperCase, letters become capitals as they are typed.
class SingleLineValidator : public QValidator {
public:
    explicit SingleLineValidator(bool upperCase, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    bool upperCase_;
};

// Installs a SingleLineValidator on the field.
void keepSingleLine(QLineEdit* field, bool upperCase = false);

// The text without control characters.
QString withoutControlCharacters(const QString& text);

// Shows a window, or brings an open one back from the dock and to the front.
void bringToFront(QWidget* window);

// The font a setting names: "System" (or nothing) is the desktop's default font.
QFont fontNamed(const QString& name);

// The system's abbreviated date form ("Dec 12, 2026" in a US locale): the
// locale's long date form with short month names and without the weekday.
QString abbreviatedDate(const QDate& date);
// The system's long time form.
QString longTime(const QDateTime& moment);

// Member number of the member whose upper-cased call equals `call` in the
// membership database G_TRELKData_DB (first row returned), as decimal text;
// nothing when no row is found, the query fails or no database is connected.
std::optional<QString> memberNumberOfCall(const QString& call);

}  // namespace settings
