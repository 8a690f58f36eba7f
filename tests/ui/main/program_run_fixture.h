// A run of the whole program in a private home: the main window started and
// quit as the program does, and everything it left behind put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <sqlite3.h>

#include "app/file_types.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "logstore/backups.h"
#include "logstore/logdb.h"
#include "support/test_env.h"
#include "ui/main/main_window.h"

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        Globals::ResetToInitialValues();
        app::ResetRecentLogs();
        FileTypes::_Initialize();  // as the program's start does before any window
    }
    void TearDown() override {
        if (MainExists()) {
            Globals::G_LogEntry_Window_Open = false;
            if (Main().isVisible() || !closed_) Main().close();
            delete &Main();
        }
        logstore::waitForBackup();
        logstore::closeLogDatabaseHandle();
        logstore::releaseWorkingDatabaseClaim();
        app::LastLogHeldByAnotherCopy = false;
        if (Globals::G_TRELKData_DB) sqlite3_close_v2(Globals::G_TRELKData_DB);
        Globals::ResetToInitialValues();
        app::ResetRecentLogs();
    }

    QString data() const { return QDir(home_.path()).filePath("Documents/TRELKLogger"); }
    QString dataFile(const QString& name) const { return QDir(data()).filePath(name); }

    bool start() { return Main().Event_Open(); }
    void quit() {
        Main().QuitProgram();
        closed_ = true;
    }

    testenv::TempHome home_;
    testenv::ScriptedPrompts prompts;
    testenv::ScriptedDesktop desktop;
    bool closed_ = false;
};
