#include "render/GlowRenderer.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <algorithm>
#include <cmath>

#include "assets/AssetManager.h"
#include "render/OpaqueDraw.h"

namespace KE {

namespace {
constexpr float kQuadSizeF = static_cast<float>(GlowRenderer::kQuadSize);

// The shader's light at a distance from the centre, in quad pixels, with its bloom.
float LightAt(float d, float peak, float reach) {
    const float core = GlowRenderer::kShaderRadius;
    const float rim = GlowRenderer::EffectiveReach(peak, reach) * kQuadSizeF;
    const float atRim = core / (core + rim * rim);
    float light = std::max(core / (core + d * d) - atRim, 0.0f) / (1.0f - atRim);
    const float t = std::clamp((d - rim * 0.55f) / (rim * 0.45f), 0.0f, 1.0f);
    light *= 1.0f - t * t * (3.0f - 2.0f * t);
    return peak * light + 0.45f * light * light * light * std::clamp(peak, 0.0f, 1.5f);
}
// A place on the quad (in its own pixels) as the shader's texture coordinate. No texture is
// bound, so the coordinate reaches the shader as given: a fraction of the quad's side, as a
// bound quad-sized texture would have made of it.
sf::Vector2f QuadCoords(sf::Vector2f quadPixels) { return quadPixels / kQuadSizeF; }

// The light of "spriteball.fx" with the work that is the same over a whole light (its colour,
// where its tail ends) done once a corner instead of once a pixel: a software renderer shades
// a light's every pixel, and that share was about half of each pixel's arithmetic. The
// per-pixel part computes as the file's program does, step for step.
const char* const kSplitVertex = R"(#version 130
uniform vec2 screen;
uniform float radius;
uniform vec3 ci;
uniform float batched;
uniform float reach;
flat out vec3 tint;
flat out vec4 scale;
flat out float peak;
flat out float rim;
flat out float atRim;
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
    tint = ci;
    scale = gl_Color;
    if (batched > 0.5) {
        tint = gl_Color.rgb / max(gl_Color.a, 1.0 / 255.0);
        scale = vec4(1.0);
    }
    peak = max(tint.r, max(tint.g, tint.b));
    float ends = mix(reach, 0.46, clamp(peak - 1.0, 0.0, 1.0));
    float core = max(radius, 1.0);
    rim = ends * min(screen.x, screen.y);
    atRim = core / (core + rim * rim);
}
)";
const char* const kSplitFragment = R"(#version 130
uniform vec2 screen;
uniform vec2 position;
uniform float radius;
flat in vec3 tint;
flat in vec4 scale;
flat in float peak;
flat in float rim;
flat in float atRim;
void main()
{
    vec2 pixel = gl_TexCoord[0].xy * screen;
    float d = distance(pixel, position);
    float core = max(radius, 1.0);
    float light = core / (core + d * d);
    light = max(light - atRim, 0.0) / (1.0 - atRim);
    light *= 1.0 - smoothstep(rim * 0.55, rim, d);
    float hot = light * light * light;
    vec3 colour = tint * light + vec3(0.45) * hot * clamp(peak, 0.0, 1.5);
    gl_FragColor = vec4(colour, 1.0) * scale;
}
)";
}  // namespace

float GlowRenderer::VisibleHalfSide(float peak, float reach) {
    const float half = kQuadSizeF / 2.0f;
    if (!(peak > 0.0f)) return 0.0f;
    // Each light is rounded to whole steps as it is added, so a tail below half a step adds
    // nothing, however many lights stack up; the cut lies a little inside that, which leaves
    // room for the shader's own arithmetic and for a colour carried in 8-bit vertex colours.
    constexpr float kFaintest = 0.45f / 255.0f;
    float visible = 0.0f, faded = EffectiveReach(peak, reach) * kQuadSizeF;
    if (LightAt(visible, peak, reach) < kFaintest) return 0.0f;
    for (int i = 0; i < 24; ++i) {
        const float mid = (visible + faded) / 2.0f;
        (LightAt(mid, peak, reach) >= kFaintest ? visible : faded) = mid;
    }
    // A margin for the rasteriser's rounding and the shader's own arithmetic.
    return std::min(faded * 1.02f + 4.0f, half);
}

