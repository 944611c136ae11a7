#pragma once
#include "world/bullets/BulletStyled.h"

namespace KE {

// Boss 3's slow, heavy volley shot.
class BulletEnemyBoss3 : public BulletStyled {
public:
    BulletEnemyBoss3(float x, float y, float angle);
};

}  // namespace KE
