// A clean state for the radio setup windows: a private data folder, the model
// table, a closed radio link, scripted message boxes and scripted dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <deque>

#include "app/globals.h"
#include "support/test_env.h"
#include "ui/radiosetup/config_arrays.h"
#include "ui/radiosetup/radio_setup.h"

class RadioSetupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the setup window as "Configure Radio" does.
    radiosetup::RadioSetup* openWindow();
    // Closes the window and lets Qt delete it.
    void closeWindow();
    // Names the naming or rename dialogs will be given, one per Save Name
    // press; when the queue runs dry with the dialog still open, Cancel.
    void typeNames(QStringList names) { names_.assign(names.begin(), names.end()); }
    static radiosetup::ConfigValues config(const QString& name, const QString& model, const QString& port = "ttyS0");
    QString iniText() const;

    testenv::TempDataFolder folder;
    testenv::ScriptedPrompts prompts;
    radiosetup::RadioSetup* window = nullptr;
    std::deque<QString> names_;
};

// Runs the event loop until every pending deletion is done.
void flushDeletes();
