#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "world/StepInput.h"

namespace KE {

// How a game ended: the quit covers leaving through the pause menu and closing the window.
enum class ReplayOutcome : std::uint8_t { Victory = 0, GameOver = 1, Quit = 2 };

struct ReplayHeader {
    // Version 2 added the stick's partial push; files of version 1 (keys only) still read.
    static constexpr std::uint16_t kFormatVersion = 2;
    static constexpr std::uint16_t kOldestReadVersion = 1;
    std::uint16_t formatVersion = kFormatVersion;
    std::string gameVersion;
    std::uint32_t seed = 0;
    std::uint16_t startWave = 1;
    std::int64_t date = 0;  // seconds since 1970, UTC
    // The arena the game was played in: a playback runs in the same one, whatever the window.
    std::uint16_t arenaWidth = 0, arenaHeight = 0;
    // Made by the test runner with its undying ship: only its checker plays such a game.
    bool undying = false;
};

// The game's fingerprint after a step: at each boss destroyed, so a playback can check itself.
struct ReplayCheck {
    std::int64_t step = 0;  // steps taken when it was noted
    int wave = 0;
    std::uint64_t digest = 0;
};

// A whole recorded game, as read back.
struct Replay {
    ReplayHeader header;
    std::vector<StepInput> steps;
    std::vector<ReplayCheck> checks;
    ReplayOutcome outcome = ReplayOutcome::Quit;
    std::uint64_t endDigest = 0;
    int endWave = 0;
};

// The names of an outcome: in log lines ("game over"), as a word of the score file
// ("gameover"), on screen ("Game over").
const char* OutcomeName(ReplayOutcome outcome);
const char* OutcomeWord(ReplayOutcome outcome);
const char* OutcomeLabel(ReplayOutcome outcome);
// The outcome a score file's word names; false for no outcome.
bool OutcomeFromWord(const std::string& word, ReplayOutcome& out);

}  // namespace KE
