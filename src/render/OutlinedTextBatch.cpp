#include "render/OutlinedTextBatch.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <algorithm>
#include <cmath>

namespace KE {

namespace {
// Strings come and go (counters, labels): past this many layouts the cache starts afresh.
constexpr std::size_t kMaxLayouts = 256;
// sf::Text pads every glyph quad by a pixel so smooth textures do not bleed at the edges.
constexpr float kGlyphPadding = 1.0f;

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
    sf::Transformable copy;
    copy.setScale(p.scaleX, p.scaleY);
    copy.setRotation(p.rotation);
    copy.setOrigin(p.ox * (b.left + b.width), p.oy * (b.top + b.height));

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
    const sf::FloatRect& bounds = layout.bounds;
    sf::Transformable own;
    own.setScale(p.scaleX, p.scaleY);
    own.setRotation(p.rotation);
    own.setOrigin(p.ox * (bounds.left + bounds.width), p.oy * (bounds.top + bounds.height));
    own.setPosition(p.x - bounds.left, p.y - bounds.top);
    const sf::Transform textToPixels = fromAnchor * own.getTransform();
    const float* c = textToPixels.getMatrix();
    const float* v = fromAnchor.getMatrix();
    key.toPixels = {c[0], c[1], c[4], c[5], c[12], c[13], v[0], v[1], v[4], v[5]};

    Picture* picture = mPictures.Find(key);
    if (!picture) {
        // The copies are laid out once, for the picture or, failing that, for the frame.
        BuildVertices(layout, radius, fill, outline, p);
        if (mPictures.Admits(key)) picture = Render(key, toPixels, whole, glyphs);
    }
    const float opacity = std::clamp(p.opacity, 0.0f, 1.0f);
    if (!picture) {
        // Until it has a picture (its first frames) a fading text fades copy by copy.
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
