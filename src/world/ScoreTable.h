#pragma once
#include <cstddef>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "world/GameResult.h"

namespace KE {

// The ten best games on this machine for this player, best first, kept in a versioned text
// file ("scores.txt" in the player's data folder) that is read at start and written whole
// through a file beside it renamed over it, so a full disk never leaves half a table. A file
// that cannot be read as a table is set aside as "scores.txt.bad" and a new table begins; a
// folder that cannot be written costs a log line and the game goes on.
class ScoreTable {
public:
    static constexpr std::size_t kSize = 10;
    static constexpr const char* kHeader = "talymar-scores 1";

    explicit ScoreTable(std::string path) : mPath(std::move(path)) {}

    void Load(std::ostream& log);
    bool Save(std::ostream& log) const;
    // Places a result by the ranking rule; its rank (1 = best), or 0 when it is not among the ten.
    int Insert(const GameResult& result);

    const std::vector<GameResult>& Entries() const { return mEntries; }
    // The replays the table points at: kept whatever their age.
    std::set<std::string> Replays() const;
    const std::string& Path() const { return mPath; }

    // The text of a table and its reading (empty error: read).
    static std::string Format(const std::vector<GameResult>& entries);
    static std::vector<GameResult> Parse(const std::string& text, std::string& error);

private:
    std::string mPath;
    std::vector<GameResult> mEntries;
};

}  // namespace KE
