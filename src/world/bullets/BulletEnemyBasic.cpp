/*
 * Binds this shot to the EnemyBasic style row; BulletStyled does the rest.
 */
#include "world/bullets/BulletEnemyBasic.h"

namespace KE {

BulletEnemyBasic::BulletEnemyBasic(float px, float py, float angle) : BulletStyled(px, py, angle, BulletShape::EnemyBasic) {}

}  // namespace KE
