#pragma once
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <cstdint>
#include <memory>

#include "assets/Animation.h"

namespace KE {

struct WorldContext;
class GameCore;

// Everything that moves in the world: bullets, the ship, enemies and bosses.
class BaseObject {
public:
    BaseObject();
    virtual ~BaseObject() = default;
    BaseObject(const BaseObject&) = delete;
    BaseObject& operator=(const BaseObject&) = delete;

    // Adopted by the world: remembers its context and its world.
    void Init(WorldContext* context);

    virtual void Draw(sf::RenderTarget& target, sf::Shader* shader);
    // The sprite, placed where the object is, when drawing it plainly (no shader) is all that
    // Draw would do; null when Draw does more. Such sprites of one texture may share a draw.
    virtual Animation* PlainSprite();
    // Puts the sprite where the object is; null without one.
    Animation* PlaceSprite();
    // The common step: animation, position += velocity, the hit flash fades.
    virtual void Update();

    void MoveForward(float d);
    void AddImpulse(float strength, float angleDegrees);

    // The object owns what it draws; the texture stays with the asset manager.
    // Its frames advance on the world's clock once the object is in a world.
    void SetSprite(std::unique_ptr<Animation> animation);

    // Every object ever made gets its own serial: identity for owners and hit lists, which
    // must never mistake a new object at a freed address for the dead one.
    std::uint64_t Serial() const { return mSerial; }

    Animation* sprite = nullptr;
    float flash = 0.0f;
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f;
    float rotation = 0.0f;
    WorldContext* ctx = nullptr;
    GameCore* gameCore = nullptr;

protected:
    // One step of a flash towards 0, a divisor-th of the way to -0.1.
    static float FadeFlash(float value, float divisor);

private:
    std::unique_ptr<Animation> mSpriteOwner;
    std::uint64_t mSerial;
};

}  // namespace KE
