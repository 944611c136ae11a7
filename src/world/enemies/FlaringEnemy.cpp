#include "world/enemies/FlaringEnemy.h"

#include <SFML/Graphics/RenderStates.hpp>
#include <algorithm>

#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"

namespace KE {

namespace {
constexpr float kFlareRise = 10.0f;  // drawn a little above the centre
constexpr float kFlareScale = 4.0f;  // per 100 of flare
constexpr float kFlareMaxScale = 1.5f;
}  // namespace

void FlaringEnemy::InitEnemy() {
    RegularEnemy::InitEnemy();
    flare = 0.0f;
    exploded = false;
    if (!ctx) return;
    if (TextureAsset* texture = ctx->assets->LoadTexture("tex_flare", "flare.png", true))
        flareSprite = texture->GetSprite(true);
}

Animation* FlaringEnemy::PlainSprite() {
    // Once blown up or flaring it is no longer just its body.
    return exploded || flare > 0.0f ? nullptr : PlaceSprite();
}

void FlaringEnemy::Draw(sf::RenderTarget& target, sf::Shader* shader) {
    if (!exploded) BaseObject::Draw(target, shader);
    if (flare <= 0.0f || !flareSprite || !ctx) return;
    const float scale = std::min(flare / 100.0f * kFlareScale, kFlareMaxScale);
    flareSprite->setPosition(x, y - kFlareRise);
    flareSprite->setScale(scale, scale);
    target.draw(*flareSprite, sf::RenderStates(sf::BlendAdd));
}

}  // namespace KE
