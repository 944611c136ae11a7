/*
 * Keeps a window-sized copy of the background and decides on each draw whether it still fits. Draw
 * describes the target's view and the sprite in a Key, compares it with the copy's key and the
 * previous frame's, then reuses the copy, remakes it or draws the sprite directly.
 */
#include "Screens/BackdropCache.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <cstring>

namespace KE {

bool BackdropCache::Key::operator==(const Key& o) const {
    return width == o.width && height == o.height && viewCenter == o.viewCenter && viewSize == o.viewSize &&
           viewRotation == o.viewRotation && viewport == o.viewport &&
           std::memcmp(transform.getMatrix(), o.transform.getMatrix(), 16 * sizeof(float)) == 0 &&
           texture == o.texture && textureRect == o.textureRect && color == o.color;
}

BackdropCache::Key BackdropCache::KeyOf(const sf::RenderTarget& target, const sf::Sprite& sprite) {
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
    return k;
}

bool BackdropCache::Rebuild(const sf::RenderTarget& target, const sf::Sprite& sprite) {
    const sf::Vector2u size = target.getSize();
    // The texture is only created anew when the size changes. On failure Draw falls back to the
    // sprite and tries again on the next unchanged frame.
    if (mCopy.getSize() != size && !mCopy.create(size.x, size.y)) return false;
    // With the target's own view the picture is scaled just as it would be in the window.
    mCopy.setView(target.getView());
    mCopy.clear(sf::Color::Black);
    mCopy.draw(sprite);
    mCopy.display();
    ++mRebuilds;
    return true;
}

void BackdropCache::Draw(sf::RenderTarget& target, const sf::Sprite& sprite) {
    const Key key = KeyOf(target, sprite);
    // A new view is drawn straight on its first frame, copied on its second and reused from the
    // third. Even one differing frame discards the copy.
    const bool still = key == mLastSeen;
    mLastSeen = key;
    if (!(mValid && key == mCached)) {
        // A view that changes every frame would remake the copy every frame: draw straight.
        mValid = still && Rebuild(target, sprite);
        if (!mValid) {
            target.draw(sprite);
            return;
        }
        mCached = key;
    }
    // Held by value, because setView overwrites what getView refers to. The default view maps one
    // unit to one pixel for the 1:1 copy, and later drawing needs the old view back.
    const sf::View view = target.getView();
    target.setView(target.getDefaultView());
    target.draw(sf::Sprite(mCopy.getTexture()), sf::RenderStates(sf::BlendNone));
    target.setView(view);
}

}  // namespace KE
