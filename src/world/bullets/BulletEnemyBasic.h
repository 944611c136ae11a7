#pragma once
#include "world/bullets/BulletStyled.h"

namespace KE {

// The common enemy shot: a small blue ball.
class BulletEnemyBasic : public BulletStyled {
public:
    BulletEnemyBasic(float x, float y, float angle);
};

}  // namespace KE
