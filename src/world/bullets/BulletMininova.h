#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "world/Timer.h"
#include "world/bullets/BulletBase.h"

namespace KE {

// The ship's thrown mini nova: it glides and slows, arms and pulses, then bursts into a small
// ring that strikes every enemy it reaches once, and leaves a fading flare. It is never hit-tested.
class BulletMininova : public BulletBase {
public:
    static constexpr float kThrowSpeed = 20.0f;
    static constexpr float kArmSpeed = 8.0f;
    static constexpr int kFuseMillis = 640;
    static constexpr float kRingDoneRadius = 40.0f;

    BulletMininova(float x, float y, float angle);

    void Setup() override;
    void UpdateBullet() override;
    void DrawBullet(GlowBatch& lights) override;

    // Runs on while the game is paused, as the thrown nova's fuse always has.
    Timer clock;
    bool armed = false;
    bool exploded = false;
    bool ringDone = false;
    float jitter = 0.0f;
    float ringRadius = 0.0f;
    float flare = 0.0f;
    std::vector<std::uint64_t> hitList;
    std::unique_ptr<sf::Sprite> novaSprite;
    std::unique_ptr<sf::Sprite> flareSprite;

private:
    void Glide();
    void Pulse();
    void Explode();
    void Fade();
};

}  // namespace KE
