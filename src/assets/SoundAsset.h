#pragma once
#include <SFML/Audio/Sound.hpp>
#include <SFML/Audio/SoundBuffer.hpp>
#include <cstdint>
#include <memory>

#include "base/TimeSource.h"
#include "assets/TAsset.h"

namespace KE {

// A sound effect: a buffer with exactly one voice. A new play cuts the previous one, and
// plays closer than 50 ms to the last one are dropped, so a burst of identical events (four
// cannons in one step, a dozen kills in one collision pass) sounds once instead of piling up.
class SoundAsset : public TAsset<sf::SoundBuffer> {
public:
    static constexpr std::int64_t kRetriggerGuardMillis = 50;

    explicit SoundAsset(const std::string& filename);
    ~SoundAsset() override;
    void LoadAsset() override;
    void UnloadAsset() override;

    // Plays at volumePercent of the configured sound volume and at the given pitch (1 is
    // normal); nothing when sound is switched off or the last play was under 50 ms ago.
    void Play(float volumePercent = 100.0f, float pitch = 1.0f);
    void Stop();
    // Pans the voice (positioned sounds keep the listener at the origin); nothing without a
    // voice.
    void SetPosition(float x, float y, float z);

    // How many times the sound has really started (plays dropped by the guard not counted).
    std::uint64_t Plays() const { return mPlays; }

    // The voice; null when the file did not load, and while there is no sound device (the
    // file is then only checked, and read when the first play finds a device).
    sf::Sound* GetVoice() const { return mSound.get(); }

private:
    bool ReadBuffer();

    bool mAttempted = false;
    std::unique_ptr<sf::Sound> mSound;
    GameClock mLastPlay;
    std::uint64_t mPlays = 0;
};

}  // namespace KE
