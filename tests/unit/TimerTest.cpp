#include <gtest/gtest.h>

#include <memory>

#include "base/TimeSource.h"
#include "base/Timer.h"

using KE::TimeSource;
using KE::Timer;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override { TimeSource::SetManual(true); }
    void TearDown() override {
        KE::SetGamePaused(false);
        TimeSource::SetManual(false);
    }
    static void StepFor(int ms) {  // steps of about 1/120 s, as the main loop runs them
        for (int t = 0; t < ms; t += 8) {
            TimeSource::Advance(8000);
            Timer::StepAll(KE::IsGamePaused());
        }
    }
};

TEST_F(TimerTest, StandsStillWhilePausedAndGoesOnFromWhereItStood) {
    Timer timer;
    StepFor(800);
    EXPECT_EQ(timer.ElapsedMillis(), 800);
    KE::SetGamePaused(true);
    StepFor(5000);
    EXPECT_TRUE(timer.IsPaused());
    EXPECT_NEAR(timer.ElapsedMillis(), 808, 8);  // frozen at the step the pause was seen
    KE::SetGamePaused(false);
    StepFor(400);
    EXPECT_FALSE(timer.IsPaused());
    EXPECT_NEAR(timer.ElapsedMillis(), 1200, 16);
}

TEST_F(TimerTest, RestartClearsPauseAndTotal) {
    Timer timer;
    KE::SetGamePaused(true);
    StepFor(96);
    KE::SetGamePaused(false);
    StepFor(96);
    timer.Restart();
    EXPECT_EQ(timer.ElapsedMillis(), 0);
    TimeSource::Advance(250000);
    EXPECT_EQ(timer.ElapsedMillis(), 250);
}

TEST_F(TimerTest, DestroyedTimersLeaveTheList) {
    const std::size_t before = Timer::RegisteredCount();
    {
        auto a = std::make_unique<Timer>();
        Timer b;
        EXPECT_EQ(Timer::RegisteredCount(), before + 2);
        a.reset();
        EXPECT_EQ(Timer::RegisteredCount(), before + 1);
        Timer::StepAll(true);  // steps only live timers (ASan would catch a dangling one)
    }
    EXPECT_EQ(Timer::RegisteredCount(), before);
}

TEST_F(TimerTest, DurationsBeyond32BitsOfMilliseconds) {
    Timer timer;
    TimeSource::Advance(3000000000000LL);  // 3e9 ms, more than a signed 32-bit count
    EXPECT_EQ(timer.ElapsedMillis(), 3000000000LL);
}

}  // namespace
