#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/Random.h"

namespace KE {

class AssetHost;

// A playlist of music ids that moves to the next track whenever the current one is not
// playing, in order or shuffled. The Core updates it every frame; the game itself never
// gives it a track (its music is the GameMusic sequence), so it stays silent unless a
// playlist is set.
class MusicPlayer {
public:
    explicit MusicPlayer(AssetHost* host);

    void Update();

    // Ids of tracks loaded with AssetManager::LoadMusic; an id that names no loaded track
    // is skipped over when its turn comes.
    void SetPlaylist(const std::vector<std::string>& ids);
    void SetShuffle(bool shuffle) { mShuffle = shuffle; }
    const std::vector<std::string>& Playlist() const { return mPlaylist; }
    std::uint32_t CurrentIndex() const { return mCurrentIndex; }
    Random& Generator() { return mRandom; }

private:
    void Next();
    void PlayCurrent();

    std::vector<std::string> mPlaylist;
    Random mRandom;
    std::uint32_t mCurrentIndex = 0;
    AssetHost* mHost;
    bool mShuffle = false;
};

}  // namespace KE
