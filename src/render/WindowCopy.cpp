/*
 * Fills one texture from the window, by blit or by SFML's update, and keeps in mFlipHeight which
 * way up the rows lie.
 */
#include "render/WindowCopy.h"

#include <SFML/Graphics/RenderWindow.hpp>

namespace KE {

bool WindowCopy::Create(unsigned width, unsigned height) {
    mFlipHeight = 0.0f;
    if (!mTexture.create(width, height)) return false;
    BlitCopy::PrepareLayout(mTexture);
    return true;
}

void WindowCopy::Take(sf::RenderWindow& window, bool mirrorable) {
    if (mirrorable && mUseBlit && mBlit.TakeFrom(window, mTexture)) {
        mFlipHeight = static_cast<float>(window.getSize().y);
        return;
    }
    // Clears the height an earlier blit may have left.
    mFlipHeight = 0.0f;
    mTexture.update(window);
}

}  // namespace KE
