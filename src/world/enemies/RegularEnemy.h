#pragma once
#include <cstdint>
#include <optional>

#include "world/enemies/EnemyBase.h"

namespace KE {

// What every wave enemy shares: its statistics and sprite sheet by kind, the way it turns,
// and the reward for killing it.
class RegularEnemy : public EnemyBase {
public:
    static constexpr float kVelocityLimit = 2.0f;

    // The numbers that tell the kinds apart.
    struct Stats {
        float health;
        const char* sheet;
        std::uint16_t frameWidth, frameHeight;
        float originX, originY;
        float radius;
        std::optional<BulletKind> gun;  // none for the kinds that never fire
        int dropOneIn;  // a drop item with a chance of 1 in this
        float energy;   // given to the ship that made the kill
        std::uint16_t idleFrames;
        std::uint16_t idleMillis;
        bool opens;  // the sheet has the open and close states of the firing phases
    };
    static const Stats& StatsOf(EnemyKind kind);

    explicit RegularEnemy(EnemyKind enemyKind);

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
};

}  // namespace KE
