#pragma once
#include "world/BaseObject.h"

namespace KE {

class BulletBase;

// A ship: something with health that shoots.
class CharacterObject : public BaseObject {
public:
    // Fires a bullet of a kind (0..11) at angle, starting forward along the angle and side
    // across it from the shooter; the world adopts it with this shooter as its owner.
    BulletBase* Shoot(int kind, float angle, float forward, float side);

    float health = 0.0f;
    float maxHealth = 0.0f;
    int bulletKind = 0;
};

}  // namespace KE
