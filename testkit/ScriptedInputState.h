#pragma once
#include <set>

#include "platform/InputState.h"

namespace KETest {

// Held input as a test sets it: keys and buttons stay held until released.
class ScriptedInputState : public KE::InputState {
public:
    bool IsKeyHeld(sf::Keyboard::Key key) const override { return keys.count(key) > 0; }
    bool IsButtonHeld(sf::Mouse::Button button) const override { return buttons.count(button) > 0; }
    sf::Vector2i AimPoint() const override { return aim; }

    void Hold(sf::Keyboard::Key key) { keys.insert(key); }
    void Release(sf::Keyboard::Key key) { keys.erase(key); }
    void Hold(sf::Mouse::Button button) { buttons.insert(button); }
    void Release(sf::Mouse::Button button) { buttons.erase(button); }

    std::set<sf::Keyboard::Key> keys;
    std::set<sf::Mouse::Button> buttons;
    sf::Vector2i aim{800, 0};
};

}  // namespace KETest
