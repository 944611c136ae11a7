/*
 * Turns the styled speed into a velocity at construction, then reflects that velocity at the
 * arena's edges until the bounces run out.
 */
#include "world/bullets/BulletEnemyRicochet.h"

#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "base/GameMath.h"

namespace KE {

namespace {
constexpr struct {
    float radius = 80.0f;
    float red = 0.3f, green = 0.8f, blue = 0.0f;
    float fade = 10.0f;
} kBurst;
}  // namespace

BulletEnemyRicochet::BulletEnemyRicochet(float px, float py, float angle, Variant kind)
    : BulletStyled(px, py, angle, kind == Variant::Heavy ? BulletShape::RicochetHeavy : BulletShape::RicochetLight),
      variant(kind) {
    // It moves by its velocity, which the edges reflect; the world predicts it by that too.
    vx = speed * CosDeg(rotation);
    vy = speed * SinDeg(rotation);
    speed = 0.0f;
}

void BulletEnemyRicochet::UpdateBullet() {
    if (!ctx || !gameCore) return;
    const float width = static_cast<float>(ctx->arenaWidth);
    const float height = static_cast<float>(ctx->arenaHeight);
    // At most one bounce is taken per step, as the y edges are looked at only when x is inside.
    if (x <= 0.0f || x >= width) {
        vx = -vx;
        --bouncesLeft;
    } else if (y <= 0.0f || y >= height) {
        vy = -vy;
        --bouncesLeft;
    }
    // The fifth contact bursts the ball; the dead check keeps a further update from adding a
    // second glow.
    if (bouncesLeft <= 0 && !dead) {
        gameCore->AddGlow(GlowSpot(x, y, kBurst.radius, {kBurst.red, kBurst.green, kBurst.blue}).Fade(kBurst.fade));
        dead = true;
    }
}

}  // namespace KE
