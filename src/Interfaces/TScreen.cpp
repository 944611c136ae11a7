/*
 * Runs a screen's fade-in value from 0 to 100 and draws text with an outline.
 */
#include "Interfaces/TScreen.h"

#include "Classes/Core.h"

namespace KE {

void TScreen::StartScreenFade() {
    mFadeValue = 0.0f;
    mFadeFraction = 0.0f;
    mFadeMoving = true;
}

void TScreen::AdvanceScreenFade() {
    // Each step covers a 25th of what is left: 4 from 0, then 3.84 from 4. From 17.5 before the
    // end the step stays at 0.7; without that floor the value would creep towards 100 and
    // mFadeMoving would stay set.
    float d = (100.0f - mFadeValue) / 25.0f;
    if (d <= 0.7f) d = 0.7f;
    mFadeValue += d;
    if (mFadeValue >= 100.0f) {
        mFadeValue = 100.0f;
        mFadeMoving = false;
    }
    mFadeFraction = mFadeValue / 100.0f;
}

void TScreen::DrawOutlinedText(const sf::Font& font, const std::string& string, const sf::Color& color,
                               const sf::Color& outline, int radius, float rotation, bool bold,
                               unsigned size, float x, float y, float ox, float oy) {
    sf::Text text(sf::String(string), font, size);
    if (bold) text.setStyle(sf::Text::Bold);
    // Measured after the style is set, since bold changes the width. The bounds' left and top are
    // taken off the position below, so unrotated text with ox and oy 0 has its visible corner
    // exactly at x, y.
    const sf::FloatRect bounds = text.getLocalBounds();
    text.setRotation(rotation);
    text.setOrigin(ox * (bounds.left + bounds.width), oy * (bounds.top + bounds.height));
    sf::RenderWindow& window = mCore->mWindow;
    if (radius != 0) {
        text.setFillColor(outline);
        // The outline is the text stamped at every offset in a square: radius 2 costs 24 extra
        // draws. The fill goes on last, over the stamps.
        for (int j = -radius; j <= radius; ++j)
            for (int i = -radius; i <= radius; ++i) {
                if (i == 0 && j == 0) continue;
                text.setPosition(x + i - bounds.left, y + j - bounds.top);
                window.draw(text);
            }
    }
    text.setFillColor(color);
    text.setPosition(x - bounds.left, y - bounds.top);
    window.draw(text);
}

}  // namespace KE
