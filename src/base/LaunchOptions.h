#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace KE {

// The command line: what the player (or a test) asked the game to do at start.
class LaunchOptions {
public:
    static LaunchOptions Parse(int argc, const char* const* argv);
    static std::string Usage();
    // "talymar <version>", the version the build was made as.
    static std::string VersionLine();
    // The version alone ("1.0.0").
    static std::string Version();

    bool help = false;
    bool version = false;
    bool gpuCheck = true;
    // Straight from loading into a new game, skipping the main menu.
    bool play = false;
    bool seedGiven = false;
    std::uint32_t seed = 0;
    // The wave a --play game starts at, as if the waves before it had been played.
    int startWave = 1;
    // A recorded game to play in the window instead of a game of the player's.
    std::string replayFile;
    // Set when the command line cannot be obeyed; the game then says so and exits with 2.
    std::string error;
    std::vector<std::string> ignored;

    static constexpr int kMaxWave = 200;
    static constexpr int kBadUsageExitCode = 2;
};

}  // namespace KE
