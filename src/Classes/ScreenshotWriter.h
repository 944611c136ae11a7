#pragma once
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <ostream>
#include <string>

#include "Classes/GamePaths.h"

namespace KE {

// Saves the window's picture as screenshotN.png in the screenshot folder, numbered on from the highest
// number there, never overwriting anything; failures are logged and the game goes on.
class ScreenshotWriter {
public:
    ScreenshotWriter(std::ostream& log, const GamePaths& paths) : mLog(log), mPaths(paths) {}

    // The window's current back buffer (call before display: after a swap it is undefined).
    static sf::Image Capture(sf::RenderWindow& window);
    void Save(const sf::Image& image);

private:
    std::ostream& mLog;
    const GamePaths& mPaths;
};

}  // namespace KE
