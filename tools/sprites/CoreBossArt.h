#pragma once
#include "SheetPlan.h"

#include <vector>

namespace Sprites {

// Bosses 3 and 4, and Boss 4's smoke and laser.
std::vector<SheetPlan> CoreBossSheets();

}  // namespace Sprites
