#include <gtest/gtest.h>

#include <memory>

#include "base/TimeSource.h"
#include "world/Timer.h"
#include "world/WorldClock.h"

using KE::Timer;
using KE::WorldClock;

namespace {

void Tick(WorldClock& clock, std::int64_t steps) {
    for (std::int64_t i = 0; i < steps; ++i) clock.Tick();
}

// Durations are whole steps: the countdowns and cool-downs of the game keep their lengths.
TEST(WorldClockTest, DurationsAreWholeStepsOfOneHundredTwentiethOfASecond) {
    struct Case {
        std::int64_t steps;
        std::int64_t millis;
    };
    for (const Case c : {Case{0, 0}, Case{1, 8}, Case{3, 25}, Case{12, 100}, Case{120, 1000}, Case{3600, 30000},
                         Case{79786, 664883}}) {
        WorldClock clock;
        Timer timer(clock);
        Tick(clock, c.steps);
        EXPECT_EQ(timer.ElapsedSteps(), c.steps);
        EXPECT_EQ(timer.ElapsedMillis(), c.millis) << c.steps << " steps";
    }
}

// The world's time is its steps: however long the wall clock runs without a step (a pause, a
// slow frame, a debugger), no timer moves; and a restart counts from the step it was made at.
TEST(WorldClockTest, WallTimeWithoutStepsMovesNothing) {
    KE::TimeSource::SetManual(true);
    WorldClock clock;
    Timer timer(clock);
    Tick(clock, 96);
    KE::TimeSource::Advance(3600LL * 1000 * 1000);  // an hour behind the pause menu
    EXPECT_EQ(timer.ElapsedMillis(), 800);
    timer.Restart();
    EXPECT_EQ(timer.ElapsedMillis(), 0);
    Tick(clock, 30);
    EXPECT_EQ(timer.ElapsedMillis(), 250);
    KE::TimeSource::SetManual(false);
}

// A timer made without a clock takes the clock of the world in scope: the innermost one, and
// the outer one again once the inner scope has ended, whatever order scopes end in.
TEST(WorldClockTest, TimersTakeTheClockOfTheWorldInScope) {
    WorldClock outer, inner;
    Tick(outer, 10);
    auto outerScope = std::make_unique<WorldClock::Scope>(outer);
    {
        WorldClock::Scope innerScope(inner);
        Timer onInner;
        Tick(inner, 5);
        Tick(outer, 50);
        EXPECT_EQ(onInner.ElapsedSteps(), 5);
    }
    Timer onOuter;
    Tick(outer, 7);
    EXPECT_EQ(onOuter.ElapsedSteps(), 7);

    // Scopes that end out of order: the one still alive stays current.
    auto second = std::make_unique<WorldClock::Scope>(inner);
    outerScope.reset();
    EXPECT_EQ(&WorldClock::Current(), &inner);
    second.reset();
    EXPECT_FALSE(WorldClock::HasCurrent());
}

// Days of steps stay exact: nothing on the way passes through 32 bits.
TEST(WorldClockTest, LongGamesOutrunThirtyTwoBitsOfMilliseconds) {
    EXPECT_EQ(WorldClock::MillisIn(360000000LL), 3000000000LL);  // 3e9 ms
}

}  // namespace
