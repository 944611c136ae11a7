#pragma once
#include "world/enemies/ApproachingEnemy.h"

namespace KE {

// The common gunner and its heavier brother: short bursts of spread shots
// from its preferred distance, opening up for each burst.
class EnemyBasic : public ApproachingEnemy {
public:
    explicit EnemyBasic(bool heavy);

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;

    bool IsHeavy() const { return kind == EnemyKind::Heavy; }

protected:
    void FireShot() override;
};

}  // namespace KE
