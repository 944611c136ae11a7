#pragma once
#include "world/ShipControls.h"

namespace KE {

class InputManager;
class InputState;

// The ship's controls on the keyboard and mouse, as the input manager's bindings place them
// (by default W A S D and the arrows move, the left button fires the laser, the right button
// throws a mini nova, Space sets off the nova, E charges). Held state comes from the input
// state (the devices in play, a script in tests), presses from the input manager.
class DeviceControls : public ShipControls {
public:
    DeviceControls(InputManager& presses, const InputState& held) : mPresses(presses), mHeld(held) {}
    bool Held(ShipControl control) const override;
    bool Take(ShipControl control) override;

private:
    InputManager& mPresses;
    const InputState& mHeld;
};

}  // namespace KE