GlowRenderer::GlowRenderer() = default;
GlowRenderer::~GlowRenderer() = default;

void GlowRenderer::Init(AssetManager& assets) {
    mShader = assets.LoadShader("shader_ballshader", "spriteball.fx");
    if (mShader && mShader->IsLoaded()) {
        sf::Shader* shader = mShader->GetAsset();
        shader->setUniform("screen", sf::Glsl::Vec2(kQuadSizeF, kQuadSizeF));
        shader->setUniform("radius", kShaderRadius);
        shader->setUniform("position", sf::Glsl::Vec2(kQuadSizeF / 2.0f, kQuadSizeF / 2.0f));
    }
    mPlacement.setOrigin(kQuadSizeF / 2.0f, kQuadSizeF / 2.0f);
    // Where the driver lacks the language's version 1.30 the file's program draws alone.
    mSplitReady = sf::Shader::isAvailable() && mSplit.loadFromMemory(kSplitVertex, kSplitFragment);
    if (mSplitReady) {
        mSplit.setUniform("screen", sf::Glsl::Vec2(kQuadSizeF, kQuadSizeF));
        mSplit.setUniform("radius", kShaderRadius);
        mSplit.setUniform("position", sf::Glsl::Vec2(kQuadSizeF / 2.0f, kQuadSizeF / 2.0f));
    }
}

sf::Shader* GlowRenderer::Program() {
    if (mSplitReady && mSplitProgram) return &mSplit;
    if (!mShader || !mShader->IsLoaded()) return nullptr;
    sf::Shader* shader = mShader->GetAsset();
    // The loader and a window change set "screen" to the window's size; the glow needs the quad's.
    shader->setUniform("screen", sf::Glsl::Vec2(kQuadSizeF, kQuadSizeF));
    return shader;
}

void GlowRenderer::DrawTo(sf::RenderTarget& target, float x, float y, float radius, float red, float green,
                          float blue, float scaleX, float scaleY, float rotation, float reach) {
    // Without its shader the quad would be a plain square; the game is then quitting anyway.
    sf::Shader* shader = Program();
    if (!shader) return;
    shader->setUniform("ci", sf::Glsl::Vec3(red, green, blue));
    shader->setUniform("batched", 0.0f);
    shader->setUniform("reach", reach);
    sf::RenderStates states(sf::BlendAdd);
    states.shader = shader;
    const float half = VisibleHalfSide(std::max({red, green, blue}), reach);
    if (half <= 0.0f) return;
    const int first = static_cast<int>(std::floor(kQuadSizeF / 2.0f - half));
    const int side = static_cast<int>(kQuadSize) - 2 * first;
    mPlacement.setOrigin(kQuadSizeF / 2.0f - static_cast<float>(first), kQuadSizeF / 2.0f - static_cast<float>(first));
    mPlacement.setRotation(rotation);
    mPlacement.setPosition(x, y);
    mPlacement.setScale(QuadScale(radius, scaleX, scaleY));
    // The corners a sprite of that part of the quad has, in its order.
    const sf::Transform& transform = mPlacement.getTransform();
    const float lo = static_cast<float>(first), extent = static_cast<float>(side);
    const sf::Vector2f corners[4] = {{0.0f, 0.0f}, {0.0f, extent}, {extent, 0.0f}, {extent, extent}};
    sf::Vertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = sf::Vertex(transform.transformPoint(corners[i]), sf::Color::White,
                             QuadCoords(corners[i] + sf::Vector2f(lo, lo)));
    target.draw(quad, 4, sf::TriangleStrip, states);
}

