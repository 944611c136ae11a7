#include "world/Player.h"

#include <algorithm>
#include <cmath>

#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "base/GameMath.h"
#include "render/SpriteQuads.h"

namespace KE {

namespace {
constexpr float kFlashDivisor = 8.0f;
constexpr float kShieldFlashDivisor = 14.0f;
constexpr float kBounce = -0.25f;
constexpr float kShieldFlashScale = 0.8f;
}  // namespace

Player::Player(std::unique_ptr<Animation> ship) {
    health = 1000.0f;
    maxHealth = 1000.0f;
    SetSprite(std::move(ship));
}

void Player::LoadShield() {
    TextureAsset* texture = ctx->assets->LoadTexture("tex_shield", "shield.png", false);
    shieldSprite = texture ? texture->GetSprite(true) : nullptr;
}

void Player::Update() {
    if (sprite) sprite->Update();
    x += vx;
    y += vy;
    const float w = static_cast<float>(ctx ? ctx->arenaWidth : 1600);
    const float h = static_cast<float>(ctx ? ctx->arenaHeight : 900);
    const float oldX = x, oldY = y;
    x = Clamp(x, 0.0f, w);
    y = Clamp(y, 0.0f, h);
    // Only a change of the whole-unit part counts as touching the border; at a corner the
    // horizontal bounce wins.
    if (static_cast<int>(oldX) != static_cast<int>(x))
        vx *= kBounce;
    else if (static_cast<int>(oldY) != static_cast<int>(y))
        vy *= kBounce;
    if (flash > 0.0f) flash = FadeFlash(flash, kFlashDivisor);
    for (ShieldFlash& f : shieldFlashes)
        if (f.phase > 0.0f) f.phase = FadeFlash(f.phase, kShieldFlashDivisor);
    shieldFlashes.erase(std::remove_if(shieldFlashes.begin(), shieldFlashes.end(),
                                       [](const ShieldFlash& f) { return f.phase <= 0.0f; }),
                        shieldFlashes.end());
}

void Player::Draw(sf::RenderTarget& target, sf::Shader* shader) {
    if (!sprite || !ctx) return;
    sprite->setRotation(rotation);
    sprite->setPosition(x, y);
    if (shieldSprite && !shieldFlashes.empty()) DrawShieldFlashes(target);
    if (shader && ctx->hitFlashes) {
        shader->setUniform("phase", flash / 100.0f);
        target.draw(*sprite, sf::RenderStates(shader));
    } else {
        target.draw(*sprite);
    }
}

void Player::DrawShieldFlashes(sf::RenderTarget& target) {
    // All flashes in one draw. A strike leaves two equal records drawn additively one over
    // the other; such a pair goes in as one quad of twice the light wherever a colour byte can
    // carry it (below half strength: most of a flash's life), the same picture for half the
    // pixels shaded.
    mShieldQuads.clear();
    const auto addQuad = [&](const ShieldFlash& f, sf::Color color) {
        shieldSprite->setPosition(x, y);
        shieldSprite->setRotation(f.angle);
        shieldSprite->setScale(kShieldFlashScale, kShieldFlashScale);
        SpriteQuads::Append(mShieldQuads, *shieldSprite, color);
    };
    for (std::size_t i = 0; i < shieldFlashes.size(); ++i) {
        const ShieldFlash& f = shieldFlashes[i];
        const auto a = static_cast<sf::Uint8>(Clamp(f.phase, 0.0f, 100.0f) / 100.0f * 255.0f);
        const bool pair = i + 1 < shieldFlashes.size() && shieldFlashes[i + 1].phase == f.phase &&
                          shieldFlashes[i + 1].angle == f.angle;
        if (pair && a <= 127) {
            const auto twice = static_cast<sf::Uint8>(2 * a);
            addQuad(f, sf::Color(twice, twice, twice, 255));
            ++i;
        } else {
            addQuad(f, sf::Color(255, 255, 255, a));
        }
    }
    sf::RenderStates states(sf::BlendAdd);
    states.texture = shieldSprite->getTexture();
    target.draw(mShieldQuads.data(), mShieldQuads.size(), sf::Triangles, states);
}

void Player::SetShieldPhase(float angle, float phase) {
    shieldFlashes.push_back({phase, angle});
    shieldFlashes.push_back({phase, angle});
}

void Player::AddEnergy(float amount) { energy = Clamp(energy + amount, 0.0f, maxEnergy); }

void Player::Hurt(float change) {
    if (shield > 0.0f)
        shield = Clamp(shield + change, 0.0f, maxShield);
    else
        health = Clamp(health + change, 0.0f, maxHealth);
}

}  // namespace KE
