#pragma once
#include "world/bullets/BulletStyled.h"

namespace KE {

// The ship's upgraded laser: harder, in fiery colours.
class BulletPlayerUpgraded : public BulletStyled {
public:
    BulletPlayerUpgraded(float x, float y, float angle);
};

}  // namespace KE
