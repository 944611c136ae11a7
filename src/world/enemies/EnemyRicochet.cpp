#include "world/enemies/EnemyRicochet.h"

#include "world/GameCore.h"

namespace KE {

namespace {

struct RicochetTuning {
    int firstPhaseMin, firstPhaseMax;
    float preferredMin, preferredMax;
    float fireReach;
    int phaseMin, phaseMax;
    int shotInterval;  // no shorter than the longest phase: one shot per phase
    int restMin, restMax;
    int spread;
    float muzzle;       // the gun sits behind the centre
    float recoil;
    float turnAway;     // degrees past the ship (a full turn added keeps the turn the short way)
};
constexpr RicochetTuning kTuning = {1000, 3000, 300.0f, 500.0f, 200.0f, 200, 2000, 2000,
                                    700,  3000, 10,     -10.0f, 4.0f,   440.0f};

}  // namespace

EnemyRicochet::EnemyRicochet() : ApproachingEnemy(EnemyKind::Ricochet, Pace::Common) {}

void EnemyRicochet::InitEnemy() {
    RegularEnemy::InitEnemy();
    GameCore& g = *gameCore;
    phaseDuration = g.RandomInt(kTuning.firstPhaseMin, kTuning.firstPhaseMax);
    preferredDistance = g.RandomFloat(kTuning.preferredMin, kTuning.preferredMax);
    holding = false;
    holdDuration = 0;
}

void EnemyRicochet::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    Crowd(enemies);
    if (!firing) aimAngle = AngleToPlayer();
    TurnTowardsAngle(aimAngle, true);
    const PhasePlan plan = {kTuning.phaseMin, kTuning.phaseMax, kTuning.shotInterval,
                            kTuning.restMin,  kTuning.restMax,  true};
    RunFiringPhases(DistanceToPlayer() <= preferredDistance + kTuning.fireReach, plan);
    // The sheet has no open or close state: the request leaves the idle loop running.
    PlayPhaseAnimation();
    Approach();
}

void EnemyRicochet::FireShot() {
    const int spread = gameCore->RandomInt(-kTuning.spread, kTuning.spread);
    Shoot(bulletKind, rotation + static_cast<float>(spread), kTuning.muzzle, 0.0f);
    AddImpulse(-kTuning.recoil, rotation);
    aimAngle = AngleToPlayer() + kTuning.turnAway;
}

}  // namespace KE
