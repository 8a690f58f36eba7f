// Settings file round trip: one full write and one full read, with two radio
// configurations and five recent logs, as every settings change and start-up pay.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/fixed_tables.h"
#include "app/globals.h"
#include "app/recent_logs.h"
#include "app/settings.h"

static void BM_SettingsWriteRead(benchmark::State& state) {
    QTemporaryDir dir;
    using namespace Globals;
    // Globals and the recent-logs list start from initial values. G_App_Parent is pointed at the
    // temporary folder before LoadGlobals runs.
    ResetToInitialValues();
    app::ResetRecentLogs();
    G_App_Parent = dir.path();
    LoadGlobals();
    G_Radio_Setups_Count = 2;
    // Each radio array keeps index 0 as an empty slot plus one entry per configuration. That makes
    // three elements for G_Radio_Setups_Count = 2.
    G_Radio_Config_Name = {"", "Shack", "Portable"};
    G_Radio_Connected = {"", "YES", "NO"};
    G_Radio_Model_Name = {"", "IC-7300", "KX3"};
    G_Radio_Model_Number = {0, 17, 42};
    G_Radio_Protocol = {0, 3, 11};
    G_Radio_CommPort = {"", "/dev/ttyUSB0", "/dev/ttyUSB1"};
    G_Radio_BaudRate = {"", "19200", "38400"};
    G_Radio_CIVPort = {"", "94", ""};
    G_Radio_Parity = {"", "None", "Even"};
    G_Radio_Stop_Bits = {"", "1.0", "2.0"};
    G_Radio_CTS_FC = {false, true, false};
    G_Radio_DTR_FC = {false, false, true};
    G_Radio_XonXoff = {false, true, true};
    G_Radio_DTR_On = {false, false, false};
    G_Radio_RTS_On = {false, true, false};
    // Five recent logs are added, sprint-0.adi through sprint-4.adi.
    for (int i = 0; i < 5; ++i) AddToRecentLogList(QStringLiteral("/home/op/logs/sprint-%1.adi").arg(i));
    const QString ini = QDir(dir.path()).filePath(G_Ini_File_Name);
    for (auto _ : state) {
        SaveIniFile();
        // The reader appends radio configurations and recent logs: start it clean.
        G_Radio_Setups_Count = 0;
        // Every per-radio array is cut back to its single index-0 slot, which is the shape it has
        // with zero configurations. Any array left out would keep its old entries ahead of the
        // ones read back.
        for (auto* a : {&G_Radio_Config_Name, &G_Radio_Connected, &G_Radio_Model_Name, &G_Radio_CommPort,
                        &G_Radio_BaudRate, &G_Radio_CIVPort, &G_Radio_Parity, &G_Radio_Stop_Bits})
            a->resize(1);
        for (auto* a : {&G_Radio_Model_Number, &G_Radio_Protocol}) a->resize(1);
        for (auto* a : {&G_Radio_CTS_FC, &G_Radio_DTR_FC, &G_Radio_XonXoff, &G_Radio_DTR_On, &G_Radio_RTS_On})
            a->resize(1);
        app::ResetRecentLogs();
        LoadIniFile(ini);
    }
    // Globals and the recent list are reset afterwards, so no radio setups or recent logs carry
    // into other benchmarks.
    ResetToInitialValues();
    app::ResetRecentLogs();
}
BENCHMARK(BM_SettingsWriteRead)->Unit(benchmark::kMicrosecond);
