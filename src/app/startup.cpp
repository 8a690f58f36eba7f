// Data folder and settings steps of start-up.
#include "app/startup.h"

#include <QDir>
#include <QFileInfo>

#include "app/fixed_tables.h"
#include "app/globals.h"
#include "app/settings.h"
#include "platform/datafolder.h"
#include "platform/prompts.h"

namespace app {

// The plain-file check comes before mkpath so a file already holding the folder's name gets its
// own message; mkpath alone would just fail with the general one.
bool SetUpDataFolder() {
    const QString folder = QDir::toNativeSeparators(platform::dataFolderPath());
    const QFileInfo item(folder);
    if (item.exists() && !item.isDir()) {
        platform::message(QStringLiteral("Unable to create ") + folder +
                          QStringLiteral(" as a Folder: \n You may already have a file by that name."));
        return false;
    }
    // mkpath also succeeds when the folder already exists, so an existing data folder passes; the
    // isDir test afterwards confirms a folder is really there.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        platform::message(QStringLiteral("Unable to create ") + folder + QStringLiteral(" as a Folder."));
        return false;
    }
    // G_App_Parent is set only on success, so on either failure it keeps the value it had before.
    Globals::G_App_Parent = folder;
    return true;
}

void LoadSettings() {
    using namespace Globals;
    // The globals get their values here first, so settings missing from the file, or the whole
    // file missing, leave these values in place.
    LoadGlobals();
    const QString ini = QDir(G_App_Parent).filePath(G_Ini_File_Name);
    if (QFileInfo::exists(ini)) {
        LoadIniFile(ini);
        // Configurations read with none marked current (count 3, current 0) make configuration 1
        // current.
        if (G_Radio_Setups_Count > 0 && G_Radio_Current_Config_Nr == 0) G_Radio_Current_Config_Nr = 1;
        if (!G_Font_Installed(G_Font)) G_Font = QStringLiteral("System");
    }
}

}  // namespace app
