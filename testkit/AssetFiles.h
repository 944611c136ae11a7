#pragma once
#include <string>
#include <utility>
#include <vector>

#include <SFML/Graphics/Color.hpp>

namespace KE {
class AssetManager;
}

namespace KETest {

// Small stand-ins for the game's data files, written by the tests themselves so asset tests
// do not depend on the generated data.

// A mono 16-bit sound of the given length (a quiet tone). Written as WAV whatever the
// extension: the audio library picks its decoder by content, so "start.ogg" works too.
void WriteSound(const std::string& path, double seconds, unsigned sampleRate = 8000);
// A PNG filled with one colour.
void WriteImage(const std::string& path, unsigned width, unsigned height, sf::Color color = sf::Color::White);
void CopyInto(const std::string& from, const std::string& to);

// The game's font as installed by its Debian package.
extern const char* const kFontFile;

// A pak archive in the reader's format with the given (name, contents) entries, data laid
// out after the table in the given order.
std::string BuildPak(const std::vector<std::pair<std::string, std::string>>& entries);

// Uploads prefetched pictures until the texture `id` has its pixels; the decode runs on a
// thread of its own, so this waits on it (a minute at most, for a loaded machine). False when
// the pixels never came.
bool UploadUntilArrived(KE::AssetManager& assets, const std::string& id);

}  // namespace KETest
