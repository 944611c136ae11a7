/*
 * Turns window events and a polled pad into state that is either held or pending, where pending is
 * a press that some query may take once. HandleEvent feeds the keys and mouse buttons, and
 * PollGamepad feeds the pad's bound actions, menu buttons and stick axes. The Consume methods take
 * a press so that a second query for it fails, while the held queries change nothing. Presses
 * outlive their release until they are consumed or ExpireReleasedPresses drops them. The pad
 * queries depend on the last PollGamepad and answer no, zero or nothing while no pad is connected.
 */
#include "platform/InputManager.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace KE {
namespace {
using Press = InputManager::Press;

// Clears a pending press of a key or button; true when there was one to clear.
template <typename Code>
bool ConsumePress(std::map<Code, Press>& presses, Code code) {
    auto it = presses.find(code);
    if (it == presses.end() || !it->second.pending) return false;
    it->second.pending = false;
    if (!it->second.held) presses.erase(it);
    return true;
}

// An entry exists only while its code is held or pending. A second tap before the first is taken
// merges with it, since pending is a flag and not a count.
template <typename Code>
void PressDown(std::map<Code, Press>& presses, Code code) {
    Press& p = presses[code];
    if (p.held) return;  // an auto-repeat of a held key changes nothing
    p.held = true;
    p.pending = true;
}

template <typename Code>
void PressUp(std::map<Code, Press>& presses, Code code) {
    auto it = presses.find(code);
    if (it == presses.end()) return;
    it->second.held = false;
    if (!it->second.pending) presses.erase(it);  // a tap not yet taken waits for its query
}

template <typename Code>
bool IsHeld(const std::map<Code, Press>& presses, Code code) {
    const auto it = presses.find(code);
    return it != presses.end() && it->second.held;
}

template <typename Code>
void DropReleased(std::map<Code, Press>& presses) {
    for (auto it = presses.begin(); it != presses.end();)
        it = it->second.held ? std::next(it) : presses.erase(it);
}

// The value is not rescaled beyond the dead zone, so it jumps from 0 straight to raw / 32767: with
// a dead zone of 8000, 7999 gives 0 and 8000 gives about 0.24.
double DeadZoned(int raw, int deadZone) {
    if (std::abs(raw) < deadZone) return 0.0;
    const double v = raw / 32767.0;
    return v > 1.0 ? 1.0 : v;
}
}  // namespace

InputManager::InputManager(std::unique_ptr<GamePad> pad) : mPad(std::move(pad)) {}

// Stops at the first input that had a press, so when two inputs of one action are both pending,
// the second stays for the next call.
bool InputManager::ConsumeBound(BoundAction action) {
    for (const BoundInput& input : mBindings.Inputs(action))
        if (input.device == BoundInput::Device::Mouse ? ConsumeMouseButton(input.button) : ConsumeKey(input.key))
            return true;
    return false;
}

void InputManager::HandleEvent(const sf::Event& event) {
    switch (event.type) {
        case sf::Event::KeyPressed:
            // Keys leave mPadInUse alone; of the events here, only a mouse press or movement
            // clears it.
            PressDown(mKeys, event.key.code);
            break;
        case sf::Event::KeyReleased:
            PressUp(mKeys, event.key.code);
            break;
        case sf::Event::MouseButtonPressed:
            PressDown(mButtons, event.mouseButton.button);
            mPadInUse = false;
            break;
        case sf::Event::MouseMoved:
            mPadInUse = false;
            ++mPointerMoves;
            break;
        case sf::Event::MouseButtonReleased:
            PressUp(mButtons, event.mouseButton.button);
            break;
        default:
            break;
    }
}

void InputManager::PollGamepad() {
    PadState state;
    const bool wasConnected = mPadConnected;
    mPadConnected = mPad && mPad->Read(state);
    if (!mPadConnected) {
        // A pad pulled out mid-press never reports the release.
        if (wasConnected) {
            mPadState = PadState{};
            mPadPresses.fill(Press{});
            mPadInUse = false;
            mLastPadAim.reset();
        }
        return;
    }
    // Has to come before the loop, because PadAmount and PadAim read mPadState and not the local
    // copy.
    mPadState = state;
    for (const ControlBindings::Action& a : ControlBindings::Actions()) {
        Press& press = mPadPresses[static_cast<std::size_t>(a.action)];
        const float amount = PadAmount(a.action);
        // Two thresholds keep an analog input from chattering: an amount from releaseAt up to just
        // under pressAt leaves the press as it was. A release keeps pending, so a short pull can
        // still be consumed.
        if (!press.held && amount >= kPadFeel.pressAt) {
            press.held = true;
            press.pending = true;
        } else if (press.held && amount < kPadFeel.releaseAt) {
            press.held = false;
        }
        if (press.held || amount > kPadFeel.moveDeadZone) mPadInUse = true;
    }
    if (const std::optional<sf::Vector2f> aim = PadAim()) {
        const float length = std::hypot(aim->x, aim->y);
        // PadAim returns only leans of at least aimDeadZone, so that value must stay above zero
        // for this division. The last direction is kept when the stick returns to centre.
        mLastPadAim = sf::Vector2f(aim->x / length, aim->y / length);
        mPadInUse = true;
    }
    // Each poll replaces the previous mask, so a menu button's press can be consumed only until
    // the next poll.
    mPreviousButtons = mCurrentButtons;
    mCurrentButtons = state.buttons;
    // Any button pressed on the pad (the menus' ones too) puts it in use.
    if (mCurrentButtons & ~mPreviousButtons) mPadInUse = true;
    mAxes[0] = DeadZoned(state.thumbLX, kLeftDeadZone);
    mAxes[1] = DeadZoned(state.thumbLY, kLeftDeadZone);
    mAxes[2] = DeadZoned(state.thumbRX, kRightDeadZone);
    mAxes[3] = DeadZoned(state.thumbRY, kRightDeadZone);
    for (std::size_t i = 0; i < mLatches.size(); ++i)
        if (mLatches[i] != 0 && std::fabs(mAxes[i]) < kDirectionThreshold) mLatches[i] = 0;
}

