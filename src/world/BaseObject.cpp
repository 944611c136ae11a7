#include "world/BaseObject.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "app/Core.h"
#include "base/GameMath.h"

namespace KE {

namespace {
std::uint64_t gNextSerial = 1;
}

BaseObject::BaseObject() : mSerial(gNextSerial++) {}

void BaseObject::Init(Core* ptrCore) {
    KE_ASSERT(ptrCore != NULL && "BaseObject::Init() Core pointer invalid");
    core = ptrCore;
    gameCore = ptrCore->mGameCore.get();
}

Animation* BaseObject::PlaceSprite() {
    if (!sprite) return nullptr;
    sprite->setRotation(rotation);
    sprite->setPosition(x, y);
    return sprite;
}

Animation* BaseObject::PlainSprite() { return PlaceSprite(); }

void BaseObject::Draw(sf::Shader* shader) {
    if (!core || !PlaceSprite()) return;
    if (shader)
        core->mWindow.draw(*sprite, sf::RenderStates(shader));
    else
        core->mWindow.draw(*sprite);
}

float BaseObject::FadeFlash(float value, float divisor) { return std::max(value + (-0.1f - value) / divisor, 0.0f); }

void BaseObject::Update() {
    if (sprite) sprite->Update();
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
