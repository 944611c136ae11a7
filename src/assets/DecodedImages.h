#pragma once
#include <SFML/Graphics/Image.hpp>
#include <string>

namespace KE {

// Decodes picture files, and, once shared decoding is switched on, hands out a copy of an
// earlier decode of the same bytes instead of decoding them again. The game decodes each
// picture once and never switches it on; a test binary builds a fresh game with a fresh copy
// of the data for each of its cases, and would otherwise spend most of a case decoding the
// same pictures again. Decodes are keyed by the file's bytes, so a changed or damaged file is
// decoded anew. Safe to call from several threads.
class DecodedImages {
public:
    static void ShareDecodes(bool on);
    // The picture in the file at path; false when it cannot be read (image then holds nothing
    // to rely on).
    static bool Load(const std::string& path, sf::Image& image);
};

}  // namespace KE
