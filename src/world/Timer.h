#pragma once
#include <cstdint>

#include "world/WorldClock.h"

namespace KE {

// A stopwatch on the world's clock: it counts the world's steps since it was made or restarted,
// in milliseconds. A paused game takes no steps, so every timer stands still behind the pause
// menu without being told; a timer read between two steps reads the last step's time.
class Timer {
public:
    Timer() : Timer(WorldClock::Current()) {}
    explicit Timer(const WorldClock& clock) : mClock(&clock), mStart(clock.Steps()) {}
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::int64_t ElapsedSteps() const { return mClock->Steps() - mStart; }
    std::int64_t ElapsedMillis() const { return WorldClock::MillisIn(ElapsedSteps()); }
    void Restart() { mStart = mClock->Steps(); }

private:
    const WorldClock* mClock;
    std::int64_t mStart;
};

}  // namespace KE
