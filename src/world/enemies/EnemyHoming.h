#pragma once
#include "world/enemies/ApproachingEnemy.h"

namespace KE {

class SoundAsset;

// A slow bomber that fires a pair of homing bombs per phase, kicked back by each.
class EnemyHoming : public ApproachingEnemy {
public:
    EnemyHoming();

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;

    float aimAngle = 0.0f;
    SoundAsset* shotSound = nullptr;  // borrowed from the asset manager; may be null

protected:
    void FireShot() override;
};

}  // namespace KE
