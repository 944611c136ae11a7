/*
 * Keeps the three spellings of each outcome in one table, which both the lookups by outcome and
 * the search by score-file word go through.
 */
#include "world/Replay.h"

namespace KE {

namespace {
struct OutcomeNames {
    ReplayOutcome outcome;
    const char* log;
    const char* word;
    const char* label;
};
constexpr OutcomeNames kOutcomeNames[] = {
    {ReplayOutcome::Victory, "victory", "victory", "Victory"},
    {ReplayOutcome::GameOver, "game over", "gameover", "Game over"},
    {ReplayOutcome::Quit, "quit", "quit", "Quit"},
};

const OutcomeNames& NamesOf(ReplayOutcome outcome) {
    for (const OutcomeNames& names : kOutcomeNames)
        if (names.outcome == outcome) return names;
    // A value outside the table reads as game over, so callers get a usable string and never null.
    return kOutcomeNames[1];
}
}  // namespace

const char* OutcomeName(ReplayOutcome outcome) { return NamesOf(outcome).log; }
const char* OutcomeWord(ReplayOutcome outcome) { return NamesOf(outcome).word; }
const char* OutcomeLabel(ReplayOutcome outcome) { return NamesOf(outcome).label; }

// The match is exact, so "Victory" is refused; out keeps its old value on false.
bool OutcomeFromWord(const std::string& word, ReplayOutcome& out) {
    for (const OutcomeNames& names : kOutcomeNames) {
        if (word == names.word) {
            out = names.outcome;
            return true;
        }
    }
    return false;
}

}  // namespace KE
