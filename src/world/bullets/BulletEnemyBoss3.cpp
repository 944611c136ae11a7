/*
 * Passes the Boss3 shape to BulletStyled, which supplies numbers and drawing.
 */
#include "world/bullets/BulletEnemyBoss3.h"

namespace KE {

BulletEnemyBoss3::BulletEnemyBoss3(float px, float py, float angle) : BulletStyled(px, py, angle, BulletShape::Boss3) {}

}  // namespace KE
