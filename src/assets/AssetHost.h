#pragma once
#include <SFML/System/Vector2.hpp>
#include <ostream>

namespace KE {

class AssetManager;
class ConfigManager;
class GamePaths;

// What the assets need of the program that loads them: somewhere to log, the settings that
// gate sound and music, and a way to end the game when a file it cannot run without fails.
// The application implements it; tests hand in a small double.
class AssetHost {
public:
    virtual ~AssetHost() = default;
    virtual std::ostream& Log() = 0;
    // Null until the settings are read.
    virtual const ConfigManager* Settings() const = 0;
    virtual AssetManager* Assets() = 0;
    // Where the data files lie (and the player's own files).
    virtual const GamePaths& Paths() const = 0;
    // A broken install ends the game at once, with `exitCode`.
    virtual void Quit(int exitCode) = 0;
    // The size a full-screen shader is told it covers: the window's, at least the logical view's.
    virtual sf::Vector2u ShaderScreenSize() const = 0;
};

}  // namespace KE
