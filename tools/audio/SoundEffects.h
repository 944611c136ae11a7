#pragma once
#include "Dsp.h"

#include <string>
#include <vector>

namespace SoundTools {

// One finished sound effect: its file name in the data folder and its mono samples.
struct SoundEffect {
    std::string fileName;
    Buffer samples;
};

// Every peak of every effect sits at this level, so the game's per-sound volumes alone set
// the mix.
constexpr double kEffectPeakDb = -1.0;

// Synthesises all the game's sound effects: mono, DC-free, faded at both ends and
// normalised to kEffectPeakDb.
std::vector<SoundEffect> MakeSoundEffects();

}  // namespace SoundTools
