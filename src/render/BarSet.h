#pragma once
#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <memory>

namespace sf {
class RenderTarget;
}

namespace KE {

class Animation;
class AssetManager;

// The game screen's gauges: a straight bar whose fill ends in a glowing tip, and a round orb
// that fills in 100 steps.
class BarSet {
public:
    // Where the parts of a bar go for a value.
    struct BarLayout {
        float value;               // clamped to 0..1
        float width;               // of the fill, 580 when full
        sf::IntRect foregroundRect;
        sf::IntRect glowRect;
        sf::Uint8 glowAlpha;
        sf::Vector2f glowOrigin;
        sf::Vector2f dividerOrigin;
    };

    BarSet();
    ~BarSet();
    BarSet(const BarSet&) = delete;
    BarSet& operator=(const BarSet&) = delete;

    void Init(AssetManager& assets);
    // The bar with its top-left corner at (x, y); the tip's glow is added with `glowBlend`.
    void DrawBarTo(sf::RenderTarget& target, float value, const sf::Color& color, float x, float y,
                   const sf::BlendMode& glowBlend = sf::BlendAdd);
    // The orb centred at (x, y).
    void DrawOrbTo(sf::RenderTarget& target, float value, const sf::Color& color, float x, float y);

    static BarLayout LayoutBar(float value);
    // The orb's frame for a value: 0 (empty) to 99 (full).
    static int OrbFrame(float value);

    static constexpr float kBarLength = 580.0f;
    static constexpr int kBarHeight = 50;
    static constexpr int kGlowWidth = 33;
    static constexpr int kOrbFrames = 100;
    static constexpr float kOrbScale = 0.9f;

private:
    std::unique_ptr<sf::Sprite> mGlow;
    std::unique_ptr<sf::Sprite> mBorder;
    std::unique_ptr<sf::Sprite> mDivider;
    std::unique_ptr<sf::Sprite> mForeground;
    std::unique_ptr<sf::Sprite> mBackground;
    std::unique_ptr<Animation> mOrb;
    std::unique_ptr<Animation> mRing;  // loaded with the rest, never drawn
};

}  // namespace KE
