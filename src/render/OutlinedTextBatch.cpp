#include "render/OutlinedTextBatch.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Window/Context.hpp>
#include <algorithm>
#include <cmath>
#include <string>

namespace KE {

namespace {
// Strings come and go (counters, labels): past this many layouts the cache starts afresh.
constexpr std::size_t kMaxLayouts = 256;
// sf::Text pads every glyph quad by a pixel so smooth textures do not bleed at the edges.
constexpr float kGlyphPadding = 1.0f;

// The outline's copies in one pass. "texel" is the fragment's place in the atlas; a copy moved
// by (i, j) in the target's units shows there what the glyph holds i steps of "stepX" and j of
// "stepY" back. Each copy's coverage lets through what lies under it in proportion, as the
// blending of one copy over the other does. The colour comes out weighted by its coverage, for
// blending with (one, one minus alpha). Neighbouring glyphs' quads overlap, and their rings
// blend over each other as their copies would; the text itself goes over all of them after.
const char* const kOnePassVertex = R"(#version 120
varying vec2 texel;
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    texel = gl_MultiTexCoord0.xy;
}
)";
const char* const kOnePassFragment = R"(
uniform sampler2D atlas;
uniform vec2 atlasSize;
uniform vec2 stepX;
uniform vec2 stepY;
uniform vec4 outline;
varying vec2 texel;
float cover(vec2 at) { return texture2D(atlas, at / atlasSize).a; }
#ifdef READS_TARGET
// x * y / 255 in whole colour steps, rounded as an 8-bit blend rounds it.
float mul8(float x, float y) { float p = x * y + 128.0; return floor((p + floor(p / 256.0)) / 256.0); }
#endif
void main()
{
#ifdef READS_TARGET
    // Where the program may read the pixel it replaces, the copies' blends are made one by one
    // in whole colour steps, in the copies' order, each rounded as the blending rounds it.
    vec4 colour = outline * 255.0;
    vec4 under = floor(gl_LastFragData[0] * 255.0 + 0.5);
    for (int j = -RADIUS; j <= RADIUS; ++j)
        for (int i = -RADIUS; i <= RADIUS; ++i)
            if (i != 0 || j != 0) {
                float a = floor(colour.a * cover(texel - float(i) * stepX - float(j) * stepY) + 0.5);
                vec4 over = vec4(mul8(colour.r, a), mul8(colour.g, a), mul8(colour.b, a), a);
                under = min(over + vec4(mul8(under.r, 255.0 - a), mul8(under.g, 255.0 - a),
                                        mul8(under.b, 255.0 - a), mul8(under.a, 255.0 - a)), 255.0);
            }
    gl_FragColor = under / 255.0;
#else
    float through = 1.0;
    for (int j = -RADIUS; j <= RADIUS; ++j)
        for (int i = -RADIUS; i <= RADIUS; ++i)
            if (i != 0 || j != 0)
                through *= 1.0 - outline.a * cover(texel - float(i) * stepX - float(j) * stepY);
    float ring = 1.0 - through;
    gl_FragColor = vec4(outline.rgb * ring, ring);
#endif
}
)";

void AddGlyphQuad(std::vector<sf::Vertex>& quads, float x, float y, const sf::Glyph& glyph) {
    const float left = glyph.bounds.left - kGlyphPadding;
    const float top = glyph.bounds.top - kGlyphPadding;
    const float right = glyph.bounds.left + glyph.bounds.width + kGlyphPadding;
    const float bottom = glyph.bounds.top + glyph.bounds.height + kGlyphPadding;
    const float u1 = static_cast<float>(glyph.textureRect.left) - kGlyphPadding;
    const float v1 = static_cast<float>(glyph.textureRect.top) - kGlyphPadding;
    const float u2 = static_cast<float>(glyph.textureRect.left + glyph.textureRect.width) + kGlyphPadding;
    const float v2 = static_cast<float>(glyph.textureRect.top + glyph.textureRect.height) + kGlyphPadding;
    const sf::Color white = sf::Color::White;
    quads.emplace_back(sf::Vector2f(x + left, y + top), white, sf::Vector2f(u1, v1));
    quads.emplace_back(sf::Vector2f(x + right, y + top), white, sf::Vector2f(u2, v1));
    quads.emplace_back(sf::Vector2f(x + left, y + bottom), white, sf::Vector2f(u1, v2));
    quads.emplace_back(sf::Vector2f(x + left, y + bottom), white, sf::Vector2f(u1, v2));
    quads.emplace_back(sf::Vector2f(x + right, y + top), white, sf::Vector2f(u2, v1));
    quads.emplace_back(sf::Vector2f(x + right, y + bottom), white, sf::Vector2f(u2, v2));
}
}  // namespace

