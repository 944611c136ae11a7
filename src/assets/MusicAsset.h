#pragma once
#include <SFML/Audio/Music.hpp>

#include "assets/TAsset.h"

namespace KE {

// A music track, streamed from its file by the audio library's own thread. Every call here
// comes from the main thread. While there is no sound device the file is only checked and
// no stream exists (GetAsset is null); the first play that finds a device opens it.
class MusicAsset : public TAsset<sf::Music> {
public:
    using TAsset::TAsset;
    ~MusicAsset() override;
    void LoadAsset() override;
    void UnloadAsset() override;

    // Starts the stream at volumePercent of the configured music volume; a stopped stream
    // starts from its playing offset, one that plays already goes on. Nothing when music is
    // switched off or the file did not load.
    void Play(float volumePercent = 100.0f, float pitch = 1.0f);
    void Stop();
    // Changes the volume of a playing stream, whether music is switched on or not.
    void SetVolume(float volumePercent);
    // Stopped for a track that did not load.
    sf::SoundSource::Status GetStatus() const;

private:
    bool OpenStream();

    bool mAttempted = false;
};

}  // namespace KE
