/*
 * Builds menu lines and handles what depends on their kind: the text of the value column and the
 * stepping of a choice. The constructor chosen by the argument types sets the kind and at most one
 * target pointer; the others stay null.
 */
#include "ui/MenuItem.h"

#include <utility>

namespace KE {

MenuItem::MenuItem(std::string id, std::string label)
    : mKind(Kind::Button), mId(std::move(id)), mLabel(std::move(label)) {}

MenuItem::MenuItem(std::string id, std::string label, bool* toggleTarget)
    : mKind(Kind::Toggle), mId(std::move(id)), mLabel(std::move(label)), mToggleTarget(toggleTarget) {}

MenuItem::MenuItem(std::string id, std::string label, std::string linkTarget)
    : mKind(Kind::PageLink), mId(std::move(id)), mLabel(std::move(label)), mLinkTarget(std::move(linkTarget)) {}

MenuItem::MenuItem(std::string id, std::string label, float* sliderTarget)
    : mKind(Kind::Slider), mId(std::move(id)), mLabel(std::move(label)), mSliderTarget(sliderTarget) {}

MenuItem::MenuItem(std::string id, std::string label, int* choiceTarget, std::vector<std::string> choices)
    : mKind(Kind::Choice),
      mId(std::move(id)),
      mLabel(std::move(label)),
      mChoiceTarget(choiceTarget),
      mChoices(std::move(choices)) {}

std::string MenuItem::ValueText() const {
    switch (mKind) {
        case Kind::Toggle: return mToggleTarget ? (*mToggleTarget ? "ON" : "OFF") : "";
        case Kind::Choice:
            // An index outside the words gives an empty text instead of a read past the list.
            if (!mChoiceTarget || *mChoiceTarget < 0 || *mChoiceTarget >= static_cast<int>(mChoices.size())) return "";
            return mChoices[static_cast<std::size_t>(*mChoiceTarget)];
        case Kind::Button: return mValue;
        case Kind::PageLink:
        case Kind::Slider: return "";
    }
    return "";
}

void MenuItem::StepChoice(int direction) {
    if (!mChoiceTarget || mChoices.empty()) return;
    const int n = static_cast<int>(mChoices.size());
    // The double modulo brings even a negative index into range: with 3 words, -1 becomes 2.
    // Stepping back adds n - 1, so 0 goes to 2 without turning negative.
    const int from = (*mChoiceTarget % n + n) % n;
    *mChoiceTarget = (from + (direction < 0 ? n - 1 : 1)) % n;
}

}  // namespace KE
