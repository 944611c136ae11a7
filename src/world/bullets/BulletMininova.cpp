/*
 * Runs the nova through three states, one step per UpdateBullet: gliding until it is slow enough
 * to arm, pulsing until the fuse runs out, then the burst, where a growing ring does the damage
 * while a flare fades. The flags armed, exploded and ringDone are set here and not cleared, so the
 * states run one way. Setup comes first, for the sprites and for the jitter that both easing
 * divisors share. DrawBullet switches at exploded from the common light ball to the ring and
 * flare.
 */
#include "world/bullets/BulletMininova.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>

#include "render/GlowBatch.h"
#include "assets/TextureAsset.h"
#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "world/EffectRecipes.h"
#include "base/GameMath.h"
#include "world/particles/EnemyExplosionSystem.h"

namespace KE {

namespace {
constexpr struct {
    float red = 1.0f, green = 0.2f, blue = 0.15f;
    float jitter = 4.0f;          // the glide and pulse divisors vary by up to this much
    float glideDivisor = 20.0f;   // + jitter: the glide eases towards a stop
    float pulseDivisor = 25.0f;   // + jitter: armed, it eases towards a crawl
    float pulseSpeed = 1.0f;
    float pulseMillis = 180.0f;   // the pulse grows by one unit of wobble every this long
    float pulseBase = 0.5f;
    float wobble = 16.0f;
    float sizePerSpeed = 40.0f / 25.0f;
    float sizeBase = 8.0f;
    // The burst.
    float ringStart = 9.0f;
    float ringTarget = 90.0f;
    float ringDivisor = 120.0f;
    float flareStart = 100.0f;
    // Easing only closes in on its target, so the flare needs one below zero to run out: from 100
    // it crosses 0 after about 134 steps.
    float flareTarget = -3.5f;
    float flareDivisor = 40.0f;
    float shockStrength = 0.7f, shockSpeed = 1.0f;
    int debris = 6;
    int sweepDamage = 200;
    // Drawing.
    float ringAlphaOuter = 230.0f, ringScaleOuter = 100.0f;
    float ringAlphaInner = 255.0f, ringScaleInner = 110.0f;
    float ringGlowPerUnit = 10.0f, ringGlowBase = 20.0f;
    float ringGlowRed = 0.33f, ringGlowGreen = 0.06f, ringGlowBlue = 0.05f;
    float flareLift = 10.0f;
    float flareScalePerFlare = 4.0f / 100.0f, flareScaleMax = 1.5f;
} kNova;
}  // namespace

BulletMininova::BulletMininova(float px, float py, float angle) : BulletBase(px, py, angle, kThrowSpeed, 0.0f) {
    // The bullet carries no damage of its own; the harm is done by NovaSweep in Fade.
    collidable = false;
    red = kNova.red;
    green = kNova.green;
    blue = kNova.blue;
}

void BulletMininova::Setup() {
    if (ctx && ctx->assets) {
        if (TextureAsset* t = ctx->assets->LoadTexture("tex_nova", "novawave.png", true))
            novaSprite = t->GetSprite(true);
        if (TextureAsset* t = ctx->assets->LoadTexture("tex_flare", "flare.png", true))
            flareSprite = t->GetSprite(true);
    }
    // The range keeps the divisors well above zero, 16 to 24 in Glide and 21 to 29 in Pulse.
    // Without a gameCore the jitter stays 0.
    if (gameCore) jitter = gameCore->RandomFloat(-kNova.jitter, kNova.jitter);
    hitList.clear();
}

void BulletMininova::UpdateBullet() {
    if (!armed)
        Glide();
    else if (!exploded)
        Pulse();
    else
        Fade();
    // Explode zeroes the speed, so the burst stays where the fuse ran out.
    if (speed != 0.0f) BulletBase::UpdateBullet();
}

// With no jitter each step takes off a twentieth of the speed, 20 to 19 at first. Size follows it:
// 38.4 at speed 19, 20.8 at the arming speed of 8. The clock restarts on arming, so the fuse does
// not count the glide.
void BulletMininova::Glide() {
    speed += (0.0f - speed) / (jitter + kNova.glideDivisor);
    size = speed * kNova.sizePerSpeed + kNova.sizeBase;
    if (speed <= kArmSpeed) {
        armed = true;
        clock.Restart();
    }
}

// The random part of the size is drawn afresh each step and its limit grows with time, from 8 on
// arming to about 65 when the fuse ends at 640 ms.
void BulletMininova::Pulse() {
    const std::int64_t t = clock.ElapsedMillis();
    const float s = static_cast<float>(t) / kNova.pulseMillis + kNova.pulseBase;
    speed += (kNova.pulseSpeed - speed) / (jitter + kNova.pulseDivisor);
    const float wobble = gameCore ? gameCore->RandomFloat(0.0f, kNova.wobble) : 0.0f;
    size = wobble * s + speed * kNova.sizePerSpeed + kNova.sizeBase;
    if (t >= kFuseMillis) Explode();
}

// The state is changed before the gameCore check, so that even without one the bullet goes on to
// Fade and dies.
void BulletMininova::Explode() {
    speed = 0.0f;
    ringRadius = kNova.ringStart;
    flare = kNova.flareStart;
    exploded = true;
    if (!gameCore) return;
    GameCore& g = *gameCore;
    g.AddShockwave(x, y, kNova.shockStrength, kNova.shockSpeed);
    if (g.explosionSystem) {
        g.explosionSystem->SetEmitterPosition(x, y);
        g.explosionSystem->Emit(kNova.debris);
    }
    g.PlayGlow(Effects::kBlastFlash, x, y);
    g.PlaySpray(Effects::kBlast, x, y);
    if (ctx) ctx->effects->ShakeScreen();
}

// The flare alone decides when the bullet dies. The ring grows from 9 to 9.675 in its first step
// and reaches 40 after about 58, so the bullet outlives it. Each sweep is given the same hitList,
// which is what limits an enemy to one strike.
void BulletMininova::Fade() {
    flare = std::max(flare + (kNova.flareTarget - flare) / kNova.flareDivisor, 0.0f);
    if (flare <= 0.0f) dead = true;
    ringRadius += (kNova.ringTarget - ringRadius) / kNova.ringDivisor;
    if (ringRadius >= kRingDoneRadius)
        ringDone = true;
    else if (gameCore)
        gameCore->NovaSweep(ringRadius, hitList, kNova.sweepDamage, 0.0f, x, y);
}

void BulletMininova::DrawBullet(GlowBatch& lights) {
    if (!exploded) {
        BulletBase::DrawBullet(lights);
        return;
    }
    if (!ctx) return;
    sf::RenderTarget& window = lights.Target();
    if (!ringDone) {
        // While ringDone is false the radius is below 40, so f stays between 0 and 1 and the
        // alphas fit a byte: radius 10 gives 0.75 and an outer alpha of 172.
        const float f = (kRingDoneRadius - ringRadius) / kRingDoneRadius;
        if (novaSprite) {
            lights.Flush();
            novaSprite->setPosition(x, y);
            novaSprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(f * kNova.ringAlphaOuter)));
            novaSprite->setScale(ringRadius / kNova.ringScaleOuter, ringRadius / kNova.ringScaleOuter);
            window.draw(*novaSprite, sf::RenderStates(sf::BlendAdd));
            novaSprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(f * kNova.ringAlphaInner)));
            novaSprite->setScale(ringRadius / kNova.ringScaleInner, ringRadius / kNova.ringScaleInner);
            window.draw(*novaSprite, sf::RenderStates(sf::BlendAdd));
        }
        DrawGlowColoured(lights, (kRingDoneRadius - ringRadius) * kNova.ringGlowPerUnit + kNova.ringGlowBase, kNova.ringGlowRed,
                         kNova.ringGlowGreen, kNova.ringGlowBlue, 1.0f, 1.0f, 0.0f);
    }
    if (flare > 0.0f && flareSprite) {
        lights.Flush();
        // The scale holds at 1.5 until the flare falls below 37.5, then shrinks with it: 20 gives
        // 0.8.
        const float scale = std::min(flare * kNova.flareScalePerFlare, kNova.flareScaleMax);
        flareSprite->setPosition(x, y - kNova.flareLift);
        flareSprite->setScale(scale, scale);
        window.draw(*flareSprite, sf::RenderStates(sf::BlendAdd));
    }
}

}  // namespace KE
