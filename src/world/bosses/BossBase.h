#pragma once
#include <SFML/System/Vector3.hpp>
#include <cstdint>
#include <set>

#include "world/enemies/EnemyBase.h"

namespace KE {

class SoundAsset;

// What the four bosses share: their hit reaction, their death (which reopens the waves,
// restores the ship and tells the game screen), the turning rule, the panned gun sound and
// the shoving of other enemies.
class BossBase : public EnemyBase {
public:
    // The look of a boss's hits and death.
    struct Style {
        float hitFlash;
        sf::Vector3f hitGlow;    // the glow where a bullet struck
        int sparks;
        sf::Vector3f sparkColour;
        sf::Vector3f deathGlow;  // the big glow of the death
        sf::Vector3f deathStreak;
    };
    static constexpr float kRadius = 90.0f;
    static constexpr float kShoveReach = 120.0f;
    static constexpr float kShove = 3.0f;

    BossBase(EnemyKind bossKind, float bossHealth, BulletKind gunKind, const Style& style);

    void OnBulletHit(BulletBase* bullet) override;
    void OnDeath(BaseObject* killer) override;

    // Makes this boss the one on the field (called from InitEnemy).
    void BecomeCurrentBoss();
    // Turns towards target by a divisor-th of the way; the candidates are target and
    // target + 360, and also target - 360 when bothWays.
    void Turn(float target, float divisor, bool bothWays);
    // Plays sound panned towards the side of the ship where the boss is.
    void PlayGunSound(SoundAsset* sound);
    // Pushes every other enemy nearer than 120 away, or, while ramming, destroys it.
    void ShoveOthers(std::vector<std::unique_ptr<EnemyBase>>& enemies, bool ramming);

    // The attack states the boss has been in: tests and the autopilot check every one was seen.
    void EnterState(int state) { mState = state; mVisited.insert(state); }
    int State() const { return mState; }
    const std::set<int>& VisitedStates() const { return mVisited; }

protected:
    Style mStyle;

private:
    int mState = 0;
    std::set<int> mVisited;
};

}  // namespace KE
