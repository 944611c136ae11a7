#include "render/BackdropCache.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cstring>
#include <memory>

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
            if (const Copy* near = mCopies.FindIf(covers)) {
                DrawMoved(*near, nearKey, target);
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
