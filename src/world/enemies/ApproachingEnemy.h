#pragma once
#include <memory>
#include <vector>

#include "world/Timer.h"
#include "world/enemies/RegularEnemy.h"

namespace KE {

// The gunners' way of moving: close in on the ship to a preferred distance, wait there a
// while, back away when the ship comes too near, and keep clear of one another. Also the
// firing phases that most of them share.
class ApproachingEnemy : public RegularEnemy {
public:
    enum class Pace { Common, Sniper };
    struct ApproachConstants {
        float crowdDistance;
        float crowdPush;
        float accelerate;
        float backOff;
        float damping;
    };
    static const ApproachConstants& ConstantsOf(Pace pace);

    ApproachingEnemy(EnemyKind enemyKind, const Stats& stats, Pace pace);

    float preferredDistance = 0.0f;
    bool holding = false;
    int holdDuration = 0;
    // A plain clock: the hold need not freeze behind the pause menu.
    Timer holdClock;

protected:
    // How a firing phase goes: its length, the time between shots, the rest after it.
    struct PhasePlan {
        int phaseMin, phaseMax;
        int shotInterval;
        int restMin, restMax;
        bool stopsOutOfRange;
    };

    // Pushes away from every other enemy that is too close (and marks this step crowded).
    void Crowd(const std::vector<std::unique_ptr<EnemyBase>>& enemies);
    // The hold, then accelerate, back off or glide; at the end of each step.
    void Approach();
    // Starts, runs and ends firing phases; FireShot whenever a shot is due.
    void RunFiringPhases(bool inRange, const PhasePlan& plan);
    // The open or close state, once per phase change.
    void PlayPhaseAnimation();
    virtual void FireShot() {}

    bool crowded = false;

private:
    const ApproachConstants& mConstants;
};

}  // namespace KE
