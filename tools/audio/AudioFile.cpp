/*
 * Turns float samples into 16-bit PCM and has SFML write them as mono WAV or stereo Ogg Vorbis.
 * Both writers close the output file first and then check its size on disk, because the write call
 * does not report a failure midway.
 */
#include "AudioFile.h"

#include <SFML/Audio/OutputSoundFile.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace SoundTools {
namespace {

sf::Int16 ToPcm(float x) {
    // Samples beyond full scale are clipped instead of wrapping round; 1.0 becomes 32767 and -1.0
    // becomes -32767.
    const float scaled = std::clamp(x, -1.0f, 1.0f) * 32767.0f;
    return static_cast<sf::Int16>(std::lround(scaled));
}

void CheckWritten(const std::string& path, std::uintmax_t minimumBytes) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size < minimumBytes)
        throw std::runtime_error("could not write " + path + " completely");
}

}  // namespace

void WriteWav(const std::string& path, const Buffer& samples) {
    std::vector<sf::Int16> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), ToPcm);
    {
        sf::OutputSoundFile file;
        if (!file.openFromFile(path, kSampleRate, 1)) throw std::runtime_error("cannot open " + path);
        file.write(pcm.data(), pcm.size());
    }  // closing flushes the file
    // Two bytes per sample is a lower limit, as the WAV header comes on top: 1000 samples need at
    // least 2000 bytes.
    CheckWritten(path, 2 * pcm.size());
}

void WriteOgg(const std::string& path, const StereoBuffer& samples, unsigned serialSeed) {
    std::vector<sf::Int16> pcm(2 * samples.Frames());
    for (std::size_t i = 0; i < samples.Frames(); ++i) {
        pcm[2 * i] = ToPcm(samples.left[i]);
        pcm[2 * i + 1] = ToPcm(samples.right[i]);
    }
    {
        sf::OutputSoundFile file;
        {
            // SFML's Vorbis writer takes the stream's serial number from std::rand(), which
            // is shared by every thread: seed and draw it under one lock.
            static std::mutex randomLock;
            std::lock_guard<std::mutex> lock(randomLock);
            std::srand(serialSeed);
            if (!file.openFromFile(path, kSampleRate, 2)) throw std::runtime_error("cannot open " + path);
        }
        file.write(pcm.data(), pcm.size());
    }
    // The compressed size does not follow from the frame count, so the check uses a fixed floor.
    CheckWritten(path, 4096);
}

}  // namespace SoundTools
