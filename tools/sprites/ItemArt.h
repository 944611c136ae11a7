#pragma once
#include "SheetPlan.h"

#include <vector>

namespace Sprites {

// The homing bomb and the shield pickup.
std::vector<SheetPlan> ItemSheets();

}  // namespace Sprites