bool InputManager::IsKeyDown(sf::Keyboard::Key key) const { return IsHeld(mKeys, key); }

bool InputManager::ConsumeKey(sf::Keyboard::Key key) { return ConsumePress(mKeys, key); }

bool InputManager::IsMouseButtonDown(sf::Mouse::Button button) const { return IsHeld(mButtons, button); }

bool InputManager::ConsumeMouseButton(sf::Mouse::Button button) { return ConsumePress(mButtons, button); }

float InputManager::PadAmount(BoundAction action) const {
    return mPadConnected ? mPadBindings.Of(action).Amount(mPadState) : 0.0f;
}

bool InputManager::IsPadBoundHeld(BoundAction action) const {
    return mPadConnected && mPadPresses[static_cast<std::size_t>(action)].held;
}

bool InputManager::ConsumePadBound(BoundAction action) {
    Press& press = mPadPresses[static_cast<std::size_t>(action)];
    if (!mPadConnected || !press.pending) return false;
    press.pending = false;
    return true;
}

// The dead zone is round, measured on both axes together: 0.3 on each gives a length of about
// 0.42. The lean keeps its length and the device's y-down sign, unlike mAxes. An axis index out of
// range counts as 0.
std::optional<sf::Vector2f> InputManager::PadAim() const {
    if (!mPadConnected) return std::nullopt;
    const PadBindings::AimAxes& aim = mPadBindings.Aim();
    const auto axis = [this](int index) {
        return index >= 0 && index < static_cast<int>(PadState::kAxisCount)
                   ? mPadState.axes[static_cast<std::size_t>(index)] / 100.0f
                   : 0.0f;
    };
    const sf::Vector2f lean(axis(aim.horizontal), axis(aim.vertical));
    if (std::hypot(lean.x, lean.y) < kPadFeel.aimDeadZone) return std::nullopt;
    return lean;
}

bool InputManager::IsPadConnected() const {
    // The frame's poll has just read pad 0; asking the device again would only repeat it.
    return mPadConnected;
}

bool InputManager::ConsumePadButton(std::uint16_t mask) {
    if (!mPadConnected) return false;
    if ((mCurrentButtons & mask) && !(mPreviousButtons & mask)) {
        // Marking the mask as already down makes further queries fail until the button is released
        // and pressed again.
        mPreviousButtons |= mask;
        return true;
    }
    return false;
}

// One answer per push: the latch blocks both directions of the axis until PollGamepad sees it back
// under the threshold. The codes must run up, right, down, left for the left stick, then the
// right. Index 6, for instance, is the right stick's down: axis 3, at or below
// -kDirectionThreshold.
bool InputManager::IsPadDirection(int code) {
    if (!mPadConnected || code < kLeftUp || code > kRightLeft) return false;
    const int index = code - kLeftUp;
    const bool right = index >= 4;
    const int dir = index % 4;  // up, right, down, left
    const std::size_t axis = (right ? 2 : 0) + ((dir == 0 || dir == 2) ? 1 : 0);
    const double v = mAxes[axis];
    const bool holds = (dir == 0 || dir == 1) ? v >= kDirectionThreshold : v <= -kDirectionThreshold;
    if (!holds || mLatches[axis] != 0) return false;
    mLatches[axis] = v > 0 ? 1 : -1;
    return true;
}

// Drops taps that ended without being consumed; a press still held stays pending.
void InputManager::ExpireReleasedPresses() {
    DropReleased(mKeys);
    DropReleased(mButtons);
    for (Press& press : mPadPresses)
        if (!press.held) press.pending = false;
}

// Forgets pending presses too, but not the pad's. A later release of a cleared key finds no entry
// and does nothing, while a repeated KeyPressed counts as a new press.
void InputManager::ClearHeld() {
    mKeys.clear();
    mButtons.clear();
}

}  // namespace KE