void GlowRenderer::AppendQuad(std::vector<sf::Vertex>& out, std::size_t& used, const GlowLight& light) {
    sf::Transform transform;
    const sf::Vector2f scale = QuadScale(light.radius, light.scaleX, light.scaleY);
    transform.translate(light.x, light.y)
        .rotate(light.rotation)
        .scale(scale)
        .translate(-kQuadSizeF / 2.0f, -kQuadSizeF / 2.0f);
    // The vertex colour carries the glow's colour scaled into 0..1, and the scale in alpha.
    const float red = std::max(light.red, 0.0f);
    const float green = std::max(light.green, 0.0f);
    const float blue = std::max(light.blue, 0.0f);
    const float lo = std::floor(kQuadSizeF / 2.0f - VisibleHalfSide(std::max({red, green, blue})));
    if (lo >= kQuadSizeF / 2.0f) return;
    const float hi = kQuadSizeF - lo;
    const float peak = std::max({red, green, blue, 1.0f});
    const auto channel = [peak](float c) { return static_cast<sf::Uint8>(std::lround(c / peak * 255.0f)); };
    const sf::Color colour(channel(red), channel(green), channel(blue),
                           static_cast<sf::Uint8>(std::max(1L, std::lround(255.0f / peak))));
    if (out.size() < used + 4) out.resize(used + 4);
    const sf::Vector2f corners[4] = {{lo, lo}, {hi, lo}, {hi, hi}, {lo, hi}};
    for (int i = 0; i < 4; ++i)
        out[used + static_cast<std::size_t>(i)] =
            sf::Vertex(transform.transformPoint(corners[i]), colour, QuadCoords(corners[i]));
    used += 4;
}

void GlowRenderer::CutCorners(const std::vector<sf::Vertex>& quads, std::size_t used, std::vector<sf::Vertex>& out) {
    // The light is round on its quad and nothing shows outside the circle the trimmed quad
    // holds (VisibleHalfSide), so the octagon around that circle paints the same pixels with
    // a sixth fewer of them. Corners are placed along the quad's sides, which carries any
    // stretch and turn over, and the triangles share their edges without overlap. A software
    // renderer pays for each triangle as well as for its pixels: a small light keeps its two
    // triangles, and the octagon is cut into bands (a trapezoid, a rectangle, a trapezoid),
    // whose triangles each span a part of it, not the whole of it as a fan's would.
    constexpr float kCut = 0.29289322f;  // (1 - tan(22.5 degrees)) / 2 of a side, from each corner
    static const sf::Vector2f kOctagon[8] = {{kCut, 0.0f}, {1.0f - kCut, 0.0f}, {1.0f, kCut},
                                             {1.0f, 1.0f - kCut}, {1.0f - kCut, 1.0f}, {kCut, 1.0f},
                                             {0.0f, 1.0f - kCut}, {0.0f, kCut}};
    static const int kBands[kOctagonVertices] = {7, 0, 1, 7, 1, 2, 7, 2, 3, 7, 3, 6, 6, 3, 4, 6, 4, 5};
    static const sf::Vector2f kSquare[6] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f},
                                            {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    out.resize(used / 4 * kOctagonVertices);
    std::size_t n = 0;
    for (std::size_t q = 0; q + 3 < used; q += 4) {
        // Corners in AppendQuad's order: (0,0), (1,0), (1,1), (0,1) of the trimmed quad.
        const sf::Vertex& origin = quads[q];
        const sf::Vector2f alongU = quads[q + 1].position - origin.position;
        const sf::Vector2f alongV = quads[q + 3].position - origin.position;
        const sf::Vector2f texU = quads[q + 1].texCoords - origin.texCoords;
        const sf::Vector2f texV = quads[q + 3].texCoords - origin.texCoords;
        const auto at = [&](sf::Vector2f f) {
            return sf::Vertex(origin.position + alongU * f.x + alongV * f.y, origin.color,
                              origin.texCoords + texU * f.x + texV * f.y);
        };
        const float side = std::min(std::hypot(alongU.x, alongU.y), std::hypot(alongV.x, alongV.y));
        if (side < kCutCornersFrom) {
            for (const sf::Vector2f& corner : kSquare) out[n++] = at(corner);
            continue;
        }
        sf::Vertex ring[8];
        for (int i = 0; i < 8; ++i) ring[i] = at(kOctagon[i]);
        for (const int corner : kBands) out[n++] = ring[corner];
    }
    out.resize(n);
}

