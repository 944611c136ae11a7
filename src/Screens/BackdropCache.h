#pragma once
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/View.hpp>

namespace sf {
class RenderTarget;
class Sprite;
}  // namespace sf

namespace KE {

// Draws a screen's opaque, full-window background. Scaling a large picture through the view
// costs a filtered read per pixel on every frame, which software renderers feel; the
// background is therefore drawn once into a texture of the window's pixel size and copied 1:1
// from then on. The copy is remade when the window, the view or the sprite changes; while
// the view moves from frame to frame (a shaken screen) the sprite is drawn straight, so a
// shake costs no more than before.
class BackdropCache {
public:
    // The sprite must be opaque and the first thing drawn on the frame: the copy replaces
    // the pixels under it.
    void Draw(sf::RenderTarget& target, const sf::Sprite& sprite);
    // Counts remakes of the copy; tests read it.
    unsigned Rebuilds() const { return mRebuilds; }

private:
    struct Key {
        unsigned width = 0, height = 0;
        sf::Vector2f viewCenter, viewSize;
        float viewRotation = 0.0f;
        sf::FloatRect viewport;
        sf::Transform transform;
        const void* texture = nullptr;
        sf::IntRect textureRect;
        sf::Color color;
        bool operator==(const Key& other) const;
    };
    static Key KeyOf(const sf::RenderTarget& target, const sf::Sprite& sprite);
    bool Rebuild(const sf::RenderTarget& target, const sf::Sprite& sprite);

    sf::RenderTexture mCopy;
    Key mCached;
    Key mLastSeen;
    bool mValid = false;
    unsigned mRebuilds = 0;
};

}  // namespace KE
