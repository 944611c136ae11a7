#pragma once
// The band: drum one-shots rendered once and placed many times, and the pitched voices,
// each rendering one note at a time into its part's buffer.
#include "Dsp.h"
#include "Score.h"

#include <cstdint>

namespace SoundTools {

// Drum one-shots (mono unless stated), each peaking near 1.
Buffer MakeKick();
Buffer MakeSnare();
Buffer MakeClap();
Buffer MakeHat(double decaySeconds, std::uint64_t seed);
Buffer MakeTom(double hz);
StereoBuffer MakeCrash(std::uint64_t seed);
// A crash played backwards, swelling up to its last sample.
StereoBuffer MakeReverseCrash(double seconds, std::uint64_t seed);
StereoBuffer MakeRiser(double seconds, std::uint64_t seed);

// Copies a one-shot into a part at `seconds`.
void Place(const Buffer& sample, Buffer& part, double seconds, float gain);
void Place(const StereoBuffer& sample, StereoBuffer& part, double seconds, float gain);

// Pitched voices. Each adds one note into `out`; the cutoff curves are read in song time.
// Bass: two slightly detuned saw/pulse oscillators under a plucked low pass.
void PlayBass(const Note& note, const Curve& cutoff, Buffer& out);
// Lead: a fat detuned saw pair with a sub square, delayed vibrato and a glide from the
// previous note when the two touch.
void PlayLead(const Note& note, double previousMidi, const Curve& cutoff, Buffer& out);
// Pad: four detuned saws spread across the stereo field, slow attack and release.
void PlayPad(const Note& note, const Curve& cutoff, std::uint64_t seed, StereoBuffer& out);
// Arpeggio pluck: a narrow pulse with a snappy filter envelope.
void PlayArp(const Note& note, const Curve& cutoff, Buffer& out);
// Bell: a two-operator FM tone that rings out.
void PlayBell(const Note& note, Buffer& out);

}  // namespace SoundTools
