#include "ui/DeviceControls.h"

#include "platform/InputManager.h"
#include "platform/InputState.h"

namespace KE {

bool DeviceControls::Held(ShipControl control) const {
    switch (control) {
        case ShipControl::MoveUp: return mHeld.IsKeyHeld(sf::Keyboard::W);
        case ShipControl::MoveDown: return mHeld.IsKeyHeld(sf::Keyboard::S);
        case ShipControl::MoveLeft: return mHeld.IsKeyHeld(sf::Keyboard::A);
        case ShipControl::MoveRight: return mHeld.IsKeyHeld(sf::Keyboard::D);
        case ShipControl::Laser: return mHeld.IsButtonHeld(sf::Mouse::Left);
        case ShipControl::MiniNova: return mHeld.IsButtonHeld(sf::Mouse::Right);
        case ShipControl::Nova: return mHeld.IsKeyHeld(sf::Keyboard::Space);
        case ShipControl::Charge: return mHeld.IsKeyHeld(sf::Keyboard::E);
    }
    return false;
}

bool DeviceControls::Take(ShipControl control) {
    switch (control) {
        case ShipControl::Laser: return mPresses.ConsumeMouseButton(sf::Mouse::Left);
        case ShipControl::MiniNova: return mPresses.ConsumeMouseButton(sf::Mouse::Right);
        case ShipControl::Nova: return mPresses.ConsumeKey(sf::Keyboard::Space);
        case ShipControl::Charge: return mPresses.ConsumeKey(sf::Keyboard::E);
        case ShipControl::MoveUp: return mPresses.ConsumeKey(sf::Keyboard::W);
        case ShipControl::MoveDown: return mPresses.ConsumeKey(sf::Keyboard::S);
        case ShipControl::MoveLeft: return mPresses.ConsumeKey(sf::Keyboard::A);
        case ShipControl::MoveRight: return mPresses.ConsumeKey(sf::Keyboard::D);
    }
    return false;
}

}  // namespace KE
