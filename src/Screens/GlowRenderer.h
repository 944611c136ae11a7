#pragma once
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <memory>
#include <vector>

namespace sf {
class RenderTarget;
}

namespace KE {

class Core;
class ShaderAsset;

// Draws a soft coloured light ball of any size, colour and stretch: one quad through the
// "spriteball.fx" shader, which shapes the light from the position on the quad. Every glow
// reuses the one texture, sprite and shader made by Init.
class GlowRenderer {
public:
    GlowRenderer();
    ~GlowRenderer();
    GlowRenderer(const GlowRenderer&) = delete;
    GlowRenderer& operator=(const GlowRenderer&) = delete;

    void Init(Core* core);
    // Colour channels are fractions (a channel above 1 blooms towards white).
    void Draw(float x, float y, float radius, float red, float green, float blue, float scaleX, float scaleY,
              float rotation);
    void DrawTo(sf::RenderTarget& target, float x, float y, float radius, float red, float green, float blue,
                float scaleX, float scaleY, float rotation);

    // Glows gathered and drawn in one call: light adds up the same in any order, so a whole
    // list of glows can go at once. The vertices are kept and reused from frame to frame.
    void BeginBatch() { mBatchUsed = 0; }
    void AddToBatch(float x, float y, float radius, float red, float green, float blue, float scaleX, float scaleY,
                    float rotation);
    void FlushBatch();
    void FlushBatchTo(sf::RenderTarget& target);
    std::size_t BatchSize() const { return mBatchUsed / 4; }

    // A glow of radius 120 at scale 1 covers the whole quad.
    static sf::Vector2f QuadScale(float radius, float scaleX, float scaleY) {
        return {scaleX * radius / kFullRadius, scaleY * radius / kFullRadius};
    }

    const sf::Sprite& Sprite() const { return mSprite; }

    static constexpr unsigned kQuadSize = 1500;
    static constexpr float kFullRadius = 120.0f;
    static constexpr float kShaderRadius = 3000.0f;

private:
    Core* mCore = nullptr;
    ShaderAsset* mShader = nullptr;
    // Made in Init: a texture needs the graphics context, which exists only with the window.
    std::unique_ptr<sf::Texture> mTexture;
    sf::Sprite mSprite;
    std::vector<sf::Vertex> mBatch;
    std::size_t mBatchUsed = 0;
};

}  // namespace KE
