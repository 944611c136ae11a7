/*
 * Answers the ship's queries by mapping a control to its bound action, then asking keys and mouse
 * buttons before the pad. Held and Push only look at the state, while Take uses a press up. Pad
 * movement goes through StickPush in both Held and Push, so the two agree on where the dead zone
 * ends.
 */
#include "ui/DeviceControls.h"

#include <algorithm>
#include <cmath>

#include "platform/InputManager.h"
#include "platform/InputState.h"

namespace KE {

namespace {
// The bound action behind each of the ship's controls.
BoundAction ActionOf(ShipControl control) {
    switch (control) {
        case ShipControl::MoveUp: return BoundAction::MoveUp;
        case ShipControl::MoveDown: return BoundAction::MoveDown;
        case ShipControl::MoveLeft: return BoundAction::MoveLeft;
        case ShipControl::MoveRight: return BoundAction::MoveRight;
        case ShipControl::Laser: return BoundAction::Laser;
        case ShipControl::MiniNova: return BoundAction::MiniNova;
        case ShipControl::Nova: return BoundAction::Nova;
        case ShipControl::Charge: return BoundAction::Charge;
    }
    return BoundAction::MoveUp;
}

bool IsMovement(ShipControl control) {
    return control == ShipControl::MoveUp || control == ShipControl::MoveDown || control == ShipControl::MoveLeft ||
           control == ShipControl::MoveRight;
}
}  // namespace

bool DeviceControls::KeyHeld(ShipControl control) const {
    for (const BoundInput& input : mPresses.Bindings().Inputs(ActionOf(control)))
        if (input.device == BoundInput::Device::Mouse ? mHeld.IsButtonHeld(input.button) : mHeld.IsKeyHeld(input.key))
            return true;
    return false;
}

int DeviceControls::StickPush(ShipControl control) const {
    const float amount = mPresses.PadAmount(ActionOf(control));
    const float dead = InputManager::kPadFeel.moveDeadZone;
    // A lean exactly at the dead zone is still rest, so the minimum of 1 below applies only past
    // it.
    if (amount <= dead) return 0;
    // The lean past the dead zone, over the rest of the travel, in whole sixteenths.
    const float share = (amount - dead) / (1.0f - dead);
    // In sixteenths, a share of 0.5 gives 8, while 0.02 rounds to 0 and is raised to 1, so a
    // slight lean still counts as held.
    return std::clamp(static_cast<int>(std::lround(share * ShipControls::kFullPush)), 1, ShipControls::kFullPush);
}

bool DeviceControls::Held(ShipControl control) const {
    if (KeyHeld(control)) return true;
    return IsMovement(control) ? StickPush(control) > 0 : mPresses.IsPadBoundHeld(ActionOf(control));
}

int DeviceControls::Push(ShipControl control) const {
    if (KeyHeld(control)) return ShipControls::kFullPush;
    // A control that is no movement gets no push from the pad, even while Held reports it.
    return IsMovement(control) ? StickPush(control) : 0;
}

bool DeviceControls::Take(ShipControl control) {
    // When the key's press answers, the pad's is not consumed in this call.
    if (mPresses.ConsumeBound(ActionOf(control)) || mPresses.ConsumePadBound(ActionOf(control))) return true;
    // Both buttons are taken, so neither press lingers for a later screen.
    if (!mContinuing || control != ShipControl::Nova) return false;
    // Two separate statements, since joining the calls with || would skip Start whenever A was
    // pressed.
    const bool a = mPresses.ConsumePadButton(GamePad::kButtonA);
    const bool start = mPresses.ConsumePadButton(GamePad::kButtonStart);
    return a || start;
}

}  // namespace KE
