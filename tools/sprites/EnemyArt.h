#pragma once
#include "SheetPlan.h"

#include <vector>

namespace Sprites {

// The other regular enemies: sniper, kamikaze, ricochet, homing launcher and volatile.
std::vector<SheetPlan> EnemySheets();

}  // namespace Sprites
