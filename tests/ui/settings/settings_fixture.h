// Common ground of the settings window tests: a private data folder, scripted
// message boxes and browser, a stand-in for the main window (its log list's
// column widths, its font, its member-count label) that the settings windows
// opened through the navigator talk to, and helpers that type into a field and
// leave it as the operator would.
#pragma once

#include <gtest/gtest.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <vector>

#include "support/recording_navigator.h"
#include "support/test_env.h"

class QLineEdit;
class ProgramOptions;
class UpdateMembershipData;

namespace settingstest {

class SettingsWindowTest : public ::testing::Test {
protected:
    SettingsWindowTest();
    ~SettingsWindowTest() override;

    // Replaces the field's text by typing, then moves the focus away (Tab).
    static void typeAndLeave(QLineEdit* field, const QString& text);
    // Moves the focus away from the field (Tab) without typing.
    static void leave(QLineEdit* field);

    // Copies the member file fixture into the data folder and builds the
    // membership database from it.
    void loadMembers();
    void putMemberFile();

    // The lines of the settings file, or none when it is missing.
    QStringList settingsLines() const;

    testenv::TempDataFolder folder;
    testenv::ScriptedPrompts prompts;
    testenv::ScriptedDesktop desktop;
    testenv::RecordingNavigator navigator;

    // Widths of the 21 log-list columns as the main window would show them; the
    // windows read them when they open (and the settings writer when it writes).
    std::vector<int> listWidths;
    std::vector<bool> listResizable;
    std::vector<QString> mainFonts;  // fonts given to the main window's font group
    int mainRedraws = 0;             // redraws asked for after a membership load
    QString memberCountLabel;

private:
    void showListWidths();
    void listenTo(class ProgramOptions* window);
    void listenTo(class UpdateMembershipData* window);
    QObject mainWindow;  // the stand-in's connections end with the test
};

}  // namespace settingstest
