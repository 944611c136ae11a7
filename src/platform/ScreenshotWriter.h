#pragma once
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <ostream>

namespace KE {

// Saves the window's picture as screenshots/screenshotN.png, numbered on from the highest
// number there, never overwriting anything; failures are logged and the game goes on.
class ScreenshotWriter {
public:
    explicit ScreenshotWriter(std::ostream& log) : mLog(log) {}

    // The window's current back buffer (call before display: after a swap it is undefined).
    static sf::Image Capture(sf::RenderWindow& window);
    void Save(const sf::Image& image);

private:
    std::ostream& mLog;
};

}  // namespace KE
