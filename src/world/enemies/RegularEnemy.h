#pragma once
#include <cstdint>

#include "world/enemies/EnemyBase.h"

namespace KE {

// What every wave enemy shares: its statistics and sprite sheet (each kind's own, in its
// source file), the way it turns, and the reward for killing it.
class RegularEnemy : public EnemyBase {
public:
    static constexpr float kVelocityLimit = 2.0f;

    // The numbers that tell the kinds apart.
    struct Stats {
        float health = 0.0f;
        const char* sheet = "";
        std::uint16_t frameWidth = 0, frameHeight = 0;
        float originX = 0.0f, originY = 0.0f;
        float radius = 0.0f;
        BulletKind gun = BulletKind::EnemyBasic;
        bool armed = false;  // the kamikaze and the volatile never fire
        int dropOneIn = 1;              // a drop item with a chance of 1 in this
        float energy = 0.0f;            // given to the ship that made the kill
        std::uint16_t idleFrames = 0;
        std::uint16_t idleMillis = 0;
        bool opens = false;  // the sheet has the open and close states of the firing phases
    };

    // stats must outlive the enemy (each kind keeps its own as a constant).
    RegularEnemy(EnemyKind enemyKind, const Stats& stats);
    const Stats& KindStats() const { return mStats; }

    // Sprite and animations; derived kinds call this first, then set up their own state.
    void InitEnemy() override;
    // The reward: derived kinds that add death effects call this after them.
    void OnDeath(BaseObject* killer) override;

protected:
    float DistanceToPlayer() const;
    float AngleToPlayer() const;
    // One twentieth of the way towards target; bothWays also lets it turn through 0 backwards.
    void TurnTowardsAngle(float target, bool bothWays);
    // Keeps each velocity component within the limit.
    void ClampVelocity();

private:
    const Stats& mStats;
};

}  // namespace KE
