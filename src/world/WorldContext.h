#pragma once
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/Vertex.hpp>
#include <ostream>
#include <vector>

#include "world/GameEvent.h"

namespace KE {

class AssetHost;
class AssetManager;
class GameCore;
class ParticleManager;

// What the world asks of the program around it, beyond its own state: the screen shakes, the
// game events the screens hear, and the full-window passes its shock waves need. The
// application implements it; the headless runner and the tests can hand in their own.
class WorldEffects {
public:
    virtual ~WorldEffects() = default;
    virtual void ShakeScreen() = 0;
    virtual void PostGameEvent(GameEvent event) = 0;
    // A pass over a copy of the whole window (see the application's screen passes).
    virtual void ApplyScreenShader(sf::Shader* shader, bool readsMirrored) = 0;
    virtual void ApplyScreenShaderOver(sf::Shader* shader, const std::vector<sf::Vertex>& area,
                                       bool readsMirrored) = 0;
    // Off in tests that compare a pass drawn everywhere with the same pass drawn only where it shows.
    virtual bool SkipIdlePasses() const { return true; }
};

// The narrow door through which the world and its objects reach outside themselves. It names
// no window and no screen: objects draw into the target they are handed.
struct WorldContext {
    AssetHost* host = nullptr;
    AssetManager* assets = nullptr;
    ParticleManager* particles = nullptr;
    GameCore* world = nullptr;
    WorldEffects* effects = nullptr;
    std::ostream* log = nullptr;
    // The arena in logical units: the view the world is drawn under.
    unsigned arenaWidth = 1600;
    unsigned arenaHeight = 900;
    double stepSeconds = 1.0 / 120.0;
    // Whether what is hit lights up white when drawn (the player may turn the flashes off).
    // Drawing reads it; the game's state never does, so it cannot change a game.
    bool hitFlashes = true;
};

}  // namespace KE
