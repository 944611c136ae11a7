#pragma once
#include <cstdint>

#include "world/Timer.h"
#include "world/bosses/BossBase.h"

namespace KE {

// The gun platform of wave 150: three cannon groups of three barrels (two at +-60 degrees
// from the heading, one pointing back). It flies in from a side, fires three aimed volleys,
// dashes to the centre line, spins a barrage, retreats firing homing shots and calls in
// heavy enemies while it drifts away; then it flies in again.
class EnemyBoss3 : public BossBase {
public:
    enum AttackState { kVolleys = 0, kWindUp = 1, kDash = 2, kSpin = 3, kRetreat = 4, kSummon = 5 };
    static constexpr int kBarrels = 9;

    EnemyBoss3();

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;

    // Fires barrel index (0..8; three per group) with a bullet of a kind, with its flash.
    void FireBarrel(int index, BulletKind kind);
    // The three barrels of group 0..2, fanned out.
    void FireGroup(int group);

    bool Arrived() const { return arrived; }

private:
    void ChooseEntry();
    void FlyIn();
    void Attack(float a);
    void Volleys(float a);
    void WindUp();
    void Dash();
    void Spin(float a);
    void Retreat();
    void Summon();
    float CentreAngle() const;
    bool Facing(float target, float tolerance) const;

    Timer stateTimer;
    float turnDivisor = 0.0f;
    Timer turnTimer;
    std::uint8_t cannonGroup = 0;  // in the retreat: the barrel index
    std::uint8_t volley = 0;
    bool turning = true;
    std::uint8_t crossSide = 0;  // 0 started left of the centre line, 1 right, 2 stopped
    Timer spinTimer;
    std::uint8_t spinCount = 0;
    std::uint8_t summonCount = 0;
    bool arrived = false;
    int entryPhase = 0;  // 0 launch, 1 fly in, 2 brake
    bool entered = false;
    Timer pushClock;
    float targetRotation = 0.0f;
};

}  // namespace KE
