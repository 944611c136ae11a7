#include "world/bosses/EnemyBoss2.h"

#include <cmath>

#include "assets/SoundAsset.h"
#include "assets/TextureAsset.h"
#include "assets/AssetManager.h"
#include "base/Assert.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/EffectRecipes.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/ParticleManager.h"
#include "world/particles/Boss2ParticleSystem.h"
#include "world/Player.h"

namespace KE {

namespace {

// The boss's numbers, in one place.
struct Boss2Tuning {
    float health = 32000.0f;
    BulletKind gunKind = BulletKind::Boss1;  // never fired: the boss has no guns
    float entryX = 800.0f, entryY = -500.0f;
    float backOffset = 16.0f;  // the ship's distance is measured to a point this far behind the boss
    int aimMillis = 500;       // from the start of the aim phase to the charge
    float chargeSpeed = 16.0f;
    float arriveReach = 60.0f;  // a charge this close to its target brakes
    // A charge that runs this long without arriving brakes anyway, whatever stood in its way.
    int chargeLimitMillis = 2000;
    float impactReach = 110.0f;
    float ramThrow = 6.75f;
    float ramDamage = 500.0f;
    int hitCooldown = 300;  // the next aim lasts this much longer after a ram
    float brakeFactor = 0.948f;
    float restSpeed = 0.2f;  // per axis: below it the brake has ended
    int recoverMillis = 2500;
    int minions = 7;
    EnemyKind minionKind = EnemyKind::Basic;
    float aimDivisor = 2.0f, brakeDivisor = 40.0f, recoverDivisor = 36.0f;
    float pushReach = 115.0f;
    float pushStrength = 8.0f;
    int pushMillis = 30;
    int trailMillis = 69;
    int glowMillis = 19;
    float glowMax = 120.0f;
    float glowGrowthAim = 30.0f, glowGrowthRecover = 100.0f;
    float glowBack = 36.0f;  // the charging glow sits this far behind the centre
    float chargeFlash = 500.0f;
    float chargeVolume = 90.0f, hitVolume = 80.0f;
};
constexpr Boss2Tuning kTune{};

constexpr float kCyan[3] = {0.18039216f, 0.72156864f, 0.8745098f};

// Seeds of the trail's own generators, apart from every other system's.
constexpr std::uint32_t kTrailSpawnSalt = 0xB2001u;
constexpr std::uint32_t kTrailPlacementSalt = 0xB2002u;

const BossBase::Style kStyle{60.0f,
                             {0.6f, 0.4f, 0.1f},
                             9,
                             {0.26f, 0.3f, 0.7f},
                             {0.121875f, 0.4875f, 0.765625f},
                             {0.108333334f, 0.43333334f, 0.6805556f}};

}  // namespace

EnemyBoss2::EnemyBoss2() : BossBase(EnemyKind::Boss2, kTune.health, kTune.gunKind, kStyle) {}

EnemyBoss2::~EnemyBoss2() {
    // The manager keeps the trail until its last puff has faded, then drops it.
    if (particles) particles->Release();
}

void EnemyBoss2::InitEnemy() {
    AssetManager& assets = *ctx->assets;
    if (TextureAsset* texture = assets.GetTexture("enemy_boss_2")) {
        std::unique_ptr<Animation> body = texture->GetAnimation(250, 250, 125.0f, 125.0f);
        if (body) {
            body->AddAnimation("idle", 0, 49, 30, true);
            body->PlayAnimation("idle");
            SetSprite(std::move(body));
        }
    }
    if (TextureAsset* texture = assets.GetTexture("enemy_boss_2_charge")) chargeSprite = texture->GetSprite(true);
    health = maxHealth = kTune.health;
    bulletKind = kTune.gunKind;
    radius = kRadius;
    entered = false;
    targetRotation = 0.0f;
    EnterState(kAim);
    glowRadius = 0.0f;
    cooldown = 0;
    BecomeCurrentBoss();

    if (!particles) {
        auto system = std::make_unique<Boss2ParticleSystem>();
        system->SpawnRandom().Seed(gameCore->DeriveSeed(kTrailSpawnSalt));
        system->PlacementRandom().Seed(gameCore->DeriveSeed(kTrailPlacementSalt));
        particles = ctx->particles->Register(std::move(system));
    }
}

void EnemyBoss2::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    ShoveOthers(enemies, State() == kCharge);
    UpdateTrail();
    UpdateExhaust();
    if (!entered) {
        x = kTune.entryX;
        y = kTune.entryY;
        entered = true;
    }
    const auto [px, py] = gameCore->GetPlayerPosition();
    const float a = AngleTo(x, y, px, py);
    const float reach = Distance(x, y, px, py) + kTune.backOffset;
    float divisor = kTune.aimDivisor;
    switch (State()) {
        case kAim:
            Aim(a);
            break;
        case kCharge:
            Charge(a, reach);
            break;
        case kBrake:
            Brake(a, reach, divisor);
            break;
        default:
            Recover(a, divisor);
            break;
    }
    Turn(targetRotation, divisor, false);

    if (State() != kCharge && State() != kBrake && reach <= kTune.pushReach &&
        pushClock.ElapsedMillis() >= kTune.pushMillis) {
        gameCore->AddShockwave(x, y, 0.6f, 0.8f);
        Player& ship = *gameCore->thePlayer;
        ship.vx += kTune.pushStrength * CosDeg(a);
        ship.vy += kTune.pushStrength * SinDeg(a);
        pushClock.Restart();
    }
}

