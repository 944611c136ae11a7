#pragma once
#include <cstdint>

namespace KE {

// The one clock every timing in the game reads: 64-bit microseconds. In the game it follows
// the steady clock; tests switch it to a manual clock and advance it by hand, so nothing
// that depends on time needs real waiting to be tested.
class TimeSource {
public:
    static std::int64_t NowMicros();
    static std::int64_t NowMillis() { return NowMicros() / 1000; }

    // Manual mode freezes the clock at its current reading until Advance moves it.
    static void SetManual(bool manual);
    static bool IsManual();
    static void Advance(std::int64_t micros);
};

// A restartable stopwatch on the TimeSource (the game's replacement for sf::Clock).
class GameClock {
public:
    GameClock() : mStart(TimeSource::NowMicros()) {}
    std::int64_t ElapsedMicros() const { return TimeSource::NowMicros() - mStart; }
    std::int64_t ElapsedMillis() const { return ElapsedMicros() / 1000; }
    double ElapsedSeconds() const { return static_cast<double>(ElapsedMicros()) / 1e6; }
    // Returns the elapsed time before the restart.
    std::int64_t RestartMicros() {
        const std::int64_t now = TimeSource::NowMicros();
        const std::int64_t elapsed = now - mStart;
        mStart = now;
        return elapsed;
    }
    void Restart() { mStart = TimeSource::NowMicros(); }

private:
    std::int64_t mStart;
};

}  // namespace KE
