/*
 * Draws a straight gauge and a round one from values between 0 and 1. Init loads the pictures and
 * must come before drawing, since a gauge without its pictures is skipped. LayoutBar and OrbFrame
 * turn a value into rectangles, offsets or a frame number without touching any state, and the draw
 * methods apply the result to sprites that are reused for each gauge drawn.
 */
#include "render/BarSet.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>

#include "assets/Animation.h"
#include "assets/AssetManager.h"

namespace KE {

namespace {
constexpr std::uint16_t kOrbFrameSize = 150;
constexpr float kOrbOrigin = 75.0f;
constexpr int kForegroundStub = 11;  // the fill's rounded start shows even when empty
constexpr float kGlowOffset = 10.0f; // the tip rides this far past the end of the fill
constexpr float kDividerOffset = 7.0f;
constexpr float kGlowMaxAlpha = 190.0f;

std::unique_ptr<sf::Sprite> LoadSprite(AssetManager& assets, const char* id, const char* file) {
    TextureAsset* texture = assets.LoadTexture(id, file, true);
    // A texture that did not load becomes a null sprite, which the draw methods check for.
    return texture ? texture->GetSprite(false) : nullptr;
}

std::unique_ptr<Animation> LoadOrb(AssetManager& assets, const char* id, const char* file) {
    TextureAsset* texture = assets.LoadTexture(id, file, true);
    return texture ? texture->GetAnimation(kOrbFrameSize, kOrbFrameSize, kOrbOrigin, kOrbOrigin) : nullptr;
}
}  // namespace

// Constructor and destructor are defined here because the unique_ptr members need the full
// Animation type, which the header only forward-declares.
BarSet::BarSet() = default;
BarSet::~BarSet() = default;

void BarSet::Init(AssetManager& assets) {
    mGlow = LoadSprite(assets, "tex_bar_glow", "bar_glow.png");
    mBorder = LoadSprite(assets, "tex_bar_border", "bar_border.png");
    mDivider = LoadSprite(assets, "tex_bar_divider", "bar_divider.png");
    mForeground = LoadSprite(assets, "tex_bar_foreground", "bar_foreground.png");
    mBackground = LoadSprite(assets, "tex_bar_background", "bar_background.png");
    mOrb = LoadOrb(assets, "tex_orbbar", "orbbar.png");
    mRing = LoadOrb(assets, "tex_ringbar", "ringbar.png");
}

// At 0.5 the fill is 290 wide, its rectangle 301, and the whole 33-wide tip starts at 267 and ends
// at 300, with the divider at 297.
BarSet::BarLayout BarSet::LayoutBar(float value) {
    BarLayout layout;
    layout.value = std::clamp(value, 0.0f, 1.0f);
    layout.width = layout.value * kBarLength;
    layout.foregroundRect = sf::IntRect(0, 0, static_cast<int>(layout.width + kForegroundStub), kBarHeight);
    const float g = std::min(layout.width, static_cast<float>(kGlowWidth));
    // A fill shorter than the tip keeps only the tip's right end: at 0.02 the fill is 11.6, so the
    // rectangle starts at 22 and is 11 wide.
    layout.glowRect = sf::IntRect(kGlowWidth - static_cast<int>(g), 0, static_cast<int>(g), kBarHeight);
    // The tip fades in as the bar empties: fully bright below half.
    layout.glowAlpha = static_cast<sf::Uint8>(std::clamp(1.5f - layout.value, 0.0f, 1.0f) * kGlowMaxAlpha);
    // A negative origin moves the sprite right, so the tip and divider can share the bar's own
    // position.
    layout.glowOrigin = sf::Vector2f(-(layout.width + kGlowOffset - g), 0.0f);
    layout.dividerOrigin = sf::Vector2f(-(layout.width + kDividerOffset), 0.0f);
    return layout;
}

int BarSet::OrbFrame(float value) {
    const float v = std::clamp(value, 0.0f, 1.0f);
    // Rounding up gives each frame one hundredth: 0.5 gives 49 and 1 gives 99. Zero would give -1,
    // hence the lower clamp.
    return std::clamp(static_cast<int>(std::ceil(v * 100.0f)) - 1, 0, kOrbFrames - 1);
}

void BarSet::DrawBarTo(sf::RenderTarget& target, float value, const sf::Color& color, float x, float y,
                       const sf::BlendMode& glowBlend) {
    // The bar is drawn whole or not at all.
    if (!mBackground || !mForeground || !mGlow || !mDivider || !mBorder) return;
    const BarLayout layout = LayoutBar(value);

    // Later parts cover earlier ones, so this order matters. Colour and position are set on each
    // call because the previous bar left its own in the sprites.
    mBackground->setColor(color);
    mBackground->setPosition(x, y);
    target.draw(*mBackground);

    mForeground->setColor(color);
    mForeground->setPosition(x, y);
    mForeground->setTextureRect(layout.foregroundRect);
    target.draw(*mForeground);

    // An empty bar has no tip (its rectangle is zero wide).
    if (layout.glowRect.width > 0) {
        mGlow->setTextureRect(layout.glowRect);
        // White keeps the tip's own colours; only its alpha follows the value, from 190 down to 95
        // on a full bar.
        mGlow->setColor(sf::Color(255, 255, 255, layout.glowAlpha));
        mGlow->setOrigin(layout.glowOrigin);
        mGlow->setPosition(x, y);
        target.draw(*mGlow, sf::RenderStates(glowBlend));
    }

    mDivider->setOrigin(layout.dividerOrigin);
    mDivider->setPosition(x, y);
    target.draw(*mDivider);

    mBorder->setColor(sf::Color::Black);
    mBorder->setPosition(x, y);
    target.draw(*mBorder);
}

void BarSet::DrawOrbTo(sf::RenderTarget& target, float value, const sf::Color& color, float x, float y) {
    if (!mOrb) return;
    // The orb shows a frame chosen by the value; it is never stepped by time.
    const auto frame = static_cast<std::uint16_t>(OrbFrame(value));
    mOrb->PlayFrames(frame, frame, false, 0);
    mOrb->setColor(color);
    mOrb->setPosition(x, y);
    mOrb->setScale(kOrbScale, kOrbScale);
    target.draw(*mOrb);
}

}  // namespace KE
