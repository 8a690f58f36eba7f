// Small helpers the radio setup windows share: popup rows chosen by text and
// whole-text number reading (the program font comes from ui/common).
#pragma once

#include <QString>
#include <QStringList>

#include "ui/common/program_font.h"

class QComboBox;

namespace radiosetup {

using ui::applyProgramFont;

// Replaces the popup's rows without choosing one (no Change handler runs).
void setRows(QComboBox* popup, const QStringList& rows);
// The first row whose text equals `text`, letter case ignored; -1 when none.
int findRow(const QComboBox* popup, const QString& text);
// Chooses `row` as the user would (its Change handler runs); a row the popup
// does not have chooses nothing.
void chooseRow(QComboBox* popup, int row);

}  // namespace radiosetup
