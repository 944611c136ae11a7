#include "world/enemies/ApproachingEnemy.h"

#include "world/GameCore.h"
#include "base/GameMath.h"

namespace KE {

namespace {

// The sniper keeps a wider berth and moves more gently than the others.
constexpr ApproachingEnemy::ApproachConstants kCommonPace = [] {
    ApproachingEnemy::ApproachConstants c{};
    c.crowdDistance = 60.0f;
    c.crowdPush = 0.3f;
    c.accelerate = 0.04f;
    c.backOff = 0.06f;
    c.damping = 0.96f;
    return c;
}();
constexpr ApproachingEnemy::ApproachConstants kSniperPace = [] {
    ApproachingEnemy::ApproachConstants c{};
    c.crowdDistance = 70.0f;
    c.crowdPush = 0.15f;
    c.accelerate = 0.02f;
    c.backOff = 0.03f;
    c.damping = 0.98f;
    return c;
}();

// Nearer than this the enemy backs away instead of holding still.
constexpr float kBackOffDistance = 250.0f;
constexpr int kHoldMinMillis = 100;
constexpr int kHoldMaxMillis = 1750;

}  // namespace

const ApproachingEnemy::ApproachConstants& ApproachingEnemy::ConstantsOf(Pace pace) {
    return pace == Pace::Sniper ? kSniperPace : kCommonPace;
}

ApproachingEnemy::ApproachingEnemy(EnemyKind enemyKind, const Stats& stats, Pace pace)
    : RegularEnemy(enemyKind, stats), mConstants(ConstantsOf(pace)) {}

void ApproachingEnemy::Crowd(const std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    crowded = false;
    bool pastSelf = false;
    for (const auto& other : enemies) {
        if (!other) continue;
        if (other.get() == this) {
            pastSelf = true;
            continue;
        }
        if (Distance(x, y, other->x, other->y) >= mConstants.crowdDistance) continue;
        // Two on the very same spot (spawned at the same edge point) have no angle between
        // them; pushed the same way they would never part, and fly off together for ever,
        // leaving a wave that never ends and a boss that never comes. The earlier of the two
        // in the list is pushed the other way.
        const bool sameSpot = other->x == x && other->y == y;
        const float away = sameSpot ? (pastSelf ? 180.0f : 0.0f) : AngleTo(other->x, other->y, x, y);
        AddImpulse(mConstants.crowdPush, away);
        ClampVelocity();
        crowded = true;
    }
}

void ApproachingEnemy::Approach() {
    GameCore& g = *gameCore;
    const float d = DistanceToPlayer();
    bool mayAdvance = true;
    if (holding && holdClock.ElapsedMillis() < holdDuration)
        mayAdvance = false;
    else
        holding = false;
    if (d < preferredDistance && !holding) {
        holding = true;
        holdDuration = g.RandomInt(kHoldMinMillis, kHoldMaxMillis);
        holdClock.Restart();
    }
    if (d > preferredDistance && !crowded && mayAdvance) {
        AddImpulse(mConstants.accelerate, rotation);
        ClampVelocity();
    } else if (d < kBackOffDistance) {
        AddImpulse(-mConstants.backOff, rotation);
        ClampVelocity();
    } else {
        vx *= mConstants.damping;
        vy *= mConstants.damping;
    }
}

void ApproachingEnemy::RunFiringPhases(bool inRange, const PhasePlan& plan) {
    GameCore& g = *gameCore;
    if (!inRange) {
        // Out of range the phase ends at once, and the rest is counted from when it began.
        if (firing && plan.stopsOutOfRange) {
            EndPhase();
            phaseDuration = g.RandomInt(plan.restMin, plan.restMax);
        }
        return;
    }
    if (!firing) {
        if (phaseClock.ElapsedMillis() >= phaseDuration) {
            phaseDuration = g.RandomInt(plan.phaseMin, plan.phaseMax);
            shotInterval = plan.shotInterval;
            StartPhase();
            phaseClock.Restart();
        }
        return;
    }
    if (shotClock.ElapsedMillis() >= shotInterval) {
        FireShot();
        shotClock.Restart();
    }
    if (phaseClock.ElapsedMillis() >= phaseDuration) {
        EndPhase();
        phaseDuration = g.RandomInt(plan.restMin, plan.restMax);
        phaseClock.Restart();
    }
}

void ApproachingEnemy::PlayPhaseAnimation() {
    if (openStarted) return;
    if (sprite) sprite->PlayAnimation(firing ? "open" : "close");
    openStarted = true;
}

}  // namespace KE
