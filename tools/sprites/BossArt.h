#pragma once
#include "SheetPlan.h"

#include <vector>

namespace Sprites {

// Bosses 1 and 2, and Boss 2's additive charging overlay.
std::vector<SheetPlan> BossSheets();

}  // namespace Sprites
