/*
 * Gives world objects their identity, sprite, motion and hit flash. Position and rotation live in
 * the object and are copied to the sprite just before drawing, so values set on the sprite
 * directly are overwritten.
 */
#include "world/BaseObject.h"

#include "world/GameCore.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "base/GameMath.h"

namespace KE {

namespace {
// Starts at 1, so 0 is no object's serial.
std::uint64_t gNextSerial = 1;
}

BaseObject::BaseObject() : mSerial(gNextSerial++) {}

void BaseObject::Init(WorldContext* context) {
    KE_ASSERT(context != nullptr && "BaseObject::Init() context pointer invalid");
    ctx = context;
    gameCore = context->world;
    // Init and SetSprite both hand over the clock, so they may come in either order.
    if (sprite && gameCore) sprite->SetClock(gameCore->Clock());
}

void BaseObject::SetSprite(std::unique_ptr<Animation> animation) {
    // Destroys the previous animation, so pointers to it kept elsewhere dangle; a null argument
    // leaves the object without a sprite.
    mSpriteOwner = std::move(animation);
    sprite = mSpriteOwner.get();
    if (sprite && gameCore) sprite->SetClock(gameCore->Clock());
}

Animation* BaseObject::PlaceSprite() {
    if (!sprite) return nullptr;
    sprite->setRotation(rotation);
    sprite->setPosition(x, y);
    return sprite;
}

Animation* BaseObject::PlainSprite() { return PlaceSprite(); }

void BaseObject::Draw(sf::RenderTarget& target, sf::Shader* shader) {
    if (!ctx || !PlaceSprite()) return;
    if (shader)
        target.draw(*sprite, sf::RenderStates(shader));
    else
        target.draw(*sprite);
}

float BaseObject::FadeFlash(float value, float divisor) { return std::max(value + (-0.1f - value) / divisor, 0.0f); }

void BaseObject::Update() {
    if (sprite) sprite->Update();
    // Velocity is in units per step, not per second.
    x += vx;
    y += vy;
    if (flash > 0.0f) flash = FadeFlash(flash, 6.0f);
}

void BaseObject::MoveForward(float d) {
    x += d * CosDeg(rotation);
    y += d * SinDeg(rotation);
}

void BaseObject::AddImpulse(float strength, float angleDegrees) {
    vx += strength * CosDeg(angleDegrees);
    vy += strength * SinDeg(angleDegrees);
}

}  // namespace KE
