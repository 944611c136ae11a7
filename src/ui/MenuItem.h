#pragma once
#include <string>
#include <vector>

namespace KE {

// One line of a menu page: a button, an on/off toggle, a link to another page, a 0..1
// slider or a choice among a few words. Toggles, sliders and choices show and change a value
// the owning screen keeps; the item only borrows it. An empty label makes the line a spacer
// that keyboard selection skips.
class MenuItem {
public:
    enum class Kind { Button, Toggle, PageLink, Slider, Choice };

    MenuItem(std::string id, std::string label);
    MenuItem(std::string id, std::string label, bool* toggleTarget);
    MenuItem(std::string id, std::string label, std::string linkTarget);
    MenuItem(std::string id, std::string label, float* sliderTarget);
    // The target is the index of the word shown, kept within the words.
    MenuItem(std::string id, std::string label, int* choiceTarget, std::vector<std::string> choices);

    bool IsSpacer() const { return mLabel.empty(); }
    // What the value column shows: ON or OFF, the chosen word, or a button's mValue.
    std::string ValueText() const;
    // Steps a choice to the next (direction > 0) or previous word, round the end.
    void StepChoice(int direction);

    Kind mKind;
    std::string mId;
    std::string mLabel;
    // Slides towards kSelectedOffset while the item is selected, back to 0 otherwise.
    float mXOffset = 0.0f;
    bool* mToggleTarget = nullptr;
    float* mSliderTarget = nullptr;
    int* mChoiceTarget = nullptr;
    std::vector<std::string> mChoices;
    std::string mLinkTarget;
    // A button's value column, set by its owner (the key an action is bound to).
    std::string mValue;
    // A second value column where the page has one (the pad control an action is bound to).
    std::string mDetail;
};

}  // namespace KE
