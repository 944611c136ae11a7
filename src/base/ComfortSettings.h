#pragma once
#include <string>

namespace KE {

class ConfigManager;

// How much the screen may shake: the words of the "screenshake" setting, in their order.
enum class ShakeLevel { Off, Half, Full };

// The player's comfort choices: how far explosions shake the screen, and whether the glare
// and the hit flashes light it up. They only change how frames are drawn, never the game.
struct ComfortSettings {
    ShakeLevel shake = ShakeLevel::Full;
    bool flashes = true;

    // A setting missing from the config, or one read as no word it takes, is the default.
    static ComfortSettings From(const ConfigManager& config);
    void Store(ConfigManager& config) const;
    // The share of the full shake's zoom and travel the view gets.
    float ShakeShare() const;
    static const char* Word(ShakeLevel level);
};

}  // namespace KE
