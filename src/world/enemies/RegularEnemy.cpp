#include "world/enemies/RegularEnemy.h"

#include "assets/AssetManager.h"
#include "base/Assert.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/Player.h"

namespace KE {

namespace {

constexpr RegularEnemy::Stats kStats[kRegularEnemyKinds] = {
    // health, sheet, frame, origin, radius, gun, drop 1 in, energy, idle frames, ms/frame, opens
    {100.0f, "enemy_basic", 50, 50, 25.0f, 25.0f, 12.0f, BulletKind::EnemyBasic, 5, 1.0f, 36, 30, true},
    {250.0f, "enemy_heavy", 60, 60, 30.0f, 30.0f, 12.0f, BulletKind::EnemyHeavy, 5, 2.0f, 36, 30, true},
    {750.0f, "enemy_sniper", 80, 80, 40.0f, 40.0f, 16.0f, BulletKind::EnemySniper, 3, 4.0f, 24, 30, false},
    {200.0f, "enemy_kamikaze", 60, 60, 30.0f, 30.0f, 15.0f, std::nullopt, 5, 1.0f, 24, 30, false},
    {500.0f, "enemy_ricochet", 60, 60, 30.0f, 30.0f, 25.0f, BulletKind::RicochetLight, 3, 4.0f, 24, 30, false},
    {1000.0f, "enemy_homing", 80, 80, 35.0f, 40.0f, 50.0f, BulletKind::HomingBomb, 3, 5.0f, 24, 30, false},
    {370.0f, "enemy_volatile", 60, 60, 30.0f, 30.0f, 15.0f, std::nullopt, 3, 5.0f, 99, 60, false},
};

// The firing phases of the sheets that open: frames after the idle loop.
struct OpenFrames {
    std::uint16_t openFirst, openLast, openMillis;
    std::uint16_t holdMillis;
    std::uint16_t closeFirst, closeLast, closeMillis;
};
constexpr OpenFrames kOpenFrames = {37, 56, 12, 100, 57, 72, 12};

}  // namespace

const RegularEnemy::Stats& RegularEnemy::StatsOf(EnemyKind kind) {
    const int row = static_cast<int>(kind);
    KE_ASSERT(!IsBossKind(kind) && "RegularEnemy::StatsOf() A boss has no regular statistics");
    return kStats[row < kRegularEnemyKinds ? row : 0];
}

RegularEnemy::RegularEnemy(EnemyKind enemyKind) {
    kind = enemyKind;
    const Stats& s = StatsOf(kind);
    health = maxHealth = s.health;
    radius = s.radius;
    if (s.gun) bulletKind = *s.gun;
}

void RegularEnemy::InitEnemy() {
    const Stats& s = StatsOf(kind);
    // The idle state is the one running: the first step must not play a close.
    openStarted = true;
    if (!ctx) return;
    TextureAsset* texture = ctx->assets->GetTexture(s.sheet);
    if (!texture) return;
    std::unique_ptr<Animation> animation = texture->GetAnimation(s.frameWidth, s.frameHeight, s.originX, s.originY);
    if (!animation) return;
    animation->AddAnimation("idle", 0, s.idleFrames, s.idleMillis, true);
    if (s.opens) {
        const OpenFrames& f = kOpenFrames;
        animation->AddAnimation("open", f.openFirst, f.openLast, f.openMillis, false, "open_loop");
        animation->AddAnimation("open_loop", f.openLast, f.openLast, f.holdMillis, true);
        animation->AddAnimation("close", f.closeFirst, f.closeLast, f.closeMillis, false, "idle");
    }
    animation->PlayAnimation("idle");
    SetSprite(std::move(animation));
}

void RegularEnemy::OnDeath(BaseObject* killer) {
    if (!gameCore) return;
    GameCore& g = *gameCore;
    const Stats& s = StatsOf(kind);
    // Rolled for every death, also far outside the window or without a killer.
    if (g.RandomInt(0, s.dropOneIn - 1) == 0) g.SpawnDropItem(x, y, vx / 6.5f, vy / 6.5f);
    // The killer may be long gone: only its address is compared.
    if (killer != nullptr && killer == g.thePlayer.get()) g.thePlayer->AddEnergy(s.energy);
}

float RegularEnemy::DistanceToPlayer() const {
    const auto p = gameCore->GetPlayerPosition();
    return Distance(x, y, p.first, p.second);
}

float RegularEnemy::AngleToPlayer() const {
    const auto p = gameCore->GetPlayerPosition();
    return AngleTo(x, y, p.first, p.second);
}

void RegularEnemy::TurnTowardsAngle(float target, bool bothWays) {
    constexpr float kTurnDivisor = 20.0f;
    rotation = TurnTowards(rotation, target, kTurnDivisor, bothWays);
}

void RegularEnemy::ClampVelocity() {
    vx = Clamp(vx, -kVelocityLimit, kVelocityLimit);
    vy = Clamp(vy, -kVelocityLimit, kVelocityLimit);
}

}  // namespace KE
