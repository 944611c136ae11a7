#pragma once
#include "SheetPlan.h"

#include <vector>

namespace Sprites {

// The player's ship sheet, the window icon, the life node and the charge button: the only
// cyan things in the game, so the player finds the ship at a glance.
std::vector<SheetPlan> PlayerSheets();

// The ship centred on the current origin, nose along +x, at its game size (about 100 px
// long). `open` runs 0 (gun stowed) .. 1 (gun fully out).
void DrawShip(cairo_t* cr, double open);

}  // namespace Sprites
