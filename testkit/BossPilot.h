#pragma once
#include <set>

#include "WorldHarness.h"

namespace KETest {

// A scripted player for boss fights through the real game screen: it keeps its distance from
// the boss, circles it, aims at it and fires without pause, and sets off a nova when the
// energy is full. Every step is a whole game step with the screen's own input handling, so
// the ship flies by the same rules as in play.
class BossPilot {
public:
    struct Result {
        bool bossSeen = false;     // a boss of the kind came onto the field
        bool beaten = false;       // and left it with its health gone
        std::set<int> visited;     // the attack states it went through
        int deathEvents = 0;       // boss-death events posted while it was fought
        int steps = 0;
        int livesLost = 0;
    };

    explicit BossPilot(WorldHarness& world) : mWorld(world) {}

    // Flies until the boss of bossKind has come and been beaten, or maxSteps have passed.
    Result Fight(KE::EnemyKind bossKind, int maxSteps);

private:
    void Fly(float bx, float by);
    void OneStep();
    int PostedBossDeaths() const;

    WorldHarness& mWorld;
    bool mSpaceHeld = false;
    float mOrbit = 1.0f;  // which way round the boss: 1 or -1
};

}  // namespace KETest
