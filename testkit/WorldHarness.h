#pragma once
#include <cstdint>
#include <memory>

#include "world/GameCore.h"
#include "CoreHarness.h"
#include "world/enemies/EnemyBase.h"
#include "world/Player.h"
#include "ScriptedInputState.h"
#include "ui/GameMain.h"
#include "world/ReplayPlayback.h"

namespace KETest {

// A real Core with the full data and the game screen loaded and active (a new game has
// begun), on the manual clock, with scripted held input. Tests either run whole game steps
// (the screen drives the world as in play) or step the world alone.
class WorldHarness {
public:
    static constexpr std::int64_t kStepMicros = 8333;  // one fixed step, 1/120 s

    // With `scriptedPad`, the input manager reads `pad` (connected, nothing pressed) in place
    // of the machine's pad 0.
    explicit WorldHarness(std::uint32_t seed = 1, bool scriptedPad = false);

    KE::Core& Core() { return *harness.core; }
    KE::GameCore& World() { return *harness.core->mGameCore; }
    KE::Player& Ship() { return *World().thePlayer; }
    KE::GameMain& Screen() { return *screen; }

    // n whole game steps: the clock moves one step, timers and particles step, then the
    // game screen's update (waves, ship, world, weapons, death).
    void Step(int n = 1);
    // n world steps only, in the game's order, without the screen's rules: no waves, no
    // weapons, no death handling.
    void StepWorld(int n = 1);
    // Lets the world's time pass (whole steps, rounded up) without stepping anything.
    void AdvanceMillis(std::int64_t millis);
    // Runs whole steps until the ship has arrived and may act.
    void SkipArrival();
    // Plays a recorded game on this world's session, as fast as it goes, to its end or its
    // divergence; the playback's log lines go to `log`.
    KE::ReplayPlayback::State PlayToEnd(const KE::Replay& replay, std::ostream& log);

    // An enemy made by the test, adopted as the world adopts its own.
    template <typename Enemy>
    Enemy* Place(std::unique_ptr<Enemy> enemy, float x, float y) {
        Enemy* raw = enemy.get();
        World().AdoptEnemy(std::move(enemy), x, y);
        return raw;
    }

    CoreHarness harness;
    ScriptedInputState* input = nullptr;  // owned by the core
    ScriptedGamePad* pad = nullptr;       // owned by the core's input manager, when asked for
    KE::GameMain* screen = nullptr;
};

}  // namespace KETest
