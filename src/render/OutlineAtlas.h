#pragma once
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/System/Vector2.hpp>
#include <map>
#include <utility>
#include <vector>

namespace KE {

// A font's glyphs at one size, each copied from the font's own texture into a cell with a wide
// transparent margin. A program that draws a text's whole outline in one pass reads every
// glyph at many offsets around each pixel; in the font's texture such reads would land on the
// neighbouring glyphs, here they land on nothing, as the outline's copies would.
class OutlineAtlas {
public:
    // Transparent texels around every glyph: the farthest a read may land from its glyph.
    static constexpr unsigned kMargin = 16;

    // Where each of the given glyphs (their rectangles in the font's texture at `size`) starts
    // in this atlas, copying those not here yet; false when the atlas could not hold them.
    bool Place(const sf::Font& font, unsigned size, const std::vector<sf::IntRect>& glyphs,
               std::vector<sf::Vector2f>& corners);
    const sf::Texture& Texture() const { return mTexture; }

private:
    using CellKey = std::pair<int, int>;  // the glyph's corner in the font's texture
    bool Grow(unsigned height);

    static constexpr unsigned kWidth = 1024;
    sf::Image mImage;
    sf::Texture mTexture;
    std::map<CellKey, sf::Vector2f> mCells;
    unsigned mShelfX = 0, mShelfY = 0, mShelfHeight = 0;
};

}  // namespace KE
