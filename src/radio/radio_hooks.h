// Ways the radio link reaches windows it must not include: the main window's
// status label, the entry form's radio controls and the setup window's views.
// Each hook is installed by the owner of that window when the window is
// created and is called only when set (and, for the entry form and the setup
// window, only while that window's open flag is True).
#pragma once

#include <QString>
#include <functional>

namespace radio::hooks {

// Main window: set the text of Main_Label_RadioStatus.
inline std::function<void(const QString& text)> setRadioStatus;

// Entry form: enable or disable the Read VFO box LogEntry_CheckBox_FreqAuto
// and untick it in both cases (without acting as a click by the operator).
inline std::function<void(bool enabled)> entryFormSetReadVfoBox;
// Entry form: enable or disable LogEntry_TextField_QSYFreq and LogEntry_PushButton_QSY.
inline std::function<void(bool enabled)> entryFormSetQsyEnabled;
// Entry form: enable or disable LogEntry_TextField_Freq and LogEntry_TextField_Band.
inline std::function<void(bool enabled)> entryFormSetFreqBandEnabled;
// Entry form: disable its polling timer Timer_Radio.
inline std::function<void()> entryFormStopRadioTimer;
// Entry form: whether the Read VFO box is ticked (fully).
inline std::function<bool()> entryFormReadVfoTicked;
// Entry form: a frequency read from the radio. Must set LogEntry_TextField_Freq
// to `freqText`, set LogEntry_TextField_Band to empty and then to `bandText`,
// and set Radio_Read_Request_Count to 0. No field check and no form gate.
inline std::function<void(const QString& freqText, const QString& bandText)> entryFormTakeFrequency;

// Setup window: append `text` as the last row of RadioSetup_ListBox_RawData,
// scrolled into view and left without a highlight.
inline std::function<void(const QString& text)> setupAddRawRow;
// Setup window: set RadioSetup_TextField_RadioFreq to `freqText`.
inline std::function<void(const QString& freqText)> setupShowFrequency;

}  // namespace radio::hooks
