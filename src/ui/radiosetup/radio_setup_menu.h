// The radio setup window's menu: "Configuration Editor" with its one item
// "Edit Radio Configurations". One instance serves every setup window.
#pragma once

class QAction;
class QMenu;

namespace radiosetup {

class RadioSetupMenu {
public:
    // The shared instance, built on first use.
    static RadioSetupMenu& instance();

    QMenu* EditMenu = nullptr;              // "Configuration Editor"
    QAction* EditConfigurations = nullptr;  // "Edit Radio Configurations"

private:
    RadioSetupMenu();
};

}  // namespace radiosetup
