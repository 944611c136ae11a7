#include "render/OutlineAtlas.h"

#include <algorithm>

namespace KE {

namespace {
// Transparent white, as the font's own texture is between its glyphs.
const sf::Color kClear(255, 255, 255, 0);
}  // namespace

bool OutlineAtlas::Grow(unsigned height) {
    // The texture is the only copy: a taller one starts clear and takes the old one's rows.
    sf::Image clear;
    clear.create(kWidth, height, kClear);
    sf::Texture grown;
    if (!grown.loadFromImage(clear)) return false;
    grown.setSmooth(true);
    if (mTexture.getSize().y > 0) grown.update(mTexture, 0, 0);
    mTexture.swap(grown);
    return true;
}

bool OutlineAtlas::Place(const sf::Font& font, unsigned size, const std::vector<sf::IntRect>& glyphs,
                         std::vector<sf::Vector2f>& corners) {
    corners.resize(glyphs.size());
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const auto it = mCells.find({glyphs[i].left, glyphs[i].top});
        if (it != mCells.end())
            corners[i] = it->second;
        else
            missing.push_back(i);
    }
    if (missing.empty()) return true;

    // New glyphs are rare (a text's first frame): the font's texture is read back once for all.
    const sf::Image source = font.getTexture(size).copyToImage();
    for (const std::size_t i : missing) {
        const sf::IntRect& g = glyphs[i];
        if (g.width < 0 || g.height < 0) return false;
        const unsigned cellW = static_cast<unsigned>(g.width) + 2 * kMargin;
        const unsigned cellH = static_cast<unsigned>(g.height) + 2 * kMargin;
        if (cellW > kWidth) return false;
        if (mShelfX + cellW > kWidth) {
            mShelfX = 0;
            mShelfY += mShelfHeight;
            mShelfHeight = 0;
        }
        mShelfHeight = std::max(mShelfHeight, cellH);
        if (mShelfY + mShelfHeight > mTexture.getSize().y) {
            unsigned height = std::max(64u, mTexture.getSize().y);
            while (height < mShelfY + mShelfHeight) height *= 2;
            if (height > sf::Texture::getMaximumSize() || !Grow(height)) return false;
        }
        // The cell goes up whole, its margins clear around the glyph.
        sf::Image cell;
        cell.create(cellW, cellH, kClear);
        if (g.width > 0 && g.height > 0) cell.copy(source, kMargin, kMargin, g);
        mTexture.update(cell, mShelfX, mShelfY);
        const sf::Vector2f corner(static_cast<float>(mShelfX + kMargin), static_cast<float>(mShelfY + kMargin));
        mShelfX += cellW;
        mCells[{g.left, g.top}] = corner;
        corners[i] = corner;
    }
    return true;
}

}  // namespace KE
