/*
 * Places a new bullet relative to its shooter and hands it to the world.
 */
#include "world/CharacterObject.h"

#include "base/Assert.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/bullets/BulletBase.h"

namespace KE {

BulletBase* CharacterObject::Shoot(BulletKind kind, float angle, float forward, float side) {
    // At angle 0, forward 10 and side 5 give (x + 10, y + 5); at angle 90 they give (x - 5, y +
    // 10).
    const float sx = x + forward * CosDeg(angle) + side * CosDeg(angle + 90.0f);
    const float sy = y + forward * SinDeg(angle) + side * SinDeg(angle + 90.0f);
    std::unique_ptr<BulletBase> bulletTemp = BulletBase::Create(kind, sx, sy, angle);
    KE_ASSERT(bulletTemp != NULL && "CharacterObject::Shoot() Bullet memory allocation failed");
    // Without a world the bullet is destroyed here, so callers must expect null.
    if (!bulletTemp || !gameCore) return nullptr;
    return gameCore->AddBullet(std::move(bulletTemp), this);
}

}  // namespace KE
