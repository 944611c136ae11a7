#pragma once
#include <SFML/System/Vector2.hpp>
#include <cstdint>

#include "world/ShipControls.h"

namespace KE {

// What the pilot did in one fixed step: everything the game session read from the controls.
// A game is its seed, its start wave and one of these per step; a replay stores exactly that.
struct StepInput {
    // The controls the session reads as held (the rest it only takes as presses).
    static constexpr ShipControl kHeldControls[] = {ShipControl::MoveUp, ShipControl::MoveDown, ShipControl::MoveLeft,
                                                    ShipControl::MoveRight, ShipControl::Laser};

    std::uint8_t held = 0;  // a bit per control of kHeldControls held (BitOf)
    std::uint8_t taps = 0;  // a bit per press the session took in this step (BitOf)
    bool focus = true;      // the window had the focus (without it the ship glides to a stop)
    sf::Vector2i aim;       // the aim point in the world's units
    // The push of the held horizontal and vertical movement (ShipControls::Push); full when
    // that way is not held, so steps that differ in nothing the session reads compare equal.
    std::uint8_t pushX = ShipControls::kFullPush;
    std::uint8_t pushY = ShipControls::kFullPush;

    static constexpr std::uint8_t BitOf(ShipControl control) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(control));
    }
    bool operator==(const StepInput& o) const {
        return held == o.held && taps == o.taps && focus == o.focus && aim == o.aim && pushX == o.pushX &&
               pushY == o.pushY;
    }
    bool operator!=(const StepInput& o) const { return !(*this == o); }
    // The recorded push of a movement control: the push of its way when held, else 0.
    int PushOf(ShipControl control) const {
        if ((held & BitOf(control)) == 0) return 0;
        return control == ShipControl::MoveLeft || control == ShipControl::MoveRight ? pushX : pushY;
    }
};

}  // namespace KE
