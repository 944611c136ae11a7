#pragma once
#include <string>

namespace KE {

// The numeric settings of config.cfg and the range each must stay in. The file is the
// player's to edit, so whatever is read is brought back into range before the game uses it
// or writes it out again.
class SettingLimits {
public:
    struct Range {
        int min, max;
    };
    enum class Verdict {
        Kept,        // in range, or a key without a range
        Clamped,     // a number outside the range; value is now the nearest bound
        NotANumber,  // text where a number belongs; value is left as it was
    };

    // The range of key; null for keys that are free text (or unknown).
    static const Range* Find(const std::string& key);
    // Checks value against key's range and clamps it in place.
    static Verdict Check(const std::string& key, std::string& value);
};

}  // namespace KE
