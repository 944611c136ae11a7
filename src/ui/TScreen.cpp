/*
 * Provides what the screens share: a fade-in value advanced step by step, and outlined text drawn
 * through one batch per screen.
 */
#include "ui/TScreen.h"

#include "ui/ScreenHost.h"

namespace KE {

void TScreen::StartScreenFade() {
    mFadeValue = 0.0f;
    mFadeFraction = 0.0f;
    mFadeMoving = true;
}

void TScreen::AdvanceScreenFade() {
    // Each step covers a 25th of the way left, at least 0.7: from 0 to 4, then 7.84. The minimum
    // takes over at 82.5; without it the steps would shrink and the end would hardly be reached.
    // The whole fade takes about 68 steps.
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
    // Needs mHost, which is set on registration, so a constructor cannot draw with this.
    DrawOutlinedTextTo(mHost->Window(), font, string, color, outline, radius, rotation, bold, size, x, y, ox, oy);
}

void TScreen::DrawOutlinedTextTo(sf::RenderTarget& target, const sf::Font& font, const std::string& string,
                                 const sf::Color& color, const sf::Color& outline, int radius, float rotation,
                                 bool bold, unsigned size, float x, float y, float ox, float oy) {
    OutlinedTextBatch::Placement placement;
    placement.x = x;
    placement.y = y;
    placement.ox = ox;
    placement.oy = oy;
    placement.rotation = rotation;
    mOutlinedText.Draw(target, font, sf::String(string), size, bold, radius, color, outline, placement);
}

}  // namespace KE
