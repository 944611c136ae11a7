#pragma once
#include "Dsp.h"
#include "Score.h"

namespace SoundTools {

// Plays every part of an arrangement, mixes them with the band's fixed levels, pans,
// side-chain pumping, echoes and reverb, and returns the stereo mix (not yet normalised).
// The intro and the loop go through the same mix so they sit at the same loudness.
StereoBuffer RenderArrangement(const Arrangement& arrangement);

// Masters the intro and the loop together: one gain for both (set from the loop's
// loudness), a peak limiter under kMusicCeilingDb, and fades at both ends of each file.
constexpr double kMusicRmsDb = -14.0;
constexpr double kMusicCeilingDb = -2.0;  // Vorbis adds up to about 1 dB on decoding
void MasterMusic(StereoBuffer& intro, StereoBuffer& loop);

}  // namespace SoundTools
