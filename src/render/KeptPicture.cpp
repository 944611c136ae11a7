/*
 * Takes the cheapest route open to each draw: copy the held picture, render one and copy it, or
 * paint straight onto the window. Render files its picture under mKey, so Draw must fill that
 * before calling it.
 */
#include "render/KeptPicture.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <algorithm>

namespace KE {

// The alpha factors (zero, one) keep the destination's cover: light of alpha 128 over cover 0
// leaves 0, so the copy adds it without dimming the frame.
const sf::BlendMode KeptPicture::kAdditive(sf::BlendMode::SrcAlpha, sf::BlendMode::One, sf::BlendMode::Add,
                                           sf::BlendMode::Zero, sf::BlendMode::One, sf::BlendMode::Add);

void KeptPicture::Draw(sf::RenderWindow& window, const std::vector<float>& key, const sf::IntRect& area,
                       const Painter& paint) {
    const ViewKey view = ViewKeyOf(window);
    mKey = key;
    mKey.insert(mKey.end(), view.begin(), view.end());
    if (const sf::RenderTexture* kept = mPicture.Find(mKey)) {
        Copy(window, *kept, area);
        return;
    }
    // A new key is painted straight once and rendered on its next request; a failed render also
    // falls through to direct painting.
    if (mPicture.Admits(mKey) && Render(window, paint)) {
        Copy(window, *mPicture.Peek(mKey), area);
        return;
    }
    paint(window, sf::BlendAdd);
}

bool KeptPicture::Render(sf::RenderWindow& window, const Painter& paint) {
    const sf::Vector2u size = window.getSize();
    sf::RenderTexture& texture = mPicture.Place(mKey);
    // Place has already marked the slot as held, so without Drop the next Find would return an
    // undrawn picture.
    if (texture.getSize() != size && (size.x == 0 || size.y == 0 || !texture.create(size.x, size.y))) {
        mPicture.Drop(texture);
        return false;
    }
    texture.setView(window.getView());
    texture.clear(sf::Color::Transparent);
    paint(texture, kAdditive);
    texture.display();
    ++mRenders;
    return true;
}

void KeptPicture::Copy(sf::RenderWindow& window, const sf::RenderTexture& picture, const sf::IntRect& area) {
    const sf::Vector2u size = window.getSize();
    const int left = std::max(area.left, 0), top = std::max(area.top, 0);
    // Measured from the unclamped left: left -10 with width 50 ends at 40, not 50.
    const int right = std::min(area.left + area.width, static_cast<int>(size.x));
    const int bottom = std::min(area.top + area.height, static_cast<int>(size.y));
    if (right <= left || bottom <= top) return;
    sf::Sprite sprite(picture.getTexture(), sf::IntRect(left, top, right - left, bottom - top));
    sprite.setPosition(static_cast<float>(left), static_cast<float>(top));
    // A copy of the view: the default one is set for the pixel-exact copy, then this put back.
    const sf::View view = window.getView();
    window.setView(window.getDefaultView());
    window.draw(sprite, sf::RenderStates(sf::BlendMode(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha)));
    window.setView(view);
    ++mCopies;
}

}  // namespace KE
