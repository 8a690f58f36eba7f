// The shared menu of the radio setup windows.
#include "ui/radiosetup/radio_setup_menu.h"

#include <QAction>
#include <QMenu>

namespace radiosetup {

RadioSetupMenu& RadioSetupMenu::instance() {
    static RadioSetupMenu* menu = new RadioSetupMenu;  // lives for the whole run
    return *menu;
}

RadioSetupMenu::RadioSetupMenu() {
    EditMenu = new QMenu(QStringLiteral("Configuration Editor"));
    EditMenu->setObjectName(QStringLiteral("EditMenu"));
    EditConfigurations = EditMenu->addAction(QStringLiteral("Edit Radio Configurations"));
    EditConfigurations->setObjectName(QStringLiteral("EditConfigurations"));
}

}  // namespace radiosetup
