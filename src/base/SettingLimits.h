#pragma once
#include <string>
#include <vector>

namespace KE {

// The numeric settings of config.cfg and the range each must stay in. The file is the
// player's to edit, so whatever is read is brought back into range before the game uses it
// or writes it out again.
class SettingLimits {
public:
    struct Range {
        int min, max;
    };
    // A setting that takes one of a few numbers only, and `fallback` for any other.
    struct Choices {
        std::vector<int> allowed;
        int fallback;
    };
    enum class Verdict {
        Kept,        // in range, or a key without a range
        Clamped,     // a number outside the range; value is now the nearest bound
        NotANumber,  // text where a number belongs; value is left as it was
        Replaced,    // a number that is not one of the key's choices; value is now the fallback
    };

    // The range of key; null for keys that are free text, take choices (or are unknown).
    static const Range* Find(const std::string& key);
    // The choices of key; null for keys that take a range or free text.
    static const Choices* FindChoices(const std::string& key);
    // "0, 30, 60" for the log lines that name what a key takes.
    static std::string Describe(const Choices& choices);
    // Checks value against key's range and clamps it in place, or against its choices and
    // puts the fallback in its place.
    static Verdict Check(const std::string& key, std::string& value);
};

}  // namespace KE
