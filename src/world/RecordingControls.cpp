#include "world/RecordingControls.h"


namespace KE {

RecordingControls::RecordingControls(ShipControls& devices, StepInput& record) : mDevices(devices), mRecord(record) {
    // Held state is taken once for the whole step, so the step reads one consistent picture
    // and the record holds it whether or not the session looked.
    mRecord.held = 0;
    mRecord.taps = 0;
    for (ShipControl c : StepInput::kHeldControls)
        if (mDevices.Held(c)) mRecord.held |= StepInput::BitOf(c);
    // Each way's push is the one the session uses: up before down, left before right.
    const auto pushOf = [this](ShipControl first, ShipControl second) {
        const ShipControl used = Held(first) ? first : second;
        const int push = Held(used) ? mDevices.Push(used) : ShipControls::kFullPush;
        return static_cast<std::uint8_t>(push >= 1 && push <= ShipControls::kFullPush ? push : ShipControls::kFullPush);
    };
    mRecord.pushX = pushOf(ShipControl::MoveLeft, ShipControl::MoveRight);
    mRecord.pushY = pushOf(ShipControl::MoveUp, ShipControl::MoveDown);
}

bool RecordingControls::Held(ShipControl control) const { return (mRecord.held & StepInput::BitOf(control)) != 0; }

bool RecordingControls::Take(ShipControl control) {
    if (!mDevices.Take(control)) return false;
    mRecord.taps |= StepInput::BitOf(control);
    return true;
}

}  // namespace KE
