// Hooks through which the log list reaches windows built later (main window,
// SPC details). Each is called only when set; the window's owner installs it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "loglist/sprint_score.h"

namespace loglist::hooks {

// Must write the six texts into Main_TF_QSO_Count, Main_TF_Mbr_QSO_Count,
// Main_TF_QSO_Points, Main_TF_SPC_Count, Main_TF_Raw_Score, Main_TF_Sprint_Score.
inline std::function<void(const ScoreTexts&)> showScore;

// Must set the text of Main_Label_LogFile.
inline std::function<void(const QString&)> showLogFileLabel;

// Must untick/disable every SPC box of the SPC details window, empty its DX
// list, tick and enable the box of each value (else list it), then redraw the
// window. Called only while G_SPCDetails_Window_Open is set.
inline std::function<void(const QStringList& distinctSpcs)> updateSpcDetails;

}  // namespace loglist::hooks