bool GlowRenderer::DrawQuads(sf::RenderTarget& target, const std::vector<sf::Vertex>& quads, std::size_t used) {
    sf::Shader* shader = used == 0 ? nullptr : Program();
    if (!shader) return false;
    shader->setUniform("batched", 1.0f);
    shader->setUniform("reach", kReach);
    sf::RenderStates states(sf::BlendAdd);
    states.shader = shader;
    if (!mCutCorners) {
        target.draw(quads.data(), used, sf::Quads, states);
        return true;
    }
    CutCorners(quads, used, mOctagons);
    target.draw(mOctagons.data(), mOctagons.size(), sf::Triangles, states);
    return true;
}

std::size_t GlowRenderer::CompositeSoft(sf::RenderTarget& target, const std::vector<sf::Vertex>& quads,
                                       std::size_t used, const sf::RenderTexture* base) {
    if (!mShader || !mShader->IsLoaded()) return 0;
    const sf::Vector2u size((target.getSize().x + kLayerDivisor - 1) / kLayerDivisor,
                            (target.getSize().y + kLayerDivisor - 1) / kLayerDivisor);
    if (size.x == 0 || size.y == 0) return 0;
    if (!mSoftLayer) mSoftLayer = std::make_unique<sf::RenderTexture>();
    if (mSoftLayer->getSize() != size) {
        if (!mSoftLayer->create(size.x, size.y)) {
            mSoftLayer.reset();
            return 0;
        }
        mSoftLayer->setSmooth(true);
    }
    sf::RenderTexture& layer = *mSoftLayer;
    // The kept corner lights are the layer's starting picture: one composite for both.
    if (base) {
        layer.setView(layer.getDefaultView());
        OpaqueDraw::Draw(layer, sf::Sprite(base->getTexture()));
    } else {
        layer.clear(sf::Color::Black);
    }
    layer.setView(target.getView());
    DrawQuads(layer, quads, used);
    layer.display();
    if (base) {
        Composite(target, layer);
        return 0;
    }
    return CompositeCovered(target, layer, quads, used);
}

