#include "ui/MenuItem.h"

#include <utility>

namespace KE {

MenuItem::MenuItem(std::string id, std::string label)
    : mKind(kButton), mId(std::move(id)), mLabel(std::move(label)) {}

MenuItem::MenuItem(std::string id, std::string label, bool* toggleTarget)
    : mKind(kToggle), mId(std::move(id)), mLabel(std::move(label)), mToggleTarget(toggleTarget) {}

MenuItem::MenuItem(std::string id, std::string label, std::string linkTarget)
    : mKind(kPageLink), mId(std::move(id)), mLabel(std::move(label)), mLinkTarget(std::move(linkTarget)) {}

MenuItem::MenuItem(std::string id, std::string label, float* sliderTarget)
    : mKind(kSlider), mId(std::move(id)), mLabel(std::move(label)), mSliderTarget(sliderTarget) {}

}  // namespace KE
