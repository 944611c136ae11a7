/*
 * Moves a bullet along its heading by one step of speed per update and draws it as a light ball
 * through the game core's glow renderer.
 */
#include "GameClasses/Bullets/BulletBase.h"

#include "Classes/GameCore.h"
#include "Classes/GameMath.h"
#include "Screens/GlowRenderer.h"

namespace KE {

std::unique_ptr<BulletBase> BulletBase::Create(int kind, float x, float y, float angle) {
    (void)kind; (void)x; (void)y; (void)angle;
    return nullptr;
}

BulletBase::BulletBase(float px, float py, float angle, float bulletSpeed, float bulletDamage)
    : speed(bulletSpeed), damage(bulletDamage) {
    x = px;
    y = py;
    rotation = angle;
}

void BulletBase::UpdateBullet() {
    x += speed * CosDeg(rotation);
    y += speed * SinDeg(rotation);
}

void BulletBase::DrawBullet() { DrawGlow(size, 1.0f, 1.0f, 0.0f); }

void BulletBase::DrawGlow(float glowSize, float scaleX, float scaleY, float angle) {
    if (!gameCore) return;
    gameCore->glowRenderer.Draw(x, y, glowSize, red, green, blue, scaleX, scaleY, angle);
}

// A positive speed gives the same step UpdateBullet takes, so speed 4 at rotation 0 predicts 4; at
// zero or negative speed the stored vx is reported instead.
float BulletBase::PredictVx() const { return speed > 0.0f ? speed * CosDeg(rotation) : vx; }
float BulletBase::PredictVy() const { return speed > 0.0f ? speed * SinDeg(rotation) : vy; }

}  // namespace KE
