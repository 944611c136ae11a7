#pragma once
#include <string>
#include <vector>

namespace KE {

// The checked settings of config.cfg: the numeric ones and the range each must stay in, and
// the worded ones and the words each may take. The file is the player's to edit, so whatever
// is read is brought back into range before the game uses it or writes it out again.
class SettingLimits {
public:
    struct Range {
        int min, max;
    };
    // A setting that takes one of a few numbers only, and `fallback` for any other.
    struct NumberChoices {
        std::vector<int> allowed;
        int fallback;
    };
    enum class Verdict {
        Kept,        // in range, or a key without a range
        Clamped,     // a number outside the range; value is now the nearest bound
        NotANumber,  // text where a number belongs; value is left as it was
        Replaced,    // a number that is not one of the key's choices; value is now the fallback
        NotAChoice,  // a word the setting does not take; value is left as it was
    };

    // The range of key; null for keys that are free text, take choices (or are unknown).
    static const Range* Find(const std::string& key);
    // The choices of key; null for keys that take a range or free text.
    static const NumberChoices* FindNumberChoices(const std::string& key);
    // "0, 30, 60" for the log lines that name what a key takes.
    static std::string Describe(const NumberChoices& choices);
    // The words of a worded setting, in the order the game numbers them; null for others.
    static const std::vector<std::string>* Choices(const std::string& key);
    // Where value stands among key's words, whatever its case; -1 when it is none of them.
    static int ChoiceIndex(const std::string& key, const std::string& value);
    // Checks value against key's range and clamps it in place, or against its number choices
    // and puts the fallback in its place; a worded value is brought to the word's own (lower)
    // case, which counts as Clamped.
    static Verdict Check(const std::string& key, std::string& value);
};

}  // namespace KE
