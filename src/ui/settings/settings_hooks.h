// What the settings windows need from the main window. The main window installs
// these when it is created; each is called only when set, so the windows also
// run (and are tested) without a main window.
#pragma once

#include <QString>
#include <functional>

namespace settings::hooks {

// Must return the actual width of column `column` (0..20) of
// Main_ListBox_LogBook; 0 means the column is hidden.
inline std::function<int(int column)> logListColumnWidth;

// Must set the actual width of column `column` of Main_ListBox_LogBook (0 hides
// it), set whether the user may resize that column, and redraw the list.
inline std::function<void(int column, int width, bool userResizable)> setLogListColumnWidth;

// Must give Main_ListBox_LogBook, the six score fields (Main_TF_QSO_Count,
// Main_TF_Raw_Score, Main_TF_SPC_Count, Main_TF_Sprint_Score,
// Main_TF_Mbr_QSO_Count, Main_TF_QSO_Points) and Main_PopupMenu_KeyType the
// named font, in that order; "System" means the desktop's default font.
inline std::function<void(const QString& fontName)> applyMainWindowFont;

// Must redraw the main window at once, so that Main_Label_MemberCount shows the
// text the membership loader wrote.
inline std::function<void()> redrawMainWindow;

}  // namespace settings::hooks
