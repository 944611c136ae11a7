// libFuzzer target: any bytes as a replay file. A replay the reader accepts must be a whole,
// consistent game (its end at its last step, its checks in order and inside it) that writes
// back to a file which reads to the very same game; anything else must be refused with a
// message. The address and undefined-behaviour sanitizers catch any read out of bounds, and
// libFuzzer's memory limit any allocation a short file could blow up into.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "world/ReplayEncoder.h"
#include "world/ReplayReader.h"

namespace {
const std::string kVersion = "1.0.0";

void Check(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::uint8_t> Encode(const KE::Replay& r) {
    std::vector<std::uint8_t> out = KE::ReplayEncoder::EncodeHeader(r.header);
    KE::ReplayEncoder encoder;
    std::size_t check = 0;
    for (std::size_t step = 0; step <= r.steps.size(); ++step) {
        while (check < r.checks.size() && r.checks[check].step == static_cast<std::int64_t>(step))
            encoder.AddCheck(r.checks[check++]);
        if (step < r.steps.size()) encoder.AddStep(r.steps[step]);
    }
    encoder.AddEnd(r.outcome, static_cast<std::int64_t>(r.steps.size()), r.endWave, r.endDigest);
    const std::vector<std::uint8_t> body = encoder.TakeBytes();
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// Raw bytes rarely get past the magic; a valid header in front lets the fuzzer work on the entries.
std::vector<std::uint8_t> WithHeader(const std::uint8_t* data, std::size_t size) {
    KE::ReplayHeader header;
    header.gameVersion = kVersion;
    header.seed = 7;
    header.arenaWidth = 1600;
    header.arenaHeight = 900;
    std::vector<std::uint8_t> out = KE::ReplayEncoder::EncodeHeader(header);
    out.insert(out.end(), data, data + size);
    return out;
}

void ReadOne(const std::vector<std::uint8_t>& bytes) {
    const KE::ReplayReader::Result r = KE::ReplayReader::Parse(bytes, kVersion);
    if (!r.ok) {
        Check(!r.error.empty());
        return;
    }
    const KE::Replay& replay = r.replay;
    Check(replay.steps.size() <= static_cast<std::size_t>(KE::ReplayReader::kMaxSteps));
    std::int64_t last = 0;
    for (const KE::ReplayCheck& c : replay.checks) {
        Check(c.step >= last && c.step <= static_cast<std::int64_t>(replay.steps.size()));
        last = c.step;
    }
    const KE::ReplayReader::Result again = KE::ReplayReader::Parse(Encode(replay), kVersion);
    Check(again.ok);
    Check(again.replay.steps == replay.steps);
    Check(again.replay.checks.size() == replay.checks.size());
    Check(again.replay.endDigest == replay.endDigest && again.replay.outcome == replay.outcome);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadOne(std::vector<std::uint8_t>(data, data + size));
    ReadOne(WithHeader(data, size));
    return 0;
}
