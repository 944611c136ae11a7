/*
 * Packs glyphs into rows of cells, left to right and then downwards, in an image kept in memory
 * beside the texture. Place looks up known glyphs, copies the missing ones into the image, has
 * Grow enlarge both when a row does not fit, and uploads the image once at the end.
 */
#include "render/OutlineAtlas.h"

#include <algorithm>

namespace KE {

bool OutlineAtlas::Grow(unsigned height) {
    sf::Image grown;
    // Transparent white, as the font's own texture is between its glyphs.
    grown.create(kWidth, height, sf::Color(255, 255, 255, 0));
    if (mImage.getSize().y > 0) grown.copy(mImage, 0, 0);
    // Creating the texture leaves its pixels undefined, so the earlier glyphs come back only with
    // the upload that ends Place.
    if (!mTexture.create(kWidth, height)) return false;
    mTexture.setSmooth(true);
    mImage = std::move(grown);
    return true;
}

bool OutlineAtlas::Place(const sf::Font& font, unsigned size, const std::vector<sf::IntRect>& glyphs,
                         std::vector<sf::Vector2f>& corners) {
    corners.resize(glyphs.size());
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        // The key holds no font or size, so one atlas must serve a single pair of them.
        const auto it = mCells.find({glyphs[i].left, glyphs[i].top});
        if (it != mCells.end())
            corners[i] = it->second;
        else
            missing.push_back(i);
    }
    if (missing.empty()) return true;

    // New glyphs are rare (a text's first frame): the font's texture is read back once for all.
    const sf::Image source = font.getTexture(size).copyToImage();
    bool changed = false;
    for (const std::size_t i : missing) {
        const sf::IntRect& g = glyphs[i];
        if (g.width < 0 || g.height < 0) return false;
        const unsigned cellW = static_cast<unsigned>(g.width) + 2 * kMargin;
        const unsigned cellH = static_cast<unsigned>(g.height) + 2 * kMargin;
        if (cellW > kWidth) return false;
        // With 1000 texels used, a glyph 20 wide needs a cell of 52 and opens a new row.
        if (mShelfX + cellW > kWidth) {
            mShelfX = 0;
            mShelfY += mShelfHeight;
            mShelfHeight = 0;
        }
        mShelfHeight = std::max(mShelfHeight, cellH);
        if (mShelfY + mShelfHeight > mImage.getSize().y) {
            // Doubling keeps regrowth rare: a need of 150 rows goes 64, 128, 256.
            unsigned height = std::max(64u, mImage.getSize().y);
            while (height < mShelfY + mShelfHeight) height *= 2;
            if (height > sf::Texture::getMaximumSize() || !Grow(height)) return false;
        }
        const sf::Vector2f corner(static_cast<float>(mShelfX + kMargin), static_cast<float>(mShelfY + kMargin));
        if (g.width > 0 && g.height > 0)
            mImage.copy(source, mShelfX + kMargin, mShelfY + kMargin, g);
        mShelfX += cellW;
        mCells[{g.left, g.top}] = corner;
        corners[i] = corner;
        changed = true;
    }
    if (changed) mTexture.update(mImage);
    return true;
}

}  // namespace KE
