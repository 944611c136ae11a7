#pragma once
#include "world/ShipControls.h"

namespace KE {

class InputManager;
class InputState;

// The ship's controls on the keyboard, the mouse and the pad, as the input manager's bindings
// place them (by default W A S D and the arrows move, the left button fires the laser, the right
// button throws a mini nova, Space sets off the nova, E charges; on the pad the left stick moves,
// the triggers fire the laser and the mini nova, the shoulders the nova and the charge). Held
// keys come from the input state (the devices in play, a script in tests), presses and the pad
// from the input manager. A stick pushes the ship by how far it leans; a key always fully.
//
// While the game waits on its death or victory screen (`continuing`), the pad's A and Start
// give the press that goes on from there, as the nova's key does: the game reads it as the
// nova control there, so a replay needs nothing new.
class DeviceControls : public ShipControls {
public:
    DeviceControls(InputManager& presses, const InputState& held, bool continuing = false)
        : mPresses(presses), mHeld(held), mContinuing(continuing) {}
    bool Held(ShipControl control) const override;
    int Push(ShipControl control) const override;
    bool Take(ShipControl control) override;

private:
    bool KeyHeld(ShipControl control) const;
    // The stick's push of a movement, 0 while it leans no further than its dead zone.
    int StickPush(ShipControl control) const;

    InputManager& mPresses;
    const InputState& mHeld;
    bool mContinuing;
};

}  // namespace KE
