/*
 * Selects the PlayerUpgraded style row and leaves all behaviour to BulletStyled.
 */
#include "world/bullets/BulletPlayerUpgraded.h"

namespace KE {

BulletPlayerUpgraded::BulletPlayerUpgraded(float px, float py, float angle) : BulletStyled(px, py, angle, BulletShape::PlayerUpgraded) {}

}  // namespace KE
