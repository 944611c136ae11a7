#pragma once
#include <SFML/Graphics/Image.hpp>
#include <string>

namespace KE {

// Turns a picture into the bytes of a PNG file in memory, so the file itself can be written
// with every error seen (the image library's own saving does not report a short write).
class PngEncoder {
public:
    // False (and out empty) for an empty picture or when the encoder fails.
    static bool Encode(const sf::Image& image, std::string& out);
};

}  // namespace KE
