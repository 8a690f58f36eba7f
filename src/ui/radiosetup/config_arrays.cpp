// Whole-record operations over the fifteen radio configuration arrays.
#include "ui/radiosetup/config_arrays.h"

#include <utility>

namespace radiosetup {
namespace {

// Calls f on each of the fifteen arrays.
template <typename F>
void forEachArray(F&& f) {
    using namespace Globals;
    // Every whole-record operation below reaches the arrays only through this list, so an array
    // left out of it would drift out of step with the other fourteen.
    f(G_Radio_Config_Name); f(G_Radio_Connected); f(G_Radio_Model_Name); f(G_Radio_Model_Number);
    f(G_Radio_Protocol); f(G_Radio_CommPort); f(G_Radio_BaudRate); f(G_Radio_CIVPort); f(G_Radio_Parity);
    f(G_Radio_Stop_Bits); f(G_Radio_CTS_FC); f(G_Radio_DTR_FC); f(G_Radio_XonXoff); f(G_Radio_DTR_On);
    f(G_Radio_RTS_On);
}

// Every array holds elements 0..count.
void fitArrays(Globals::Integer count) {
    // Configurations are counted from 1 and index 0 is left unused, so every array gets count + 1
    // elements. For example, count 3 gives indexes 0..3. A short array is padded with default
    // values and a long one is cut back.
    forEachArray([count](auto& array) { array.resize(static_cast<qsizetype>(count + 1)); });
}

}  // namespace

void appendConfig(const ConfigValues& v) {
    using namespace Globals;
    // Fitting first makes the appends below land at index count + 1 in every array. With count 2
    // each array is sized to 3, so the new values go to index 3.
    fitArrays(G_Radio_Setups_Count);
    G_Radio_Config_Name << v.name;
    G_Radio_Connected << v.connected;
    G_Radio_Model_Name << v.modelName;
    G_Radio_Model_Number << v.modelNumber;
    G_Radio_Protocol << v.protocol;
    G_Radio_CommPort << v.commPort;
    G_Radio_BaudRate << v.baudRate;
    G_Radio_CIVPort << v.civPort;
    G_Radio_Parity << v.parity;
    G_Radio_Stop_Bits << v.stopBits;
    G_Radio_CTS_FC << v.ctsFlow;
    G_Radio_DTR_FC << v.dtrFlow;
    G_Radio_XonXoff << v.xonXoff;
    G_Radio_DTR_On << v.dtrOn;
    G_Radio_RTS_On << v.rtsOn;
    // The count is raised last, so it then equals the new last index in all fifteen arrays.
    ++G_Radio_Setups_Count;
}

void swapConfigs(Globals::Integer a, Globals::Integer b) {
    const Globals::Integer count = Globals::G_Radio_Setups_Count;
    // Indexes outside 1..count, and equal indexes, leave every array untouched.
    if (a < 1 || b < 1 || a > count || b > count || a == b) return;
    // The arrays are fitted so that indexes a and b exist in all of them before the swap, even if
    // one array was shorter than the count.
    fitArrays(count);
    forEachArray([a, b](auto& array) { std::swap(array[a], array[b]); });
}

void removeConfig(Globals::Integer k) {
    const Globals::Integer count = Globals::G_Radio_Setups_Count;
    if (k < 1 || k > count) return;
    fitArrays(count);
    // Each array is count + 1 long after fitting and loses element k, with later elements moving
    // down one place. It ends count elements long, which matches the lowered count.
    forEachArray([k](auto& array) { array.remove(static_cast<qsizetype>(k)); });
    Globals::G_Radio_Setups_Count = count - 1;
}

ConfigValues configAt(Globals::Integer k) {
    using namespace Globals;
    // QList::value returns a default-constructed element for an index out of range, so an unknown
    // k gives empty strings, zeros and false instead of failing.
    auto at = [k](const auto& array) { return array.value(static_cast<qsizetype>(k)); };
    // Brace initialisation is positional, so this order must follow the member order of
    // ConfigValues.
    return {at(G_Radio_Config_Name), at(G_Radio_Connected), at(G_Radio_Model_Name), at(G_Radio_Model_Number),
            at(G_Radio_Protocol),    at(G_Radio_CommPort),  at(G_Radio_BaudRate),   at(G_Radio_CIVPort),
            at(G_Radio_Parity),      at(G_Radio_Stop_Bits), at(G_Radio_CTS_FC),     at(G_Radio_DTR_FC),
            at(G_Radio_XonXoff),     at(G_Radio_DTR_On),    at(G_Radio_RTS_On)};
}

}  // namespace radiosetup
