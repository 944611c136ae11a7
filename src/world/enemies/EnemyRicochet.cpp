#include "world/enemies/EnemyRicochet.h"

#include "world/GameCore.h"

namespace KE {

namespace {

constexpr RegularEnemy::Stats kStats = [] {
    RegularEnemy::Stats s{};
    s.health = 500.0f;
    s.sheet = "enemy_ricochet";
    s.frameWidth = 60;
    s.frameHeight = 60;
    s.originX = 30.0f;
    s.originY = 30.0f;
    s.radius = 25.0f;
    s.gun = BulletKind::RicochetLight;
    s.armed = true;
    s.dropOneIn = 3;
    s.energy = 4.0f;
    s.idleFrames = 24;
    s.idleMillis = 30;
    return s;
}();

constexpr struct {
    int firstPhaseMin = 1000, firstPhaseMax = 3000;
    float preferredMin = 300.0f, preferredMax = 500.0f;
    float fireReach = 200.0f;
    int phaseMin = 200, phaseMax = 2000;
    int shotInterval = 2000;  // no shorter than the longest phase: one shot per phase
    int restMin = 700, restMax = 3000;
    int spread = 10;
    float muzzle = -10.0f;  // the gun sits behind the centre
    float recoil = 4.0f;
    float turnAway = 440.0f;  // degrees past the ship (a full turn added keeps the turn the short way)
} kTuning;

}  // namespace

EnemyRicochet::EnemyRicochet() : ApproachingEnemy(EnemyKind::Ricochet, kStats, Pace::Common) {}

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
