/*
 * Holds the behaviour bullets share: creation by kind, straight flight, drawing as a glow and a
 * velocity estimate. Create maps a kind to a concrete class, and some kinds share a class and
 * differ in shape or variant. The default motion comes from speed and rotation, and drawing queues
 * glows in a GlowBatch that DrawBullets flushes once for a whole list.
 */
#include "world/bullets/BulletBase.h"

#include <cmath>

#include "base/GameMath.h"
#include "world/bullets/BulletEnemyBoss1.h"
#include "world/bullets/BulletEnemyBoss3Homing.h"
#include "world/bullets/BulletEnemyRicochet.h"
#include "world/bullets/BulletEnemySniper.h"
#include "world/bullets/BulletMininova.h"
#include "world/bullets/BulletStyled.h"
#include "render/GlowBatch.h"

namespace KE {

std::unique_ptr<BulletBase> BulletBase::Create(BulletKind kind, float x, float y, float angle) {
    using K = BulletKind;
    switch (kind) {
        case K::EnemyBasic: return std::make_unique<BulletStyled>(x, y, angle, BulletShape::EnemyBasic);
        case K::EnemyHeavy: return std::make_unique<BulletStyled>(x, y, angle, BulletShape::EnemyHeavy);
        case K::EnemySniper: return std::make_unique<BulletEnemySniper>(x, y, angle);
        case K::RicochetLight: return std::make_unique<BulletEnemyRicochet>(x, y, angle, BulletEnemyRicochet::Variant::Light);
        case K::Boss1: return std::make_unique<BulletEnemyBoss1>(x, y, angle);
        case K::Boss3: return std::make_unique<BulletStyled>(x, y, angle, BulletShape::Boss3);
        case K::HomingBomb: return std::make_unique<BulletEnemyBoss3Homing>(x, y, angle);
        case K::RicochetHeavy: return std::make_unique<BulletEnemyRicochet>(x, y, angle, BulletEnemyRicochet::Variant::Heavy);
        case K::PlayerLaser: return std::make_unique<BulletStyled>(x, y, angle, BulletShape::PlayerBasic);
        case K::PlayerFastLaser: return std::make_unique<BulletStyled>(x, y, angle, BulletShape::PlayerUpgraded);
        case K::Mininova: return std::make_unique<BulletMininova>(x, y, angle);
    }
    // Only a value cast from outside the list (a file, a test) lands here.
    return nullptr;
}

// Entries must not be null, so a null result of Create has to be kept out of the list. The flush
// precedes the second count because glows still waiting in the batch would be missing from it.
std::size_t BulletBase::DrawBullets(const std::vector<std::unique_ptr<BulletBase>>& list, GlowBatch& lights) {
    const std::size_t before = lights.DrawCalls();
    for (const auto& bullet : list) bullet->DrawBullet(lights);
    lights.Flush();
    return lights.DrawCalls() - before;
}

BulletBase::BulletBase(float px, float py, float angle, float bulletSpeed, float bulletDamage)
    : speed(bulletSpeed), damage(bulletDamage) {
    x = px;
    y = py;
    // A NaN or infinite angle would turn the position into NaN on the first step, so such a bullet
    // flies at 0 degrees.
    rotation = std::isfinite(angle) ? angle : 0.0f;
}

// Speed is a distance per call, with no elapsed time involved.
void BulletBase::UpdateBullet() {
    x += speed * CosDeg(rotation);
    y += speed * SinDeg(rotation);
}

void BulletBase::DrawBullet(GlowBatch& lights) { DrawGlow(lights, size, 1.0f, 1.0f, 0.0f); }

void BulletBase::DrawGlow(GlowBatch& lights, float glowSize, float scaleX, float scaleY, float angle) const {
    DrawGlowColoured(lights, glowSize, red, green, blue, scaleX, scaleY, angle);
}

void BulletBase::DrawGlowColoured(GlowBatch& lights, float glowSize, float r, float g, float b, float scaleX,
                                  float scaleY, float angle) const {
    lights.Add({x, y, glowSize, r, g, b, scaleX, scaleY, angle});
}

// With a positive speed this matches the step UpdateBullet takes; otherwise the stored velocity is
// reported.
float BulletBase::PredictVx() const { return speed > 0.0f ? speed * CosDeg(rotation) : vx; }
float BulletBase::PredictVy() const { return speed > 0.0f ? speed * SinDeg(rotation) : vy; }

}  // namespace KE
