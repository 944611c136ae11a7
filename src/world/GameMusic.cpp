/*
 * Plays the background music as a sequence driven by polling: UpdateMusic looks at the tracks'
 * status and a clock, and starts the next track when its time has come. Load has to run first, as
 * the update, volume and stop calls assert that all three tracks are there.
 */
#include "world/GameMusic.h"

#include "assets/AudioSettings.h"
#include "assets/MusicAsset.h"
#include "assets/AssetManager.h"
#include "base/Assert.h"
#include "assets/AssetHost.h"

namespace KE {

void GameMusic::Load() {
    KE_ASSERT(mHost != nullptr && mHost->Assets() != nullptr && "GameMusic::Load() No asset manager");
    AssetManager& assets = *mHost->Assets();
    mIntro = assets.LoadMusic("music_start", "data/start.ogg");
    mLoop1 = assets.LoadMusic("music_loop1", "data/loop.ogg");
    mLoop2 = assets.LoadMusic("music_loop2", "data/loop.ogg");
}

// Rewinds before playing, so a loop stream used in an earlier pass starts at its first bar again.
void GameMusic::StartFromBeginning(MusicAsset& track) {
    if (track.GetAsset()) track.GetAsset()->setPlayingOffset(sf::Time::Zero);
    track.Play(100.0f, 1.0f);
}

// With music starting at 0 ms, the first loop stream starts at 32120, the second at 187080 and the
// first again at 342040. Switching music off only ends the starts made here; it stops no track.
void GameMusic::UpdateMusic() {
    KE_ASSERT(mIntro && mLoop1 && mLoop2 && "GameMusic::UpdateMusic() Music has not been loaded");
    if (!mEnabled.Read(mHost->Settings())) return;

    // All silent: at start-up, after music was switched back on, or when the loop file ran
    // out before its next start. Begin again with the intro.
    const auto playing = [](const MusicAsset* track) { return track->GetStatus() == sf::SoundSource::Playing; };
    if (!playing(mIntro) && !playing(mLoop1) && !playing(mLoop2)) {
        mLooping = false;
        mIntro->Play(100.0f, 1.0f);
        mClock.Restart();
    }

    if (!mLooping) {
        if (mClock.ElapsedMillis() >= kLoopStartMillis) {
            // The intro is left to end by itself under the loop's first bars.
            StartFromBeginning(*mLoop1);
            // Later starts are measured from this loop's start, not from the intro's.
            mClock.Restart();
            mWhich = 0;
            mLooping = true;
        }
    } else if (mClock.ElapsedMillis() >= kLoopIntervalMillis) {
        StartFromBeginning(mWhich == 0 ? *mLoop2 : *mLoop1);
        mWhich = mWhich == 0 ? 1 : 0;
        mClock.Restart();
    }
}

void GameMusic::SetMusicVolume(float volumePercent) {
    KE_ASSERT(mIntro && mLoop1 && mLoop2 && "GameMusic::SetMusicVolume() Music has not been loaded");
    mIntro->SetVolume(volumePercent);
    mLoop1->SetVolume(volumePercent);
    mLoop2->SetVolume(volumePercent);
}

void GameMusic::StopMusic() {
    KE_ASSERT(mIntro && mLoop1 && mLoop2 && "GameMusic::StopMusic() Music has not been loaded");
    mLooping = false;
    mWhich = 0;
    mClock.Restart();
    mIntro->Stop();
    mLoop1->Stop();
    mLoop2->Stop();
}

}  // namespace KE
