#pragma once

namespace KE {

// What the pilot can do, whatever device does it.
enum class ShipControl { MoveUp, MoveDown, MoveLeft, MoveRight, Laser, MiniNova, Nova, Charge };

// Where the game session reads its controls: held for movement and the laser, taken for the
// rest. A tap is taken only when the rule it serves can act on it, so one the game cannot use
// yet (the laser during the arrival, a held button) is left for later, as the devices keep it.
class ShipControls {
public:
    virtual ~ShipControls() = default;
    virtual bool Held(ShipControl control) const = 0;
    // True once for each press of the control; the press is used up.
    virtual bool Take(ShipControl control) = 0;
};

}  // namespace KE
