#pragma once
#include <cstdint>
#include <string>

#include "world/Replay.h"

namespace KE {

// How far one game came: what the best-games table ranks and shows.
struct GameResult {
    // A quit (left through the pause menu, the window closed) ranks as a game over.
    ReplayOutcome outcome = ReplayOutcome::GameOver;
    int wave = 0;              // the wave reached
    int bossesBeaten = 0;
    int kills = 0;             // over the whole game, across continues
    int continuesUsed = 0;
    std::int64_t steps = 0;    // play time in fixed steps (1/120 s)
    std::uint32_t seed = 0;
    int startWave = 1;
    std::int64_t date = 0;     // seconds since 1970, UTC
    std::string replay;        // the replay's file name in the replays folder; empty: none

    // Best first: a victory before any other end, then the higher wave, then more kills, then
    // the shorter time.
    static bool Better(const GameResult& a, const GameResult& b);
    // "11:05": the play time as minutes and seconds.
    std::string PlayTime() const;
};

}  // namespace KE
