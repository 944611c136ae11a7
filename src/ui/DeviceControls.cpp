#include "ui/DeviceControls.h"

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
}  // namespace

bool DeviceControls::Held(ShipControl control) const {
    for (const BoundInput& input : mPresses.Bindings().Inputs(ActionOf(control)))
        if (input.device == BoundInput::Device::Mouse ? mHeld.IsButtonHeld(input.button) : mHeld.IsKeyHeld(input.key))
            return true;
    return false;
}

bool DeviceControls::Take(ShipControl control) {
    if (mPresses.ConsumeBound(ActionOf(control))) return true;
    // Both buttons are taken, so neither press lingers for a later screen.
    if (!mContinuing || control != ShipControl::Nova) return false;
    const bool a = mPresses.ConsumePadButton(GamePad::kButtonA);
    const bool start = mPresses.ConsumePadButton(GamePad::kButtonStart);
    return a || start;
}

}  // namespace KE
