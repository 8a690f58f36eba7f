// A navigator that stands in for the main window's while it lives: it records
// each window opened or closed through it and runs the test's action, if any.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "ui/main/navigator.h"

namespace testenv {

class RecordingNavigator : public mainwin::Navigator {
public:
    RecordingNavigator() : before_(mainwin::setStandInNavigator(this)) {}
    ~RecordingNavigator() override { mainwin::setStandInNavigator(before_); }
    RecordingNavigator(const RecordingNavigator&) = delete;
    RecordingNavigator& operator=(const RecordingNavigator&) = delete;

    // One entry per call, in order: the operation's name, "showLogEdit modal"
    // for a modal edit window.
    QStringList calls;
    // Run after each call is recorded, with its entry (e.g. to work a modal window).
    std::function<void(const QString& call)> onCall;

    int count(const QString& call) const { return static_cast<int>(calls.count(call)); }

    void showLogEntry() override { record(QStringLiteral("showLogEntry")); }
    void showLogEdit(bool modal) override {
        record(modal ? QStringLiteral("showLogEdit modal") : QStringLiteral("showLogEdit"));
    }
    void showSpcDetails() override { record(QStringLiteral("showSpcDetails")); }
    void closeSpcDetails() override { record(QStringLiteral("closeSpcDetails")); }
    void showProgramOptions() override { record(QStringLiteral("showProgramOptions")); }
    void showUpdateMembershipData() override { record(QStringLiteral("showUpdateMembershipData")); }
    void showRadioSetup() override { record(QStringLiteral("showRadioSetup")); }
    void closeRadioSetup() override { record(QStringLiteral("closeRadioSetup")); }
    void showFindWindow() override { record(QStringLiteral("showFindWindow")); }
    void closeLogWindows() override { record(QStringLiteral("closeLogWindows")); }

private:
    void record(const QString& call) {
        calls << call;
        if (onCall) onCall(call);
    }
    mainwin::Navigator* before_;
};

}  // namespace testenv
