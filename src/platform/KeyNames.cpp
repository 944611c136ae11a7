/*
 * Translates between key or button codes and the names used for them in the config. Both name
 * tables are indexed by SFML's enum values, so NameOf is a range check and a lookup while Parse
 * searches the tables and turns the index back into a code. PressedBy makes the same BoundInput
 * from a live event, and operator== lets bindings and events be compared.
 */
#include "platform/KeyNames.h"

#include <boost/algorithm/string/predicate.hpp>
#include <iterator>

namespace KE {

namespace {
// In the order of sf::Keyboard::Key, from A (0) to Pause.
constexpr const char* kKeyNames[] = {
    "A",        "B",         "C",        "D",        "E",         "F",         "G",        "H",
    "I",        "J",         "K",        "L",        "M",         "N",         "O",        "P",
    "Q",        "R",         "S",        "T",        "U",         "V",         "W",        "X",
    "Y",        "Z",         "Num0",     "Num1",     "Num2",      "Num3",      "Num4",     "Num5",
    "Num6",     "Num7",      "Num8",     "Num9",     "Escape",    "LControl",  "LShift",   "LAlt",
    "LSystem",  "RControl",  "RShift",   "RAlt",     "RSystem",   "Menu",      "LBracket", "RBracket",
    "Semicolon", "Comma",    "Period",   "Quote",    "Slash",     "Backslash", "Tilde",    "Equal",
    "Hyphen",   "Space",     "Enter",    "Backspace", "Tab",      "PageUp",    "PageDown", "End",
    "Home",     "Insert",    "Delete",   "Add",      "Subtract",  "Multiply",  "Divide",   "Left",
    "Right",    "Up",        "Down",     "Numpad0",  "Numpad1",   "Numpad2",   "Numpad3",  "Numpad4",
    "Numpad5",  "Numpad6",   "Numpad7",  "Numpad8",  "Numpad9",   "F1",        "F2",       "F3",
    "F4",       "F5",        "F6",       "F7",       "F8",        "F9",        "F10",      "F11",
    "F12",      "F13",       "F14",      "F15",      "Pause",
};
// Catches a name missing or added, which would leave lookups shifted or out of range, but not two
// names swapped: the order has to be kept by hand. Changing a spelling means config entries with
// the old one no longer parse.
static_assert(std::size(kKeyNames) == sf::Keyboard::KeyCount, "one name for every key");

// In the order of sf::Mouse::Button.
constexpr const char* kButtonNames[] = {"MouseLeft", "MouseRight", "MouseMiddle", "MouseX1", "MouseX2"};
static_assert(std::size(kButtonNames) == sf::Mouse::ButtonCount, "one name for every button");
}  // namespace

// Only a press yields an input; releases and moves give nullopt. So does a key SFML cannot
// identify, whose code is -1 and would fall outside the name table.
std::optional<BoundInput> BoundInput::PressedBy(const sf::Event& event) {
    if (event.type == sf::Event::KeyPressed && event.key.code >= 0 && event.key.code < sf::Keyboard::KeyCount)
        return Key(event.key.code);
    if (event.type == sf::Event::MouseButtonPressed && event.mouseButton.button >= 0 &&
        event.mouseButton.button < sf::Mouse::ButtonCount)
        return Button(event.mouseButton.button);
    return std::nullopt;
}

// Only the field that belongs to the device is compared; the other one carries no meaning and must
// not make two equal bindings differ.
bool BoundInput::operator==(const BoundInput& other) const {
    if (device != other.device) return false;
    return device == Device::Key ? key == other.key : button == other.button;
}

// A code outside its table, such as sf::Keyboard::Unknown, gives an empty string instead of an
// out-of-range read.
std::string KeyNames::NameOf(const BoundInput& input) {
    if (input.device == BoundInput::Device::Mouse)
        return input.button >= 0 && input.button < sf::Mouse::ButtonCount ? kButtonNames[input.button] : "";
    return input.key >= 0 && input.key < sf::Keyboard::KeyCount ? kKeyNames[input.key] : "";
}

// Case is ignored but the whole text must match: "space" finds entry 57 and becomes the Space key,
// while " space" with a leading blank finds nothing. No name appears in both tables, so searching
// keys first never hides a button.
std::optional<BoundInput> KeyNames::Parse(const std::string& name) {
    for (int i = 0; i < sf::Keyboard::KeyCount; ++i)
        if (boost::algorithm::iequals(name, kKeyNames[i])) return BoundInput::Key(static_cast<sf::Keyboard::Key>(i));
    for (int i = 0; i < sf::Mouse::ButtonCount; ++i)
        if (boost::algorithm::iequals(name, kButtonNames[i]))
            return BoundInput::Button(static_cast<sf::Mouse::Button>(i));
    return std::nullopt;
}

}  // namespace KE
