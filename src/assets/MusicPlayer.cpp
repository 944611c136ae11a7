/*
 * Keeps a playlist going by polling: Update looks at the status of the current track and, unless
 * it is playing, moves the index and starts the track found there. No end-of-track signal is
 * involved, so a track that does not start is passed over on a following Update.
 */
#include "assets/MusicPlayer.h"

#include "assets/AudioSettings.h"
#include "assets/AssetManager.h"
#include "assets/AssetHost.h"

namespace KE {

MusicPlayer::MusicPlayer(AssetHost* host) : mHost(host) {
    mRandom.SeedFromTime();
    mHost->Log() << "MusicPlayer::Init() MusicPlayer initialized." << std::endl;
}

void MusicPlayer::SetPlaylist(const std::vector<std::string>& ids) {
    mPlaylist = ids;
    mCurrentIndex = 0;
}

void MusicPlayer::Update() {
    if (mPlaylist.empty()) return;
    if (!AudioSettings::Enabled(mHost->Settings(), "musicenabled")) return;
    const AssetManager* assets = mHost->Assets();
    const MusicAsset* current = assets ? assets->GetMusic(mPlaylist[mCurrentIndex]) : nullptr;
    if (!current || current->GetStatus() != sf::SoundSource::Playing) Next();
}

void MusicPlayer::Next() {
    const auto count = static_cast<std::uint32_t>(mPlaylist.size());
    if (mShuffle) {
        // With one track the loop below could never draw a different index, so the index stays and
        // that track repeats.
        if (count >= 2) {
            std::uint32_t pick = mCurrentIndex;
            while (pick == mCurrentIndex)
                pick = static_cast<std::uint32_t>(mRandom.RandomInt(0, static_cast<int>(count) - 1));
            mCurrentIndex = pick;
        }
    } else if (count > 0) {
        // Wraps at the end: with 3 tracks, index 2 becomes (2 + 1) % 3 = 0.
        mCurrentIndex = (mCurrentIndex + 1) % count;
    }
    PlayCurrent();
}

void MusicPlayer::PlayCurrent() {
    if (mPlaylist.empty() || !mHost->Assets()) return;
    if (MusicAsset* track = mHost->Assets()->GetMusic(mPlaylist[mCurrentIndex])) track->Play(100.0f, 1.0f);
}

}  // namespace KE
