#pragma once
#include "world/enemies/ApproachingEnemy.h"

namespace KE {

// One bouncing shot per phase, fired from behind its nose, after which it turns its
// face away from the ship until the phase ends.
class EnemyRicochet : public ApproachingEnemy {
public:
    EnemyRicochet();

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;

    float aimAngle = 0.0f;

protected:
    void FireShot() override;
};

}  // namespace KE
