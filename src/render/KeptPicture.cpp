#include "render/KeptPicture.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <algorithm>

namespace KE {

const sf::BlendMode KeptPicture::kAdditive(sf::BlendMode::SrcAlpha, sf::BlendMode::One, sf::BlendMode::Add,
                                           sf::BlendMode::Zero, sf::BlendMode::One, sf::BlendMode::Add);

void KeptPicture::Draw(sf::RenderWindow& window, const std::vector<float>& key, const sf::IntRect& area,
                       const Painter& paint) {
    const sf::Vector2u size = window.getSize();
    const sf::View& view = window.getView();
    const sf::FloatRect port = view.getViewport();
    mKey = key;
    mKey.insert(mKey.end(), {static_cast<float>(size.x), static_cast<float>(size.y), view.getCenter().x,
                             view.getCenter().y, view.getSize().x, view.getSize().y, view.getRotation(), port.left,
                             port.top, port.width, port.height});
    if (!mHeldKey.empty() && mKey == mHeldKey) {
        Copy(window, area);
        return;
    }
    const bool steady = mKey == mLastKey;
    mLastKey = mKey;
    if (steady && Render(window, paint)) {
        mHeldKey = mKey;
        Copy(window, area);
        return;
    }
    paint(window, sf::BlendAdd);
}

bool KeptPicture::Render(sf::RenderWindow& window, const Painter& paint) {
    const sf::Vector2u size = window.getSize();
    if (mTexture.getSize() != size) {
        mHeldKey.clear();
        if (size.x == 0 || size.y == 0 || !mTexture.create(size.x, size.y)) return false;
    }
    mTexture.setView(window.getView());
    mTexture.clear(sf::Color::Transparent);
    paint(mTexture, kAdditive);
    mTexture.display();
    ++mRenders;
    return true;
}

void KeptPicture::Copy(sf::RenderWindow& window, const sf::IntRect& area) {
    const sf::Vector2u size = window.getSize();
    const int left = std::max(area.left, 0), top = std::max(area.top, 0);
    const int right = std::min(area.left + area.width, static_cast<int>(size.x));
    const int bottom = std::min(area.top + area.height, static_cast<int>(size.y));
    if (right <= left || bottom <= top) return;
    sf::Sprite sprite(mTexture.getTexture(), sf::IntRect(left, top, right - left, bottom - top));
    sprite.setPosition(static_cast<float>(left), static_cast<float>(top));
    // A copy of the view: the default one is set for the pixel-exact copy, then this put back.
    const sf::View view = window.getView();
    window.setView(window.getDefaultView());
    window.draw(sprite, sf::RenderStates(sf::BlendMode(sf::BlendMode::One, sf::BlendMode::OneMinusSrcAlpha)));
    window.setView(view);
    ++mCopies;
}

}  // namespace KE
