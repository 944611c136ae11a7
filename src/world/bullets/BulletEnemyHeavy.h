#pragma once
#include "world/bullets/BulletStyled.h"

namespace KE {

// The heavy gunner's shot: slower, larger and twice as hard.
class BulletEnemyHeavy : public BulletStyled {
public:
    BulletEnemyHeavy(float x, float y, float angle);
};

}  // namespace KE
