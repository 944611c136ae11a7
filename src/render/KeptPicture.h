#pragma once
#include <SFML/Graphics/BlendMode.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <functional>
#include <vector>

#include "render/KeptPictures.h"

namespace sf {
class RenderWindow;
}

namespace KE {

// A group of drawings that often stays the same from frame to frame (the gauges), kept as a
// finished picture and copied onto the window in one draw while it does.
//
// The picture has the window's size and view, so every drawing lands on the same pixels as
// on the window; drawn over transparent black with ordinary alpha blending it holds its
// colours already weighted by their cover, and goes over the frame with (one, one minus
// alpha): the frame drawn piece by piece, up to the rounding of blending in two stages.
// Additive drawings must not add to the cover, or they would hide what lies under them: the
// painter is handed the blend mode to draw them with.
//
// A group drawn differently in every frame (a gauge moving) would pay for the picture and the
// copy besides: it is drawn straight onto the window until its key has held for two frames.
class KeptPicture {
public:
    using Painter = std::function<void(sf::RenderTarget& target, const sf::BlendMode& additive)>;

    // Draws what `paint` draws, all of it inside `area` (window pixels). `key` must hold
    // everything the drawings depend on but the window's size and view, which are added.
    void Draw(sf::RenderWindow& window, const std::vector<float>& key, const sf::IntRect& area, const Painter& paint);

    // Pictures rendered and copies drawn so far (tests read them).
    unsigned Renders() const { return mRenders; }
    unsigned Copies() const { return mCopies; }

    // Adds colour and leaves the cover as it is.
    static const sf::BlendMode kAdditive;

private:
    bool Render(sf::RenderWindow& window, const Painter& paint);
    void Copy(sf::RenderWindow& window, const sf::RenderTexture& picture, const sf::IntRect& area);

    // One picture, made once its key has held for two frames.
    KeptPictures<std::vector<float>, sf::RenderTexture> mPicture{1, 1};
    // This frame's key, kept to spare an allocation a frame.
    std::vector<float> mKey;
    unsigned mRenders = 0, mCopies = 0;
};

}  // namespace KE
