#include "assets/SoundAsset.h"

#include "assets/AudioSettings.h"
#include "assets/AssetHost.h"
#include "base/GamePaths.h"
#include "platform/MessageBox.h"
#include <SFML/Audio/InputSoundFile.hpp>
#include "assets/LoadFailure.h"
#include "platform/AudioDevice.h"

namespace KE {

SoundAsset::SoundAsset(const std::string& filename) : TAsset(filename) {}

SoundAsset::~SoundAsset() {
    // The voice goes before its buffer.
    if (mSound) mSound->stop();
    mSound.reset();
}

void SoundAsset::LoadAsset() {
    if (mLoaded) return;
    mAttempted = true;
    const bool device = AudioDevice::Available(mHost->Log());  // asked first: it may log
    mHost->Log() << "SoundAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    // Without a device no buffer may be made, but a bad file must end the game all the same.
    if (device)
        mLoaded = ReadBuffer();
    else
        mLoaded = sf::InputSoundFile().openFromFile(mHost->Paths().DataFile(mFilename));
    if (!mLoaded) LoadFailure::Report(*mHost, "SoundAsset::LoadAsset()", mFilename);
}

bool SoundAsset::ReadBuffer() {
    auto buffer = std::make_unique<sf::SoundBuffer>();
    if (!buffer->loadFromFile(mHost->Paths().DataFile(mFilename))) return false;
    mAsset = std::move(buffer);
    mSound = std::make_unique<sf::Sound>(*mAsset);
    return true;
}

void SoundAsset::UnloadAsset() {
    mAttempted = false;
    if (!mLoaded) return;
    if (mSound) mSound->stop();
    mSound.reset();
    TAsset::UnloadAsset();
}

void SoundAsset::Play(float volumePercent, float pitch) {
    KE_ASSERT(mAttempted && "SoundAsset::Play() Attempting to play unloaded sound");
    if (!mLoaded) return;
    if (!AudioSettings::Enabled(mHost->Settings(), "soundenabled")) return;
    if (mLastPlay.ElapsedMillis() < kRetriggerGuardMillis) return;
    // Loaded while there was no device: read at the first play that finds one.
    if (!mSound && (!AudioDevice::Available(mHost->Log()) || !ReadBuffer())) return;
    mSound->setVolume(AudioSettings::Volume(mHost->Settings(), "soundvolume", volumePercent));
    mSound->setPitch(pitch);
    mSound->setLoop(false);
    mSound->play();
    mLastPlay.Restart();
    ++mPlays;
}

void SoundAsset::Stop() {
    KE_ASSERT(mAttempted && "SoundAsset::Stop() Attempting to stop unloaded sound");
    if (mSound) mSound->stop();
}

void SoundAsset::SetPosition(float x, float y, float z) {
    if (mSound) mSound->setPosition(x, y, z);
}

}  // namespace KE
