/*
 * Selects the PlayerBasic style row; BulletStyled draws its size and colour.
 */
#include "world/bullets/BulletPlayerBasic.h"

namespace KE {

BulletPlayerBasic::BulletPlayerBasic(float px, float py, float angle) : BulletStyled(px, py, angle, BulletShape::PlayerBasic) {}

}  // namespace KE
