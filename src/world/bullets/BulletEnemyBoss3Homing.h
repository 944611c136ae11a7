#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <memory>

#include "world/Timer.h"
#include "world/bullets/BulletStyled.h"

namespace KE {

// A spinning bomb that slows down while it turns towards the ship for a few seconds, then
// keeps its heading; it leaves a trail of embers and bursts where it strikes.
class BulletEnemyBoss3Homing : public BulletStyled {
public:
    static constexpr int kSteerMillis = 3000;
    static constexpr float kTurnDivisor = 30.0f;

    BulletEnemyBoss3Homing(float x, float y, float angle);

    void Setup() override;
    void UpdateBullet() override;
    void DrawBullet(GlowBatch& lights) override;
    void OnHit(BaseObject* target) override;

    Timer trailTimer;
    Timer lifeTimer;
    float spin = 0.0f;
    std::unique_ptr<sf::Sprite> bombSprite;
};

}  // namespace KE
