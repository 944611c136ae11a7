#pragma once
#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

namespace KE {

// What the game reads of held input: keys, mouse buttons and the aim point. The game uses the
// real-time device state; tests and the headless runner play a script through the same door,
// so a seeded game with the same script is the same game.
class InputState {
public:
    virtual ~InputState() = default;
    // A new frame begins: the devices may have changed since the last readings.
    virtual void NewFrame() {}
    virtual bool IsKeyHeld(sf::Keyboard::Key key) const = 0;
    virtual bool IsButtonHeld(sf::Mouse::Button button) const = 0;
    // The aim point in logical units, truncated to whole units as the mouse position is.
    virtual sf::Vector2i AimPoint() const = 0;
};

}  // namespace KE
