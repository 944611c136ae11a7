#pragma once
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>
#include <optional>
#include <string>

namespace KE {

// One key or one mouse button, as a control can be bound to it.
struct BoundInput {
    enum class Device { Key, Mouse };
    Device device = Device::Key;
    sf::Keyboard::Key key = sf::Keyboard::Unknown;
    sf::Mouse::Button button = sf::Mouse::Left;

    static BoundInput Key(sf::Keyboard::Key k) { return {Device::Key, k, sf::Mouse::Left}; }
    static BoundInput Button(sf::Mouse::Button b) { return {Device::Mouse, sf::Keyboard::Unknown, b}; }
    // The key or button an event presses; none for any other event (or an unknown key).
    static std::optional<BoundInput> PressedBy(const sf::Event& event);
    bool operator==(const BoundInput& other) const;
    bool operator!=(const BoundInput& other) const { return !(*this == other); }
};

// The names keys and mouse buttons go by in config.cfg and on the Controls page: the
// keyboard's as SFML calls them ("W", "Space", "F12", "Up", "LShift", "Numpad4"), the mouse's
// "MouseLeft", "MouseRight", "MouseMiddle", "MouseX1" and "MouseX2".
class KeyNames {
public:
    // Empty for sf::Keyboard::Unknown and anything out of range.
    static std::string NameOf(const BoundInput& input);
    // Whatever the case; none for a name that names no key or button.
    static std::optional<BoundInput> Parse(const std::string& name);
};

}  // namespace KE
