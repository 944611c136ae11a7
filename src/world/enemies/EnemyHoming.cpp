#include "world/enemies/EnemyHoming.h"

#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "world/EffectRecipes.h"
#include "base/GameMath.h"
#include "world/bullets/BulletBase.h"

namespace KE {

namespace {

constexpr RegularEnemy::Stats kStats = [] {
    RegularEnemy::Stats s{};
    s.health = 1000.0f;
    s.sheet = "enemy_homing";
    s.frameWidth = 80;
    s.frameHeight = 80;
    s.originX = 35.0f;
    s.originY = 40.0f;
    s.radius = 50.0f;
    s.gun = BulletKind::HomingBomb;
    s.armed = true;
    s.dropOneIn = 3;
    s.energy = 5.0f;
    s.idleFrames = 24;
    s.idleMillis = 30;
    return s;
}();

constexpr struct {
    int firstPhaseMin = 1000, firstPhaseMax = 3000;
    float preferredMin = 500.0f, preferredMax = 700.0f;
    float fireReach = 200.0f;
    int phase = 650;  // long enough for two shots
    int shotInterval = 500;
    int restMin = 1500, restMax = 3000;
    float muzzle = 5.0f;
    float recoil = 2.0f;
    float volumeMin = 60.0f, volumeMax = 70.0f;
    float pitchMin = 0.9f, pitchMax = 1.1f;
    float panReach = 50.0f;  // the ship's offset is clamped to this before it pans the sound
    float panDivisor = 100.0f;
} kTuning;

}  // namespace

EnemyHoming::EnemyHoming() : ApproachingEnemy(EnemyKind::Homing, kStats, Pace::Common) {}

void EnemyHoming::InitEnemy() {
    RegularEnemy::InitEnemy();
    GameCore& g = *gameCore;
    phaseDuration = g.RandomInt(kTuning.firstPhaseMin, kTuning.firstPhaseMax);
    preferredDistance = g.RandomFloat(kTuning.preferredMin, kTuning.preferredMax);
    holding = false;
    holdDuration = 0;
    shotSound = ctx ? ctx->assets->GetSound("snd_boss3_cannon") : nullptr;
}

void EnemyHoming::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    Crowd(enemies);
    // The aim is fixed for the length of a phase, so both bombs leave along one line.
    if (!firing) aimAngle = AngleToPlayer();
    TurnTowardsAngle(aimAngle, false);
    // Unlike the gunners, a phase that began in range runs on when the ship draws away.
    const PhasePlan plan = {kTuning.phase,   kTuning.phase,   kTuning.shotInterval,
                            kTuning.restMin, kTuning.restMax, false};
    RunFiringPhases(DistanceToPlayer() <= preferredDistance + kTuning.fireReach, plan);
    Approach();
}

void EnemyHoming::FireShot() {
    GameCore& g = *gameCore;
    const float mx = x + kTuning.muzzle * CosDeg(rotation);
    const float my = y + kTuning.muzzle * SinDeg(rotation);
    if (std::unique_ptr<BulletBase> bomb = BulletBase::Create(bulletKind, mx, my, rotation)) g.AddBullet(std::move(bomb), this);
    AddImpulse(-kTuning.recoil, rotation);

    // Drawn whether or not the sound exists, so a game plays out the same without audio.
    const float volume = g.RandomFloat(kTuning.volumeMin, kTuning.volumeMax);
    const float pitch = g.RandomFloat(kTuning.pitchMin, kTuning.pitchMax);
    if (shotSound) {
        shotSound->Play(volume, pitch);
        const auto p = g.GetPlayerPosition();
        const float dx = Clamp(p.first - x, -kTuning.panReach, kTuning.panReach);
        const float dy = Clamp(p.second - y, -kTuning.panReach, kTuning.panReach);
        shotSound->SetPosition(-dx / kTuning.panDivisor, -dy / kTuning.panDivisor, 0.0f);
    }

    g.PlayGlow(Effects::kBomberMuzzleFlash, mx, my);
    g.PlaySpray(Effects::kBomberMuzzle, mx, my, rotation);
}

}  // namespace KE
