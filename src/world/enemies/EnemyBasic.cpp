/*
 * Runs two gunners from one class, a light and a heavy one, which differ in statistics, bullet and
 * rate of fire. InitEnemy draws a first wait and a preferred distance; each step then keeps clear
 * of neighbours, turns to the ship, runs the shared firing phases and moves. Those phases call
 * back into FireShot for each shot that is due.
 */
#include "world/enemies/EnemyBasic.h"

#include "world/GameCore.h"

namespace KE {

namespace {

constexpr RegularEnemy::Stats kBasicStats = [] {
    RegularEnemy::Stats s{};
    s.health = 100.0f;
    s.sheet = "enemy_basic";
    s.frameWidth = 50;
    s.frameHeight = 50;
    s.originX = 25.0f;
    s.originY = 25.0f;
    s.radius = 12.0f;
    s.gun = BulletKind::EnemyBasic;
    s.armed = true;
    s.dropOneIn = 5;
    s.energy = 1.0f;
    s.idleFrames = 36;
    s.idleMillis = 30;
    s.opens = true;
    return s;
}();
constexpr RegularEnemy::Stats kHeavyStats = [] {
    RegularEnemy::Stats s{};
    s.health = 250.0f;
    s.sheet = "enemy_heavy";
    s.frameWidth = 60;
    s.frameHeight = 60;
    s.originX = 30.0f;
    s.originY = 30.0f;
    s.radius = 12.0f;
    s.gun = BulletKind::EnemyHeavy;
    s.armed = true;
    s.dropOneIn = 5;
    s.energy = 2.0f;
    s.idleFrames = 36;
    s.idleMillis = 30;
    s.opens = true;
    return s;
}();

constexpr struct {
    int firstPhaseMin = 1000, firstPhaseMax = 3000;
    float preferredMin = 300.0f, preferredMax = 500.0f;
    float fireReach = 200.0f;  // beyond the preferred distance it still fires this much further
    int burstMin = 200, burstMax = 700;
    int restMin = 700, restMax = 3000;
    int spread = 10;  // degrees either side
    float muzzle = 5.0f;
    int shotInterval = 100;
    int heavyShotInterval = 200;  // the heavy gun fires half as often
} kTuning;

}  // namespace

// The flag must pick the kind and the statistics together, since IsHeavy later reads the kind to
// choose the shot interval.
EnemyBasic::EnemyBasic(bool heavy) : ApproachingEnemy(heavy ? EnemyKind::Heavy : EnemyKind::Basic, heavy ? kHeavyStats : kBasicStats, Pace::Common) {}

void EnemyBasic::InitEnemy() {
    RegularEnemy::InitEnemy();
    GameCore& g = *gameCore;
    phaseDuration = g.RandomInt(kTuning.firstPhaseMin, kTuning.firstPhaseMax);
    // Drawn per enemy: with the reach of 200 added, one that draws 350 opens fire at 550 or
    // nearer.
    preferredDistance = g.RandomFloat(kTuning.preferredMin, kTuning.preferredMax);
    holding = false;
    holdDuration = 0;
}

void EnemyBasic::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    Crowd(enemies);
    // Turning comes before firing, so a shot leaves along this step's rotation.
    TurnTowardsAngle(AngleToPlayer(), false);
    const PhasePlan plan = {kTuning.burstMin, kTuning.burstMax, IsHeavy() ? kTuning.heavyShotInterval : kTuning.shotInterval,
                            kTuning.restMin,  kTuning.restMax,  true};
    RunFiringPhases(DistanceToPlayer() <= preferredDistance + kTuning.fireReach, plan);
    PlayPhaseAnimation();
    Approach();
}

void EnemyBasic::FireShot() {
    // Whole degrees around the nose, drawn anew for each shot: facing 90 with a draw of -4 fires
    // at 86.
    const int spread = gameCore->RandomInt(-kTuning.spread, kTuning.spread);
    Shoot(bulletKind, rotation + static_cast<float>(spread), kTuning.muzzle, 0.0f);
}

}  // namespace KE
