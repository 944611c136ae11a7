#pragma once
#include "platform/InputState.h"

namespace KE {

class Core;

// The devices as they are right now, read from the window system.
class RealtimeInputState : public InputState {
public:
    explicit RealtimeInputState(Core* core) : mCore(core) {}
    bool IsKeyHeld(sf::Keyboard::Key key) const override;
    bool IsButtonHeld(sf::Mouse::Button button) const override;
    sf::Vector2i AimPoint() const override;

private:
    Core* mCore;
};

}  // namespace KE
