#pragma once
#include "world/enemies/FlaringEnemy.h"

namespace KE {

// Picks a point past the ship, rams straight through, faster every step, and blows
// up there (or on the ship), hurting the ship when it is close.
class EnemyKamikaze : public FlaringEnemy {
public:
    EnemyKamikaze();

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;

    float targetX = 0.0f, targetY = 0.0f;
    float heading = 0.0f;
    bool aimed = false;

private:
    void Explode();
};

}  // namespace KE
