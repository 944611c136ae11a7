/*
 * Gives the bosses their shared reactions and helpers. The constructor keeps its own copy of the
 * Style, and the hit and death handlers lay its colours over local copies of the common effect
 * recipes, so the recipes themselves stay unchanged for other bosses. BecomeCurrentBoss and
 * OnDeath form a pair: the first records this boss in the GameCore, the second takes the record
 * out again. Turning, the gun sound and shoving wait for a boss's own update to call them.
 */
#include "world/bosses/BossBase.h"

#include <SFML/Audio/Sound.hpp>

#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "world/EffectRecipes.h"
#include "base/GameMath.h"
#include "world/bullets/BulletBase.h"
#include "world/Player.h"
#include "world/GameEvent.h"

namespace KE {

namespace {
// Every boss's death: its glows (world/EffectRecipes) and two shock waves.
struct DeathTuning {
    float innerShock = 3.0f, innerShockSpeed = 0.3f;
    float outerShock = 5.0f, outerShockSpeed = 0.8f;
};
constexpr DeathTuning kDeath{};

GlowColour ColourOf(const sf::Vector3f& c) { return {c.x, c.y, c.z}; }
}  // namespace

BossBase::BossBase(EnemyKind bossKind, float bossHealth, BulletKind gunKind, const Style& style) : mStyle(style) {
    isBoss = true;
    radius = kRadius;
    kind = bossKind;
    health = maxHealth = bossHealth;
    bulletKind = gunKind;
}

void BossBase::BecomeCurrentBoss() {
    gameCore->bossActive = true;
    gameCore->currentBoss = this;
}

void BossBase::OnBulletHit(BulletBase* b) {
    flash = mStyle.hitFlash;
    GameCore& g = *gameCore;
    // This moves the bullet itself 15 units on along its heading, and the flash and sparks below
    // are placed from the moved position.
    b->x += 15.0f * CosDeg(b->rotation);
    b->y += 15.0f * SinDeg(b->rotation);
    // The first flash and the sparks take the boss's own colours; the sparks its own number.
    SprayRecipe bulletFlash = Effects::kBossHitBulletFlash;
    bulletFlash.glows[0].colour = {mStyle.hitGlow.x, mStyle.hitGlow.y, mStyle.hitGlow.z};
    g.PlaySpray(bulletFlash, b->x, b->y);
    g.PlaySpray(Effects::kBossHitFlash, x, y);
    SprayRecipe sparks = Effects::kBossHitSparks;
    sparks.rounds = mStyle.sparks;
    sparks.glows[0].colour = {mStyle.sparkColour.x, mStyle.sparkColour.y, mStyle.sparkColour.z};
    g.PlaySpray(sparks, b->x, b->y, b->rotation);
}

void BossBase::OnDeath(BaseObject* killer) {
    (void)killer;
    GameCore& g = *gameCore;
    if (SoundAsset* sound = ctx->assets->GetSound("snd_boss_death")) sound->Play(100.0f, 1.0f);
    const DeathTuning& t = kDeath;
    GlowRecipe glow = Effects::kBossDeathGlow;
    glow.colour = ColourOf(mStyle.deathGlow);
    g.PlayGlow(glow, x, y);
    g.AddShockwave(x, y, t.innerShock, t.innerShockSpeed);
    g.AddShockwave(x, y, t.outerShock, t.outerShockSpeed);
    ctx->effects->ShakeScreen();
    SprayRecipe streaks = Effects::kBossDeathStreaks;
    streaks.glows[0].colour = ColourOf(mStyle.deathStreak);
    g.PlaySpray(streaks, x, y);
    // The record is cleared only if it still names this boss; if another has taken the place, that
    // one stays current.
    if (g.currentBoss == this) {
        g.bossActive = false;
        g.currentBoss = nullptr;
    }
    Player& p = *g.thePlayer;
    // A ship that died in the same step stays dead: the death screen is already on its way.
    if (p.health > 0.0f) {
        p.health = p.maxHealth;
        p.shield = p.maxShield;
        p.AddEnergy(50.0f);
    }
    g.MarkBossDestroyed();
    ctx->effects->PostGameEvent(GameEvent::BossDestroyed);
    g.gameClock.Restart();
}

void BossBase::Turn(float target, float divisor, bool bothWays) {
    rotation = TurnTowards(rotation, target, divisor, bothWays);
}

void BossBase::PlayGunSound(SoundAsset* sound) {
    GameCore& g = *gameCore;
    // Drawn whether or not the sound is loaded, so a seeded game plays the same without it.
    const float pitch = g.RandomFloat(0.9f, 1.1f);
    const float volume = g.RandomFloat(60.0f, 70.0f);
    if (!sound) return;
    sound->Play(volume, pitch);
    // Each axis is clamped to 50 units and scaled to at most 0.5, with the sign flipped: a ship
    // 200 to the right gives 50 / -100 = -0.5, so the sound comes from the left.
    const auto [px, py] = g.GetPlayerPosition();
    sound->SetPosition(Clamp(px - x, -50.0f, 50.0f) / -100.0f, Clamp(py - y, -50.0f, 50.0f) / -100.0f, 0.0f);
}

void BossBase::ShoveOthers(std::vector<std::unique_ptr<EnemyBase>>& enemies, bool ramming) {
    for (auto& other : enemies) {
        EnemyBase& e = *other;
        if (&e == this || Distance(x, y, e.x, e.y) >= kShoveReach) continue;
        // Ramming only empties the health; nothing is erased here, so the list stays valid while
        // the loop walks it.
        if (ramming) {
            e.explodeOnDeath = true;
            e.health = 0.0f;
        } else {
            // The angle runs from the other enemy to the boss, so subtracting pushes it away: an
            // enemy directly to the right has q = 180 and gains +3 in vx, again on every call
            // while it is in reach.
            const float q = AngleTo(e.x, e.y, x, y);
            e.vx -= kShove * CosDeg(q);
            e.vy -= kShove * SinDeg(q);
        }
    }
}

}  // namespace KE
