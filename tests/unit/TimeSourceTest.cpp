/*
 * Checks that manual time stands still between advances and that RestartMicros returns the elapsed
 * time before counting from zero.
 */
#include <gtest/gtest.h>

#include "base/TimeSource.h"

using KE::GameClock;
using KE::TimeSource;

TEST(TimeSource, ManualClockMovesOnlyWhenAdvanced) {
    TimeSource::SetManual(true);
    GameClock clock;
    const auto start = TimeSource::NowMicros();
    EXPECT_EQ(TimeSource::NowMicros(), start);
    TimeSource::Advance(1500);
    EXPECT_EQ(clock.ElapsedMicros(), 1500);
    EXPECT_EQ(clock.RestartMicros(), 1500);
    EXPECT_EQ(clock.ElapsedMicros(), 0);
    TimeSource::Advance(-20);  // never runs backwards
    EXPECT_EQ(clock.ElapsedMicros(), 0);
    // Manual mode is static state that later tests would inherit.
    TimeSource::SetManual(false);
}
