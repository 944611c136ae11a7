#pragma once
#include "world/enemies/ApproachingEnemy.h"

namespace KE {

// The common gunner (kind 0) and its heavier brother (kind 1): short bursts of spread shots
// from its preferred distance, opening up for each burst.
class EnemyBasic : public ApproachingEnemy {
public:
    explicit EnemyBasic(bool heavy);

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;

    bool IsHeavy() const { return kind == 1; }

protected:
    void FireShot() override;
};

}  // namespace KE
