// Common ground of the settings window tests: a private data folder, scripted
// message boxes and browser, a stand-in for the main log list's column widths,
// and helpers that type into a field and leave it as the operator would.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <vector>

#include "support/test_env.h"

class QLineEdit;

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

    // Widths of the 21 log-list columns as the main window would show them.
    std::vector<int> listWidths;
    std::vector<bool> listResizable;
    std::vector<QString> mainFonts;  // fonts given to the main window's font group
    int mainRedraws = 0;
    QString memberCountLabel;
};

}  // namespace settingstest
