#include "platform/RealtimeInputState.h"

namespace KE {

namespace {
// The reading kept in `slot`, taken with `read` if this frame has none yet.
template <typename Read>
bool Kept(RealtimeInputState::Reading& slot, const Read& read) {
    if (slot == RealtimeInputState::Reading::Unread)
        slot = read() ? RealtimeInputState::Reading::Held : RealtimeInputState::Reading::Up;
    return slot == RealtimeInputState::Reading::Held;
}
}  // namespace

void RealtimeInputState::NewFrame() {
    mKeys.fill(Reading::Unread);
    mButtons.fill(Reading::Unread);
    mAimPoint.reset();
}

bool RealtimeInputState::IsKeyHeld(sf::Keyboard::Key key) const {
    // A key outside the keyboard's list (sf::Keyboard::Unknown) is never held.
    if (key < 0 || key >= sf::Keyboard::KeyCount) return false;
    return Kept(mKeys[static_cast<std::size_t>(key)], [key] { return sf::Keyboard::isKeyPressed(key); });
}

bool RealtimeInputState::IsButtonHeld(sf::Mouse::Button button) const {
    if (button < 0 || button >= sf::Mouse::ButtonCount) return false;
    return Kept(mButtons[static_cast<std::size_t>(button)], [button] { return sf::Mouse::isButtonPressed(button); });
}

sf::Vector2i RealtimeInputState::AimPoint() const {
    if (!mAimPoint) mAimPoint = mAim();
    return *mAimPoint;
}

}  // namespace KE