sf::Transformable OutlinedTextBatch::OwnCopy(const sf::FloatRect& b, const Placement& p) {
    sf::Transformable copy;
    copy.setScale(p.scaleX, p.scaleY);
    copy.setRotation(p.rotation);
    copy.setOrigin(p.ox * (b.left + b.width), p.oy * (b.top + b.height));
    copy.setPosition(p.x - b.left, p.y - b.top);
    return copy;
}

const OutlinedTextBatch::Layout& OutlinedTextBatch::LayoutOf(const sf::Font& font, const sf::String& text,
                                                             unsigned size, bool bold) {
    Key key(&font, size, bold, text);
    auto it = mLayouts.find(key);
    if (it != mLayouts.end()) return it->second;
    if (mLayouts.size() >= kMaxLayouts) mLayouts.clear();

    Layout layout;
    sf::Text measured(text, font, size);
    if (bold) measured.setStyle(sf::Text::Bold);
    layout.bounds = measured.getLocalBounds();

    // The walk sf::Text makes: kerning, white space advancing the pen, lines one spacing apart.
    const float whitespace = font.getGlyph(U' ', size, bold).advance;
    const float lineSpacing = font.getLineSpacing(size);
    float x = 0.0f;
    float y = static_cast<float>(size);
    sf::Uint32 previous = 0;
    for (std::size_t i = 0; i < text.getSize(); ++i) {
        const sf::Uint32 c = text[i];
        if (c == U'\r') continue;
        x += font.getKerning(previous, c, size);
        previous = c;
        if (c == U' ' || c == U'\t' || c == U'\n') {
            if (c == U' ') x += whitespace;
            if (c == U'\t') x += whitespace * 4.0f;
            if (c == U'\n') {
                y += lineSpacing;
                x = 0.0f;
            }
            continue;
        }
        const sf::Glyph& glyph = font.getGlyph(c, size, bold);
        AddGlyphQuad(layout.quads, x, y, glyph);
        x += glyph.advance;
    }
    return mLayouts.emplace(std::move(key), std::move(layout)).first->second;
}

void OutlinedTextBatch::BuildVertices(const Layout& layout, int radius, const sf::Color& fill,
                                      const sf::Color& outline, const Placement& p) {
    const sf::FloatRect& b = layout.bounds;
    sf::Transformable copy = OwnCopy(b, p);

    const int r = radius < 0 ? -radius : radius;
    const std::size_t copies = static_cast<std::size_t>((2 * r + 1) * (2 * r + 1));
    mVertices.resize(copies * layout.quads.size());
    std::size_t n = 0;
    // Each copy is placed exactly as an sf::Text at that position would be, transformed here
    // instead of by the GL matrix: rows top to bottom, the text itself last and on top.
    auto place = [&](float dx, float dy, const sf::Color& colour) {
        copy.setPosition(p.x + dx - b.left, p.y + dy - b.top);
        const sf::Transform& t = copy.getTransform();
        for (const sf::Vertex& v : layout.quads) {
            sf::Vertex& out = mVertices[n++];
            out.position = t.transformPoint(v.position);
            out.color = colour;
            out.texCoords = v.texCoords;
        }
    };
    for (int j = -r; j <= r; ++j)
        for (int i = -r; i <= r; ++i)
            if (i != 0 || j != 0) place(static_cast<float>(i), static_cast<float>(j), outline);
    place(0.0f, 0.0f, fill);
}

