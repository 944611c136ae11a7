#pragma once

namespace KE {

// What the pilot can do, whatever device does it.
enum class ShipControl { MoveUp, MoveDown, MoveLeft, MoveRight, Laser, MiniNova, Nova, Charge };

// Where the game session reads its controls: held for movement and the laser, taken for the
// rest. A tap is taken only when the rule it serves can act on it, so one the game cannot use
// yet (the laser during the arrival, a held button) is left for later, as the devices keep it.
class ShipControls {
public:
    // How hard a held movement pushes the ship, in sixteenths: a key pushes fully, a stick by
    // how far it leans. Whole steps keep a game's replay exact and its runs of input long.
    static constexpr int kFullPush = 16;

    virtual ~ShipControls() = default;
    virtual bool Held(ShipControl control) const = 0;
    // The push of a held movement control (1 to kFullPush), 0 when it is not held.
    virtual int Push(ShipControl control) const { return Held(control) ? kFullPush : 0; }
    // True once for each press of the control; the press is used up.
    virtual bool Take(ShipControl control) = 0;
};

}  // namespace KE
