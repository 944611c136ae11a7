#include "world/enemies/EnemyBasic.h"

#include "world/GameCore.h"

namespace KE {

namespace {

struct BasicTuning {
    int firstPhaseMin, firstPhaseMax;
    float preferredMin, preferredMax;
    float fireReach;  // beyond the preferred distance it still fires this much further
    int burstMin, burstMax;
    int restMin, restMax;
    int spread;  // degrees either side
    float muzzle;
};
constexpr BasicTuning kTuning = {1000, 3000, 300.0f, 500.0f, 200.0f, 200, 700, 700, 3000, 10, 5.0f};
// The heavy gun fires half as often.
constexpr int kShotInterval[2] = {100, 200};

}  // namespace

EnemyBasic::EnemyBasic(bool heavy) : ApproachingEnemy(heavy ? EnemyKind::Heavy : EnemyKind::Basic, Pace::Common) {}

void EnemyBasic::InitEnemy() {
    RegularEnemy::InitEnemy();
    GameCore& g = *gameCore;
    phaseDuration = g.RandomInt(kTuning.firstPhaseMin, kTuning.firstPhaseMax);
    preferredDistance = g.RandomFloat(kTuning.preferredMin, kTuning.preferredMax);
    holding = false;
    holdDuration = 0;
}

void EnemyBasic::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    Crowd(enemies);
    TurnTowardsAngle(AngleToPlayer(), false);
    const PhasePlan plan = {kTuning.burstMin, kTuning.burstMax, kShotInterval[IsHeavy() ? 1 : 0],
                            kTuning.restMin,  kTuning.restMax,  true};
    RunFiringPhases(DistanceToPlayer() <= preferredDistance + kTuning.fireReach, plan);
    PlayPhaseAnimation();
    Approach();
}

void EnemyBasic::FireShot() {
    const int spread = gameCore->RandomInt(-kTuning.spread, kTuning.spread);
    Shoot(bulletKind, rotation + static_cast<float>(spread), kTuning.muzzle, 0.0f);
}

}  // namespace KE
