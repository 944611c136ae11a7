/*
 * Setup replaces the fired angle with the bearing to the ship plus a random -10 to 10 degrees. The
 * aim is taken once, so the shot does not steer afterwards; without a gameCore the given angle
 * stays.
 */
#include "world/bullets/BulletEnemyBoss1.h"

#include "world/GameCore.h"
#include "base/GameMath.h"

namespace KE {

namespace {
constexpr int kAimSpreadDegrees = 10;
}

BulletEnemyBoss1::BulletEnemyBoss1(float px, float py, float angle)
    : BulletStyled(px, py, angle, BulletShape::Boss1) {}

void BulletEnemyBoss1::Setup() {
    BulletStyled::Setup();
    if (!gameCore) return;
    const auto [px, py] = gameCore->GetPlayerPosition();
    rotation = AngleTo(x, y, px, py) + static_cast<float>(gameCore->RandomInt(-kAimSpreadDegrees, kAimSpreadDegrees));
}

}  // namespace KE
