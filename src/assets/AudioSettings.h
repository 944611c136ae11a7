#pragma once
#include <cstdint>
#include <string>
#include <utility>

namespace KE {

class ConfigManager;

// The sound and music settings, read from the configuration each time something starts
// playing, so a change on the options page takes effect at the next play.
namespace AudioSettings {
// The configured volume of a key ("soundvolume", "musicvolume") clamped to 0..100: the
// file is the player's to edit, and OpenAL must never get a negative or boosted gain.
double ClampedVolume(const ConfigManager* config, const std::string& key);
// A play's own percentage of the configured volume: the gain handed to the library.
float Volume(const ConfigManager* config, const std::string& key, float percent);
// An on/off key ("soundenabled", "musicenabled"); false when there is no configuration.
bool Enabled(const ConfigManager* config, const std::string& key);

// An on/off key asked about every step: read again only when the configuration has changed,
// so the step looks nothing up by name and parses no text. Answers as Enabled does.
class EnabledKey {
public:
    explicit EnabledKey(std::string key) : mKey(std::move(key)) {}
    bool Read(const ConfigManager* config);

private:
    std::string mKey;
    std::uint64_t mRevision = 0;  // no configuration has revision 0
    bool mEnabled = false;
};
}  // namespace AudioSettings

}  // namespace KE
