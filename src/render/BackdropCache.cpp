#include "render/BackdropCache.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cstring>
#include <cmath>
#include <memory>
#include <utility>

#include "render/OpaqueDraw.h"

namespace KE {

bool BackdropCache::Key::operator==(const Key& o) const {
    return width == o.width && height == o.height && viewCenter == o.viewCenter && viewSize == o.viewSize &&
           viewRotation == o.viewRotation && viewport == o.viewport &&
           std::memcmp(transform.getMatrix(), o.transform.getMatrix(), 16 * sizeof(float)) == 0 &&
           texture == o.texture && textureRect == o.textureRect && color == o.color && overlay == o.overlay &&
           variant == o.variant;
}

BackdropCache::Key BackdropCache::KeyOf(const sf::RenderTarget& target, const sf::Sprite& sprite, bool overlay,
                                        int variant) {
    Key k;
    k.width = target.getSize().x;
    k.height = target.getSize().y;
    const sf::View& view = target.getView();
    k.viewCenter = view.getCenter();
    k.viewSize = view.getSize();
    k.viewRotation = view.getRotation();
    k.viewport = view.getViewport();
    k.transform = sprite.getTransform();
    k.texture = sprite.getTexture();
    k.textureRect = sprite.getTextureRect();
    k.color = sprite.getColor();
    k.overlay = overlay;
    k.variant = std::clamp(variant, 0, kVariants - 1);
    return k;
}

bool BackdropCache::Rebuild(Copy& copy, sf::RenderTarget& target, const sf::Sprite& sprite,
                            const Overlay& overlay) {
    const sf::Vector2u size = target.getSize();
    if (mScratch.getSize() != size && !mScratch.create(size.x, size.y)) return false;
    mScratch.setView(target.getView());
    mScratch.clear(sf::Color::Black);
    mScratch.draw(sprite);
    if (overlay) overlay(mScratch);
    mScratch.display();
    if (copy.picture.getSize() != size) {
        if (!copy.picture.create(size.x, size.y)) return false;
        // Without the window's layout the copy still works, by the blit's slower path.
        if (target.setActive(true)) BlitCopy::PrepareLayout(copy.picture);
    }
    copy.picture.update(mScratch.getTexture());
    ++mRebuilds;
    return true;
}

bool BackdropCache::Covers(const Key& kept, const Key& now) {
    Key same = now;
    same.viewCenter = kept.viewCenter;
    same.viewSize = kept.viewSize;
    if (!(same == kept) || kept.viewRotation != 0.0f) return false;
    // The view's world rectangle must lie inside the kept one: outside it, the copy has nothing.
    const sf::Vector2f keptMin = kept.viewCenter - kept.viewSize / 2.0f, keptMax = kept.viewCenter + kept.viewSize / 2.0f;
    const sf::Vector2f nowMin = now.viewCenter - now.viewSize / 2.0f, nowMax = now.viewCenter + now.viewSize / 2.0f;
    return nowMin.x >= keptMin.x && nowMin.y >= keptMin.y && nowMax.x <= keptMax.x && nowMax.y <= keptMax.y;
}

namespace {
// Runs of window pixels along one axis that take consecutive pixels of the copy: where the
// copy's pixel under each pixel's middle is the pixel's own place moved by one amount. `first`
// is the world coordinate of the window's edge and `step` the world units a window pixel
// spans; `keptFirst` and `keptStep` the same for the copy. Each run is its first window pixel
// and the move.
void RunsAlong(int pixels, int copyPixels, double first, double step, double keptFirst, double keptStep,
               std::vector<std::pair<int, int>>& runs) {
    runs.clear();
    for (int p = 0; p < pixels; ++p) {
        const double world = first + (static_cast<double>(p) + 0.5) * step;
        const int source = std::clamp(static_cast<int>(std::floor((world - keptFirst) / keptStep)), 0, copyPixels - 1);
        if (runs.empty() || runs.back().second != source - p) runs.emplace_back(p, source - p);
    }
}
}  // namespace

bool BackdropCache::BlitMoved(Copy& copy, const Key& kept, sf::RenderTarget& target) {
    // Within a run of columns and a run of rows the stretched copy is the copy moved by whole
    // pixels: a block of memory the blit copies, where drawing it costs a read per pixel.
    const sf::View& view = target.getView();
    if (view.getRotation() != 0.0f || view.getViewport() != sf::FloatRect(0.0f, 0.0f, 1.0f, 1.0f)) return false;
    const sf::Vector2u size = target.getSize(), copySize = copy.picture.getSize();
    const sf::Vector2f low = view.getCenter() - view.getSize() / 2.0f;
    const sf::Vector2f keptLow = kept.viewCenter - kept.viewSize / 2.0f;
    RunsAlong(static_cast<int>(size.x), static_cast<int>(copySize.x), low.x, view.getSize().x / static_cast<double>(size.x),
              keptLow.x, kept.viewSize.x / static_cast<double>(copySize.x), mColumns);
    RunsAlong(static_cast<int>(size.y), static_cast<int>(copySize.y), low.y, view.getSize().y / static_cast<double>(size.y),
              keptLow.y, kept.viewSize.y / static_cast<double>(copySize.y), mRows);
    // A view that stretches the copy by more than a little would take a blit per pixel or two.
    if (mColumns.size() * mRows.size() > kMostBlits) return false;
    for (std::size_t r = 0; r < mRows.size(); ++r) {
        const int y0 = mRows[r].first;
        const int y1 = r + 1 < mRows.size() ? mRows[r + 1].first : static_cast<int>(size.y);
        for (std::size_t c = 0; c < mColumns.size(); ++c) {
            const int x0 = mColumns[c].first;
            const int x1 = c + 1 < mColumns.size() ? mColumns[c + 1].first : static_cast<int>(size.x);
            const sf::IntRect from(x0 + mColumns[c].second, y0 + mRows[r].second, x1 - x0, y1 - y0);
            if (!mBlit.Draw(target, copy.picture, from, {x0, y0})) return false;
        }
    }
    return true;
}

void BackdropCache::DrawMoved(const Copy& copy, const Key& kept, sf::RenderTarget& target) {
    // The copy laid over the world rectangle it was made from. A shake zooms in by a hundredth
    // at most and jitters every frame: each window pixel takes the copy's nearest pixel, which
    // costs about half of a filtered read on a software renderer; at most one column or row in
    // a hundred repeats, unseen while the screen jumps.
    const sf::Texture& texture = copy.picture;
    sf::Sprite moved(texture);
    moved.setPosition(kept.viewCenter - kept.viewSize / 2.0f);
    moved.setScale(kept.viewSize.x / static_cast<float>(texture.getSize().x),
                   kept.viewSize.y / static_cast<float>(texture.getSize().y));
    OpaqueDraw::Draw(target, moved, sf::RenderStates(mCopyShader.Get()));
}

bool BackdropCache::Holds(const sf::RenderTarget& target, const sf::Sprite& sprite, int variant) const {
    return mCopies.Peek(KeyOf(target, sprite, true, variant)) != nullptr;
}

bool BackdropCache::Restore(sf::RenderTarget& target, int variant, const sf::IntRect& area) {
    if (!mDrawnStraight) return false;
    Key key = mLastSeen;
    key.variant = std::clamp(variant, 0, kVariants - 1);
    Copy* copy = mCopies.Find(key);
    if (!copy) return false;
    PutBack(*copy, target, area);
    return true;
}

void BackdropCache::PutBack(Copy& copy, sf::RenderTarget& target, const sf::IntRect& area) {
    if (mBlit.Draw(target, copy.picture, area)) return;
    // Without blits the rectangle is drawn 1:1 in the window's pixels.
    const sf::View view = target.getView();
    target.setView(target.getDefaultView());
    sf::Sprite part(copy.picture, area);
    part.setPosition(static_cast<float>(area.left), static_cast<float>(area.top));
    OpaqueDraw::Draw(target, part, sf::RenderStates(mCopyShader.Get()));
    target.setView(view);
}

bool BackdropCache::Draw(sf::RenderTarget& target, const sf::Sprite& sprite, int variant, const Overlay& overlay) {
    const Key key = KeyOf(target, sprite, static_cast<bool>(overlay), variant);
    mLastSeen = key;
    mDrawnStraight = false;
    Copy* copy = mCopies.Find(key);
    if (!copy) {
        // A view that changes every frame would remake the copy every frame. A shaken view
        // that stays within a copy's world gets the copy stretched over it; any other moving
        // view is drawn straight.
        // The view and the sprite must hold still; every variant under them is then painted
        // as it comes.
        Key still = key;
        still.variant = 0;
        if (!mCopies.Admits(still)) {
            Key nearKey;
            const auto covers = [&key, &nearKey](const Key& kept) {
                nearKey = kept;
                return Covers(kept, key);
            };
            if (Copy* near = mCopies.FindIf(covers)) {
                if (!mBlitMoved || !BlitMoved(*near, nearKey, target)) DrawMoved(*near, nearKey, target);
                return static_cast<bool>(overlay);
            }
            target.draw(sprite);
            return false;
        }
        Copy& made = mCopies.Place(key);
        if (!Rebuild(made, target, sprite, overlay)) {
            mCopies.Drop(made);
            target.draw(sprite);
            return false;
        }
        copy = &made;
    }
    const sf::Vector2u size = copy->picture.getSize();
    PutBack(*copy, target, sf::IntRect(0, 0, static_cast<int>(size.x), static_cast<int>(size.y)));
    mDrawnStraight = true;
    return static_cast<bool>(overlay);
}

}  // namespace KE
