#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "world/Replay.h"

namespace KE {

// Reads a replay file back, trusting nothing in it: every count is checked against the bytes
// that are really there and against what a game can hold, so a damaged or hostile file gives a
// message naming the problem, never a crash, a hang or a huge allocation.
class ReplayReader {
public:
    // A game longer than this (about 7 hours of steps) is no game this program recorded.
    static constexpr std::int64_t kMaxSteps = 3'000'000;
    static constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

    struct Result {
        bool ok = false;
        std::string error;  // what is wrong, without the file's name
        Replay replay;
    };

    // `gameVersion` is this program's: a replay of another version is refused, since its
    // game may differ.
    static Result Parse(const std::vector<std::uint8_t>& bytes, const std::string& gameVersion);
    static Result ReadFile(const std::string& path, const std::string& gameVersion);
};

}  // namespace KE
