// How one window opens or closes another: a small interface that the main window
// implements with the program's real windows, and that a test replaces by its own.
#pragma once

#include <QtGlobal>

namespace mainwin {

class Navigator {
public:
    virtual ~Navigator() = default;

    // The log entry window: created on first use, else brought to the front.
    virtual void showLogEntry() = 0;
    // The log edit window on G_Edit_Row_DB_Key; modal returns once it has closed.
    virtual void showLogEdit(bool modal) = 0;
    // The SPCs-worked window: created on first use, else brought to the front.
    virtual void showSpcDetails() = 0;
    // Closes the SPCs-worked window when it is open (its Close clears G_SPCDetails_Window_Open).
    virtual void closeSpcDetails() = 0;
    // The program options window.
    virtual void showProgramOptions() = 0;
    // The membership data update window.
    virtual void showUpdateMembershipData() = 0;
    // The radio setup window: created on first use, else brought forward.
    virtual void showRadioSetup() = 0;
    // Closes the radio setup window (its Close stores its box and clears G_RadioSetup_Window_Open).
    virtual void closeRadioSetup() = 0;
    // The text search window, its search field given the keyboard focus.
    virtual void showFindWindow() = 0;
    // Closes every other window that reads the working database (log edit, notes,
    // text search, stopwatch, the event station's windows) so none outlives it.
    virtual void closeLogWindows() = 0;
};

namespace detail {
inline Navigator*& mainNavigator() {
    static Navigator* navigator = nullptr;
    return navigator;
}
inline Navigator*& standInNavigator() {
    static Navigator* navigator = nullptr;
    return navigator;
}
}  // namespace detail

// The main window puts its navigator in place while it exists (nullptr: none).
inline void setNavigator(Navigator* navigator) { detail::mainNavigator() = navigator; }

// Test seam: while set, this navigator stands in for the main window's. Returns
// the stand-in it replaces, so a test can put that one back.
inline Navigator* setStandInNavigator(Navigator* navigator) {
    Navigator* before = detail::standInNavigator();
    detail::standInNavigator() = navigator;
    return before;
}

// The navigator in use: the stand-in when set, else the main window's. Windows
// open each other only while the main window exists, so there always is one.
inline Navigator& navigator() {
    Navigator* n = detail::standInNavigator() ? detail::standInNavigator() : detail::mainNavigator();
    if (!n) qFatal("A window was opened while no main window existed");
    return *n;
}

}  // namespace mainwin
