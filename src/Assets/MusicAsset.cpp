#include "Assets/MusicAsset.h"

#include "Assets/AudioSettings.h"
#include "Classes/Core.h"

namespace KE {

MusicAsset::~MusicAsset() {
    // Stop the streaming thread before the stream it reads goes away.
    if (mAsset && mLoaded) mAsset->stop();
}

void MusicAsset::LoadAsset() {
    if (mLoaded) return;
    mAsset = std::make_unique<sf::Music>();
    pCore->mLog << "MusicAsset::LoadAsset() Loading asset with filename: " << mFilename << std::endl;
    mLoaded = mAsset->openFromFile(pCore->Paths().DataFile(mFilename));
    if (!mLoaded) {
        pCore->mLog << "MusicAsset::LoadAsset() File missing, filename: " << mFilename << std::endl;
        pCore->Quit(-1);
    }
}

void MusicAsset::UnloadAsset() {
    if (!mLoaded) return;
    mAsset->stop();
    TAsset::UnloadAsset();
}

void MusicAsset::Play(float volumePercent, float pitch) {
    KE_ASSERT(mAsset != nullptr && "MusicAsset::Play() Attempting to play unloaded sound");
    if (!AudioSettings::Enabled(*pCore, "musicenabled")) return;
    // An unopened stream has no format; playing it would only print an audio error.
    if (!mLoaded) return;
    mAsset->setVolume(AudioSettings::Volume(*pCore, "musicvolume", volumePercent));
    mAsset->setPitch(pitch);
    mAsset->setLoop(false);
    // The library would restart a playing stream from the beginning; the track goes on.
    if (mAsset->getStatus() != sf::SoundSource::Playing) mAsset->play();
}

void MusicAsset::Stop() {
    KE_ASSERT(mAsset != nullptr && "MusicAsset::Stop() Attempting to stop unloaded sound");
    if (mLoaded) mAsset->stop();
}

void MusicAsset::SetVolume(float volumePercent) {
    if (mAsset) mAsset->setVolume(AudioSettings::Volume(*pCore, "musicvolume", volumePercent));
}

sf::SoundSource::Status MusicAsset::GetStatus() const {
    return mAsset && mLoaded ? mAsset->getStatus() : sf::SoundSource::Stopped;
}

}  // namespace KE