OutlinedTextBatch::Picture* OutlinedTextBatch::Render(const PictureKey& key, const sf::Transform& toPixels,
                                                      sf::Vector2f whole, const sf::Texture& glyphs) {
    float left = 1e30f, top = 1e30f, right = -1e30f, bottom = -1e30f;
    for (std::size_t i = 0; i < mVertices.getVertexCount(); ++i) {
        const sf::Vector2f q = toPixels.transformPoint(mVertices[i].position);
        left = std::min(left, q.x);
        top = std::min(top, q.y);
        right = std::max(right, q.x);
        bottom = std::max(bottom, q.y);
    }
    if (!(right > left && bottom > top) || right - left > 4096.0f || bottom - top > 4096.0f) return nullptr;
    const sf::Vector2i corner(static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1);
    const sf::Vector2u size(static_cast<unsigned>(static_cast<int>(std::ceil(right)) + 1 - corner.x),
                            static_cast<unsigned>(static_cast<int>(std::ceil(bottom)) + 1 - corner.y));

    Picture* picture = &mPictures.Place(key);
    sf::RenderTexture& texture = picture->texture;
    const sf::Vector2u have = texture.getSize();
    if ((have.x < size.x || have.y < size.y) &&
        !texture.create(std::max(size.x, have.x), std::max(size.y, have.y))) {
        mPictures.Drop(*picture);
        return nullptr;
    }
    // The copies blended over transparent black leave the picture with its colour already
    // weighted by its coverage, ready to go over the frame with (one, one minus alpha).
    texture.clear(sf::Color::Transparent);
    texture.setView(texture.getDefaultView());
    sf::RenderStates states;
    states.texture = &glyphs;
    states.transform = sf::Transform().translate(static_cast<float>(-corner.x), static_cast<float>(-corner.y)) *
                       toPixels;
    texture.draw(mVertices, states);
    texture.display();
    picture->size = size;
    picture->offset = sf::Vector2i(corner.x - static_cast<int>(whole.x), corner.y - static_cast<int>(whole.y));
    ++mPictureRenders;
    return picture;
}

OutlinedTextBatch::OnePass* OutlinedTextBatch::OnePassProgram(int radius) {
    const bool readsTarget = mReadTarget && sf::Context::isExtensionAvailable("GL_EXT_shader_framebuffer_fetch");
    const auto key = std::make_pair(radius, readsTarget);
    auto it = mOnePassPrograms.find(key);
    if (it != mOnePassPrograms.end()) return it->second.program ? &it->second : nullptr;
    std::unique_ptr<sf::Shader> program;
    if (sf::Shader::isAvailable()) {
        program = std::make_unique<sf::Shader>();
        // The copies' offsets are known when the program is built, so its reads are unrolled.
        const std::string head = "#version 120\n#define RADIUS " + std::to_string(radius) + "\n";
        const std::string reads =
            "#extension GL_EXT_shader_framebuffer_fetch : require\n#define READS_TARGET\n";
        if (!(readsTarget && program->loadFromMemory(kOnePassVertex, head + reads + kOnePassFragment)) &&
            !program->loadFromMemory(kOnePassVertex, head + kOnePassFragment))
            program.reset();
    }
    OnePass& made = mOnePassPrograms[key];
    made.program = std::move(program);
    made.readsTarget = readsTarget;
    return made.program ? &made : nullptr;
}

