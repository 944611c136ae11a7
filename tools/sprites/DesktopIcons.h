#pragma once
#include <vector>

#include "SheetPlan.h"

namespace Sprites {

// The application icon at the sizes desktops ask for (hicolor NxN), drawn from the same
// badge as the window's 32-pixel icon, scaled up as vectors rather than as pixels.
class DesktopIcons {
public:
    static const std::vector<int>& Sizes();
    // One plan per size, written as talymar-N.png.
    static std::vector<SheetPlan> Plans();
};

}  // namespace Sprites
