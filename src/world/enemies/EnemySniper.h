#pragma once
#include "world/enemies/ApproachingEnemy.h"

namespace KE {

// Keeps far off, charges a heavy shot for 201 steps (the glow at its muzzle grows)
// and fires it with a crack and a kick; strays back into the window when outside.
class EnemySniper : public ApproachingEnemy {
public:
    static constexpr float kFullCharge = 200.0f;

    EnemySniper();

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;

    float charge = 0.0f;
    // A plain clock for the muzzle flash after a shot.
    Timer muzzleClock;

private:
    // The muzzle flash after a shot, the charge's growing glow and the shot it ends in.
    void StepCharge();
    // Outside the window it pushes on towards where it faces, back in.
    void StepReturn();
};

}  // namespace KE
