#pragma once
#include "world/bullets/BulletStyled.h"

namespace KE {

// Boss 1's shot: whatever angle it is fired at, it leaves towards the ship, give or take a little.
class BulletEnemyBoss1 : public BulletStyled {
public:
    BulletEnemyBoss1(float x, float y, float angle);
    void Setup() override;
};

}  // namespace KE
