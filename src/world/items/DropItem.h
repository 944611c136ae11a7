#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <memory>

#include "world/Timer.h"

namespace KE {

struct WorldContext;
class GameCore;

// Something a dead enemy leaves behind: it drifts, is pulled to the ship when near, is
// collected on contact and expires when left alone.
class DropItem {
public:
    DropItem() = default;
    virtual ~DropItem() = default;
    DropItem(const DropItem&) = delete;
    DropItem& operator=(const DropItem&) = delete;

    virtual void Setup() = 0;
    virtual void OnPickup() = 0;
    virtual void OnExpire() = 0;
    virtual void Draw(sf::RenderTarget& target);
    // One step: age, border friction, drift, then pickup, pull or expiry.
    void Update();

    WorldContext* ctx = nullptr;
    GameCore* gameCore = nullptr;
    std::unique_ptr<sf::Sprite> sprite;
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f;
    float attractRadius = 320.0f;
    float pickupRadius = 40.0f;
    bool finished = false;
    int lifetime = 8000;
    int age = 0;
    // Measures the time between updates; the age grows by at most 15 ms an update, so it
    // stands still while the updates stop.
    Timer clock;
};

}  // namespace KE
