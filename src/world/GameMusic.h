#pragma once
#include <cstdint>

#include "assets/AudioSettings.h"
#include "base/TimeSource.h"

namespace KE {

class AssetHost;
class MusicAsset;

// The game's background music: an intro, then a loop track restarted every 154.96 s,
// alternating between two streams of the same file so a restart never cuts the tail of the
// previous pass. The main menu and the game screen run it once per fixed step; its phase
// and clock carry across screens.
class GameMusic {
public:
    static constexpr std::int64_t kLoopStartMillis = 32120;
    static constexpr std::int64_t kLoopIntervalMillis = 154960;

    explicit GameMusic(AssetHost* host) : mHost(host) {}

    // Loads "music_start" and the two loop streams "music_loop1" and "music_loop2".
    void Load();
    void UpdateMusic();
    void SetMusicVolume(float volumePercent);
    // Stops all three tracks and resets the sequence; the next update starts the intro.
    void StopMusic();

    bool IsLooping() const { return mLooping; }
    // The loop stream started last: 0 the first, 1 the second.
    int Which() const { return mWhich; }
    MusicAsset* Intro() const { return mIntro; }
    MusicAsset* Loop1() const { return mLoop1; }
    MusicAsset* Loop2() const { return mLoop2; }

private:
    static void StartFromBeginning(MusicAsset& track);

    AssetHost* mHost;
    MusicAsset* mIntro = nullptr;
    MusicAsset* mLoop1 = nullptr;
    MusicAsset* mLoop2 = nullptr;
    AudioSettings::EnabledKey mEnabled{"musicenabled"};
    GameClock mClock;
    bool mLooping = false;
    int mWhich = 0;
};

}  // namespace KE