void EnemyBoss2::UpdateTrail() {
    if (!particles) return;
    if (trailClock.ElapsedMillis() > kTune.trailMillis || State() == kCharge) {
        particles->SetEmitterPosition(x, y);
        particles->EmitBlueTrail(1, WrapDegrees(rotation - 180.0f));
        trailClock.Restart();
    }
}

void EnemyBoss2::UpdateExhaust() {
    if (State() == kAim) swayCount = 0.0f;
    if (State() != kCharge) return;
    swayCount += 1.0f;
    GameCore& g = *gameCore;
    // One sway for the whole spray of a step; its cosine runs on radians, so it wanders fast.
    const float sway = 120.0f * std::cos(swayCount * 25.0f);
    g.PlaySpray(Effects::kBoss2Exhaust, x, y, rotation, {sway});
}

void EnemyBoss2::GrowChargeGlow(float a, float growthDivisor) {
    if (glowClock.ElapsedMillis() <= kTune.glowMillis) return;
    glowRadius += (kTune.glowMax - glowRadius) / growthDivisor;
    gameCore->AddGlow(GlowSpot(x - kTune.glowBack * CosDeg(a), y - kTune.glowBack * SinDeg(a), glowRadius,
                               {kCyan[0], kCyan[1], kCyan[2]}));
    glowClock.Restart();
}

void EnemyBoss2::Aim(float a) {
    targetRotation = a;
    GrowChargeGlow(a, kTune.glowGrowthAim);
    if (stateTimer.ElapsedMillis() < cooldown + kTune.aimMillis) return;
    const auto [px, py] = gameCore->GetPlayerPosition();
    chargeTargetX = px;
    chargeTargetY = py;
    EnterState(kCharge);
    cooldown = 0;
    // Along the heading, which the quick turn has kept on the ship.
    vx += kTune.chargeSpeed * CosDeg(rotation);
    vy += kTune.chargeSpeed * SinDeg(rotation);
    chargeTimer.Restart();
    gameCore->AddGlow(GlowSpot(x, y, kTune.chargeFlash, {kCyan[0], kCyan[1], kCyan[2]}));
    if (SoundAsset* sound = ctx->assets->GetSound("snd_boss2_charge")) sound->Play(kTune.chargeVolume, 1.0f);
}

bool EnemyBoss2::ChargeMissed() const {
    // Measured along the flight, not the nose: the nose keeps turning while the charge flies on.
    const float ahead = (chargeTargetX - x) * vx + (chargeTargetY - y) * vy;
    return ahead < 0.0f || chargeTimer.ElapsedMillis() >= kTune.chargeLimitMillis;
}

void EnemyBoss2::Charge(float a, float reach) {
    if (Distance(x, y, chargeTargetX, chargeTargetY) <= kTune.arriveReach || ChargeMissed()) EnterState(kBrake);
    if (reach > kTune.impactReach) return;
    // The ram: the rest is cut short, since the state timer still runs from the aim phase.
    EnterState(kRecover);
    Impact(a);
    if (SoundAsset* sound = ctx->assets->GetSound("snd_boss2_chargehit")) sound->Play(kTune.hitVolume, 1.0f);
    cooldown = kTune.hitCooldown;
}

void EnemyBoss2::Brake(float a, float reach, float& divisor) {
    vx *= kTune.brakeFactor;
    vy *= kTune.brakeFactor;
    targetRotation = a;
    divisor = kTune.brakeDivisor;
    if (reach <= kTune.impactReach) Impact(a);
    if (std::fabs(vx) <= kTune.restSpeed && std::fabs(vy) <= kTune.restSpeed) {
        EnterState(kRecover);
        stateTimer.Restart();
        glowRadius = 0.0f;
    }
}

void EnemyBoss2::Recover(float a, float& divisor) {
    targetRotation = a;
    divisor = kTune.recoverDivisor;
    GrowChargeGlow(a, kTune.glowGrowthRecover);
    if (stateTimer.ElapsedMillis() < kTune.recoverMillis) return;
    EnterState(kAim);
    stateTimer.Restart();
    for (int i = 0; i < kTune.minions; ++i) gameCore->QueueEnemy(kTune.minionKind);
}

void EnemyBoss2::Impact(float a) {
    vx = vy = 0.0f;
    ctx->effects->ShakeScreen();
    gameCore->AddShockwave(x, y, 0.5f, 0.3f);
    Player& ship = *gameCore->thePlayer;
    ship.vx += kTune.ramThrow * CosDeg(a);
    ship.vy += kTune.ramThrow * SinDeg(a);
    ship.Hurt(-kTune.ramDamage);
    if (SoundAsset* sound = ctx->assets->GetSound("snd_boss2_charge")) sound->Stop();
}

void EnemyBoss2::Draw(sf::RenderTarget& target, sf::Shader* shader) {
    if (!sprite || !ctx) return;
    sprite->setRotation(rotation);
    sprite->setPosition(x, y);
    if (shader)
        target.draw(*sprite, sf::RenderStates(shader));
    else
        target.draw(*sprite);
    if (State() == kCharge && chargeSprite) {
        chargeSprite->setRotation(rotation);
        chargeSprite->setPosition(x, y);
        target.draw(*chargeSprite, sf::RenderStates(sf::BlendAdd));
    }
    // The trail is drawn over the body.
    if (particles) particles->DrawTo(target);
}

}  // namespace KE
