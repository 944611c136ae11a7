// What recording a game costs the step that records it, and how fast a recording reads back.
// The recorded input is a busy game's: an aim that moves every second step, held keys that
// change every second, taps now and then.
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>
#include <cmath>
#include <sstream>

#include "world/ReplayEncoder.h"
#include "world/ReplayReader.h"
#include "world/ReplayRecorder.h"

namespace {

KE::StepInput BusyStep(std::int64_t step) {
    KE::StepInput in;
    in.held = static_cast<std::uint8_t>((step / 120) % 16 | 0x10);
    in.taps = step % 97 == 0 ? KE::StepInput::BitOf(KE::ShipControl::MiniNova) : 0;
    const double a = static_cast<double>(step / 2) * 0.013;
    in.aim = sf::Vector2i(static_cast<int>(800 + 600 * std::cos(a)), static_cast<int>(450 + 350 * std::sin(a)));
    return in;
}

KE::ReplayHeader Header() {
    KE::ReplayHeader h;
    h.gameVersion = "bench";
    h.arenaWidth = 1600;
    h.arenaHeight = 900;
    return h;
}

// One step recorded, as the game screen records it, the disk on the writer's thread.
void BM_ReplayRecordStep(benchmark::State& state) {
    const std::string path = (boost::filesystem::temp_directory_path() / "talymar-bench.replay").string();
    std::ostringstream log;
    std::int64_t step = 0;
    {
        KE::ReplayRecorder recorder(path, Header(), log);
        for (auto _ : state) recorder.Step(BusyStep(step++));
        recorder.End(KE::ReplayOutcome::Quit, step, 1, 0);
        recorder.Finish();
    }
    state.counters["bytes/step"] =
        static_cast<double>(boost::filesystem::file_size(path)) / static_cast<double>(std::max<std::int64_t>(step, 1));
    boost::filesystem::remove(path);
}
BENCHMARK(BM_ReplayRecordStep);

// An eleven-minute game (80,000 steps) read back from its bytes.
void BM_ReplayReadWholeGame(benchmark::State& state) {
    std::vector<std::uint8_t> bytes = KE::ReplayEncoder::EncodeHeader(Header());
    KE::ReplayEncoder encoder;
    constexpr std::int64_t kSteps = 80000;
    for (std::int64_t s = 0; s < kSteps; ++s) encoder.AddStep(BusyStep(s));
    encoder.AddEnd(KE::ReplayOutcome::Victory, kSteps, 200, 0);
    const auto body = encoder.TakeBytes();
    bytes.insert(bytes.end(), body.begin(), body.end());
    for (auto _ : state) {
        const KE::ReplayReader::Result r = KE::ReplayReader::Parse(bytes, "bench");
        benchmark::DoNotOptimize(r.replay.steps.data());
    }
    state.counters["file KB"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_ReplayReadWholeGame)->Unit(benchmark::kMillisecond);

}  // namespace
