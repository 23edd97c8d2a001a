// Scripting a headless session's input: 100,000 taps given in time order and the same taps
// shuffled, then delivered over the frames. The goal: shuffled costs within a few times of ordered
// (n log n both), where a sorted-vector script took 27 s against 0.5 s.
#include "engine/platform/HeadlessDriver.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

using namespace engine;

std::vector<double> tapTimes(std::size_t count, bool shuffled)
{
    std::vector<double> times(count);
    for (std::size_t i = 0; i < count; ++i)
        times[i] = HeadlessDriver::frameStart(i / 4); // four taps a frame
    if (shuffled) std::shuffle(times.begin(), times.end(), std::mt19937(7));
    return times;
}

// Only the script: the driver's own work, without a director's frames.
void BM_ScriptTaps(benchmark::State& state)
{
    const auto times = tapTimes(static_cast<std::size_t>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        HeadlessDriver driver;
        for (double t : times)
            driver.scheduleTap(t, {1, 1});
        benchmark::DoNotOptimize(driver.pending());
    }
    state.counters["taps"] = static_cast<double>(times.size());
    state.SetLabel(state.range(1) ? "shuffled" : "in order");
}
BENCHMARK(BM_ScriptTaps)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
