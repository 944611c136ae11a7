/*
 * Runs a long-range gunner that does not use the shared firing phases but counts a charge in
 * steps. A phase begins when the rest is over and the ship is within the preferred distance; from
 * the next step the charge grows until it fires, which ends the phase and draws a new rest. The
 * phase clock therefore measures the rest since the last shot, not the length of the charge.
 */
#include "world/enemies/EnemySniper.h"

#include <cmath>

#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "base/GameMath.h"

namespace KE {

namespace {

constexpr RegularEnemy::Stats kStats = [] {
    RegularEnemy::Stats s{};
    s.health = 750.0f;
    s.sheet = "enemy_sniper";
    s.frameWidth = 80;
    s.frameHeight = 80;
    s.originX = 40.0f;
    s.originY = 40.0f;
    s.radius = 16.0f;
    s.gun = BulletKind::EnemySniper;
    s.armed = true;
    s.dropOneIn = 3;
    s.energy = 4.0f;
    s.idleFrames = 24;
    s.idleMillis = 30;
    return s;
}();

constexpr struct {
    int restMin = 2000, restMax = 5000;
    float preferredMin = 900.0f, preferredMax = 1100.0f;
    int muzzleFlashMillis = 100;
    float muzzleFlashRadius = 30.0f;
    int chargeGlowEvery = 10;         // steps of charge between two glows
    float chargeGlowDistance = 36.0f;  // ahead of the centre
    float chargeGlowDivisor = 15.0f;
    float chargeGlowRadius = 30.0f;
    float muzzle = 10.0f;
    float shotVolume = 70.0f;
    float shotGlowRadius = 150.0f;
    float recoil = 6.0f;
    float returnPush = 0.5f;  // towards where it faces, while outside the window
} kTuning;
constexpr float kRed = 0.6f, kGreen = 0.45f, kBlue = 0.2f;
constexpr float kGlowFade = 10.0f;

}  // namespace

EnemySniper::EnemySniper() : ApproachingEnemy(EnemyKind::Sniper, kStats, Pace::Sniper) {}

void EnemySniper::InitEnemy() {
    RegularEnemy::InitEnemy();
    GameCore& g = *gameCore;
    // The first wait comes from the same range as the rests between shots.
    phaseDuration = g.RandomInt(kTuning.restMin, kTuning.restMax);
    preferredDistance = g.RandomFloat(kTuning.preferredMin, kTuning.preferredMax);
    holding = false;
    holdDuration = 0;
}

void EnemySniper::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    Crowd(enemies);
    TurnTowardsAngle(AngleToPlayer(), false);
    // The charge steps before a phase can start, so a new phase adds its first charge on the
    // following step. Turning has already happened, so the enemy tracks the ship through the whole
    // charge.
    StepCharge();
    // No extra reach is added here: the ship must be inside the preferred distance itself, and
    // only at the start of the charge.
    if (!firing && DistanceToPlayer() <= preferredDistance && phaseClock.ElapsedMillis() >= phaseDuration) StartPhase();
    StepReturn();
    Approach();
}

void EnemySniper::StepCharge() {
    GameCore& g = *gameCore;
    // The shot restarts this clock, so a fresh glow is added at every step for the next 100 ms.
    if (muzzleClock.ElapsedMillis() <= kTuning.muzzleFlashMillis)
        g.AddGlow(GlowSpot(x, y, kTuning.muzzleFlashRadius, {kRed, kGreen, kBlue}).Fade(kGlowFade));

    if (firing) {
        // At exactly 200 the test still passes, so the charge reaches 201 and the shot below
        // follows in the same step.
        if (charge <= kFullCharge) {
            charge += 1.0f;
            // A glow at 10, 20 and so on to 200; its radius grows from about 30.7 (10 / 15 + 30)
            // to about 43.3.
            if (static_cast<int>(std::floor(charge)) % kTuning.chargeGlowEvery == 0) {
                g.AddGlow(GlowSpot(x + kTuning.chargeGlowDistance * CosDeg(rotation),
                                   y + kTuning.chargeGlowDistance * SinDeg(rotation),
                                   charge / kTuning.chargeGlowDivisor + kTuning.chargeGlowRadius, {kRed, kGreen, kBlue})
                              .Fade(kGlowFade));
            }
        }
        // Once started, a charge always ends in a shot, wherever the ship has gone.
        if (charge > kFullCharge) {
            Shoot(bulletKind, rotation, kTuning.muzzle, 0.0f);
            if (SoundAsset* sound = ctx->assets->GetSound("snd_sniper")) sound->Play(kTuning.shotVolume, 1.0f);
            g.AddGlow(GlowSpot(x, y, kTuning.shotGlowRadius, {kRed, kGreen, kBlue}).Fade(kGlowFade));
            AddImpulse(-kTuning.recoil, rotation);
            EndPhase();
            // Without this reset the next phase would fire on its first step.
            charge = 0.0f;
            phaseDuration = g.RandomInt(kTuning.restMin, kTuning.restMax);
            phaseClock.Restart();
            muzzleClock.Restart();
        }
    }
}

void EnemySniper::StepReturn() {
    const float w = static_cast<float>(ctx->arenaWidth);
    const float h = static_cast<float>(ctx->arenaHeight);
    if (x < 0.0f || x > w) {
        AddImpulse(kTuning.returnPush, rotation);
        ClampVelocity();
    }
    // Tested apart from the x edges, so beyond a corner the push is given twice in one step.
    if (y < 0.0f || y > h) {
        AddImpulse(kTuning.returnPush, rotation);
        ClampVelocity();
    }
}

}  // namespace KE
