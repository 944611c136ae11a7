// The whole game without drawing: one seeded game from the first wave to the victory, played
// by the scripted player with the ship undying, on the manual clock. Reports the steps per
// second over all 200 waves and the four bosses, and the slowest step with its wave. Needs a
// display (the core owns a window): run under xvfb-run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "AutoplayRunner.h"

namespace {

void BM_WholeGameHeadless(benchmark::State& state) {
    const char* env = std::getenv("TALYMAR_BENCH_DATA");
    for (auto _ : state) {
        KETest::AutoplaySettings settings;
        settings.seed = 7;
        settings.dataDir = env ? env : TALYMAR_BENCH_DATA;
        std::ostringstream lines;
        KETest::GameReport report;
        {
            KETest::AutoplayRunner runner(settings, lines);
            report = runner.Play();
        }
        if (report.outcome != "victory" || !report.failures.empty()) {
            state.SkipWithError(("the game did not end in victory: " + report.outcome).c_str());
            break;
        }
        state.SetIterationTime(report.seconds);
        state.counters["steps"] = static_cast<double>(report.steps);
        state.counters["steps/s"] = report.StepsPerSecond();
        state.counters["slowest_step_ms"] = static_cast<double>(report.slowestStepMicros) / 1000.0;
        state.counters["slowest_wave"] = report.slowestStepWave;
        state.counters["bosses"] = static_cast<double>(report.bosses.size());
    }
}
// The time is the game's steps alone (the runner times them), not the core's start-up.
BENCHMARK(BM_WholeGameHeadless)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace
