/*
 * Builds the desktop icon plans by finding appIcon.png among all the sheets and wrapping its draw
 * function in a scale, once per entry of Sizes().
 */
#include "DesktopIcons.h"

#include <stdexcept>
#include <string>

namespace Sprites {

namespace {
constexpr int kBadgeSize = 32;  // the size the window icon's badge is drawn at
}  // namespace

const std::vector<int>& DesktopIcons::Sizes() {
    static const std::vector<int> sizes{48, 64, 128, 256};
    return sizes;
}

std::vector<SheetPlan> DesktopIcons::Plans() {
    const SheetPlan* badge = nullptr;
    // Kept in a local because badge points into it until the last plan is built.
    const std::vector<SheetPlan> all = AllSheets();
    for (const SheetPlan& plan : all)
        if (plan.file == "appIcon.png") badge = &plan;
    if (!badge) throw std::runtime_error("no appIcon.png among the sheets to draw the desktop icons from");

    std::vector<SheetPlan> plans;
    for (int size : Sizes()) {
        // 48 gives 1.5 and 256 gives 8; without the cast, 48 / 32 would truncate to 1.
        const double scale = static_cast<double>(size) / kBadgeSize;
        // The closure holds its own copy of draw, since the returned plans outlive the local
        // sheets.
        SheetPlan plan = SingleImage("talymar-" + std::to_string(size) + ".png", size,
                                     [draw = badge->draw, scale](cairo_t* cr, int frame) {
                                         cairo_scale(cr, scale, scale);
                                         draw(cr, frame);
                                     });
        plan.fullFrame = true;
        plans.push_back(plan);
    }
    return plans;
}

}  // namespace Sprites
