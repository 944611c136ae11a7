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

// The firing phases of the sheets that open: frames after the idle loop.
constexpr struct {
    std::uint16_t openFirst = 37, openLast = 56, openMillis = 12;
    std::uint16_t holdMillis = 100;
    std::uint16_t closeFirst = 57, closeLast = 72, closeMillis = 12;
} kOpenFrames;

}  // namespace

RegularEnemy::RegularEnemy(EnemyKind enemyKind, const Stats& stats) : mStats(stats) {
    kind = enemyKind;
    const Stats& s = mStats;
    health = maxHealth = s.health;
    radius = s.radius;
    if (s.armed) bulletKind = s.gun;
}

void RegularEnemy::InitEnemy() {
    const Stats& s = mStats;
    // The idle state is the one running: the first step must not play a close.
    openStarted = true;
    if (!ctx) return;
    TextureAsset* texture = ctx->assets->GetTexture(s.sheet);
    if (!texture) return;
    std::unique_ptr<Animation> animation = texture->GetAnimation(s.frameWidth, s.frameHeight, s.originX, s.originY);
    if (!animation) return;
    animation->AddAnimation("idle", 0, s.idleFrames, s.idleMillis, true);
    if (s.opens) {
        const auto& f = kOpenFrames;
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
    const Stats& s = mStats;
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
