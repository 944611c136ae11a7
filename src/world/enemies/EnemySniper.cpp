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

struct SniperTuning {
    int restMin, restMax;
    float preferredMin, preferredMax;
    int muzzleFlashMillis;
    float muzzleFlashRadius;
    int chargeGlowEvery;       // steps of charge between two glows
    float chargeGlowDistance;  // ahead of the centre
    float chargeGlowDivisor;
    float chargeGlowRadius;
    float muzzle;
    float shotVolume;
    float shotGlowRadius;
    float recoil;
    float returnPush;  // towards where it faces, while outside the window
};
constexpr SniperTuning kTuning = {2000, 5000, 900.0f, 1100.0f, 100, 30.0f, 10,   36.0f,
                                  15.0f, 30.0f, 10.0f, 70.0f,  150.0f, 6.0f, 0.5f};
constexpr float kRed = 0.6f, kGreen = 0.45f, kBlue = 0.2f;
constexpr float kGlowFade = 10.0f;

}  // namespace

EnemySniper::EnemySniper() : ApproachingEnemy(EnemyKind::Sniper, Pace::Sniper) {}

void EnemySniper::InitEnemy() {
    RegularEnemy::InitEnemy();
    GameCore& g = *gameCore;
    phaseDuration = g.RandomInt(kTuning.restMin, kTuning.restMax);
    preferredDistance = g.RandomFloat(kTuning.preferredMin, kTuning.preferredMax);
    holding = false;
    holdDuration = 0;
}

void EnemySniper::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    GameCore& g = *gameCore;
    Crowd(enemies);
    TurnTowardsAngle(AngleToPlayer(), false);

    if (muzzleClock.ElapsedMillis() <= kTuning.muzzleFlashMillis)
        g.AddGlow(x, y, kTuning.muzzleFlashRadius, kRed, kGreen, kBlue, 0, 0, 1, 1, kGlowFade, 0);

    if (firing) {
        if (charge <= kFullCharge) {
            charge += 1.0f;
            if (static_cast<int>(std::floor(charge)) % kTuning.chargeGlowEvery == 0) {
                g.AddGlow(x + kTuning.chargeGlowDistance * CosDeg(rotation),
                          y + kTuning.chargeGlowDistance * SinDeg(rotation),
                          charge / kTuning.chargeGlowDivisor + kTuning.chargeGlowRadius, kRed, kGreen, kBlue, 0, 0, 1,
                          1, kGlowFade, 0);
            }
        }
        // Once started, a charge always ends in a shot, wherever the ship has gone.
        if (charge > kFullCharge) {
            Shoot(bulletKind, rotation, kTuning.muzzle, 0.0f);
            if (SoundAsset* sound = ctx->assets->GetSound("snd_sniper")) sound->Play(kTuning.shotVolume, 1.0f);
            g.AddGlow(x, y, kTuning.shotGlowRadius, kRed, kGreen, kBlue, 0, 0, 1, 1, kGlowFade, 0);
            AddImpulse(-kTuning.recoil, rotation);
            EndPhase();
            charge = 0.0f;
            phaseDuration = g.RandomInt(kTuning.restMin, kTuning.restMax);
            phaseClock.Restart();
            muzzleClock.Restart();
        }
    }

    if (!firing && DistanceToPlayer() <= preferredDistance && phaseClock.ElapsedMillis() >= phaseDuration) StartPhase();

    const float w = static_cast<float>(ctx->arenaWidth);
    const float h = static_cast<float>(ctx->arenaHeight);
    if (x < 0.0f || x > w) {
        AddImpulse(kTuning.returnPush, rotation);
        ClampVelocity();
    }
    if (y < 0.0f || y > h) {
        AddImpulse(kTuning.returnPush, rotation);
        ClampVelocity();
    }
    Approach();
}

}  // namespace KE
