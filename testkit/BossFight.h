#pragma once
#include <set>

#include "WorldHarness.h"

namespace KETest {

// A boss fought through the real game screen by the scripted player (`Autopilot`), frame by
// frame as the main loop runs them without drawing (RunUndrawnFrame): the ship flies by the
// same rules as in play and the game events reach the screens. The fight is watched after
// every step and summed up for the boss's tests.
class BossFight {
public:
    struct Result {
        bool bossSeen = false;     // a boss of the kind came onto the field
        bool beaten = false;       // and left it with its health gone
        std::set<int> visited;     // the attack states it went through
        int deathEvents = 0;       // boss-death events posted while it was fought
        int steps = 0;
        int livesLost = 0;
    };

    explicit BossFight(WorldHarness& world) : mWorld(world) {}

    // Plays until the boss of bossKind has come and been beaten, or maxSteps have passed.
    Result Fight(KE::EnemyKind bossKind, int maxSteps);

private:
    int QueuedBossDeaths() const;

    WorldHarness& mWorld;
};

}  // namespace KETest
