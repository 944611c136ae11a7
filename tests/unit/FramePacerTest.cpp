#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/FramePacer.h"

using KE::FramePacer;

namespace {

// Runs frames that each take the given work in microseconds, waiting as the pacer says;
// returns when each frame started, the first at 0.
std::vector<std::int64_t> FrameStarts(FramePacer& pacer, const std::vector<std::int64_t>& work) {
    std::int64_t now = 0;
    pacer.Start(now);
    std::vector<std::int64_t> starts{now};
    for (const std::int64_t w : work) {
        now += w;
        const std::int64_t wait = pacer.WaitMicros(now);
        EXPECT_GE(wait, 0);
        now += wait;
        starts.push_back(now);
    }
    return starts;
}

TEST(FramePacer, RateFramesTakeExactlyOneSecondAndNoFrameIsOffTheBeatByAMicrosecond) {
    for (const int rate : {30, 60, 120, 144}) {
        SCOPED_TRACE(rate);
        FramePacer pacer(rate);
        EXPECT_EQ(pacer.PeriodMicros(), 1000000 / rate);
        // Cheap frames and dear ones, all inside the period: the beat is the same.
        std::vector<std::int64_t> work;
        for (int i = 0; i < rate; ++i) work.push_back(i % 3 == 0 ? 0 : (i % 3 == 1 ? 1000 : pacer.PeriodMicros() - 1));
        const std::vector<std::int64_t> starts = FrameStarts(pacer, work);
        EXPECT_EQ(starts.back(), 1000000);
        for (std::size_t i = 1; i < starts.size(); ++i) {
            const std::int64_t ideal = static_cast<std::int64_t>(i) * 1000000 / rate;
            EXPECT_LE(std::abs(starts[i] - ideal), 1) << "frame " << i;
        }
    }
}

TEST(FramePacer, LateFrameIsFollowedAtOnceAndTheBeatRestartsFromIt) {
    FramePacer pacer(60);
    // The third frame takes 40 ms, more than two periods.
    const std::vector<std::int64_t> starts = FrameStarts(pacer, {1000, 1000, 40000, 1000, 1000});
    const std::int64_t lateEnd = starts[2] + 40000;
    EXPECT_EQ(starts[3], lateEnd) << "no wait after a late frame";
    // No burst to make up the missed beats: the next frame waits a whole period from there.
    EXPECT_EQ(starts[4], lateEnd + 16666);
    EXPECT_EQ(starts[5] - starts[4], 16667);
}

TEST(FramePacer, FrameLessThanABeatLateIsFollowedAtOnceAndTheBeatHolds) {
    FramePacer pacer(60);
    // The second frame ends 3.3 ms past its due time; the one after it is quick.
    const std::vector<std::int64_t> starts = FrameStarts(pacer, {1000, 20000, 1000, 1000});
    EXPECT_EQ(starts[2], 16666 + 20000) << "no wait after a late frame";
    // Back on the beat at once: the slow frame cost no frame.
    EXPECT_EQ(starts[3], 50000);
    EXPECT_EQ(starts[4], 66666);
}

TEST(FramePacer, FramesThatCannotKeepUpRunBackToBackWithoutABurst) {
    FramePacer pacer(60);
    // Every frame takes a little more than a period: none waits, and when the lag reaches a
    // whole beat the beat restarts instead of owing it.
    std::vector<std::int64_t> work(120, 17000);
    work.push_back(1000);
    const std::vector<std::int64_t> starts = FrameStarts(pacer, work);
    for (std::size_t i = 1; i + 1 < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 17000) << "frame " << i;
    // The quick last frame waits for a beat less than a period away, never a burst of zeros.
    const std::int64_t lastWait = starts.back() - (starts[starts.size() - 2] + 1000);
    EXPECT_GT(lastWait, 0);
    EXPECT_LT(lastWait, pacer.PeriodMicros());
}

TEST(FramePacer, FrameEndingExactlyOnTimeKeepsTheBeat) {
    FramePacer pacer(120);
    const std::vector<std::int64_t> starts = FrameStarts(pacer, {8333, 8333, 0});
    EXPECT_EQ(starts[1], 8333);
    EXPECT_EQ(starts[2], 16666);
    EXPECT_EQ(starts[3], 25000);
}

TEST(FramePacer, DisplayRateNeverWaits) {
    for (const int rate : {0, -1}) {
        SCOPED_TRACE(rate);
        FramePacer pacer(rate);
        EXPECT_EQ(pacer.Rate(), 0);
        EXPECT_EQ(pacer.PeriodMicros(), 0);
        pacer.Start(5);
        for (const std::int64_t now : {5, 5, 6, 100000, 100001}) EXPECT_EQ(pacer.WaitMicros(now), 0) << now;
    }
}

TEST(FramePacer, NewRateTakesEffectFromTheNextStart) {
    FramePacer pacer(0);
    pacer.SetRate(30);
    const std::vector<std::int64_t> starts = FrameStarts(pacer, {0, 0, 0});
    EXPECT_EQ(starts, (std::vector<std::int64_t>{0, 33333, 66666, 100000}));
}

}  // namespace
