#pragma once
#include <string>

namespace KE {

// One line of a menu page: a button, an on/off toggle, a link to another page or a 0..1
// slider. Toggles and sliders show and change a value the owning screen keeps; the item
// only borrows it. An empty label makes the line a spacer that keyboard selection skips.
class MenuItem {
public:
    enum Kind { kButton = 0, kToggle = 1, kPageLink = 4, kSlider = 6 };

    MenuItem(std::string id, std::string label);
    MenuItem(std::string id, std::string label, bool* toggleTarget);
    MenuItem(std::string id, std::string label, std::string linkTarget);
    MenuItem(std::string id, std::string label, float* sliderTarget);

    bool IsSpacer() const { return mLabel.empty(); }

    Kind mKind;
    std::string mId;
    std::string mLabel;
    // Slides towards kSelectedOffset while the item is selected, back to 0 otherwise.
    float mXOffset = 0.0f;
    bool* mToggleTarget = nullptr;
    float* mSliderTarget = nullptr;
    std::string mLinkTarget;
};

}  // namespace KE
