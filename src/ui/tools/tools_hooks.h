// What the tool windows need of the log entry window: each hook is installed by
// the entry window while it is open and called only when set.
#pragma once

#include <QString>
#include <functional>

namespace tools::hooks {

// The contact under way in the entry form, as its fields hold it.
struct QsoStartFields {
    QString call;  // LogEntry_TextField_Call
    QString date;  // LogEntry_TextField_Date, the short date form
    QString time;  // LogEntry_TextField_Time, hh:mm:ssZ
};

// Must return the texts of the entry window's call, date and time fields.
// The QSO timer reads them on Start; unset means "no contact under way".
inline std::function<QsoStartFields()> qsoStartFields;

// Must set the entry window's QSOTimer_Window_Opened to false; the QSO timer
// calls it when it closes.
inline std::function<void()> qsoTimerClosed;

}  // namespace tools::hooks
