/*
 * Runs an unarmed flier whose weapon is its own death. It is launched once towards the spot where
 * the ship stood at InitEnemy, then coasts, leaving a trail and turning back at the window's
 * edges. Coming close to the ship only sets its health to zero; the blast itself is in OnDeath, so
 * it goes off just the same when something else kills it.
 */
#include "world/enemies/EnemyVolatile.h"

#include <cmath>

#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/Player.h"

namespace KE {

namespace {

constexpr RegularEnemy::Stats kStats = [] {
    RegularEnemy::Stats s{};
    s.health = 370.0f;
    s.sheet = "enemy_volatile";
    s.frameWidth = 60;
    s.frameHeight = 60;
    s.originX = 30.0f;
    s.originY = 30.0f;
    s.radius = 15.0f;
    s.dropOneIn = 3;
    s.energy = 5.0f;
    s.idleFrames = 99;
    s.idleMillis = 60;
    return s;
}();

constexpr struct {
    float launchSpeed = 3.0f;
    int trailMillis = 14;
    float trailRadius = 15.0f;
    float trailDrag = 0.05f;  // the trail drifts back along the flight, this fraction of the speed
    float trailStretchX = 3.0f, trailStretchY = 0.8f, trailFade = 40.0f;
    float fuseReach = 60.0f;  // bursts this close to the ship
    float shipReach = 250.0f;
    float shipPush = 7.0f;
    float shipDamage = -250.0f;
    float chainReach = 300.0f;  // other enemies this close are pushed and hurt
    float chainPush = 7.0f;
    float chainDamage = 550.0f;
    int chainDelayMillis = 100;
} kTuning;

}  // namespace

EnemyVolatile::EnemyVolatile() : FlaringEnemy(EnemyKind::Volatile, kStats) {}

void EnemyVolatile::InitEnemy() {
    FlaringEnemy::InitEnemy();
    // The target is fixed here: the ship may move before the launch without changing the course.
    const auto p = gameCore->GetPlayerPosition();
    targetX = p.first;
    targetY = p.second;
    launched = false;
    entered = false;
}

void EnemyVolatile::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    (void)enemies;
    StepFlight();
    StepTrail();
    StepBounce();
    // Reaching the ship hurts nobody yet: the damage is dealt when OnDeath runs.
    if (DistanceToPlayer() <= kTuning.fuseReach) {
        explodeOnDeath = true;
        health = 0.0f;
    }
}

void EnemyVolatile::StepFlight() {
    // The flag keeps the push to a single step; repeated, it would speed the enemy up all the way.
    if (!launched) {
        heading = AngleTo(x, y, targetX, targetY);
        rotation = heading;
        AddImpulse(kTuning.launchSpeed, heading);
        launched = true;
    }
}

void EnemyVolatile::StepTrail() {
    GameCore& g = *gameCore;
    if (trailClock.ElapsedMillis() > kTuning.trailMillis) {
        // The drift opposes the velocity: at vx = 3 the puff moves at -0.15.
        g.AddGlow(GlowSpot(x, y, kTuning.trailRadius, {0.5f, 0.1f, 0.5f})
                      .Drift(-vx * kTuning.trailDrag, -vy * kTuning.trailDrag)
                      .Scale(kTuning.trailStretchX, kTuning.trailStretchY)
                      .Fade(kTuning.trailFade));
        trailClock.Restart();
    }
}

void EnemyVolatile::StepBounce() {
    const float w = static_cast<float>(ctx->arenaWidth);
    const float h = static_cast<float>(ctx->arenaHeight);
    // An enemy placed outside must be able to fly in first, so no edge acts on it until it has
    // been strictly inside.
    if (x > 0.0f && x < w && y > 0.0f && y < h) entered = true;
    if (entered) {
        // Always back inwards: a push from a blast may carry it more than one step past an
        // edge, and a plain reversal would then trap it outside, flipping every step.
        if (x <= 0.0f)
            vx = std::fabs(vx);
        else if (x >= w)
            vx = -std::fabs(vx);
        else if (y <= 0.0f)
            vy = std::fabs(vy);
        else if (y >= h)
            vy = -std::fabs(vy);
        // Follows the velocity at every step, so the body also turns after a push from a blast: vx
        // = -3 with vy = 3 gives 135 degrees.
        rotation = std::atan2(vy, vx) * kRadToDeg;
    }
}

void EnemyVolatile::OnDeath(BaseObject* killer) {
    GameCore& g = *gameCore;
    g.AddGlow(GlowSpot(x, y, 250, {0.6f, 0.0f, 0.6f}).Fade(25));
    g.AddGlow(GlowSpot(x, y, 550, {0.3f, 0.0f, 0.3f}).Fade(25));
    g.AddShockwave(x, y, 1.0f, 0.5f);
    // The enemy can die when there is no ship left, so the pointer is tested first.
    if (Player* ship = g.thePlayer.get()) {
        if (Distance(x, y, ship->x, ship->y) <= kTuning.shipReach) {
            ship->AddImpulse(kTuning.shipPush, AngleTo(x, y, ship->x, ship->y));
            // Hurt is given a negative amount, whereas DelayDamage below takes a positive one and
            // subtracts it.
            ship->Hurt(kTuning.shipDamage);
        }
    }
    for (const auto& other : g.enemies) {
        // Skips empty slots and itself, which may still be in the list while it dies.
        if (!other || other.get() == this) continue;
        if (Distance(x, y, other->x, other->y) > kTuning.chainReach) continue;
        // Bosses stand their ground and do not blow up, but the blast still hurts them.
        if (!other->isBoss) {
            other->AddImpulse(kTuning.chainPush, AngleTo(x, y, other->x, other->y));
            // The mark stays on an enemy that survives: one with 1000 health is left with 450 and
            // keeps it.
            other->explodeOnDeath = true;
        }
        // Armed rather than applied, so a chain spreads in steps of about 100 ms: another of this
        // kind at its full 370 health drops to -180 in a later Update, and its own OnDeath carries
        // the blast on.
        other->DelayDamage(kTuning.chainDamage, kTuning.chainDelayMillis);
    }
    RegularEnemy::OnDeath(killer);
}

}  // namespace KE
