// Small helpers the radio setup windows share: the program font, popup rows
// chosen by text, and whole-text number reading.
#pragma once

#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace radiosetup {

// Gives the widget the font named by G_Font ("System" keeps the standard font).
void applyProgramFont(QWidget* widget);

// Replaces the popup's rows without choosing one (no Change handler runs).
void setRows(QComboBox* popup, const QStringList& rows);
// The first row whose text equals `text`, letter case ignored; -1 when none.
int findRow(const QComboBox* popup, const QString& text);
// Chooses `row` as the user would (its Change handler runs); a row the popup
// does not have chooses nothing.
void chooseRow(QComboBox* popup, int row);

}  // namespace radiosetup
