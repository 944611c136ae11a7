#pragma once
#include "world/ShipControls.h"
#include "world/StepInput.h"

namespace KE {

// A recorded step's input as the session's controls: held as recorded, and each recorded press
// taken once, at the same rule that took it in the game.
class PlaybackControls : public ShipControls {
public:
    explicit PlaybackControls(const StepInput& input) : mInput(input), mHeld(input.held), mTaps(input.taps) {}
    bool Held(ShipControl control) const override { return (mHeld & StepInput::BitOf(control)) != 0; }
    int Push(ShipControl control) const override { return mInput.PushOf(control); }
    bool Take(ShipControl control) override {
        const std::uint8_t bit = StepInput::BitOf(control);
        if ((mTaps & bit) == 0) return false;
        mTaps = static_cast<std::uint8_t>(mTaps & ~bit);
        return true;
    }

private:
    const StepInput& mInput;
    std::uint8_t mHeld;
    std::uint8_t mTaps;
};

}  // namespace KE
