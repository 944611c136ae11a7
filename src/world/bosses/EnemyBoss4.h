#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "world/Timer.h"
#include "world/bosses/BossBase.h"

namespace KE {

class Boss2ParticleSystem;
class SoundAsset;

// The last boss. It condenses out of green smoke in the middle of the field, then cycles
// through its attacks: a spiral of heavy ricochet shots, a shrunken invulnerable drift, three
// charges with teleports between them, an invulnerable chase, a return to the centre and a
// sweep of two crossed laser beams while reinforcements pour in. Killing it wins the game.
class EnemyBoss4 : public BossBase {
public:
    // The attack states, in the order of the cycle.
    enum AttackState : int {
        kRest = 0,
        kSpiral = 1,
        kDrift = 2,
        kCharges = 3,
        kChase = 4,
        kWindUp = 5,
        kLaser = 6,
    };

    EnemyBoss4();
    ~EnemyBoss4() override;

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;
    // The body, its smoke and the laser beams, then the exhaust trail.
    void Draw(sf::RenderTarget& target, sf::Shader* shader) override;
    // Drawn with more than its sprite.
    Animation* PlainSprite() override { return nullptr; }
    // Movement and the three animations; a delayed blast never reaches this boss.
    void Update() override;

    // One heavy ricochet shot at offset degrees from the heading, with its muzzle flash.
    void FireCannon(float offset);

    // Where a teleport lands: a point in the half of the field away from the ship (px), more
    // than the jump distance from (ox, oy). Draws are bounded: when none of them is far enough
    // (the boss already stands deep in that half), the farthest one drawn is taken.
    std::pair<float, float> DrawTeleportPoint(float ox, float oy, float px);

    Timer stateTimer;
    float turnDivisor = 0.0f;
    std::unique_ptr<Animation> smokeSprite;
    std::unique_ptr<Animation> laserSprite;
    Timer roamTimer;
    float bodyScale = 1.0f;
    Timer volleyTimer;
    float volleyAngle = 0.0f;
    bool arrived = false;
    int entryPhase = 0;
    float appear = 0.0f;
    float chargeTargetX = 0.0f, chargeTargetY = 0.0f;
    std::uint32_t chargeCount = 0;
    bool impactDone = false;
    float laserAlpha = 0.0f;
    float laserAngle = 0.0f;
    float laserStart = 0.0f;
    Timer summonTimer;
    bool entered = false;
    Timer pushTimer;
    float targetRotation = 0.0f;
    Boss2ParticleSystem* particles = nullptr;  // owned by the particle manager
    Timer trailTimer;
    SoundAsset* cannonSound = nullptr;

private:
    void Appear();
    void AttackStep();
    void StepSpiral();
    void StepDrift(float a);
    void StepCharges();
    void StepChase(float a);
    void StepLaser();
    void StartCharge(float a);
    void Teleport();
    void EaseScaleAndBeams();
    void PushShipOnContact(float a, float d);
    // The green flare where a charge lands and where the beams switch on.
    void ImpactFlare();
    void PlayChargeSound();
};

}  // namespace KE
