// The program's navigator: opens and closes the real windows, and connects the
// main window to the signals of the settings windows it opens.
#pragma once

#include "ui/main/navigator.h"

class Main;

namespace mainwin {

class WindowNavigator final : public Navigator {
public:
    explicit WindowNavigator(class Main& main) : main_(main) {}

    void showLogEntry() override;
    void showLogEdit(bool modal) override;
    void showSpcDetails() override;
    void closeSpcDetails() override;
    void showProgramOptions() override;
    void showUpdateMembershipData() override;
    void showRadioSetup() override;
    void closeRadioSetup() override;
    void showFindWindow() override;
    void closeLogWindows() override;

private:
    class Main& main_;
};

}  // namespace mainwin
