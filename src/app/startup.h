// The start-up steps of the application core that the main window's Open handler
// runs: the data folder, then the fixed tables and the settings file.
#pragma once

namespace app {

// Makes "TRELKLogger" in the Documents folder when it is missing and sets
// G_App_Parent to it. When it cannot be made (a file in the way, or the
// folders cannot be created) the path is reported and false returned.
bool SetUpDataFolder();

// Fills the fixed tables, reads the settings file when the data folder holds
// one, makes configuration 1 current when configurations were read and none is,
// and falls back to the font "System" when the preferred font is not installed.
void LoadSettings();

}  // namespace app
