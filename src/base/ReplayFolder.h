#pragma once
#include <cstddef>
#include <ctime>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace KE {

// The folder of recorded games: a new file's name for each game ("game-20261216-203000.replay",
// UTC, so names sort by age), and the rule that keeps the newest ones.
class ReplayFolder {
public:
    static constexpr std::size_t kKeep = 20;
    static constexpr const char* kExtension = ".replay";

    explicit ReplayFolder(std::string folder) : mFolder(std::move(folder)) {}

    const std::string& Folder() const { return mFolder; }
    // Creates the folder when missing; false (and a log line) when it cannot.
    bool Prepare(std::ostream& log) const;
    // A path no file has yet, named after `when`.
    std::string NewPath(std::time_t when) const;
    // The replays in the folder, oldest first (full paths).
    std::vector<std::string> List() const;
    // Removes the oldest replays beyond `keep`, sparing the file names in `spared`; a file that
    // cannot be removed costs a log line.
    void Prune(std::size_t keep, const std::set<std::string>& spared, std::ostream& log) const;

private:
    std::string mFolder;
};

}  // namespace KE
