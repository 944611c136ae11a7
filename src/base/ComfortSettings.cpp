/*
 * Turns the two comfort settings from config words into typed values and back. Writing the shake
 * level and scaling the shake share one table, so a level's word and its strength stay together.
 */
#include "base/ComfortSettings.h"

#include "base/ConfigManager.h"
#include "base/SettingLimits.h"

namespace KE {

namespace {
struct ShakeEntry {
    ShakeLevel level;
    const char* word;
    float share;
};
// In the order of the setting's words (SettingLimits).
constexpr ShakeEntry kShakes[] = {
    {ShakeLevel::Off, "off", 0.0f},
    {ShakeLevel::Half, "half", 0.5f},
    {ShakeLevel::Full, "full", 1.0f},
};
constexpr const char* kShakeKey = "screenshake";
constexpr const char* kFlashesKey = "flashes";

const ShakeEntry& EntryOf(ShakeLevel level) {
    for (const ShakeEntry& e : kShakes)
        if (e.level == level) return e;
    // A level outside the table counts as full.
    return kShakes[2];
}
}  // namespace

ComfortSettings ComfortSettings::From(const ConfigManager& config) {
    ComfortSettings s;
    const int shake = SettingLimits::ChoiceIndex(kShakeKey, config.GetValue(kShakeKey));
    // The index found among the setting's words selects the row here, so both lists must keep the
    // same order; a negative index leaves the default.
    if (shake >= 0) s.shake = kShakes[shake].level;
    const int flashes = SettingLimits::ChoiceIndex(kFlashesKey, config.GetValue(kFlashesKey));
    if (flashes >= 0) s.flashes = flashes == 1;
    return s;
}

void ComfortSettings::Store(ConfigManager& config) const {
    config.SetValue(kShakeKey, Word(shake));
    config.SetValue(kFlashesKey, flashes ? "on" : "off");
}

float ComfortSettings::ShakeShare() const { return EntryOf(shake).share; }

const char* ComfortSettings::Word(ShakeLevel level) { return EntryOf(level).word; }

}  // namespace KE
