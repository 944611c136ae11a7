#include "platform/RealtimeInputState.h"

namespace KE {

bool RealtimeInputState::IsKeyHeld(sf::Keyboard::Key key) const { return sf::Keyboard::isKeyPressed(key); }

bool RealtimeInputState::IsButtonHeld(sf::Mouse::Button button) const { return sf::Mouse::isButtonPressed(button); }

sf::Vector2i RealtimeInputState::AimPoint() const { return mAim(); }

}  // namespace KE
