// The program options window's log-list column boxes (show and hide columns of
// the main log list at once) and its font popup (preview, applied on Save).
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/settings.h"
#include "ui/settings/program_options.h"
#include "ui/settings/settings_support.h"

using namespace Globals;

void ProgramOptions::ProgramOptions_Checkbox_LogListColumn_Open(class ProgramOptions_Checkbox_LogListColumn* box) {
    const auto i = static_cast<int>(box->Index);
    ColumnWidth[i] = app::LogListActualWidths.value(i, 0);
    box->setChecked(ColumnWidth[i] > 0);
}

void ProgramOptions::ProgramOptions_Checkbox_LogListColumn_Action(class ProgramOptions_Checkbox_LogListColumn* box) {
    const auto i = static_cast<int>(box->Index);
    if (box->isChecked()) {
        Integer width = ColumnWidth[i] != 0 ? ColumnWidth[i] : G_LogListColumnDefaultWidths.value(i, 0);
        if (width <= 0) width = 50;  // a shown column is never zero wide
        Q_EMIT logListColumnWidthChosen(i, static_cast<int>(width));
    } else {
        Q_EMIT logListColumnWidthChosen(i, 0);
    }
}

void ProgramOptions::ProgramOptions_PopupMenu_Font_Open() {
    QComboBox* popup = ProgramOptions_PopupMenu_Font;
    QStringList names = QFontDatabase::families();
    int selected = -1;
    {
        // A combo box selects its first row by itself; only a name equal to
        // G_Font may be selected here, so rows go in without change signals.
        const QSignalBlocker quiet(popup);
        if (names.isEmpty()) {
            popup->addItem(QStringLiteral("System"));
            selected = 0;
        } else {
            names.sort(Qt::CaseInsensitive);
            for (const QString& name : names) {
                popup->addItem(name);
                if (name.compare(G_Font, Qt::CaseInsensitive) == 0) selected = popup->count() - 1;
            }
        }
        popup->setCurrentIndex(-1);
    }
    popup->setCurrentIndex(selected);  // a selected row runs the change handler
    popup->setFont(settings::fontNamed(popup->currentText()));
}

void ProgramOptions::ProgramOptions_PopupMenu_Font_Change() {
    const QFont chosen = settings::fontNamed(ProgramOptions_PopupMenu_Font->currentText());
    ProgramOptions_PopupMenu_Font->setFont(chosen);
    for (QLineEdit* field : {ProgramOptions_TextField_MaxRecent, ProgramOptions_TextField_My_Callsign,
                             ProgramOptions_TextField_Op_Callsign, ProgramOptions_TextField_RST_Rcvd,
                             ProgramOptions_TextField_RST_Sent, ProgramOptions_TextField_TX_Pwr,
                             ProgramOptions_TextField_Contest_ID})
        field->setFont(chosen);
}

void ProgramOptions::applyChosenFont() {
    const QString chosen = ProgramOptions_PopupMenu_Font->currentText();
    // No row selected means no choice was made: the font in force stays.
    if (chosen.isEmpty() || chosen.compare(G_Font, Qt::CaseInsensitive) == 0) return;
    G_Font = chosen;
    Q_EMIT fontChosen(G_Font);
}
