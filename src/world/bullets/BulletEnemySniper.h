#pragma once
#include "world/bullets/BulletStyled.h"

namespace KE {

// The sniper's long, fast, heavy shot: it shoves what it hits along its flight.
class BulletEnemySniper : public BulletStyled {
public:
    BulletEnemySniper(float x, float y, float angle);
    void OnHit(BaseObject* target) override;
};

}  // namespace KE
