#include "assets/MusicAsset.h"

#include "assets/AudioSettings.h"
#include "assets/AssetHost.h"
#include "base/GamePaths.h"
#include <SFML/Audio/InputSoundFile.hpp>
#include "assets/LoadFailure.h"
#include "platform/AudioDevice.h"

namespace KE {

MusicAsset::~MusicAsset() {
    // Stop the streaming thread before the stream it reads goes away.
    if (mAsset) mAsset->stop();
}

void MusicAsset::LoadAsset() {
    if (mLoaded) return;
    mAttempted = true;
    const bool device = AudioDevice::Available(mHost->Log());  // asked first: it may log
    mHost->Log() << "MusicAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    if (device)
        mLoaded = OpenStream();
    else
        mLoaded = sf::InputSoundFile().openFromFile(mHost->Paths().DataFile(mFilename));
    if (!mLoaded) LoadFailure::Report(*mHost, "MusicAsset::LoadAsset()", mFilename);
}

bool MusicAsset::OpenStream() {
    auto music = std::make_unique<sf::Music>();
    if (!music->openFromFile(mHost->Paths().DataFile(mFilename))) return false;
    mAsset = std::move(music);
    return true;
}

void MusicAsset::UnloadAsset() {
    mAttempted = false;
    if (!mLoaded) return;
    if (mAsset) mAsset->stop();
    TAsset::UnloadAsset();
}

void MusicAsset::Play(float volumePercent, float pitch) {
    KE_ASSERT(mAttempted && "MusicAsset::Play() Attempting to play unloaded sound");
    if (!AudioSettings::Enabled(mHost->Settings(), "musicenabled")) return;
    // An unopened stream has no format; playing it would only print an audio error.
    if (!mLoaded) return;
    if (!mAsset && (!AudioDevice::Available(mHost->Log()) || !OpenStream())) return;
    mAsset->setVolume(AudioSettings::Volume(mHost->Settings(), "musicvolume", volumePercent));
    mAsset->setPitch(pitch);
    mAsset->setLoop(false);
    // The library would restart a playing stream from the beginning; the track goes on.
    if (mAsset->getStatus() != sf::SoundSource::Playing) mAsset->play();
}

void MusicAsset::Stop() {
    KE_ASSERT(mAttempted && "MusicAsset::Stop() Attempting to stop unloaded sound");
    if (mAsset) mAsset->stop();
}

void MusicAsset::SetVolume(float volumePercent) {
    if (mAsset) mAsset->setVolume(AudioSettings::Volume(mHost->Settings(), "musicvolume", volumePercent));
}

sf::SoundSource::Status MusicAsset::GetStatus() const {
    return mAsset && mLoaded ? mAsset->getStatus() : sf::SoundSource::Stopped;
}

}  // namespace KE
