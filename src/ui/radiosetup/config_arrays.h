// Radio configurations as whole records across the fifteen parallel Globals
// arrays: append one, exchange two, remove one.
#pragma once

#include <QString>

#include "app/globals.h"

namespace radiosetup {

struct ConfigValues {
    QString name, connected, modelName;
    Globals::Integer modelNumber = 0, protocol = 0;
    QString commPort, baudRate, civPort, parity, stopBits;
    bool ctsFlow = false, dtrFlow = false, xonXoff = false, dtrOn = false, rtsOn = false;
    bool operator==(const ConfigValues&) const = default;
};

// Appends a configuration after the last one and raises G_Radio_Setups_Count.
void appendConfig(const ConfigValues& values);
// Exchanges configurations a and b (1-based) in all fifteen arrays.
void swapConfigs(Globals::Integer a, Globals::Integer b);
// Removes configuration k (1-based); later ones move down, the count drops by
// one and every array ends at the new count.
void removeConfig(Globals::Integer k);
// Configuration k as one record (for checks and tests).
ConfigValues configAt(Globals::Integer k);

}  // namespace radiosetup
