#pragma once
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "render/GlowLight.h"
#include "render/KeptPictures.h"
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
    // One light in a draw of its own, through the shader's own uniforms: the plain path that
    // the batches must match. Colour channels are fractions (a channel above 1 blooms towards
    // white).
    void DrawTo(sf::RenderTarget& target, float x, float y, float radius, float red, float green, float blue,
                float scaleX, float scaleY, float rotation, float reach = kReach);

    // A light's quad, trimmed to where its light shows, appended to a list drawn by DrawQuads:
    // the colour goes in the vertex colours (scaled into 0..1, the scale in alpha), so a whole
    // list of lights goes out in one draw call.
    static void AppendQuad(std::vector<sf::Vertex>& out, std::size_t& used, const GlowLight& light);
    // The first `used` vertices of quads, in one draw call; false when nothing could be drawn.
    bool DrawQuads(sf::RenderTarget& target, const std::vector<sf::Vertex>& quads, std::size_t used);

    // Wide soft lights have no detail that full resolution would keep, yet each covers a large
    // part of the window with shader work: the quads are drawn into a layer of half the
    // target's size and added to it. With a base (the kept corner lights) the layer starts
    // from it and is added over the whole target; alone, it is added only over the tiles the
    // quads touch. Returns the target pixels added back by a pass over tiles (0 otherwise).
    std::size_t CompositeSoft(sf::RenderTarget& target, const std::vector<sf::Vertex>& quads, std::size_t used,
                              const sf::RenderTexture* base);
    // The layer added to the whole target, untinted.
    void Composite(sf::RenderTarget& target, const sf::RenderTexture& layer);

    // Lights that rarely change (the screen's corner lights), drawn with the wide reach into
    // a layer of half the target's size. A few finished layers are kept, and one is reused
    // when the same lights come again under the same view. Null when there is nothing to draw
    // or no layer could be made.
    const sf::RenderTexture* KeptLayer(const sf::RenderTarget& target, const GlowLight* lights, std::size_t count);
    // How many times a layer's lights were drawn (a reused layer is not drawn again).
    unsigned LayerRenders() const { return mLayerRenders; }
    static constexpr unsigned kLayerDivisor = 2;
    static constexpr std::size_t kKeptLayers = 4;
    static constexpr unsigned kCoverTile = 8;  // in layer pixels

    // Vertex lists lent to the passes (GlowBatch) and taken back, so that a frame reuses the
    // memory of the frames before it; a pass inside a pass gets a list of its own.
    std::vector<sf::Vertex> TakeVertices();
    void GiveBackVertices(std::vector<sf::Vertex>&& vertices);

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

    // Batched glows larger than kCutCornersFrom go out as octagons around their light instead
    // of squares; tests turn it off to compare the two.
    bool mCutCorners = true;
    // Lights are drawn by a program that works out each light's constants at its corners
    // (where the driver has one); tests turn it off to compare with "spriteball.fx" alone.
    bool mSplitProgram = true;
    bool DrawsSplit() const { return mSplitReady && mSplitProgram; }
    static constexpr std::size_t kOctagonVertices = 18;  // six triangles
    // The side (in the target's units) from which a light's quad is cut to an octagon.
    static constexpr float kCutCornersFrom = 160.0f;

    static constexpr unsigned kQuadSize = 1500;
    static constexpr float kFullRadius = 120.0f;
    static constexpr float kShaderRadius = 3000.0f;

private:
    static void CutCorners(const std::vector<sf::Vertex>& quads, std::size_t used, std::vector<sf::Vertex>& out);
    // Adds the layer to the target over the tiles that the first `used` quads touch.
    std::size_t CompositeCovered(sf::RenderTarget& target, const sf::RenderTexture& layer,
                                 const std::vector<sf::Vertex>& quads, std::size_t used);

    // The program lights are drawn with now, its "screen" set to the quad's size.
    sf::Shader* Program();

    ShaderAsset* mShader = nullptr;
    sf::Shader mSplit;
    bool mSplitReady = false;
    // The quad carries no texture: the shader makes every pixel of it from the coordinate.
    sf::Transformable mPlacement;
    // Drawing the lights into a layer costs what drawing them for one frame does, so a layer is
    // kept at first sight.
    KeptPictures<std::vector<float>, sf::RenderTexture> mLayers{kKeptLayers, 0};
    // The layer asked for: the target's view and size first, then nine numbers a light (kept
    // to spare an allocation a frame).
    std::vector<float> mLayerKey;
    std::unique_ptr<sf::RenderTexture> mSoftLayer;
    unsigned mLayerRenders = 0;
    std::vector<std::uint8_t> mCoverTiles;
    std::vector<sf::Vertex> mCoverQuads;
    std::vector<sf::Vertex> mOctagons;
    std::vector<std::vector<sf::Vertex>> mSpareVertices;
    // The layer is added untinted: read through the plain texture shader.
    TextureReadShader mLayerRead;
};

}  // namespace KE
