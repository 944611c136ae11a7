#pragma once
#include "SheetPlan.h"

#include <vector>

namespace Sprites {

// The basic and heavy drones: one round family that opens a front hatch to fire.
std::vector<SheetPlan> DroneSheets();

}  // namespace Sprites
