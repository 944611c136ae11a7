/*
 * Plays a sound from a buffer in memory through a single voice. LoadAsset fills the buffer and
 * creates the voice on it, and Play applies the configured volume and the pitch before starting
 * it. mSound exists only after a successful load, so the playback methods test it.
 */
#include "Assets/SoundAsset.h"

#include "Assets/AudioSettings.h"
#include "Classes/Core.h"
#include "Platform/MessageBox.h"

namespace KE {

SoundAsset::SoundAsset(const std::string& filename) : TAsset(filename) {}

SoundAsset::~SoundAsset() {
    // The voice goes before its buffer.
    if (mSound) mSound->stop();
    mSound.reset();
}

void SoundAsset::LoadAsset() {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::SoundBuffer>();
    pCore->mLog << "SoundAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    mLoaded = mAsset->loadFromFile(pCore->Paths().DataFile(mFilename));
    if (mLoaded) {
        // sf::Sound refers to the buffer without copying it, so *mAsset must outlive mSound.
        mSound = std::make_unique<sf::Sound>(*mAsset);
        return;
    }
    MessageBox::ShowError("File not found", "Error! File not found: " + mFilename);
    pCore->mLog << "SoundAsset::LoadAsset() File missing, filename: " << mFilename << std::endl;
    pCore->Quit(-1);
}

void SoundAsset::UnloadAsset() {
    if (!mLoaded) return;
    if (mSound) mSound->stop();
    mSound.reset();
    TAsset::UnloadAsset();
}

void SoundAsset::Play(float volumePercent, float pitch) {
    KE_ASSERT(mAsset != nullptr && "SoundAsset::Play() Attempting to play unloaded sound");
    if (!mSound) return;
    if (!AudioSettings::Enabled(*pCore, "soundenabled")) return;
    // Calls arriving too soon after the last start are dropped. The clock restarts only when a
    // sound is started, so dropped calls do not lengthen the wait.
    if (mLastPlay.ElapsedMillis() < kRetriggerGuardMillis) return;
    mSound->setVolume(AudioSettings::Volume(*pCore, "soundvolume", volumePercent));
    mSound->setPitch(pitch);
    mSound->setLoop(false);
    // With one voice, a new start cuts off a sound still playing and begins again.
    mSound->play();
    mLastPlay.Restart();
    ++mPlays;
}

void SoundAsset::Stop() {
    KE_ASSERT(mAsset != nullptr && "SoundAsset::Stop() Attempting to stop unloaded sound");
    if (mSound) mSound->stop();
}

void SoundAsset::SetPosition(float x, float y, float z) {
    if (mSound) mSound->setPosition(x, y, z);
}

}  // namespace KE
