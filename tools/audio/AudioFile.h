#pragma once
#include "Dsp.h"

#include <string>

namespace SoundTools {

// Writes a mono buffer as 16-bit PCM WAV; throws std::runtime_error when the file cannot be
// written completely.
void WriteWav(const std::string& path, const Buffer& samples);

// Writes a stereo buffer as Ogg Vorbis. The Ogg stream serial number the encoder asks for is
// seeded from `serialSeed`, so the file has the same bytes on every run.
void WriteOgg(const std::string& path, const StereoBuffer& samples, unsigned serialSeed);

}  // namespace SoundTools
