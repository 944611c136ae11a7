/*
 * Gives a pad control its strength, its config name and its on-screen label, and turns a config
 * name back into a control. kAxisNames serves both naming and parsing, so its order must match
 * PadState's axis numbers. Name and Parse undo each other for any valid button or axis way, with
 * Parse also ignoring case. Label is for display only; its texts are not what Parse reads.
 */
#include "platform/PadInput.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace KE {

namespace {
const std::array<const char*, PadState::kAxisCount> kAxisNames = {"X", "Y", "Z", "R", "U", "V", "PovX", "PovY"};
constexpr const char* kButtonWord = "button";

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char may hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
}  // namespace

// Axis positions are divided by 100 and only the lean in the bound direction counts. With an axis
// at -60, AxisMinus gives 0.6, while AxisPlus gets -0.6 and is clamped to 0.
float PadInput::Amount(const PadState& state) const {
    switch (kind) {
        case Kind::Button:
            // The range test comes first because shifting by a negative count, or by the width of
            // the type or more, is undefined.
            return index >= 0 && index < kButtonCount && (state.rawButtons >> index) & 1u ? 1.0f : 0.0f;
        case Kind::AxisPlus:
        case Kind::AxisMinus: {
            if (index < 0 || index >= static_cast<int>(PadState::kAxisCount)) return 0.0f;
            const float lean = state.axes[static_cast<std::size_t>(index)] / 100.0f;
            return std::clamp(kind == Kind::AxisPlus ? lean : -lean, 0.0f, 1.0f);
        }
        case Kind::None:
            break;
    }
    return 0.0f;
}

std::string PadInput::AxisName(int axis) {
    return axis >= 0 && axis < static_cast<int>(kAxisNames.size()) ? kAxisNames[static_cast<std::size_t>(axis)] : "";
}

std::optional<int> PadInput::ParseAxis(const std::string& name) {
    const std::string lower = Lower(name);
    for (std::size_t i = 0; i < kAxisNames.size(); ++i)
        if (lower == Lower(kAxisNames[i])) return static_cast<int>(i);
    return std::nullopt;
}

std::string PadInput::Label() const {
    static const std::array<const char*, 11> kButtons = {"A",  "B",     "X",     "Y",  "LB", "RB",
                                                         "Back", "Start", "Guide", "L3", "R3"};
    // Each axis's two ways, minus then plus.
    static const std::array<std::array<const char*, 2>, PadState::kAxisCount> kAxes = {{
        {"LS Left", "LS Right"},
        {"LS Up", "LS Down"},
        {"LT Out", "LT"},
        {"RT Out", "RT"},
        {"RS Left", "RS Right"},
        {"RS Up", "RS Down"},
        {"D-pad Left", "D-pad Right"},
        {"D-pad Up", "D-pad Down"},
    }};
    // The table covers buttons 0 to 10; button 11 falls through to Name and shows as "Button11".
    if (kind == Kind::Button && index >= 0 && index < static_cast<int>(kButtons.size()))
        return kButtons[static_cast<std::size_t>(index)];
    if ((kind == Kind::AxisPlus || kind == Kind::AxisMinus) && index >= 0 &&
        index < static_cast<int>(PadState::kAxisCount))
        return kAxes[static_cast<std::size_t>(index)][kind == Kind::AxisPlus ? 1 : 0];
    return Name();
}

// An index out of range yields the same empty text as Kind::None, so the result alone does not
// tell the two apart.
std::string PadInput::Name() const {
    switch (kind) {
        case Kind::Button:
            return index >= 0 && index < kButtonCount ? "Button" + std::to_string(index) : "";
        case Kind::AxisPlus:
        case Kind::AxisMinus: {
            const std::string axis = AxisName(index);
            return axis.empty() ? "" : axis + (kind == Kind::AxisPlus ? "+" : "-");
        }
        case Kind::None:
            break;
    }
    return "";
}

// Tries the button form first, then an axis name followed by a sign. A bare "button" is too short
// for the first branch and fails in the second, as its last letter is no sign.
std::optional<PadInput> PadInput::Parse(const std::string& name) {
    const std::string lower = Lower(name);
    const std::string word = kButtonWord;
    // One or two characters may follow the word, which also keeps std::stoi below from
    // overflowing.
    if (lower.size() > word.size() && lower.size() <= word.size() + 2 && lower.compare(0, word.size(), word) == 0) {
        const std::string digits = lower.substr(word.size());
        if (!std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::nullopt;
        // Refusing a leading zero leaves each button one spelling apart from case: "Button5" is
        // accepted, "Button05" is not, and "Button0" passes.
        if (digits.size() > 1 && digits[0] == '0') return std::nullopt;
        const int number = std::stoi(digits);
        if (number >= kButtonCount) return std::nullopt;
        return Button(number);
    }
    // The shortest axis form is a letter and a sign. "PovX-" splits into "povx" and '-', giving
    // axis 6 in its minus direction.
    if (lower.size() < 2) return std::nullopt;
    const char sign = lower.back();
    if (sign != '+' && sign != '-') return std::nullopt;
    const std::optional<int> axis = ParseAxis(lower.substr(0, lower.size() - 1));
    if (!axis) return std::nullopt;
    return Axis(*axis, sign == '+');
}

}  // namespace KE
