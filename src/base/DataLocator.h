#pragma once
#include <string>
#include <vector>

namespace KE {

// Where the game's data folder is, worked out from where the executable lies: data/ beside
// it (the build's game folder), else ../share/talymar/data (an installed tree). A folder
// named by the player (TALYMAR_DATA) is the only place looked when given.
class DataLocator {
public:
    // A folder counts as the data only when it holds this file, the first one the game
    // loads: an empty data/ left in an unbuilt tree is not mistaken for it.
    static constexpr const char* kMarkerFile = "upheaval.ttf";

    // `exeDir` is the executable's folder; `overrideDir` the player's choice, empty if none.
    static DataLocator Find(const std::string& exeDir, const std::string& overrideDir);
    static bool HoldsData(const std::string& dir);

    bool Found() const { return !mFolder.empty(); }
    const std::string& Folder() const { return mFolder; }
    // Every place tried, in order, the found one last.
    const std::vector<std::string>& PlacesLooked() const { return mLooked; }

private:
    std::string mFolder;
    std::vector<std::string> mLooked;
};

}  // namespace KE
