/*
 * Flies a bomb that eases down to a cruising speed and steers at the player until its steering
 * time is up. Setup must run before drawing, because it fetches the sprite that replaces the usual
 * light ball. Each update adjusts speed and heading first, then runs the common bullet flight,
 * then drops trail glows and turns the picture. A hit adds two glows and a sound.
 */
#include "world/bullets/BulletEnemyBoss3Homing.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include "render/GlowBatch.h"
#include "assets/SoundAsset.h"
#include "assets/TextureAsset.h"
#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "base/GameMath.h"

namespace KE {

namespace {
constexpr struct {
    float cruiseSpeed = 1.5f;
    float easeDivisor = 25.0f;
    float spinPerStep = 0.2f;
    int trailMillis = 200;
    float trailRadius = 70.0f;
    float trailRed = 0.6f, trailGreen = 0.2f, trailBlue = 0.1f;
    float trailFade = 10.0f;
    float burstCoreRadius = 200.0f;
    float burstCoreRed = 1.0f, burstCoreGreen = 0.6f, burstCoreBlue = 0.1f;
    float burstWideRadius = 600.0f;
    float burstWideRed = 0.7f, burstWideGreen = 0.4f, burstWideBlue = 0.1f;
    float burstWideVx = 0.1f, burstWideScaleY = 0.2f;
    float burstFade = 30.0f;
    int burstDelay = 100;
    float soundVolume = 70.0f, soundPitch = 1.0f;
} kHoming;
}  // namespace

BulletEnemyBoss3Homing::BulletEnemyBoss3Homing(float px, float py, float angle)
    : BulletStyled(px, py, angle, BulletShape::Boss3Homing) {}

void BulletEnemyBoss3Homing::Setup() {
    BulletStyled::Setup();
    // Without assets, or if the texture does not load, bombSprite stays null and DrawBullet draws
    // nothing; flight and hits are unaffected.
    if (!ctx || !ctx->assets) return;
    // Only homing bombs use this picture, so it is read when the first one is fired.
    if (TextureAsset* texture = ctx->assets->LoadTexture("tex_homing", "homing.png", true))
        bombSprite = texture->GetSprite(true);
}

void BulletEnemyBoss3Homing::UpdateBullet() {
    if (!gameCore) return;
    // Closes 1/25 of the gap to cruising speed each step: from the style's 7.0 the first step
    // gives 7.0 - 5.5 / 25 = 6.78.
    speed += (kHoming.cruiseSpeed - speed) / kHoming.easeDivisor;
    // Nothing here restarts lifeTimer, so once kSteerMillis has passed the heading is left alone
    // for good.
    if (lifeTimer.ElapsedMillis() <= kSteerMillis) {
        const auto [px, py] = gameCore->GetPlayerPosition();
        rotation = TurnTowards(rotation, AngleTo(x, y, px, py), kTurnDivisor, true);
    }
    BulletBase::UpdateBullet();
    // The timer restarts only after a glow is dropped, so a late step leaves one glow rather than
    // catching up on missed ones.
    if (trailTimer.ElapsedMillis() >= kHoming.trailMillis) {
        gameCore->AddGlow(GlowSpot(x, y, kHoming.trailRadius, {kHoming.trailRed, kHoming.trailGreen, kHoming.trailBlue})
                              .Fade(kHoming.trailFade));
        trailTimer.Restart();
    }
    // The spin is kept apart from rotation, which is the heading; it only turns the picture, one
    // full turn in 1800 steps.
    spin = WrapDegrees(spin + kHoming.spinPerStep);
}

void BulletEnemyBoss3Homing::DrawBullet(GlowBatch& lights) {
    if (!bombSprite || !ctx) return;
    // The sprite goes straight to the target, so the light balls waiting from earlier bullets must
    // be sent out first to stay beneath it.
    lights.Flush();
    bombSprite->setPosition(x, y);
    bombSprite->setRotation(spin);
    lights.Target().draw(*bombSprite);
}

void BulletEnemyBoss3Homing::OnHit(BaseObject* target) {
    (void)target;
    if (!gameCore) return;
    gameCore->AddGlow(
        GlowSpot(x, y, kHoming.burstCoreRadius, {kHoming.burstCoreRed, kHoming.burstCoreGreen, kHoming.burstCoreBlue})
            .Fade(kHoming.burstFade)
            .Delay(kHoming.burstDelay));
    gameCore->AddGlow(
        GlowSpot(x, y, kHoming.burstWideRadius, {kHoming.burstWideRed, kHoming.burstWideGreen, kHoming.burstWideBlue})
            .Drift(kHoming.burstWideVx, 0.0f)
            .Scale(1.0f, kHoming.burstWideScaleY)
            .Fade(kHoming.burstFade)
            .Delay(kHoming.burstDelay));
    if (ctx && ctx->assets)
        if (SoundAsset* sound = ctx->assets->GetSound("snd_homing_bomb"))
            sound->Play(kHoming.soundVolume, kHoming.soundPitch);
}

}  // namespace KE
