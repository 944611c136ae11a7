/*
 * Draws outlined text by building all copies of a string as one list of coloured triangles. Draw
 * gets the string's glyph quads from LayoutOf, then transforms them into mVertices once per
 * outline offset and once for the fill. Layouts are cached by font, size, weight and text, so text
 * that only moves, scales, rotates or changes colour reuses its layout. mVertices is kept between
 * calls and overwritten by the next Draw that has something to show.
 */
#include "Classes/OutlinedTextBatch.h"

#include <SFML/Graphics/Text.hpp>
#include <SFML/Graphics/Transformable.hpp>

namespace KE {

namespace {
// Strings come and go (counters, labels): past this many layouts the cache starts afresh.
constexpr std::size_t kMaxLayouts = 256;
// sf::Text pads every glyph quad by a pixel so smooth textures do not bleed at the edges.
constexpr float kGlyphPadding = 1.0f;

// Appends two triangles for a glyph with its pen position at (x, y). A glyph with left 1, top -12,
// width 10 and height 12 covers 0 to 12 across and -13 to 1 down, relative to the pen.
void AddGlyphQuad(std::vector<sf::Vertex>& quads, float x, float y, const sf::Glyph& glyph) {
    const float left = glyph.bounds.left - kGlyphPadding;
    const float top = glyph.bounds.top - kGlyphPadding;
    const float right = glyph.bounds.left + glyph.bounds.width + kGlyphPadding;
    const float bottom = glyph.bounds.top + glyph.bounds.height + kGlyphPadding;
    // The texture area grows by the same pixel as the quad, so the padding does not stretch the
    // glyph.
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
    // The font is identified by its address, so it must stay alive and in place while its layouts
    // are cached.
    Key key(&font, size, bold, text);
    auto it = mLayouts.find(key);
    if (it != mLayouts.end()) return it->second;
    // This invalidates references returned earlier; a caller must be done with one layout before
    // asking for another, as Draw is.
    if (mLayouts.size() >= kMaxLayouts) mLayouts.clear();

    Layout layout;
    // Only the bounds come from sf::Text; the quads are built by the loop below.
    sf::Text measured(text, font, size);
    if (bold) measured.setStyle(sf::Text::Bold);
    layout.bounds = measured.getLocalBounds();

    // The walk sf::Text makes: kerning, white space advancing the pen, lines one spacing apart.
    const float whitespace = font.getGlyph(U' ', size, bold).advance;
    const float lineSpacing = font.getLineSpacing(size);
    float x = 0.0f;
    // The first baseline lies one character size below the text's origin.
    float y = static_cast<float>(size);
    sf::Uint32 previous = 0;
    for (std::size_t i = 0; i < text.getSize(); ++i) {
        const sf::Uint32 c = text[i];
        // Skipped before previous is updated, so a carriage return does not affect kerning.
        if (c == U'\r') continue;
        x += font.getKerning(previous, c, size);
        previous = c;
        // White space moves the pen without adding a quad, so a string of blanks yields an empty
        // layout and Draw returns early.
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

void OutlinedTextBatch::Draw(sf::RenderTarget& target, const sf::Font& font, const sf::String& text, unsigned size,
                             bool bold, int radius, const sf::Color& fill, const sf::Color& outline,
                             const Placement& p) {
    const Layout& layout = LayoutOf(font, text, size, bold);
    if (layout.quads.empty()) return;
    const sf::FloatRect& b = layout.bounds;

    sf::Transformable copy;
    copy.setScale(p.scaleX, p.scaleY);
    copy.setRotation(p.rotation);
    // The anchor is a fraction of the right and bottom edges: left 2, width 40 and ox 0.5 put the
    // origin at 21.
    copy.setOrigin(p.ox * (b.left + b.width), p.oy * (b.top + b.height));

    const int r = radius < 0 ? -radius : radius;
    // Radius 2 gives 5 x 5 = 25 copies: 24 for the outline and one for the fill. Radius 0 leaves
    // the fill alone.
    const std::size_t copies = static_cast<std::size_t>((2 * r + 1) * (2 * r + 1));
    mVertices.resize(copies * layout.quads.size());
    std::size_t n = 0;
    // Each copy is placed exactly as an sf::Text at that position would be, transformed here
    // instead of by the GL matrix: rows top to bottom, the text itself last and on top.
    auto place = [&](float dx, float dy, const sf::Color& colour) {
        // Taking off the bounds' offset makes the visible edge meet the anchor: with left 2, ox 0,
        // scale 1 and no rotation, it lands on p.x.
        copy.setPosition(p.x + dx - b.left, p.y + dy - b.top);
        const sf::Transform& t = copy.getTransform();
        for (const sf::Vertex& v : layout.quads) {
            // n runs on across the calls of place, so the copies fill the array back to back and
            // exactly to its end.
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

    sf::RenderStates states;
    // The font keeps a separate glyph texture per character size, so this must be the size the
    // layout was built with.
    states.texture = &font.getTexture(size);
    target.draw(mVertices, states);
}

}  // namespace KE
