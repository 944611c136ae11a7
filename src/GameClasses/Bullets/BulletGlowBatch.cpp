/*
 * Gathers light balls as plain triangles, grouped by colour, so that each colour costs one draw
 * call. Begin opens a batch, Add places a ball's quad and files it under its colour, Flush draws
 * the groups and empties them, and End flushes and closes. Texture, origin and rectangle come from
 * the glow renderer's sprite, which must therefore be initialised first. Groups and their vertex
 * storage stay allocated between batches; mUsedGroups tells how many are in use.
 */
#include "GameClasses/Bullets/BulletGlowBatch.h"

#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>

#include "Assets/ShaderAsset.h"
#include "Classes/AssetManager.h"
#include "Classes/Core.h"
#include "Classes/GameCore.h"
#include "Screens/GlowRenderer.h"

namespace KE {

namespace {
// The glow renderer's own shader (find-or-create returns the one it loaded).
constexpr const char* kShaderId = "shader_ballshader";
constexpr const char* kShaderFile = "spriteball.fx";
}  // namespace

void BulletGlowBatch::Begin(Core* core) {
    // Balls left from an unfinished batch are dropped, because Add clears a group's vertices when
    // it takes it up again. The draw count starts over here, not in End, so it can still be read
    // after the batch closes.
    mCore = core;
    mUsedGroups = 0;
    mDrawCalls = 0;
}

void BulletGlowBatch::End() {
    // Must come before the core is forgotten: Flush returns at once without one.
    Flush();
    mCore = nullptr;
}

void BulletGlowBatch::Add(float x, float y, float radius, float red, float green, float blue, float scaleX,
                          float scaleY, float rotation) {
    if (!mCore || !mCore->mGameCore) return;
    const sf::Sprite& quad = mCore->mGameCore->glowRenderer.Sprite();
    if (!quad.getTexture()) return;

    Group* group = nullptr;
    for (std::size_t i = 0; i < mUsedGroups; ++i) {
        Group& g = mGroups[i];
        // Exact comparison: a colour that differs in the last bit gets a group, and so a draw
        // call, of its own.
        if (g.red == red && g.green == green && g.blue == blue) {
            group = &g;
            break;
        }
    }
    if (!group) {
        // Groups past mUsedGroups are spares from earlier batches. The pointer is taken after the
        // vector grows, since growing can move the groups.
        if (mUsedGroups == mGroups.size()) mGroups.emplace_back();
        group = &mGroups[mUsedGroups++];
        group->red = red;
        group->green = green;
        group->blue = blue;
        group->vertices.clear();
    }

    // The same placement the renderer gives its sprite, computed by the same code.
    mPlacement.setOrigin(quad.getOrigin());
    mPlacement.setRotation(rotation);
    mPlacement.setPosition(x, y);
    mPlacement.setScale(GlowRenderer::QuadScale(radius, scaleX, scaleY));
    const sf::Transform& t = mPlacement.getTransform();

    // A sprite's corners in its strip order, split into the strip's two triangles.
    const sf::FloatRect bounds = quad.getLocalBounds();
    const sf::IntRect rect = quad.getTextureRect();
    const float w = bounds.width, h = bounds.height;
    // Texture coordinates are in pixels, SFML's default, so the rectangle's edges are used
    // unscaled.
    const float left = static_cast<float>(rect.left), top = static_cast<float>(rect.top);
    const float right = left + static_cast<float>(rect.width), bottom = top + static_cast<float>(rect.height);
    const sf::Vertex corners[4] = {
        sf::Vertex(t.transformPoint(0.0f, 0.0f), sf::Color::White, sf::Vector2f(left, top)),
        sf::Vertex(t.transformPoint(0.0f, h), sf::Color::White, sf::Vector2f(left, bottom)),
        sf::Vertex(t.transformPoint(w, 0.0f), sf::Color::White, sf::Vector2f(right, top)),
        sf::Vertex(t.transformPoint(w, h), sf::Color::White, sf::Vector2f(right, bottom)),
    };
    // Triangles 0-1-2 and 2-1-3 share the diagonal 1-2. Each ball adds six vertices, so ten balls
    // of one colour make 60 vertices in one call.
    for (int index : {0, 1, 2, 2, 1, 3}) group->vertices.push_back(corners[index]);
}

void BulletGlowBatch::Flush() {
    if (!mCore || mUsedGroups == 0) return;
    const std::size_t used = mUsedGroups;
    // Reset before the checks below, so a flush that cannot draw still drops its balls instead of
    // carrying them into the next one.
    mUsedGroups = 0;
    ShaderAsset* asset = mCore->mAssetManager->LoadShader(kShaderId, kShaderFile);
    const sf::Texture* texture = mCore->mGameCore->glowRenderer.Sprite().getTexture();
    // Without its shader the quads would be plain squares; the game is then quitting anyway.
    if (!asset || !asset->IsLoaded() || !texture) return;
    sf::Shader* shader = asset->GetAsset();
    const float quadSize = static_cast<float>(GlowRenderer::kQuadSize);
    shader->setUniform("screen", sf::Glsl::Vec2(quadSize, quadSize));
    sf::RenderStates states(sf::BlendAdd);
    states.shader = shader;
    states.texture = texture;
    for (std::size_t i = 0; i < used; ++i) {
        Group& g = mGroups[i];
        // A uniform holds for a whole draw call, which is why balls of different colours cannot
        // share one.
        shader->setUniform("ci", sf::Glsl::Vec3(g.red, g.green, g.blue));
        mCore->mWindow.draw(g.vertices.data(), g.vertices.size(), sf::Triangles, states);
        g.vertices.clear();
        ++mDrawCalls;
    }
}

}  // namespace KE