std::size_t GlowRenderer::CompositeCovered(sf::RenderTarget& target, const sf::RenderTexture& layer,
                                          const std::vector<sf::Vertex>& quads, std::size_t used) {
    const sf::Vector2u size = target.getSize(), layerSize = layer.getSize();
    const float sx = static_cast<float>(size.x) / static_cast<float>(layerSize.x);
    const float sy = static_cast<float>(size.y) / static_cast<float>(layerSize.y);
    const int columns = static_cast<int>((layerSize.x + kCoverTile - 1) / kCoverTile);
    const int rows = static_cast<int>((layerSize.y + kCoverTile - 1) / kCoverTile);
    mCoverTiles.assign(static_cast<std::size_t>(columns * rows), 0);
    // A copy: the view is swapped for the pass below and put back.
    const sf::View view = target.getView();
    const float tile = static_cast<float>(kCoverTile);
    // In layer pixels, a quad is widened by two: one for the rounding of the mapping, one for
    // the filtered read, which reaches a neighbouring layer pixel.
    constexpr float kMargin = 2.0f;
    for (std::size_t q = 0; q + 3 < used; q += 4) {
        sf::Vector2f corner[4];
        float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
        for (int i = 0; i < 4; ++i) {
            const sf::Vector2i p = target.mapCoordsToPixel(quads[q + static_cast<std::size_t>(i)].position, view);
            corner[i] = {static_cast<float>(p.x) / sx, static_cast<float>(p.y) / sy};
            left = std::min(left, corner[i].x);
            right = std::max(right, corner[i].x);
            top = std::min(top, corner[i].y);
            bottom = std::max(bottom, corner[i].y);
        }
        const int x0 = std::max(0, static_cast<int>(std::floor((left - kMargin) / tile)));
        const int y0 = std::max(0, static_cast<int>(std::floor((top - kMargin) / tile)));
        const int x1 = std::min(columns - 1, static_cast<int>(std::floor((right + kMargin) / tile)));
        const int y1 = std::min(rows - 1, static_cast<int>(std::floor((bottom + kMargin) / tile)));
        // A turned, stretched quad (a laser bolt) fills a fraction of its bounding box: a tile
        // is touched only if no side of the quad separates it from the quad.
        const sf::Vector2f middle = (corner[0] + corner[1] + corner[2] + corner[3]) / 4.0f;
        float nx[4], ny[4], reach[4];
        for (int i = 0; i < 4; ++i) {
            const sf::Vector2f a = corner[i], b = corner[(i + 1) % 4];
            nx[i] = b.y - a.y;
            ny[i] = a.x - b.x;
            const float length = std::hypot(nx[i], ny[i]);
            if (length > 0.0f) {
                nx[i] /= length;
                ny[i] /= length;
            }
            // Each normal points into the quad (towards its middle, whichever way the corners
            // wind); the quad spans 0 to `reach` along it.
            if (nx[i] * (middle.x - a.x) + ny[i] * (middle.y - a.y) < 0.0f) {
                nx[i] = -nx[i];
                ny[i] = -ny[i];
            }
            reach[i] = 0.0f;
            for (const sf::Vector2f& c : corner) reach[i] = std::max(reach[i], nx[i] * (c.x - a.x) + ny[i] * (c.y - a.y));
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float tx0 = static_cast<float>(x) * tile - kMargin, tx1 = static_cast<float>(x + 1) * tile + kMargin;
                const float ty0 = static_cast<float>(y) * tile - kMargin, ty1 = static_cast<float>(y + 1) * tile + kMargin;
                bool apart = false;
                for (int i = 0; i < 4 && !apart; ++i) {
                    // The tile's nearest point along the inward normal: beyond the quad's
                    // far side, or behind the edge, means the two do not meet.
                    const float ax = corner[i].x, ay = corner[i].y;
                    float lo = 1e30f, hi = -1e30f;
                    for (const float cx : {tx0, tx1})
                        for (const float cy : {ty0, ty1}) {
                            const float d = nx[i] * (cx - ax) + ny[i] * (cy - ay);
                            lo = std::min(lo, d);
                            hi = std::max(hi, d);
                        }
                    apart = hi < 0.0f || lo > reach[i];
                }
                if (!apart) mCoverTiles[static_cast<std::size_t>(y * columns + x)] = 1;
            }
    }
    // Runs of touched tiles along each row become one quad each, in window pixels, reading the
    // layer exactly where the whole-window pass would.
    std::size_t runs = 0;
    std::size_t cover = 0;
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns;) {
            if (!mCoverTiles[static_cast<std::size_t>(y * columns + x)]) {
                ++x;
                continue;
            }
            int end = x;
            while (end < columns && mCoverTiles[static_cast<std::size_t>(y * columns + end)]) ++end;
            const float u0 = static_cast<float>(x) * tile, v0 = static_cast<float>(y) * tile;
            const float u1 = std::min(static_cast<float>(end) * tile, static_cast<float>(layerSize.x));
            const float v1 = std::min(static_cast<float>(y + 1) * tile, static_cast<float>(layerSize.y));
            if (mCoverQuads.size() < runs * 4 + 4) mCoverQuads.resize(runs * 4 + 4);
            sf::Vertex* v = &mCoverQuads[runs * 4];
            v[0] = sf::Vertex({u0 * sx, v0 * sy}, {u0, v0});
            v[1] = sf::Vertex({u1 * sx, v0 * sy}, {u1, v0});
            v[2] = sf::Vertex({u1 * sx, v1 * sy}, {u1, v1});
            v[3] = sf::Vertex({u0 * sx, v1 * sy}, {u0, v1});
            cover += static_cast<std::size_t>((u1 - u0) * sx * (v1 - v0) * sy);
            ++runs;
            x = end;
        }
    }
    if (runs == 0) return 0;
    sf::RenderStates states(sf::BlendAdd);
    states.texture = &layer.getTexture();
    states.shader = mLayerRead.Get();
    target.setView(target.getDefaultView());
    target.draw(mCoverQuads.data(), runs * 4, sf::Quads, states);
    target.setView(view);
    return cover;
}

