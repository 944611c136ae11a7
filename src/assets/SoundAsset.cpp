#include "assets/SoundAsset.h"

#include "assets/AudioSettings.h"
#include "assets/AssetHost.h"
#include "platform/MessageBox.h"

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
    mHost->Log() << "SoundAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    mLoaded = mAsset->loadFromFile(mFilename);
    if (mLoaded) {
        mSound = std::make_unique<sf::Sound>(*mAsset);
        return;
    }
    MessageBox::ShowError("File not found", "Error! File not found: " + mFilename);
    mHost->Log() << "SoundAsset::LoadAsset() File missing, filename: " << mFilename << std::endl;
    mHost->Quit(-1);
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
    if (!AudioSettings::Enabled(mHost->Settings(), "soundenabled")) return;
    if (mLastPlay.ElapsedMillis() < kRetriggerGuardMillis) return;
    mSound->setVolume(AudioSettings::Volume(mHost->Settings(), "soundvolume", volumePercent));
    mSound->setPitch(pitch);
    mSound->setLoop(false);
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
