#include "ui/DeviceControls.h"

#include "platform/InputManager.h"
#include "platform/InputState.h"

namespace KE {

namespace {
// Each control on the keyboard or on a mouse button: one table that holding and taking share.
struct Binding {
    bool mouse;
    sf::Keyboard::Key key;
    sf::Mouse::Button button;
};

Binding BindingOf(ShipControl control) {
    const auto key = [](sf::Keyboard::Key k) { return Binding{false, k, sf::Mouse::Left}; };
    const auto button = [](sf::Mouse::Button b) { return Binding{true, sf::Keyboard::Unknown, b}; };
    switch (control) {
        case ShipControl::MoveUp: return key(sf::Keyboard::W);
        case ShipControl::MoveDown: return key(sf::Keyboard::S);
        case ShipControl::MoveLeft: return key(sf::Keyboard::A);
        case ShipControl::MoveRight: return key(sf::Keyboard::D);
        case ShipControl::Laser: return button(sf::Mouse::Left);
        case ShipControl::MiniNova: return button(sf::Mouse::Right);
        case ShipControl::Nova: return key(sf::Keyboard::Space);
        case ShipControl::Charge: return key(sf::Keyboard::E);
    }
    return key(sf::Keyboard::Unknown);
}
}  // namespace

bool DeviceControls::Held(ShipControl control) const {
    const Binding b = BindingOf(control);
    return b.mouse ? mHeld.IsButtonHeld(b.button) : mHeld.IsKeyHeld(b.key);
}

bool DeviceControls::Take(ShipControl control) {
    const Binding b = BindingOf(control);
    return b.mouse ? mPresses.ConsumeMouseButton(b.button) : mPresses.ConsumeKey(b.key);
}

}  // namespace KE
