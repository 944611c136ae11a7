#include "world/bullets/BulletEnemySniper.h"

#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/Player.h"

namespace KE {

namespace {
// A shield soaks most of the shove; an enemy, lighter than the ship, is thrown furthest.
constexpr struct {
    float pushOnShield = 1.0f;
    float pushOnShip = 2.0f;
    float pushOnEnemy = 3.0f;
    float glowRadius = 250.0f;
    float glowRed = 0.7f, glowGreen = 0.6f, glowBlue = 0.1f;
    float glowFade = 10.0f;
} kSniperHit;
}  // namespace

BulletEnemySniper::BulletEnemySniper(float px, float py, float angle)
    : BulletStyled(px, py, angle, BulletShape::EnemySniper) {}

void BulletEnemySniper::OnHit(BaseObject* target) {
    if (!target || !gameCore) return;
    const auto* ship = dynamic_cast<const Player*>(target);
    float strength = kSniperHit.pushOnEnemy;
    // On the shield the flash stays where the bullet struck; otherwise it marks the target.
    float gx = target->x, gy = target->y;
    if (ship && ship->shield > 0.0f) {
        strength = kSniperHit.pushOnShield;
        gx = x;
        gy = y;
    } else if (ship) {
        strength = kSniperHit.pushOnShip;
    }
    target->vx += strength * CosDeg(rotation);
    target->vy += strength * SinDeg(rotation);
    gameCore->AddGlow(
        GlowSpot(gx, gy, kSniperHit.glowRadius, {kSniperHit.glowRed, kSniperHit.glowGreen, kSniperHit.glowBlue})
            .Fade(kSniperHit.glowFade));
}

}  // namespace KE
