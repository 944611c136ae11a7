#pragma once
#include <cstdint>

#include "base/TimeSource.h"

namespace KE {

// The game's pausable millisecond clock. Every Timer is on one process-wide list, and the
// main loop freezes them all while the game is paused, so game durations stand still behind
// the pause menu.
class Timer {
public:
    Timer();
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::int64_t ElapsedMillis() const;
    void Restart();
    bool IsPaused() const { return mPaused; }

    // Called once per fixed step by the main loop for every registered Timer.
    static void StepAll(bool globalPaused);
    static std::size_t RegisteredCount();

private:
    void Step(bool globalPaused);

    std::int64_t mPausedTotal = 0;
    bool mPaused = false;
    GameClock mRunningClock;
    GameClock mPauseClock;
};

// The global paused flag: set while the pause menu is open.
bool IsGamePaused();
void SetGamePaused(bool paused);

}  // namespace KE
