#pragma once
#include <cstdint>

namespace ArtTools {

// A small seeded generator (SplitMix64) so the generated data is the same on every run and
// every machine; the standard distributions are not specified bit for bit.
class ToolRandom {
public:
    explicit ToolRandom(std::uint64_t seed) : mState(seed) {}
    std::uint64_t Next();
    // Uniform in [0, 1).
    double Unit();
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }

private:
    std::uint64_t mState;
};

}  // namespace ArtTools
