/*
 * Gives the ship shield on pickup and draws the item with a pulse derived from its age. Setup
 * creates the sprite and shader that Draw uses; without a sprite nothing is drawn, and without a
 * loaded shader the item still pulses in size.
 */
#include "world/items/ItemShieldRegen.h"

#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/Player.h"

namespace KE {

namespace {
constexpr float kShieldGain = 50.0f;
}

void ItemShieldRegen::Setup() {
    TextureAsset* texture = ctx->assets->LoadTexture("tex_shield_regen", "item_shieldregen.png", true);
    sprite = texture ? texture->GetSprite(true) : nullptr;
    whiterShader = ctx->assets->LoadShader("shader_whiter", "whiter.fx");
    if (whiterShader && whiterShader->IsLoaded()) whiterShader->GetAsset()->setUniform("phase", 0.0f);
}

void ItemShieldRegen::OnPickup() {
    Player& player = *gameCore->thePlayer;
    // Capped at the ship's maximum: 80 + 50 with a maximum of 100 gives 100.
    player.shield = Clamp(player.shield + kShieldGain, 0.0f, player.maxShield);
    gameCore->AddGlow(
        GlowSpot(player.x, player.y, static_cast<float>(gameCore->RandomInt(-20, 20) + 250), {0.25f, 0.7f, 0.3f}));
}

void ItemShieldRegen::OnExpire() {
    gameCore->AddGlow(GlowSpot(x, y, static_cast<float>(gameCore->RandomInt(-20, 20) + 130), {0.2f, 0.3f, 0.6f}));
}

// The period shrinks from 1000 ms at age 0 to 500 ms at 8000. At age 4000 it is 750, so p is 250 /
// 750, the phase about 0.67 and the scale about 1.08.
std::pair<float, float> ItemShieldRegen::Blink(int ageMillis) {
    const float t = static_cast<float>(ageMillis) / 8000.0f;
    const int period = static_cast<int>(1000.0f - t * 500.0f);
    float p = 1.0f;
    // The period reaches 0 at age 16000, where the remainder would divide by zero.
    if (period > 0) p = static_cast<float>(ageMillis % period) / static_cast<float>(period);
    return {1.0f - p, p * 0.25f + 1.0f};
}

void ItemShieldRegen::Draw(sf::RenderTarget& target) {
    if (!sprite || !ctx) return;
    const auto [phase, scale] = Blink(age);
    sprite->setScale(scale, scale);
    sprite->setPosition(x, y);
    if (whiterShader && whiterShader->IsLoaded()) {
        whiterShader->GetAsset()->setUniform("phase", phase);
        target.draw(*sprite, sf::RenderStates(whiterShader->GetAsset()));
    } else {
        target.draw(*sprite);
    }
}

}  // namespace KE
