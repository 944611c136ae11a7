/*
 * Writes small sounds, images and pak archives for tests, and waits for prefetched textures to
 * arrive. Failures to write a sound or image are thrown as exceptions, while the texture wait
 * reports its outcome as a bool.
 */
#include "AssetFiles.h"

#include <SFML/Audio/OutputSoundFile.hpp>
#include <SFML/Graphics/Image.hpp>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "assets/AssetManager.h"

namespace KETest {

const char* const kFontFile = "/usr/share/fonts/opentype/ferrite-core/FerriteCoreDX-Black.otf";

void WriteSound(const std::string& path, double seconds, unsigned sampleRate) {
    // The audio library picks its encoder by extension, so the sound is written under a .wav name
    // and then renamed to the requested one.
    const std::string wav = path + ".tmp.wav";
    {
        // The inner scope closes the file before the rename, so the finished WAV is what gets
        // moved.
        sf::OutputSoundFile file;
        if (!file.openFromFile(wav, sampleRate, 1)) throw std::runtime_error("cannot write " + wav);
        std::vector<sf::Int16> samples(static_cast<std::size_t>(seconds * sampleRate));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<sf::Int16>(800.0 * std::sin(static_cast<double>(i) * 0.2));
        file.write(samples.data(), samples.size());
    }
    boost::filesystem::rename(wav, path);
}

void WriteImage(const std::string& path, unsigned width, unsigned height, sf::Color color) {
    sf::Image image;
    image.create(width, height, color);
    if (!image.saveToFile(path)) throw std::runtime_error("cannot write " + path);
}

void CopyInto(const std::string& from, const std::string& to) {
    boost::filesystem::copy_file(from, to, boost::filesystem::copy_option::overwrite_if_exists);
}

namespace {
// Low byte first, whatever the byte order of the machine: 0x1234 is written as 34 12.
void PutU16(std::string& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
}  // namespace

std::string BuildPak(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The header takes 12 bytes: the four-letter mark and two 32-bit numbers.
    std::size_t tableEnd = 12;
    // An entry takes a 2-byte name length, the name, and 4 bytes each for offset and size. A
    // single entry named "a" makes the table end at 12 + 2 + 1 + 8 = 23, where its data starts.
    for (const auto& e : entries) tableEnd += 2 + e.first.size() + 8;
    std::string out = "KPAK";
    PutU32(out, 1);
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    // Offsets count from the start of the archive, so this must match the bytes written before the
    // data.
    std::size_t offset = tableEnd;
    for (const auto& e : entries) {
        PutU16(out, static_cast<std::uint16_t>(e.first.size()));
        out += e.first;
        PutU32(out, static_cast<std::uint32_t>(offset));
        PutU32(out, static_cast<std::uint32_t>(e.second.size()));
        offset += e.second.size();
    }
    for (const auto& e : entries) out += e.second;
    return out;
}

bool UploadUntilArrived(KE::AssetManager& assets, const std::string& id) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    // Sleeps just when there was nothing to upload, leaving the decoding thread time to work. The
    // steady clock keeps the limit independent of changes to the system time.
    while (!assets.HasPixels(id) && std::chrono::steady_clock::now() < end)
        if (!assets.UploadPrefetched()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Asked again, so pixels that arrived right at the deadline still count.
    return assets.HasPixels(id);
}

}  // namespace KETest
