#pragma once
#include "platform/GamePad.h"

namespace KETest {

// A game pad as a test holds it: connected or not, its buttons and sticks as set.
class ScriptedGamePad : public KE::GamePad {
public:
    using Axis = KE::PadState::Axis;

    bool Read(KE::PadState& out) override {
        if (!connected) return false;
        out = state;
        return true;
    }
    // The device's button `number` down or up, and the menus' A, B and Start with it where the
    // common layout puts them (0, 1 and 7), as the real pad reports both.
    void SetButton(int number, bool down) {
        const std::uint32_t bit = 1u << number;
        state.rawButtons = down ? state.rawButtons | bit : state.rawButtons & ~bit;
        const std::uint16_t menu = number == 0   ? KE::GamePad::kButtonA
                                   : number == 1 ? KE::GamePad::kButtonB
                                   : number == 7 ? KE::GamePad::kButtonStart
                                                 : 0;
        state.buttons = static_cast<std::uint16_t>(down ? state.buttons | menu : state.buttons & ~menu);
    }
    // An axis at `percent` (-100 to 100; a stick's y runs down, a trigger rests at -100).
    void Lean(Axis axis, float percent) { state.axes[axis] = percent; }
    // Triggers let go, sticks centred.
    void RestAxes() {
        state.axes = {};
        state.axes[KE::PadState::Z] = state.axes[KE::PadState::R] = -100.0f;
    }

    bool connected = true;
    KE::PadState state;
};

}  // namespace KETest
