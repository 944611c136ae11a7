#include "Screens/GlowRenderer.h"

#include <SFML/Graphics/RenderTarget.hpp>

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
    sf::RenderStates states(sf::BlendAdd);
    states.shader = shader;
    mSprite.setRotation(rotation);
    mSprite.setPosition(x, y);
    mSprite.setScale(QuadScale(radius, scaleX, scaleY));
    target.draw(mSprite, states);
}

}  // namespace KE
