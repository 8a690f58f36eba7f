// Where the program keeps its own files: "TRELKLogger" in the user's Documents
// folder as the desktop reports it (tests point HOME/XDG_DOCUMENTS_DIR elsewhere).
#pragma once

#include <QString>

namespace platform {

// The user's Documents folder (not created).
QString documentsFolder();
// Documents/TRELKLogger (not created).
QString dataFolderPath();
// The folder that holds the program's executable.
QString executableFolder();

}  // namespace platform
