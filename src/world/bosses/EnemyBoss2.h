#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <memory>

#include "world/Timer.h"
#include "world/bosses/BossBase.h"

namespace KE {

class Boss2ParticleSystem;

// The rammer of wave 100: it charges a cyan glow while facing the ship, dashes at the point
// where the ship stood, brakes, and rests while basic enemies are called in.
class EnemyBoss2 : public BossBase {
public:
    enum AttackState { kAim = 0, kCharge = 1, kBrake = 2, kRecover = 3 };

    EnemyBoss2();
    ~EnemyBoss2() override;

    void InitEnemy() override;
    void UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) override;
    void Draw(sf::RenderTarget& target, sf::Shader* shader) override;
    // Drawn with more than its sprite.
    Animation* PlainSprite() override { return nullptr; }

    // The exhaust trail; null before InitEnemy. The particle manager owns it.
    Boss2ParticleSystem* Particles() const { return particles; }
    float ChargeTargetX() const { return chargeTargetX; }
    float ChargeTargetY() const { return chargeTargetY; }

private:
    void UpdateTrail();
    void UpdateExhaust();
    void Aim(float a);
    void Charge(float a, float reach);
    void Brake(float a, float reach, float& divisor);
    void Recover(float a, float& divisor);
    void GrowChargeGlow(float a, float growthDivisor);
    // The ship was rammed: it is thrown back and hurt; the charge sound stops.
    void Impact(float a);
    // A charge that has gone past its target or run too long stops as if it had arrived.
    bool ChargeMissed() const;

    int cooldown = 0;
    Timer stateTimer;
    Timer chargeTimer;  // how long the current charge has run
    float chargeTargetX = 0.0f, chargeTargetY = 0.0f;
    float glowRadius = 0.0f;
    Timer glowClock;
    bool entered = false;
    std::unique_ptr<sf::Sprite> chargeSprite;
    Boss2ParticleSystem* particles = nullptr;
    Timer trailClock;
    Timer pushClock;
    float targetRotation = 0.0f;
    float swayCount = 0.0f;
};

}  // namespace KE
