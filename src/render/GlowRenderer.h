#pragma once
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/TextureReadShader.h"

namespace sf {
class RenderTarget;
}

namespace KE {

class AssetManager;
class ShaderAsset;

// Draws a soft coloured light ball of any size, colour and stretch: one quad through the
// "spriteball.fx" shader, which shapes the light from the position on the quad. Every glow
// reuses the one shader loaded by Init; no texture is bound (a quad-sized one would hold
// memory that nothing reads).
class GlowRenderer {
public:
    GlowRenderer();
    ~GlowRenderer();
    GlowRenderer(const GlowRenderer&) = delete;
    GlowRenderer& operator=(const GlowRenderer&) = delete;

    void Init(AssetManager& assets);
    // Where Draw and FlushBatch go: the window of the frame being drawn (null draws nothing).
    void SetTarget(sf::RenderTarget* target) { mTarget = target; }
    // Colour channels are fractions (a channel above 1 blooms towards white).
    void Draw(float x, float y, float radius, float red, float green, float blue, float scaleX, float scaleY,
              float rotation);
    void DrawTo(sf::RenderTarget& target, float x, float y, float radius, float red, float green, float blue,
                float scaleX, float scaleY, float rotation, float reach = kReach);

    // Glows gathered and drawn in one call: light adds up the same in any order, so a whole
    // list of glows can go at once. The vertices are kept and reused from frame to frame.
    void BeginBatch() { mBatchUsed = 0; }
    void AddToBatch(float x, float y, float radius, float red, float green, float blue, float scaleX, float scaleY,
                    float rotation);
    void FlushBatch();
    void FlushBatchTo(sf::RenderTarget& target);
    std::size_t BatchSize() const { return mBatchUsed / 4; }

    // Wide soft lights (the screen's corner lights) have no detail that full resolution would
    // keep, yet each covers most of the window with shader work: they are drawn into a layer of
    // half the window's size and added to the target in one pass. Light adds up in any order,
    // so the layer gives the picture the single draws would. Such lights rarely change, so a
    // few finished layers are kept and one is reused when the same lights come again under
    // the same view.
    void BeginLayer(const sf::RenderTarget& target);
    void AddToLayer(float x, float y, float radius, float red, float green, float blue, float scaleX, float scaleY,
                    float rotation);
    void EndLayer(sf::RenderTarget& target);
    // How many times a layer's lights were drawn (a reused layer is not drawn again).
    unsigned LayerRenders() const { return mLayerRenders; }
    static constexpr unsigned kLayerDivisor = 2;
    static constexpr std::size_t kKeptLayers = 4;

    // Between these calls, glows (radius times the smaller stretch of kSoftRadius or more,
    // batched or single) are gathered instead of drawn, and go into the half-size layer with
    // the corner lights at EndLayer, or on their own at EndSoftLights: a light's faint tail
    // covers a hundred times the pixels of its bright middle, and a smooth light loses nothing
    // at half the resolution once the middle is a few pixels wide. Only the tiniest lights
    // (a spark) are drawn at once, sharp. On their own, the gathered lights are added to the
    // target over the tiles their quads touch, not over the whole window.
    void BeginSoftLights();
    void EndSoftLights(sf::RenderTarget& target);
    std::size_t SoftLights() const { return mSoftUsed / 4; }
    static constexpr float kSoftRadius = 15.0f;
    // Window pixels added back by the last EndSoftLights (tests read it).
    std::size_t LastSoftCover() const { return mLastSoftCover; }
    static constexpr unsigned kCoverTile = 8;  // in layer pixels

    // A glow of radius 120 at scale 1 covers the whole quad.
    static sf::Vector2f QuadScale(float radius, float scaleX, float scaleY) {
        return {scaleX * radius / kFullRadius, scaleY * radius / kFullRadius};
    }

    // Where the last single glow went (DrawTo): its quad's place, turn and scale.
    const sf::Transformable& Placement() const { return mPlacement; }

    // Where a light ends, as a fraction of the quad's side (the shader's "reach"). The lights
    // of a layer (the corner lights, drawn once and kept) have the long faint tail of the
    // wide reach; every other light is drawn every frame, and its shorter tail halves the
    // pixels it costs. For a light of full colour the two differ by at most 4 colour steps, in
    // the faint haze, and by 2 in the bright part.
    static constexpr float kWideReach = 0.46f;
    static constexpr float kReach = 0.30f;
    // Over-bright lights (a burst) keep the wide tail: from a peak channel of 1 to 2 the reach
    // widens smoothly, as the shader does it.
    static float EffectiveReach(float peak, float reach) {
        return reach + (kWideReach - reach) * std::clamp(peak - 1.0f, 0.0f, 1.0f);
    }

    // Half the side, in quad pixels, of the part of the quad where a light of this peak
    // channel still adds a quarter of a colour step or more. The light fades long before the
    // quad's edge, so drawing only this part gives the same pixels for far less shader work.
    static float VisibleHalfSide(float peak, float reach = kReach);

    // Batched glows go out as octagons around their light instead of squares; tests turn it
    // off to compare the two.
    bool mCutCorners = true;
    static constexpr std::size_t kOctagonVertices = 18;  // six triangles

    static constexpr unsigned kQuadSize = 1500;
    static constexpr float kFullRadius = 120.0f;
    static constexpr float kShaderRadius = 3000.0f;

private:
    static void AppendQuad(std::vector<sf::Vertex>& out, std::size_t& used, float x, float y, float radius, float red,
                           float green, float blue, float scaleX, float scaleY, float rotation);
    bool IsSoft(float radius, float scaleX, float scaleY) const;
    void DrawQuads(sf::RenderTarget& target, const std::vector<sf::Vertex>& quads, std::size_t used);
    static void CutCorners(const std::vector<sf::Vertex>& quads, std::size_t used, std::vector<sf::Vertex>& out);
    void CompositeSoft(sf::RenderTarget& target, const sf::Texture* base);
    void Composite(sf::RenderTarget& target, const sf::RenderTexture& layer);
    // Adds the layer to the target over the tiles that the first `used` gathered quads touch.
    void CompositeCovered(sf::RenderTarget& target, const sf::RenderTexture& layer, std::size_t used);

    sf::RenderTarget* mTarget = nullptr;
    ShaderAsset* mShader = nullptr;
    // The quad carries no texture: the shader makes every pixel of it from the coordinate.
    sf::Transformable mPlacement;
    std::vector<sf::Vertex> mBatch;
    std::size_t mBatchUsed = 0;
    struct Layer {
        std::vector<float> key;
        std::unique_ptr<sf::RenderTexture> texture;
        std::uint64_t lastUse = 0;
    };
    Layer mLayers[kKeptLayers];
    // The layer being gathered: its view and size first, then nine numbers a light.
    std::vector<float> mLayerKey;
    std::size_t mLayerLights = 0;
    bool mLayerOpen = false;
    std::uint64_t mLayerUses = 0;
    std::vector<sf::Vertex> mSoft;
    std::size_t mSoftUsed = 0;
    bool mSoftOpen = false;
    std::unique_ptr<sf::RenderTexture> mSoftLayer;
    unsigned mLayerRenders = 0;
    std::vector<std::uint8_t> mCoverTiles;
    std::vector<sf::Vertex> mCoverQuads;
    std::vector<sf::Vertex> mOctagons;
    std::size_t mLastSoftCover = 0;
    // The layer is added untinted: read through the plain texture shader.
    TextureReadShader mLayerRead;
};

}  // namespace KE
