// Helpers shared by the radio setup windows.
#include "ui/radiosetup/ui_helpers.h"

#include <QComboBox>
#include <QSignalBlocker>


namespace radiosetup {

// The blocker silences the popup's signals while its rows change, so clearing, adding and the
// final unselect to index -1 run no Change handler.
void setRows(QComboBox* popup, const QStringList& rows) {
    const QSignalBlocker quiet(popup);
    popup->clear();
    popup->addItems(rows);
    popup->setCurrentIndex(-1);
}

// Scans from the top, so with duplicate texts the lowest row wins: rows "COM1" and "com1" searched
// for "Com1" give 0.
int findRow(const QComboBox* popup, const QString& text) {
    for (int r = 0; r < popup->count(); ++r)
        if (popup->itemText(r).compare(text, Qt::CaseInsensitive) == 0) return r;
    return -1;
}

void chooseRow(QComboBox* popup, int row) {
    if (row < 0 || row >= popup->count()) return;
    popup->setCurrentIndex(row);
}

}  // namespace radiosetup