bool OutlinedTextBatch::DrawInOnePass(sf::RenderTarget& target, const sf::Font& font, unsigned size,
                                      const Layout& layout, int radius, const sf::Color& fill,
                                      const sf::Color& outline, const Placement& p, float opacity) {
    const int r = radius < 0 ? -radius : radius;
    if (r == 0 || r > kMaxOnePassRadius) return false;

    const sf::Transformable copy = OwnCopy(layout.bounds, p);
    const sf::Transform& t = copy.getTransform();
    const float* m = t.getMatrix();
    const float det = m[0] * m[5] - m[4] * m[1];
    if (!(std::abs(det) > 1e-4f)) return false;
    // A copy's move of one unit across or down, in the glyphs' own texels.
    const sf::Vector2f stepX(m[5] / det, -m[1] / det), stepY(-m[4] / det, m[0] / det);
    // How far the copies reach from the glyph, in texels: each glyph's quad grows by as much.
    const float reachX = static_cast<float>(r) * (std::abs(stepX.x) + std::abs(stepY.x));
    const float reachY = static_cast<float>(r) * (std::abs(stepX.y) + std::abs(stepY.y));
    // A read lands at most the quad's growth plus a copy's reach off its glyph, and the filter
    // takes one texel more: all of it must fall in the atlas's margin.
    if (2.0f * std::max(reachX, reachY) + kGlyphPadding + 1.0f > static_cast<float>(OutlineAtlas::kMargin)) return false;
    OnePass* pass = OnePassProgram(r);
    if (!pass) return false;
    sf::Shader* program = pass->program.get();

    auto& atlas = mAtlases[{&font, size}];
    if (!atlas) atlas = std::make_unique<OutlineAtlas>();
    const std::size_t glyphCount = layout.quads.size() / 6;
    mGlyphRects.resize(glyphCount);
    for (std::size_t g = 0; g < glyphCount; ++g) {
        const sf::Vertex& first = layout.quads[g * 6];
        const sf::Vertex& last = layout.quads[g * 6 + 5];
        // A glyph whose texels are not laid one to one along its quad (a bold one) would need
        // steps of its own: such texts keep their copies.
        if (std::abs((last.texCoords.x - first.texCoords.x) - (last.position.x - first.position.x)) > 1e-3f ||
            std::abs((last.texCoords.y - first.texCoords.y) - (last.position.y - first.position.y)) > 1e-3f)
            return false;
        mGlyphRects[g] = sf::IntRect(static_cast<int>(first.texCoords.x + kGlyphPadding),
                                     static_cast<int>(first.texCoords.y + kGlyphPadding),
                                     static_cast<int>(last.texCoords.x - first.texCoords.x - 2.0f * kGlyphPadding),
                                     static_cast<int>(last.texCoords.y - first.texCoords.y - 2.0f * kGlyphPadding));
    }
    if (!atlas->Place(font, size, mGlyphRects, mGlyphCorners)) return false;

    mOnePassVertices.resize(glyphCount * 6);
    for (std::size_t g = 0; g < glyphCount; ++g) {
        const sf::Vertex& first = layout.quads[g * 6];
        const sf::Vertex& last = layout.quads[g * 6 + 5];
        const float left = first.position.x - reachX, right = last.position.x + reachX;
        const float top = first.position.y - reachY, bottom = last.position.y + reachY;
        // The glyph's texels lie one to one along its quad, from its corner in the atlas.
        const sf::Vector2f origin = mGlyphCorners[g] - sf::Vector2f(kGlyphPadding, kGlyphPadding) - first.position;
        const auto corner = [&](float x, float y) {
            return sf::Vertex(t.transformPoint(x, y), sf::Color::White, sf::Vector2f(x + origin.x, y + origin.y));
        };
        sf::Vertex* out = &mOnePassVertices[g * 6];
        out[0] = corner(left, top);
        out[1] = corner(right, top);
        out[2] = corner(left, bottom);
        out[3] = out[2];
        out[4] = out[1];
        out[5] = corner(right, bottom);
    }
    // A fading text fades copy by copy, each copy's alpha rounded as a vertex colour is.
    const auto faded = [opacity](sf::Color c) {
        c.a = static_cast<sf::Uint8>(std::lround(static_cast<float>(c.a) * opacity));
        return c;
    };
    const sf::Color ringColour = faded(outline);
    const sf::Texture& texture = atlas->Texture();
    program->setUniform("atlas", texture);
    program->setUniform("atlasSize", sf::Glsl::Vec2(static_cast<float>(texture.getSize().x),
                                                    static_cast<float>(texture.getSize().y)));
    program->setUniform("stepX", sf::Glsl::Vec2(stepX));
    program->setUniform("stepY", sf::Glsl::Vec2(stepY));
    program->setUniform("outline", sf::Glsl::Vec4(ringColour));
    // A program that blends for itself writes its result as it is.
    const sf::BlendMode blend = pass->readsTarget ? sf::BlendNone
                                                  : sf::BlendMode(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha);
    target.draw(mOnePassVertices.data(), mOnePassVertices.size(), sf::Triangles,
                sf::RenderStates(blend, sf::Transform::Identity, nullptr, program));

    // The text itself, the last of the copies, as the copies draw it.
    const sf::Color fillColour = faded(fill);
    for (std::size_t i = 0; i < layout.quads.size(); ++i) {
        const sf::Vertex& v = layout.quads[i];
        mOnePassVertices[i] = sf::Vertex(t.transformPoint(v.position), fillColour, v.texCoords);
    }
    sf::RenderStates states;
    states.texture = &font.getTexture(size);
    target.draw(mOnePassVertices.data(), layout.quads.size(), sf::Triangles, states);
    ++mOnePassDraws;
    return true;
}

