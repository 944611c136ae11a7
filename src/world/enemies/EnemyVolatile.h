#pragma once
#include "world/Timer.h"
#include "world/enemies/FlaringEnemy.h"

namespace KE {

// Launched once at the ship, it bounces around the window leaving a violet trail
// and bursts when it comes close; the burst hurts the ship and sets off the enemies near it.
class EnemyVolatile : public FlaringEnemy {
public:
    EnemyVolatile();

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;
    void OnDeath(BaseObject* killer) override;

    float targetX = 0.0f, targetY = 0.0f;
    float heading = 0.0f;
    bool launched = false;
    bool entered = false;  // has been inside the window: bounces from then on
    Timer trailClock;

private:
    // The one launch at where the ship was.
    void StepFlight();
    // A violet puff every few milliseconds, drifting back along the flight.
    void StepTrail();
    // Once inside the window, the edges turn it back in.
    void StepBounce();
};

}  // namespace KE
