/*
 * Measures time with pauses left out, using one clock for the whole run and another for the
 * current pause. Timers join a shared registry when constructed, and StepAll passes the paused
 * state to each.
 */
#include "base/Timer.h"

#include <algorithm>
#include <vector>

namespace KE {
namespace {
// Never destroyed, so a Timer with static storage can still unregister itself at exit.
std::vector<Timer*>& Registry() {
    static auto* timers = new std::vector<Timer*>();
    return *timers;
}
bool gGamePaused = false;
}  // namespace

bool IsGamePaused() { return gGamePaused; }
void SetGamePaused(bool paused) { gGamePaused = paused; }

Timer::Timer() { Registry().push_back(this); }

Timer::~Timer() {
    auto& timers = Registry();
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

std::int64_t Timer::ElapsedMillis() const {
    // A timer started at 0 and paused from 1000 to 3000 reads 1000 throughout the pause, and 3000
    // at time 5000.
    std::int64_t elapsed = mRunningClock.ElapsedMillis() - mPausedTotal;
    if (mPaused) elapsed -= mPauseClock.ElapsedMillis();
    return elapsed;
}

void Timer::Restart() {
    mRunningClock.Restart();
    mPauseClock.Restart();
    // If the game is still paused, the next Step begins a new pause from there.
    mPaused = false;
    mPausedTotal = 0;
}

void Timer::Step(bool globalPaused) {
    if (!mPaused && globalPaused) {
        mPaused = true;
        mPauseClock.Restart();
    } else if (mPaused && !globalPaused) {
        mPaused = false;
        mPausedTotal += mPauseClock.ElapsedMillis();
    }
}

void Timer::StepAll(bool globalPaused) {
    for (Timer* timer : Registry()) timer->Step(globalPaused);
}

std::size_t Timer::RegisteredCount() { return Registry().size(); }

}  // namespace KE
