/*
 * Draws light balls by stretching one fixed quad under a shared shader, added onto what is already
 * there. Init must run first, once the asset manager and graphics context exist. DrawTo then draws
 * a glow at once with its colour in a uniform, while AddToBatch stores four vertices with the
 * colour packed into them, for FlushBatchTo to draw together. Both paths share the shader, whose
 * uniforms persist between draws, so each sets the ones that differ.
 */
#include "Screens/GlowRenderer.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <algorithm>
#include <cmath>

#include "Classes/AssetManager.h"
#include "Classes/Core.h"

namespace KE {

namespace {
constexpr float kQuadSizeF = static_cast<float>(GlowRenderer::kQuadSize);
}

GlowRenderer::GlowRenderer() = default;
GlowRenderer::~GlowRenderer() = default;

void GlowRenderer::Init(Core* core) {
    mCore = core;
    mShader = mCore->mAssetManager->LoadShader("shader_ballshader", "spriteball.fx");
    if (mShader && mShader->IsLoaded()) {
        sf::Shader* shader = mShader->GetAsset();
        shader->setUniform("screen", sf::Glsl::Vec2(kQuadSizeF, kQuadSizeF));
        shader->setUniform("radius", kShaderRadius);
        shader->setUniform("position", sf::Glsl::Vec2(kQuadSizeF / 2.0f, kQuadSizeF / 2.0f));
    }
    // Its contents are never read: the shader makes every pixel of the quad.
    mTexture = std::make_unique<sf::Texture>();
    mTexture->create(kQuadSize, kQuadSize);
    // The sprite only points at the texture, so mTexture must stay alive as long as it is drawn.
    // Passing true sizes the sprite's rectangle to the whole texture, which BulletGlowBatch also
    // reads.
    mSprite.setTexture(*mTexture, true);
    mSprite.setOrigin(kQuadSizeF / 2.0f, kQuadSizeF / 2.0f);
}

void GlowRenderer::Draw(float x, float y, float radius, float red, float green, float blue, float scaleX,
                        float scaleY, float rotation) {
    if (mCore) DrawTo(mCore->mWindow, x, y, radius, red, green, blue, scaleX, scaleY, rotation);
}

void GlowRenderer::DrawTo(sf::RenderTarget& target, float x, float y, float radius, float red, float green,
                          float blue, float scaleX, float scaleY, float rotation) {
    // Without its shader the quad would be a plain square; the game is then quitting anyway.
    if (!mShader || !mShader->IsLoaded() || !mTexture) return;
    sf::Shader* shader = mShader->GetAsset();
    // The loader and a window change set "screen" to the window's size; the glow needs the quad's.
    shader->setUniform("screen", sf::Glsl::Vec2(kQuadSizeF, kQuadSizeF));
    shader->setUniform("ci", sf::Glsl::Vec3(red, green, blue));
    // A flushed batch leaves this at 1, so it has to be put back before a single glow is drawn.
    shader->setUniform("batched", 0.0f);
    sf::RenderStates states(sf::BlendAdd);
    states.shader = shader;
    mSprite.setRotation(rotation);
    mSprite.setPosition(x, y);
    // Radius 60 at scale 1 gives 60 / 120 = 0.5, so the 1500-unit quad covers 750 units.
    mSprite.setScale(QuadScale(radius, scaleX, scaleY));
    target.draw(mSprite, states);
}

void GlowRenderer::AddToBatch(float x, float y, float radius, float red, float green, float blue, float scaleX,
                              float scaleY, float rotation) {
    // The vector only grows; entries past mBatchUsed are leftovers, so the count to draw is
    // mBatchUsed, not the vector's size.
    if (mBatch.size() < mBatchUsed + 4) mBatch.resize(mBatchUsed + 4);
    sf::Transform transform;
    const sf::Vector2f scale = QuadScale(radius, scaleX, scaleY);
    // Applied to a corner from right to left: centre the quad on the origin, scale, rotate, then
    // move to x, y. This matches the sprite's placement in DrawTo.
    transform.translate(x, y).rotate(rotation).scale(scale).translate(-kQuadSizeF / 2.0f, -kQuadSizeF / 2.0f);
    // The vertex colour carries the glow's colour scaled into 0..1, and the scale in alpha.
    red = std::max(red, 0.0f);
    green = std::max(green, 0.0f);
    blue = std::max(blue, 0.0f);
    // Colours within 0..1 keep a peak of 1 and alpha 255. For (2, 1, 0.5) the peak is 2, giving
    // channels 255, 128, 64 and alpha 128. Negative channels were raised to 0 above because they
    // would not fit a byte, and the alpha floor of 1 keeps the scale from rounding to 0 at peaks
    // above 510.
    const float peak = std::max({red, green, blue, 1.0f});
    const auto channel = [peak](float c) { return static_cast<sf::Uint8>(std::lround(c / peak * 255.0f)); };
    const sf::Color colour(channel(red), channel(green), channel(blue),
                           static_cast<sf::Uint8>(std::max(1L, std::lround(255.0f / peak))));
    // The corners run round the rectangle, as sf::Quads needs, and serve again as texture
    // coordinates in pixels.
    const sf::Vector2f corners[4] = {{0.0f, 0.0f}, {kQuadSizeF, 0.0f}, {kQuadSizeF, kQuadSizeF}, {0.0f, kQuadSizeF}};
    for (int i = 0; i < 4; ++i)
        mBatch[mBatchUsed + static_cast<std::size_t>(i)] = sf::Vertex(transform.transformPoint(corners[i]), colour, corners[i]);
    mBatchUsed += 4;
}

void GlowRenderer::FlushBatch() {
    if (mCore) FlushBatchTo(mCore->mWindow);
}

void GlowRenderer::FlushBatchTo(sf::RenderTarget& target) {
    if (mBatchUsed == 0 || !mShader || !mShader->IsLoaded() || !mTexture) {
        // A batch that cannot be drawn is dropped, so it does not pile up or appear later.
        mBatchUsed = 0;
        return;
    }
    sf::Shader* shader = mShader->GetAsset();
    shader->setUniform("screen", sf::Glsl::Vec2(kQuadSizeF, kQuadSizeF));
    shader->setUniform("batched", 1.0f);
    sf::RenderStates states(sf::BlendAdd);
    states.shader = shader;
    // Raw vertices bring no texture as a sprite does; SFML needs it here to turn pixel coordinates
    // into the 0..1 range.
    states.texture = mTexture.get();
    target.draw(mBatch.data(), mBatchUsed, sf::Quads, states);
    mBatchUsed = 0;
}

}  // namespace KE