void OutlinedTextBatch::Draw(sf::RenderTarget& target, const sf::Font& font, const sf::String& text, unsigned size,
                             bool bold, int radius, const sf::Color& fill, const sf::Color& outline,
                             const Placement& p) {
    const Layout& layout = LayoutOf(font, text, size, bold);
    if (layout.quads.empty()) return;
    const sf::Texture& glyphs = font.getTexture(size);

    // World to window pixels: the view's projection and viewport, as the rasteriser applies them.
    // (A copy of the view: it is swapped for the picture's copy below and put back.)
    const sf::View view = target.getView();
    const sf::IntRect port = target.getViewport(view);
    sf::Transform toPixels;
    toPixels.translate(static_cast<float>(port.left), static_cast<float>(port.top))
        .scale(static_cast<float>(port.width) / 2.0f, -static_cast<float>(port.height) / 2.0f)
        .translate(1.0f, -1.0f);
    toPixels.combine(view.getTransform());
    // Where the text's own anchor lands, split into whole pixels and the fraction.
    const sf::Vector2f anchor = toPixels.transformPoint(p.x, p.y);
    const sf::Vector2f whole(std::floor(anchor.x), std::floor(anchor.y));
    const sf::Transform fromAnchor = sf::Transform().translate(-whole.x, -whole.y) * toPixels;

    PictureKey key;
    key.text = Key(&font, size, bold, text);
    key.radius = radius;
    key.fill = fill.toInteger();
    key.outline = outline.toInteger();
    // The text's own copy goes from its layout to the pixels through its placement and the
    // view; the outline's copies are moved by whole world units, which the view alone scales.
    const sf::Transform textToPixels = fromAnchor * OwnCopy(layout.bounds, p).getTransform();
    const float* c = textToPixels.getMatrix();
    const float* v = fromAnchor.getMatrix();
    key.toPixels = {c[0], c[1], c[4], c[5], c[12], c[13], v[0], v[1], v[4], v[5]};

    Picture* picture = mPictures.Find(key);
    bool laidOut = false;
    if (!picture && mPictures.Admits(key)) {
        // The copies are laid out once, for the picture or, failing that, for the frame.
        BuildVertices(layout, radius, fill, outline, p);
        laidOut = true;
        picture = Render(key, toPixels, whole, glyphs);
    }
    const float opacity = std::clamp(p.opacity, 0.0f, 1.0f);
    if (!picture) {
        // Until it has a picture (its first frames) a fading text fades copy by copy.
        if (mOnePass && DrawInOnePass(target, font, size, layout, radius, fill, outline, p, opacity)) return;
        if (!laidOut) BuildVertices(layout, radius, fill, outline, p);
        if (opacity < 1.0f)
            for (std::size_t i = 0; i < mVertices.getVertexCount(); ++i)
                mVertices[i].color.a = static_cast<sf::Uint8>(std::lround(mVertices[i].color.a * opacity));
        sf::RenderStates states;
        states.texture = &glyphs;
        target.draw(mVertices, states);
        return;
    }
    sf::Sprite copy(picture->texture.getTexture(),
                    sf::IntRect(0, 0, static_cast<int>(picture->size.x), static_cast<int>(picture->size.y)));
    copy.setPosition(whole.x + static_cast<float>(picture->offset.x), whole.y + static_cast<float>(picture->offset.y));
    // The picture's colours are weighted by their cover already: every channel takes the fade.
    const auto level = static_cast<sf::Uint8>(std::lround(opacity * 255.0f));
    copy.setColor(sf::Color(level, level, level, level));
    target.setView(target.getDefaultView());
    target.draw(copy, sf::RenderStates(sf::BlendMode(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha)));
    target.setView(view);
}

}  // namespace KE
