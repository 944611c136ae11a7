#pragma once
#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/String.hpp>
#include <map>
#include <tuple>
#include <vector>

namespace KE {

// Outlined text the cheap way. The outline is a ring of (2r+1)² - 1 copies of the string,
// each one pixel apart, under the string itself; drawn one sf::Text at a time that is 49 draw
// calls a line at radius 3. Here the glyph quads of a string are laid out once (the same
// layout sf::Text makes) and every copy goes into one vertex array, drawn in a single call
// with the font's glyph texture: the same triangles in the same order, so the same pixels.
class OutlinedTextBatch {
public:
    struct Placement {
        float x = 0.0f, y = 0.0f;    // where the anchor goes
        float ox = 0.0f, oy = 0.0f;  // the anchor, as fractions of the text's bounds
        float scaleX = 1.0f, scaleY = 1.0f;
        float rotation = 0.0f;
    };

    void Draw(sf::RenderTarget& target, const sf::Font& font, const sf::String& text, unsigned size, bool bold,
              int radius, const sf::Color& fill, const sf::Color& outline, const Placement& placement);

    // The layouts kept for strings seen before (tests and the bench read it).
    std::size_t CachedLayouts() const { return mLayouts.size(); }

private:
    struct Layout {
        std::vector<sf::Vertex> quads;  // one copy at the text's own origin
        sf::FloatRect bounds;
    };
    using Key = std::tuple<const sf::Font*, unsigned, bool, sf::String>;

    const Layout& LayoutOf(const sf::Font& font, const sf::String& text, unsigned size, bool bold);

    std::map<Key, Layout> mLayouts;
    sf::VertexArray mVertices{sf::Triangles};
};

}  // namespace KE
