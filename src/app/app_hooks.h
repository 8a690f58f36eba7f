// Hooks through which the application core reaches later subsystems and the main
// window. Each is called only when set; the owner installs it at start-up.
#pragma once

#include <QVector>
#include <functional>

#include "app/globals.h"

namespace app::hooks {

// Fills G_Radio_Info and G_Radio_Info_Count with the built-in radio model table.
// Installed at start-up with the radio link's Globals::LoadRadioInfo.
inline std::function<void()> loadRadioInfo;

// Returns the actual on-screen width of each column of the main log list, in
// column order (21 values). Installed by the main window once its list exists;
// while unset the settings writer uses the default widths.
inline std::function<QVector<Globals::Integer>()> logListColumnWidths;

// Called after every change of the recent-logs list so the File menu's
// "Re-Open Recent Logs" submenu can show the new entries.
inline std::function<void()> recentLogsChanged;

}  // namespace app::hooks
