// Resetting the whole Globals state: the cost every test pays at set-up.
#include <benchmark/benchmark.h>

#include "app/globals.h"

static void BM_ResetGlobals(benchmark::State& state) {
    for (auto _ : state) Globals::ResetToInitialValues();
}
BENCHMARK(BM_ResetGlobals);
