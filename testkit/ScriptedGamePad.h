#pragma once
#include "platform/GamePad.h"

namespace KETest {

// A game pad as a test holds it: connected or not, its buttons and sticks as set.
class ScriptedGamePad : public KE::GamePad {
public:
    bool Read(KE::PadState& out) override {
        if (!connected) return false;
        out = state;
        return true;
    }
    bool connected = true;
    KE::PadState state;
};

}  // namespace KETest
