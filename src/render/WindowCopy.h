#pragma once
#include <SFML/Graphics/Texture.hpp>

#include "render/BlitCopy.h"

namespace sf {
class RenderWindow;
}

namespace KE {

// The window's picture copied into a texture, for the full-window passes that read the frame
// back (the fade, the pause menu's darkening, the glare, the shock waves).
//
// SFML's own copy (sf::Texture::update from the window) is a textured draw over every pixel on
// a software renderer (docs/performance.md has its cost); where the driver lays the texture out like the
// window, a framebuffer blit with the rows top first is a block copy of memory instead (see
// BlitCopy). Such a copy lies upside down in the texture's coordinates: a program that reads it
// looks up the row mirrored over "flipHeight", the window's height (0 for an upright copy).
// Programs without that uniform get the upright copy.
class WindowCopy {
public:
    // Makes the texture (at least the window's size), laid out for the fast copy; the window's
    // context must be active.
    bool Create(unsigned width, unsigned height);
    // Copies the window's pixels into the texture's corner; with `mirrorable` the copy may be
    // taken upside down, which FlipHeight() then tells.
    void Take(sf::RenderWindow& window, bool mirrorable);
    // The height to mirror the copy's rows over, 0 where it lies upright.
    float FlipHeight() const { return mFlipHeight; }
    bool Mirrored() const { return mFlipHeight > 0.0f; }
    sf::Texture& Texture() { return mTexture; }
    const sf::Texture& Texture() const { return mTexture; }

    // Tests switch the fast copy off to compare the two ways.
    bool mUseBlit = true;

private:
    sf::Texture mTexture;
    BlitCopy mBlit;
    float mFlipHeight = 0.0f;
};

}  // namespace KE
