#pragma once
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/UserFolders.h"

namespace KE {

// Every place the game reads or writes, chosen once when it starts. Made without arguments
// it is the working folder's layout (data/, config.cfg, log.txt, screenshots/ side by side),
// which is what tests that run a Core inside a temporary folder get.
class GamePaths {
public:
    GamePaths();
    // From where the executable lies and the environment: see DataLocator and UserFolders.
    // The files stay beside the executable when data/ lies there and the folder is
    // writable (the build's game folder); otherwise the game counts as installed.
    static GamePaths ForExecutable(const std::string& exePath, const UserFolders::Env& env);
    static GamePaths ForThisProcess();

    bool HasData() const { return !mDataFolder.empty(); }
    bool Installed() const { return mInstalled; }
    const std::string& DataFolder() const { return mDataFolder; }
    const std::vector<std::string>& PlacesLooked() const { return mLooked; }
    // A data file by its name in the game's tables ("data/x.wav") or bare ("x.png").
    std::string DataFile(const std::string& name) const;

    const std::string& ConfigFolder() const { return mFolders.config; }
    const std::string& LogFolder() const { return mFolders.state; }
    const std::string& ScreenshotFolder() const { return mFolders.screenshots; }
    // For what later versions keep per player for good (replays, scores); not made until used.
    const std::string& PlayerDataFolder() const { return mFolders.data; }
    std::string ConfigFile() const { return Join(mFolders.config, "config.cfg"); }
    std::string LogFile() const { return Join(mFolders.state, "log.txt"); }

    // The folders in use, one line each, for the top of the log.
    std::vector<std::string> Describe() const;
    // Why the game cannot start without data, naming every place looked.
    std::string MissingDataMessage() const;

    // Makes `dir` and its parents when missing and checks it takes new files. A folder that
    // fails costs one line in `log` (starting with `who`) and one on stderr, the first time only.
    bool PrepareFolder(const std::string& dir, std::ostream& log, const char* who) const;
    // The same without reporting; `problem` says why it failed.
    static bool MakeFolder(const std::string& dir, std::string& problem);

private:
    static std::string Join(const std::string& dir, const std::string& name);

    std::string mDataFolder;
    std::vector<std::string> mLooked;
    UserFolders mFolders;
    bool mInstalled = false;
    mutable std::set<std::string> mReported;
};

}  // namespace KE
