#include "platform/FramePacer.h"

#include <algorithm>

namespace KE {

namespace {
constexpr std::int64_t kMicrosPerSecond = 1000000;
}

void FramePacer::SetRate(int rate) {
    mRate = rate > 0 ? rate : 0;
    mPeriodMicros = mRate > 0 ? kMicrosPerSecond / mRate : 0;
    mRemainder = 0;
}

void FramePacer::Start(std::int64_t nowMicros) {
    mDueMicros = nowMicros;
    mRemainder = 0;
    WaitMicros(nowMicros);
}

std::int64_t FramePacer::WaitMicros(std::int64_t nowMicros) {
    if (mRate == 0) return 0;
    if (nowMicros >= mDueMicros + mPeriodMicros) {
        // A whole beat or more behind: the next frame starts now and the beat counts on from
        // here, as catching up would only show the same moment several times.
        mDueMicros = nowMicros;
        mRemainder = 0;
    }
    // Less than a beat behind, the next frame starts at once and keeps to the beat: one slow
    // frame among quick ones then costs the player no frame at all.
    const std::int64_t wait = std::max<std::int64_t>(0, mDueMicros - nowMicros);
    // Whole periods of 1e6 / rate µs, with the leftover carried so that `rate` frames take
    // exactly one second (60 Hz is 16666 µs twice and 16667 µs once).
    const std::int64_t share = kMicrosPerSecond + mRemainder;
    mDueMicros += share / mRate;
    mRemainder = share % mRate;
    return wait;
}

}  // namespace KE
