#pragma once
#include <cstdint>

#include "base/Clock.h"

namespace KE {

// The world's time is its steps: the clock advances by exactly one fixed step (1/120 s) per step
// of the world and stands still while the game is paused, so every timing in the world follows
// from the steps taken, never from how the frames fell, and a game replays the same from its
// inputs alone.
class WorldClock : public Clock {
public:
    static constexpr std::int64_t kStepsPerSecond = 120;

    WorldClock() = default;
    WorldClock(const WorldClock&) = delete;
    WorldClock& operator=(const WorldClock&) = delete;

    void Tick() { ++mSteps; }
    std::int64_t Steps() const { return mSteps; }
    std::int64_t NowMicros() const override { return mSteps * 1000000 / kStepsPerSecond; }
    // Whole milliseconds in a span of steps: 3,600 steps are exactly 30,000 ms.
    static std::int64_t MillisIn(std::int64_t steps) { return steps * 1000 / kStepsPerSecond; }

    // The world's timers start on the clock of the world they are made in. A world makes its
    // clock current on this thread while it lives and while it steps (the innermost scope wins),
    // so objects need no clock handed through every constructor.
    static const WorldClock& Current();
    static bool HasCurrent();

    class Scope {
    public:
        explicit Scope(const WorldClock& clock);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const WorldClock* mClock;
    };

private:
    std::int64_t mSteps = 0;
};

}  // namespace KE
