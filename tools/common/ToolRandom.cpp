/*
 * Steps a 64-bit state and mixes a copy of it into each result.
 */
#include "ToolRandom.h"

namespace ArtTools {

std::uint64_t ToolRandom::Next() {
    std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double ToolRandom::Unit() {
    // The top 53 bits scaled by 2^-53 stay below 1.
    return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace ArtTools
