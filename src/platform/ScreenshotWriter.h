#pragma once
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <functional>
#include <ostream>
#include <string>

#include "base/GamePaths.h"

namespace KE {

// Saves the window's picture as screenshotN.png in the screenshot folder, numbered on from the highest
// number there, never overwriting anything; failures are logged and the game goes on. A
// shot that could not be written whole (a full disk) leaves no file behind, so the next
// one tries the same number again.
class ScreenshotWriter {
public:
    // Creates path (never an existing file) holding exactly bytes; false when any of it
    // could not be written. What it leaves behind on failure is removed by the caller.
    using FileWriter = std::function<bool(const std::string& path, const std::string& bytes)>;

    ScreenshotWriter(std::ostream& log, const GamePaths& paths, FileWriter writer = WriteNewFile)
        : mLog(log), mPaths(paths), mWriter(std::move(writer)) {}
    static bool WriteNewFile(const std::string& path, const std::string& bytes);

    // The window's current back buffer (call before display: after a swap it is undefined).
    static sf::Image Capture(sf::RenderWindow& window);
    void Save(const sf::Image& image);

private:
    std::ostream& mLog;
    const GamePaths& mPaths;
    FileWriter mWriter;
};

}  // namespace KE
