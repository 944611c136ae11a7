#pragma once
#include "world/ShipControls.h"
#include "world/StepInput.h"

namespace KE {

// Passes the devices' controls to the game session and notes in a step's input what the session
// read: every control held, and the presses it took.
class RecordingControls : public ShipControls {
public:
    RecordingControls(ShipControls& devices, StepInput& record);
    bool Held(ShipControl control) const override;
    int Push(ShipControl control) const override { return mRecord.PushOf(control); }
    bool Take(ShipControl control) override;

private:
    ShipControls& mDevices;
    StepInput& mRecord;
};

}  // namespace KE
