/*
 * Converts what the composer writes into numbers: melody text into notes on a step grid, and
 * automation points into a value at a given time. ParsePattern passes each note token to
 * NoteNumber, whose exception ends the whole parse.
 */
#include "Score.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace SoundTools {

double Curve::At(double seconds) const {
    // An empty curve reads as a constant 1.0.
    if (points.empty()) return 1.0;
    if (seconds <= points.front().first) return points.front().second;
    if (seconds >= points.back().first) return points.back().second;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const auto& [t1, v1] = points[i];
        if (seconds <= t1) {
            const auto& [t0, v0] = points[i - 1];
            const double u = t1 > t0 ? (seconds - t0) / (t1 - t0) : 1.0;
            // Equal time steps multiply by equal ratios: halfway from 200 to 800 is 400, not 500.
            // A zero value would break the division.
            return v0 * std::pow(v1 / v0, u);
        }
    }
    return points.back().second;
}

int NoteNumber(const std::string& name) {
    // Semitones above c, because octave numbers change at c, not at a.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.size() < 2) throw std::runtime_error("bad note name '" + name + "'");
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') throw std::runtime_error("bad note name '" + name + "'");
    int semitone = kSemitones[letter - 'a'];
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (name[pos] == 'b' && pos + 1 < name.size()) {
        // May drop below the octave: "cb4" gives 59, the same as "b3".
        --semitone;
        ++pos;
    }
    if (pos + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[pos])))
        throw std::runtime_error("bad note name '" + name + "'");
    const int octave = name[pos] - '0';
    // "a4" gives 12 * 5 + 9 = 69.
    return 12 * (octave + 1) + semitone;
}

// "a4 - . c5" yields a note at step 0 of length 2, one at step 3 of length 1, and 4 steps in
// total.
Pattern ParsePattern(const std::string& text) {
    Pattern pattern;
    std::vector<PatternNote>& notes = pattern.notes;
    std::istringstream in(text);
    std::string token;
    int step = 0;
    bool open = false;  // whether "-" may still extend the last note
    while (in >> token) {
        if (token == "|") continue;
        if (token == ".") {
            open = false;
        } else if (token == "-") {
            if (!open) throw std::runtime_error("'-' without a note to hold in '" + text + "'");
            ++notes.back().length;
        } else {
            notes.push_back({step, 1, NoteNumber(token)});
            open = true;
        }
        ++step;
    }
    pattern.steps = step;
    return pattern;
}

}  // namespace SoundTools
