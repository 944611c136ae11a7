#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/InputState.h"

namespace KE {

// The devices as they are at the start of the frame, read from the window system.
//
// Every reading of a key, a button or the pointer is a round trip to the X server, and the
// game asks for each bound key and the aim at every step, two steps a frame and more: each
// reading is therefore taken once a frame, when first asked for, and kept until NewFrame.
// The game sees input only between frames (the events are taken then), so nothing is lost.
class RealtimeInputState : public InputState {
public:
    // The aim point comes from `aim`: the mouse mapped into the logical view by the window's owner.
    explicit RealtimeInputState(std::function<sf::Vector2i()> aim) : mAim(std::move(aim)) {}
    void NewFrame() override;
    bool IsKeyHeld(sf::Keyboard::Key key) const override;
    bool IsButtonHeld(sf::Mouse::Button button) const override;
    sf::Vector2i AimPoint() const override;

    enum class Reading : std::uint8_t { Unread, Up, Held };

private:

    std::function<sf::Vector2i()> mAim;
    mutable std::array<Reading, sf::Keyboard::KeyCount> mKeys{};
    mutable std::array<Reading, sf::Mouse::ButtonCount> mButtons{};
    mutable std::optional<sf::Vector2i> mAimPoint;
};

}  // namespace KE
