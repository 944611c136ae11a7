#pragma once
#include <cstdint>

namespace KE {

// When the next frame may start. The main loop asks after showing a frame how long to wait;
// the answer keeps frames on a fixed beat of `rate` a second. A frame that ends past its due
// time starts the next one at once. Less than a beat late, the beat holds, so the next frame,
// if quick, is back on it; a beat or more late, the beat restarts from there: a burst of quick
// frames to catch up would only show the player the same moment several times.
// Rate 0 hands the beat to the display (vertical sync) and never waits. The pacer reads no
// clock of its own: the caller passes the time, so tests drive it with any clock they like.
class FramePacer {
public:
    explicit FramePacer(int rate = 60) { SetRate(rate); }

    void SetRate(int rate);
    int Rate() const { return mRate; }
    // One frame's share of a second in microseconds; 0 when the display sets the beat.
    std::int64_t PeriodMicros() const { return mPeriodMicros; }

    // The first frame starts at `nowMicros`.
    void Start(std::int64_t nowMicros);
    // Called when a frame has been shown: the microseconds to wait before the next begins.
    std::int64_t WaitMicros(std::int64_t nowMicros);

private:
    int mRate = 60;
    std::int64_t mPeriodMicros = 0;
    // When the frame after the one running now is to start.
    std::int64_t mDueMicros = 0;
    // What a second left over after whole periods (1e6 / rate rarely divides), in 1/rate µs.
    std::int64_t mRemainder = 0;
};

}  // namespace KE
