/*
 * Ranks games by comparing tuples and formats their play time.
 */
#include "world/GameResult.h"

#include <cstdio>
#include <tuple>

namespace KE {

bool GameResult::Better(const GameResult& a, const GameResult& b) {
    const bool aWon = a.outcome == ReplayOutcome::Victory, bWon = b.outcome == ReplayOutcome::Victory;
    // The steps are negated so that fewer compare as greater; equal results give false both ways,
    // as sorting needs.
    return std::make_tuple(aWon, a.wave, a.kills, -a.steps) > std::make_tuple(bWon, b.wave, b.kills, -b.steps);
}

std::string GameResult::PlayTime() const {
    const std::int64_t seconds = steps / 120;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace KE
