#pragma once
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <functional>
#include <ostream>
#include <string>

namespace KE {

// Saves the window's picture as screenshots/screenshotN.png, numbered on from the highest
// number there, never overwriting anything; failures are logged and the game goes on. A
// shot that could not be written whole (a full disk) leaves no file behind, so the next
// one tries the same number again.
class ScreenshotWriter {
public:
    // Creates path (never an existing file) holding exactly bytes; false when any of it
    // could not be written. What it leaves behind on failure is removed by the caller.
    using FileWriter = std::function<bool(const std::string& path, const std::string& bytes)>;

    explicit ScreenshotWriter(std::ostream& log, FileWriter writer = WriteNewFile)
        : mLog(log), mWriter(std::move(writer)) {}
    static bool WriteNewFile(const std::string& path, const std::string& bytes);

    // The window's current back buffer (call before display: after a swap it is undefined).
    static sf::Image Capture(sf::RenderWindow& window);
    void Save(const sf::Image& image);

private:
    std::ostream& mLog;
    FileWriter mWriter;
};

}  // namespace KE
