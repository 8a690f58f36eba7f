// Start-up in a fresh home folder: the data folder is made, the settings are
// read when present and written; a data folder that cannot be made is reported.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"
#include "app/startup.h"
#include "support/test_env.h"

using namespace Globals;

namespace {

class FreshHome : public ::testing::Test {
protected:
    void SetUp() override {
        ResetToInitialValues();
        app::ResetRecentLogs();
    }
    void TearDown() override {
        ResetToInitialValues();
        app::ResetRecentLogs();
    }
    QString home() const { return home_.path(); }

    testenv::TempHome home_;
    testenv::ScriptedPrompts prompts;
};

TEST_F(FreshHome, EmptyHomeGetsTheDataFolderAndASettingsFile) {
    ASSERT_TRUE(app::SetUpDataFolder());
    const QString expected = QDir(home()).filePath("Documents/TRELKLogger");
    EXPECT_EQ(G_App_Parent, expected);
    EXPECT_TRUE(QDir(expected).exists());

    app::LoadSettings();  // no settings file yet: defaults only
    EXPECT_EQ(G_US_SPCs.size(), 54);
    EXPECT_EQ(G_Font, "System");
    SaveIniFile();
    EXPECT_TRUE(QFile::exists(QDir(expected).filePath("TRELK Brindlewatch.ini")));
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(FreshHome, SettingsReadAtStartUpMakeAConfigurationCurrent) {
    ASSERT_TRUE(app::SetUpDataFolder());
    QFile f(QDir(G_App_Parent).filePath(G_Ini_File_Name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Preferred Font: No Such Font Family 1234\nRadio Configuration: A\nRadio Connected: NO\n"
            "TRELK Emberpoint URL A: http://elsewhere.example/e.php\n");
    f.close();
    app::LoadSettings();
    EXPECT_EQ(G_Font, "System");
    EXPECT_EQ(G_Radio_Current_Config_Nr, 1);
    EXPECT_EQ(G_Emberpoint_URL, "http://elsewhere.example/e.php");
    EXPECT_TRUE(G_TRELK_ZipFile_URL.endsWith("/trelk.zip"));  // default kept
}

TEST_F(FreshHome, DataFolderThatCannotBeMadeIsReportedWithItsPath) {
    const QString docs = QDir(home()).filePath("Documents");
    const QString data = QDir(docs).filePath("TRELKLogger");
    ASSERT_TRUE(QDir().mkpath(docs));
    {
        QFile blocker(data);  // a plain file where the folder should be
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(app::SetUpDataFolder());
    ASSERT_TRUE(QFile::remove(data));
    ASSERT_TRUE(QDir(docs).removeRecursively());
    {
        QFile blocker(docs);  // Documents itself is a file: nothing can be made below it
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(app::SetUpDataFolder());
    EXPECT_EQ(prompts.texts(), (QStringList{"Unable to create " + data + " as a Folder: \n You may already have a file by that name.",
                                            "Unable to create " + data + " as a Folder."}));
    EXPECT_TRUE(G_App_Parent.isEmpty());
}

}  // namespace
