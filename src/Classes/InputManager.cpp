/*
 * Turns window events and gamepad polls into answers to two questions: is something held, and is
 * there a new press to consume. For keys and mouse buttons, presence in the map means held, and
 * the value true means the press is not yet consumed. Pad buttons compare the current poll with
 * the previous one, and stick directions use one latch per axis. A successful consume or
 * IsPadDirection call changes this state, so the same press is reported once.
 */
#include "Classes/InputManager.h"

#include <cmath>
#include <cstdlib>

namespace KE {
namespace {
// Clears a pending press of a held key or button; true when there was one to clear.
template <typename Code>
bool ConsumePress(std::map<Code, bool>& held, Code code) {
    auto it = held.find(code);
    if (it == held.end() || !it->second) return false;
    // The entry stays with the value false: the key still counts as held, and an auto-repeat
    // cannot bring the press back before a release.
    it->second = false;
    return true;
}

double DeadZoned(int raw, int deadZone) {
    if (std::abs(raw) < deadZone) return 0.0;
    // Values outside the dead zone are not rescaled: 16384 gives about 0.5, and the result jumps
    // from 0 straight to deadZone / 32767.
    const double v = raw / 32767.0;
    return v > 1.0 ? 1.0 : v;
}
}  // namespace

InputManager::InputManager(Core* core, std::unique_ptr<GamePad> pad) : mCore(core), mPad(std::move(pad)) {}

void InputManager::HandleEvent(const sf::Event& event) {
    switch (event.type) {
        case sf::Event::KeyPressed:
            mKeys.emplace(event.key.code, true);  // an auto-repeat of a held key changes nothing
            break;
        case sf::Event::KeyReleased:
            mKeys.erase(event.key.code);
            break;
        case sf::Event::MouseButtonPressed:
            mButtons.emplace(event.mouseButton.button, true);
            break;
        case sf::Event::MouseButtonReleased:
            mButtons.erase(event.mouseButton.button);
            break;
        default:
            break;
    }
}

void InputManager::PollGamepad() {
    PadState state;
    mPadConnected = mPad && mPad->Read(state);
    // The old buttons and axes stay in place when the read fails, so readers must check
    // mPadConnected first.
    if (!mPadConnected) return;
    mPadState = state;
    // This must precede the overwrite below. A second poll in one frame would make a fresh press
    // look old.
    mPreviousButtons = mCurrentButtons;
    mCurrentButtons = state.buttons;
    mAxes[0] = DeadZoned(state.thumbLX, kLeftDeadZone);
    mAxes[1] = DeadZoned(state.thumbLY, kLeftDeadZone);
    mAxes[2] = DeadZoned(state.thumbRX, kRightDeadZone);
    mAxes[3] = DeadZoned(state.thumbRY, kRightDeadZone);
    for (std::size_t i = 0; i < mLatches.size(); ++i)
        if (mLatches[i] != 0 && std::fabs(mAxes[i]) < kDirectionThreshold) mLatches[i] = 0;
}

bool InputManager::IsKeyDown(sf::Keyboard::Key key) const { return mKeys.count(key) != 0; }

bool InputManager::ConsumeKey(sf::Keyboard::Key key) { return ConsumePress(mKeys, key); }

bool InputManager::IsMouseButtonDown(sf::Mouse::Button button) const { return mButtons.count(button) != 0; }

bool InputManager::ConsumeMouseButton(sf::Mouse::Button button) { return ConsumePress(mButtons, button); }

bool InputManager::IsPadConnected() const {
    // The frame's poll has just read pad 0; asking the device again would only repeat it.
    return mPadConnected;
}

bool InputManager::ConsumePadButton(std::uint16_t mask) {
    if (!mPadConnected) return false;
    if ((mCurrentButtons & mask) && !(mPreviousButtons & mask)) {
        // Marking the press as already seen makes a second call before the next poll return false.
        mPreviousButtons |= mask;
        return true;
    }
    return false;
}

bool InputManager::IsPadDirection(int code) {
    if (!mPadConnected || code < kLeftUp || code > kRightLeft) return false;
    const int index = code - kLeftUp;
    const bool right = index >= 4;
    const int dir = index % 4;  // up, right, down, left
    // Example: index 5 is the right stick with dir 1, so axis 2, the right stick's X, must be at
    // or above the threshold.
    const std::size_t axis = (right ? 2 : 0) + ((dir == 0 || dir == 2) ? 1 : 0);
    const double v = mAxes[axis];
    const bool holds = (dir == 0 || dir == 1) ? v >= kDirectionThreshold : v <= -kDirectionThreshold;
    if (!holds || mLatches[axis] != 0) return false;
    mLatches[axis] = v > 0 ? 1 : -1;
    return true;
}

// A key still down after this counts as a new press if an auto-repeat event arrives. Pad state and
// latches are untouched.
void InputManager::ClearHeld() {
    mKeys.clear();
    mButtons.clear();
}

}  // namespace KE
