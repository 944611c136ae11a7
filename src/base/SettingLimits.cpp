#include "base/SettingLimits.h"

#include <boost/algorithm/string/predicate.hpp>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace KE {

namespace {
const std::pair<const char*, SettingLimits::Range> kRanges[] = {
    {"soundvolume", {0, 100}}, {"musicvolume", {0, 100}}, {"soundenabled", {0, 1}},
    {"musicenabled", {0, 1}},  {"fullscreen", {0, 1}},    {"vibration", {0, 1}},
    {"hints", {0, 1}},
};

// Frames a second: the rates common displays run at, and 0 for whatever the display runs at
// (vertical sync). Anything else would beat against the display, so it gets the default.
const std::pair<const char*, SettingLimits::NumberChoices> kNumberChoices[] = {
    {"framerate", {{0, 30, 60, 120, 144}, 60}},
};

// Worded settings read as the player would write them; the screens number the words in
// this order (see ComfortSettings).
const std::pair<const char*, std::vector<std::string>> kChoices[] = {
    {"screenshake", {"off", "half", "full"}},
    {"flashes", {"off", "on"}},
};

// A plain decimal number: an optional sign, digits, and optional decimals, nothing else
// (no exponent, no hex, no "inf"), however many digits; strtod then turns any length of
// digits into a value that at worst is infinite, which still clamps.
bool IsPlainNumber(const std::string& text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
    if (i == start) return false;
    if (i < text.size() && text[i] == '.') {
        const std::size_t decimals = ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == decimals) return false;
    }
    return i == text.size();
}
}  // namespace

const SettingLimits::Range* SettingLimits::Find(const std::string& key) {
    for (const auto& [name, range] : kRanges)
        if (key == name) return &range;
    return nullptr;
}

const SettingLimits::NumberChoices* SettingLimits::FindNumberChoices(const std::string& key) {
    for (const auto& [name, choices] : kNumberChoices)
        if (key == name) return &choices;
    return nullptr;
}

std::string SettingLimits::Describe(const NumberChoices& choices) {
    std::string text;
    for (const int allowed : choices.allowed) text += (text.empty() ? "" : ", ") + std::to_string(allowed);
    return text;
}

const std::vector<std::string>* SettingLimits::Choices(const std::string& key) {
    for (const auto& [name, words] : kChoices)
        if (key == name) return &words;
    return nullptr;
}

int SettingLimits::ChoiceIndex(const std::string& key, const std::string& value) {
    const std::vector<std::string>* words = Choices(key);
    if (!words) return -1;
    for (std::size_t i = 0; i < words->size(); ++i)
        if (boost::algorithm::iequals((*words)[i], value)) return static_cast<int>(i);
    return -1;
}

SettingLimits::Verdict SettingLimits::Check(const std::string& key, std::string& value) {
    if (const std::vector<std::string>* words = Choices(key)) {
        const int index = ChoiceIndex(key, value);
        if (index < 0) return Verdict::NotAChoice;
        const std::string& word = (*words)[static_cast<std::size_t>(index)];
        if (word == value) return Verdict::Kept;
        value = word;
        return Verdict::Clamped;
    }
    const Range* range = Find(key);
    const NumberChoices* choices = range ? nullptr : FindNumberChoices(key);
    if (!range && !choices) return Verdict::Kept;
    if (!IsPlainNumber(value)) return Verdict::NotANumber;
    const double number = std::strtod(value.c_str(), nullptr);
    if (choices) {
        for (const int allowed : choices->allowed)
            if (number == allowed) return Verdict::Kept;
        value = std::to_string(choices->fallback);
        return Verdict::Replaced;
    }
    if (number < range->min) {
        value = std::to_string(range->min);
        return Verdict::Clamped;
    }
    if (number > range->max) {
        value = std::to_string(range->max);
        return Verdict::Clamped;
    }
    return Verdict::Kept;
}

}  // namespace KE
