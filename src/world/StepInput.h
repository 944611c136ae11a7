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

    static constexpr std::uint8_t BitOf(ShipControl control) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(control));
    }
    bool operator==(const StepInput& o) const {
        return held == o.held && taps == o.taps && focus == o.focus && aim == o.aim;
    }
    bool operator!=(const StepInput& o) const { return !(*this == o); }
};

}  // namespace KE
