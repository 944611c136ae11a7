#include "world/enemies/EnemyKamikaze.h"

#include <algorithm>

#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "world/EffectRecipes.h"
#include "base/GameMath.h"
#include "world/particles/EnemyExplosionSystem.h"
#include "world/Player.h"

namespace KE {

namespace {

constexpr RegularEnemy::Stats kStats = [] {
    RegularEnemy::Stats s{};
    s.health = 200.0f;
    s.sheet = "enemy_kamikaze";
    s.frameWidth = 60;
    s.frameHeight = 60;
    s.originX = 30.0f;
    s.originY = 30.0f;
    s.radius = 15.0f;
    s.dropOneIn = 5;
    s.energy = 1.0f;
    s.idleFrames = 24;
    s.idleMillis = 30;
    return s;
}();

constexpr struct {
    int aimJitter = 40;         // the target is the ship give or take this much
    float overshoot = 400.0f;   // the target is moved this far past where it was
    float thrust = 0.15f;       // added each step, without a limit
    float triggerReach = 15.0f;  // to the target point or to the ship
    float flareStart = 100.0f;
    float flareFloor = -3.5f;  // the flare eases towards this and stops at 0
    float flareDivisor = 40.0f;
    float blastReach = 150.0f;
    float blastPush = 7.0f;
    float blastDamage = -500.0f;
} kTuning;

}  // namespace

EnemyKamikaze::EnemyKamikaze() : FlaringEnemy(EnemyKind::Kamikaze, kStats) {}

void EnemyKamikaze::InitEnemy() {
    FlaringEnemy::InitEnemy();
    aimed = false;
    GameCore& g = *gameCore;
    const auto p = g.GetPlayerPosition();
    const float jx = static_cast<float>(g.RandomInt(-kTuning.aimJitter, kTuning.aimJitter));
    const float jy = static_cast<float>(g.RandomInt(-kTuning.aimJitter, kTuning.aimJitter));
    targetX = p.first + jx;
    targetY = p.second + jy;
}

void EnemyKamikaze::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    (void)enemies;
    if (!aimed) {
        heading = AngleTo(x, y, targetX, targetY);
        aimed = true;
        // Aiming past the ship, it rams through it rather than stopping short.
        targetX += kTuning.overshoot * CosDeg(heading);
        targetY += kTuning.overshoot * SinDeg(heading);
    }
    if (exploded) {
        vx = vy = 0.0f;
    } else {
        rotation = heading;
        AddImpulse(kTuning.thrust, heading);
    }
    if (!exploded && (Distance(x, y, targetX, targetY) < kTuning.triggerReach || DistanceToPlayer() < kTuning.triggerReach)) {
        Explode();
        return;
    }
    if (exploded) {
        flare = std::max(flare + (kTuning.flareFloor - flare) / kTuning.flareDivisor, 0.0f);
        if (flare <= 0.0f) health = 0.0f;
    }
}

void EnemyKamikaze::Explode() {
    GameCore& g = *gameCore;
    flare = kTuning.flareStart;
    g.AddShockwave(x, y, 0.7f, 1.0f);
    if (g.explosionSystem) {
        g.explosionSystem->SetEmitterPosition(x, y);
        g.explosionSystem->Emit(6);
    }
    // The same blast as the mini nova's.
    g.PlayGlow(Effects::kBlastFlash, x, y);
    g.PlaySpray(Effects::kBlast, x, y);
    exploded = true;
    collidable = false;
    if (Player* ship = g.thePlayer.get()) {
        if (DistanceToPlayer() <= kTuning.blastReach) {
            ship->AddImpulse(kTuning.blastPush, AngleTo(x, y, ship->x, ship->y));
            ship->Hurt(kTuning.blastDamage);
        }
    }
    ctx->effects->ShakeScreen();
}

}  // namespace KE
