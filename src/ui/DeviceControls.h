#pragma once
#include "world/ShipControls.h"

namespace KE {

class InputManager;
class InputState;

// The ship's controls on the keyboard and mouse, as the input manager's bindings place them
// (by default W A S D and the arrows move, the left button fires the laser, the right button
// throws a mini nova, Space sets off the nova, E charges). Held state comes from the input
// state (the devices in play, a script in tests), presses from the input manager.
//
// While the game waits on its death or victory screen (`continuing`), the pad's A and Start
// give the press that goes on from there, as the nova's key does: the game reads it as the
// nova control there, so a replay needs nothing new.
class DeviceControls : public ShipControls {
public:
    DeviceControls(InputManager& presses, const InputState& held, bool continuing = false)
        : mPresses(presses), mHeld(held), mContinuing(continuing) {}
    bool Held(ShipControl control) const override;
    bool Take(ShipControl control) override;

private:
    InputManager& mPresses;
    const InputState& mHeld;
    bool mContinuing;
};

}  // namespace KE
