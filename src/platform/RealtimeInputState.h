#pragma once
#include <functional>

#include "platform/InputState.h"

namespace KE {

// The devices as they are right now, read from the window system.
class RealtimeInputState : public InputState {
public:
    // The aim point comes from `aim`: the mouse mapped into the logical view by the window's owner.
    explicit RealtimeInputState(std::function<sf::Vector2i()> aim) : mAim(std::move(aim)) {}
    bool IsKeyHeld(sf::Keyboard::Key key) const override;
    bool IsButtonHeld(sf::Mouse::Button button) const override;
    sf::Vector2i AimPoint() const override;

private:
    std::function<sf::Vector2i()> mAim;
};

}  // namespace KE
