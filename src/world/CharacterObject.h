#pragma once
#include "world/BaseObject.h"
#include "world/bullets/BulletKind.h"

namespace KE {

class BulletBase;

// A ship: something with health that shoots.
class CharacterObject : public BaseObject {
public:
    // Fires a bullet of a kind at angle, starting forward along the angle and side
    // across it from the shooter; the world adopts it with this shooter as its owner.
    BulletBase* Shoot(BulletKind kind, float angle, float forward, float side);

    float health = 0.0f;
    float maxHealth = 0.0f;
    BulletKind bulletKind = BulletKind::EnemyBasic;
};

}  // namespace KE
