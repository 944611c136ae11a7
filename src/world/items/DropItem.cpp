/*
 * Moves a dropped item step by step and decides how it ends. Update ages the item, slows it near
 * the arena's border and moves it, then picks pickup, pull or expiry by the distance to the ship.
 * Subclasses supply the effects through OnPickup and OnExpire. ctx, gameCore and the player must
 * be set before Update runs.
 */
#include "world/items/DropItem.h"

#include <algorithm>
#include <cmath>

#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/Player.h"

namespace KE {

namespace {
constexpr std::int64_t kAgeTickMillis = 4;
constexpr std::int64_t kMaxAgeStepMillis = 15;
constexpr float kBorderReach = 150.0f;
constexpr float kFrictionReach = 100.0f;
constexpr float kFriction = 20.0f;
constexpr float kPullSpeed = 5.0f;
}  // namespace

void DropItem::Draw(sf::RenderTarget& target) {
    if (!sprite || !ctx) return;
    sprite->setPosition(x, y);
    target.draw(*sprite);
}

void DropItem::Update() {
    // Gaps of 4 ms or less leave the clock running, so their time counts later.
    if (clock.ElapsedMillis() > kAgeTickMillis) {
        age += static_cast<int>(std::min(clock.ElapsedMillis(), kMaxAgeStepMillis));
        clock.Restart();
    }
    const float w = static_cast<float>(ctx->arenaWidth);
    const float h = static_cast<float>(ctx->arenaHeight);
    // Starts beyond both reaches, so an item far from the borders keeps its speed.
    float e = 200.0f;
    if (x <= kBorderReach)
        e = x;
    else if (std::fabs(w - x) <= kBorderReach)
        e = std::fabs(w - x);
    if (y <= kBorderReach && y < e)
        e = y;
    else if (std::fabs(h - y) <= kBorderReach && std::fabs(h - y) < e)
        e = std::fabs(h - y);
    if (e <= kFrictionReach) {
        vx -= vx / kFriction;
        vy -= vy / kFriction;
    }
    x += vx;
    y += vy;

    Player* player = gameCore->thePlayer.get();
    const float dist = Distance(x, y, player->x, player->y);
    // With a dead player the item is neither collected nor expired, though it goes on ageing and
    // drifting.
    if (player->health <= 0.0f) return;
    if (dist <= pickupRadius) {
        if (SoundAsset* pickup = ctx->assets->GetSound("snd_pickup"))
            pickup->Play(100.0f, static_cast<float>(gameCore->RandomInt(-2, 2)) / 10.0f + 1.0f);
        OnPickup();
        finished = true;
    } else if (dist <= attractRadius) {
        const float a = AngleTo(x, y, player->x, player->y);
        // At 160 of 320, k is 0.6 and the pull 3 pixels; the 0.1 keeps some pull at the rim.
        const float k = (attractRadius - dist) / attractRadius + 0.1f;
        x += kPullSpeed * k * CosDeg(a);
        y += kPullSpeed * k * SinDeg(a);
    } else if (age >= lifetime) {
        OnExpire();
        finished = true;
    }
}

}  // namespace KE
