#pragma once
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <deque>
#include <memory>
#include <string>

#include "assets/AssetHost.h"
#include "world/GameEvent.h"

namespace KE {

class ConfigManager;
class GameCore;
class InputManager;
class InputState;
class MusicPlayer;
class ParticleManager;
class Random;
class LaunchOptions;
struct ComfortSettings;
struct Replay;

// What the screens ask of the application that runs them: its window and view, its managers,
// the fade and the screen passes, quitting. The application implements it; the screens never
// name the application itself, so the main loop can change without them.
class ScreenHost : public AssetHost {
public:
    virtual sf::RenderWindow& Window() = 0;
    virtual unsigned LogicalWidth() const = 0;
    virtual unsigned LogicalHeight() const = 0;
    virtual sf::Vector2i GetMousePosition() const = 0;
    virtual bool WindowActive() const = 0;
    virtual int UpdateRate() const = 0;

    virtual ConfigManager* Config() = 0;
    virtual InputManager* InputDevices() = 0;
    virtual const InputState* HeldInput() const = 0;
    virtual MusicPlayer* Music() = 0;
    virtual ParticleManager* Particles() = 0;
    virtual GameCore* World() = 0;
    virtual std::deque<GameEvent>* GameEvents() = 0;
    virtual const LaunchOptions& Options() const = 0;
    // The screen the preload hands over to: the main menu, or a new game.
    virtual std::string FirstScreenId() const = 0;
    // The recorded game the command line asked to play (--replay FILE), or null.
    virtual std::shared_ptr<const Replay> StartReplay() const = 0;
    // Draws the given logical size over the whole window and gives the world that arena (a
    // replay runs in the arena it was recorded in).
    virtual void UseLogicalSize(unsigned width, unsigned height) = 0;
    // Draws that only decorate frames come from here, never from the world's generator.
    virtual Random& CosmeticRandom() = 0;

    virtual void StartFade(float phase, float target, float speed) = 0;
    virtual bool Fading() const = 0;
    virtual void ApplyScreenShader(sf::Shader* shader, bool readsMirrored) = 0;
    virtual void ShakeScreen() = 0;
    virtual void PostGameEvent(GameEvent event) = 0;
    virtual void RecreateWindow(bool fullscreen) = 0;
    // The player's shake and flash choices, from the options page, for the frames from now on.
    virtual void ApplyComfort(const ComfortSettings& comfort) = 0;
    // Whether Escape on a screen that does not take it ends the game.
    virtual void SetQuitOnEscape(bool quit) = 0;
};

}  // namespace KE
