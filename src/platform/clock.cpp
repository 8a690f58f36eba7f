// The program's one clock, with a settable source for tests.
#include "platform/clock.h"

#include <cmath>

#include "app/globals.h"

namespace platform {
namespace {
std::function<QDateTime()>& source() {
    static std::function<QDateTime()> s;
    return s;
}
}  // namespace

void setClockSource(std::function<QDateTime()> s) { source() = std::move(s); }

QDateTime nowAtOffset(double offsetHours) {
    const QDateTime utc = source() ? source()().toUTC() : QDateTime::currentDateTimeUtc();
    const int seconds = static_cast<int>(std::lround(offsetHours * 3600.0));
    return utc.toOffsetFromUtc(seconds);
}

QDateTime utcNow() { return nowAtOffset(Globals::G_GMT_Correction); }

}  // namespace platform
