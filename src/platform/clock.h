// "UTC now": the computer's clock expressed at the operator's GMT correction.
// Every date and time the program takes from the clock comes from here.
#pragma once

#include <QDateTime>
#include <functional>

namespace platform {

// The current moment at a UTC offset of G_GMT_Correction hours (0.0 gives UTC).
QDateTime utcNow();
// The current moment at an explicit offset in hours.
QDateTime nowAtOffset(double offsetHours);

// Test seam: a source of the current UTC moment; nullptr restores the real clock.
void setClockSource(std::function<QDateTime()> source);

}  // namespace platform
