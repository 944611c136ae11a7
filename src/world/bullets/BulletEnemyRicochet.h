#pragma once
#include "world/bullets/BulletStyled.h"

namespace KE {

// A green ball that bounces off the window's edges a few times, then bursts.
class BulletEnemyRicochet : public BulletStyled {
public:
    enum class Variant { Light, Heavy };
    static constexpr int kBounces = 5;

    BulletEnemyRicochet(float x, float y, float angle, Variant variant);
    void UpdateBullet() override;

    Variant variant;
    int bouncesLeft = kBounces;
};

}  // namespace KE