void GlowRenderer::Composite(sf::RenderTarget& target, const sf::RenderTexture& layer) {
    sf::Sprite sprite(layer.getTexture());
    sprite.setScale(static_cast<float>(target.getSize().x) / static_cast<float>(layer.getSize().x),
                    static_cast<float>(target.getSize().y) / static_cast<float>(layer.getSize().y));
    const sf::View view = target.getView();
    target.setView(target.getDefaultView());
    sf::RenderStates states(sf::BlendAdd);
    states.shader = mLayerRead.Get();
    target.draw(sprite, states);
    target.setView(view);
}

const sf::RenderTexture* GlowRenderer::KeptLayer(const sf::RenderTarget& target, const GlowLight* lights,
                                                 std::size_t count) {
    const sf::Vector2u size = target.getSize();
    if (count == 0 || size.x == 0 || size.y == 0) return nullptr;
    const ViewKey view = ViewKeyOf(target);
    mLayerKey.assign(view.begin(), view.end());
    for (std::size_t i = 0; i < count; ++i) {
        const GlowLight& g = lights[i];
        mLayerKey.insert(mLayerKey.end(), {g.x, g.y, g.radius, g.red, g.green, g.blue, g.scaleX, g.scaleY, g.rotation});
    }
    if (const sf::RenderTexture* kept = mLayers.Find(mLayerKey)) return kept;
    if (!mLayers.Admits(mLayerKey)) return nullptr;
    sf::RenderTexture& texture = mLayers.Place(mLayerKey);
    const sf::Vector2u layerSize((size.x + kLayerDivisor - 1) / kLayerDivisor, (size.y + kLayerDivisor - 1) / kLayerDivisor);
    if (texture.getSize() != layerSize) {
        if (!texture.create(layerSize.x, layerSize.y)) {
            mLayers.Drop(texture);
            return nullptr;
        }
        texture.setSmooth(true);
    }
    // The target's view maps the world onto the layer as onto the window: the viewport is a
    // fraction of the target, so a shaken or letterboxed view carries over.
    texture.setView(target.getView());
    texture.clear(sf::Color::Black);
    for (std::size_t i = 0; i < count; ++i) {
        const GlowLight& g = lights[i];
        DrawTo(texture, g.x, g.y, g.radius, g.red, g.green, g.blue, g.scaleX, g.scaleY, g.rotation, kWideReach);
    }
    texture.display();
    ++mLayerRenders;
    return &texture;
}

std::vector<sf::Vertex> GlowRenderer::TakeVertices() {
    if (mSpareVertices.empty()) return {};
    std::vector<sf::Vertex> vertices = std::move(mSpareVertices.back());
    mSpareVertices.pop_back();
    return vertices;
}

void GlowRenderer::GiveBackVertices(std::vector<sf::Vertex>&& vertices) { mSpareVertices.push_back(std::move(vertices)); }

}  // namespace KE
