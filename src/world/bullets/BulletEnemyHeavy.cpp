/*
 * Takes speed, damage and look from the EnemyHeavy style row through BulletStyled.
 */
#include "world/bullets/BulletEnemyHeavy.h"

namespace KE {

BulletEnemyHeavy::BulletEnemyHeavy(float px, float py, float angle) : BulletStyled(px, py, angle, BulletShape::EnemyHeavy) {}

}  // namespace KE
