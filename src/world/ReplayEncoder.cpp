/*
 * Builds replay entries in a byte buffer as steps arrive, folding equal inputs in a row into one
 * run. AddStep only extends or opens a run; the bytes come from CloseRun, which AddCheck, AddEnd
 * and Flush call first so that entries stay in step order. TakeBytes empties the buffer but leaves
 * an open run alone, so it can be called between steps without splitting a run. The header is
 * returned on its own and never enters that buffer.
 */
#include "world/ReplayEncoder.h"

#include <algorithm>

namespace KE {

namespace {
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
}  // namespace

void ReplayEncoder::PutVarint(std::vector<std::uint8_t>& out, std::uint64_t value) {
    // Seven bits a byte, lowest first, the high bit set while more follow: 300 becomes 0xAC 0x02.
    while (value >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(value));
}

void ReplayEncoder::PutU64(std::vector<std::uint8_t>& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> ReplayEncoder::EncodeHeader(const ReplayHeader& header) {
    std::vector<std::uint8_t> out(kMagic, kMagic + 8);
    PutU16(out, header.formatVersion);
    // The length has to fit its one byte, so a longer version text is cut at 255 characters.
    const std::size_t length = std::min<std::size_t>(header.gameVersion.size(), 255);
    out.push_back(static_cast<std::uint8_t>(length));
    out.insert(out.end(), header.gameVersion.begin(), header.gameVersion.begin() + static_cast<long>(length));
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(header.seed >> (8 * i)));
    PutU16(out, header.startWave);
    PutU64(out, static_cast<std::uint64_t>(header.date));
    PutU16(out, header.arenaWidth);
    PutU16(out, header.arenaHeight);
    out.push_back(header.undying ? 1 : 0);
    return out;
}

void ReplayEncoder::AddStep(const StepInput& input) {
    // mRunRest has no taps, so a step with a press opens a new run and the quiet steps after it
    // join that run.
    if (mRunLength > 0 && input == mRunRest) {
        ++mRunLength;
        return;
    }
    CloseRun();
    mRunInput = input;
    mRunRest = input;
    mRunRest.taps = 0;
    mRunLength = 1;
}

void ReplayEncoder::CloseRun() {
    if (mRunLength == 0) return;
    const StepInput& in = mRunInput;
    PutVarint(mBytes, mRunLength << 2);
    std::uint8_t flags = static_cast<std::uint8_t>(in.held & kHeldMask);
    const bool partialPush = in.pushX != ShipControls::kFullPush || in.pushY != ShipControls::kFullPush;
    std::uint8_t taps = static_cast<std::uint8_t>(in.taps >> kFirstTap);
    // Must precede the test of taps below: a partial push without any press still needs the taps
    // byte to announce it.
    if (partialPush) taps |= kPushBit;
    if (in.focus) flags |= kFocusBit;
    if (taps) flags |= kTapsBit;
    if (in.aim != mLastAim) flags |= kAimBit;
    mBytes.push_back(flags);
    if (taps) mBytes.push_back(taps);
    // Pushes of 3 and 16 are stored as 2 and 15, giving 0xF2.
    if (partialPush) mBytes.push_back(static_cast<std::uint8_t>((in.pushX - 1) | ((in.pushY - 1) << 4)));
    if (in.aim != mLastAim) {
        PutVarint(mBytes, ZigZag(static_cast<std::int64_t>(in.aim.x) - mLastAim.x));
        PutVarint(mBytes, ZigZag(static_cast<std::int64_t>(in.aim.y) - mLastAim.y));
        mLastAim = in.aim;
    }
    mRunLength = 0;
}

void ReplayEncoder::AddCheck(const ReplayCheck& check) {
    // The reader accepts a check only at the step count it has decoded so far, so the open run
    // goes out first.
    CloseRun();
    PutVarint(mBytes, (static_cast<std::uint64_t>(check.wave) << 2) | 1u);
    PutVarint(mBytes, static_cast<std::uint64_t>(check.step));
    PutU64(mBytes, check.digest);
}

void ReplayEncoder::AddEnd(ReplayOutcome outcome, std::int64_t steps, int wave, std::uint64_t digest) {
    CloseRun();
    PutVarint(mBytes, (static_cast<std::uint64_t>(outcome) << 2) | 2u);
    PutVarint(mBytes, static_cast<std::uint64_t>(steps));
    PutVarint(mBytes, static_cast<std::uint64_t>(wave));
    PutU64(mBytes, digest);
}

void ReplayEncoder::Flush() { CloseRun(); }

std::vector<std::uint8_t> ReplayEncoder::TakeBytes() {
    std::vector<std::uint8_t> out;
    out.swap(mBytes);
    return out;
}

}  // namespace KE
