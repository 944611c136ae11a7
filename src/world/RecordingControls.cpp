#include "world/RecordingControls.h"


namespace KE {

RecordingControls::RecordingControls(ShipControls& devices, StepInput& record) : mDevices(devices), mRecord(record) {
    // Held state is taken once for the whole step, so the step reads one consistent picture
    // and the record holds it whether or not the session looked.
    mRecord.held = 0;
    mRecord.taps = 0;
    for (ShipControl c : StepInput::kHeldControls)
        if (mDevices.Held(c)) mRecord.held |= StepInput::BitOf(c);
}

bool RecordingControls::Held(ShipControl control) const { return (mRecord.held & StepInput::BitOf(control)) != 0; }

bool RecordingControls::Take(ShipControl control) {
    if (!mDevices.Take(control)) return false;
    mRecord.taps |= StepInput::BitOf(control);
    return true;
}

}  // namespace KE
