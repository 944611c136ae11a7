/*
 * Settles which folder the game reads its data from and which folders it writes to. ForThisProcess
 * finds the executable and hands its path and an environment reader to ForExecutable, which does
 * the choosing; file paths and messages are then built from the result. Folders to write in are
 * created later, when PrepareFolder is asked for one.
 */
#include "base/GamePaths.h"

#include <unistd.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <iostream>

#include "base/DataLocator.h"

namespace KE {

namespace fs = boost::filesystem;

GamePaths::GamePaths() : mDataFolder("data"), mLooked{"data"} {
    mFolders.screenshots = "screenshots";
}

GamePaths GamePaths::ForExecutable(const std::string& exePath, const UserFolders::Env& env) {
    GamePaths paths;
    const std::string exeDir = fs::path(exePath).parent_path().string();
    const DataLocator data = DataLocator::Find(exeDir, env("TALYMAR_DATA"));
    paths.mDataFolder = data.Folder();
    paths.mLooked = data.PlacesLooked();
    // Looks beside the executable even when TALYMAR_DATA is set, so that variable moves the data
    // but not the player's files. A read-only folder counts as installed, since nothing could be
    // saved there.
    const bool besideExe = DataLocator::HoldsData(exeDir + "/data") && ::access(exeDir.c_str(), W_OK) == 0;
    paths.mInstalled = !besideExe;
    paths.mFolders = besideExe ? UserFolders::Beside(exeDir) : UserFolders::ForUser(env);
    return paths;
}

GamePaths GamePaths::ForThisProcess() {
    boost::system::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) exe = fs::current_path(ec) / "talymar";  // no /proc: as if started from here
    return ForExecutable(exe.string(), [](const std::string& name) {
        // An unset variable reads as empty, which DataLocator takes as no override.
        const char* value = std::getenv(name.c_str());
        return std::string(value ? value : "");
    });
}

std::string GamePaths::Join(const std::string& dir, const std::string& name) {
    // An empty folder means the working folder; a slash before the name would point to the root.
    return dir.empty() ? name : dir + "/" + name;
}

std::string GamePaths::DataFile(const std::string& name) const {
    // "data/a.png" and "a.png" lead to the same file.
    const std::string bare = name.compare(0, 5, "data/") == 0 ? name.substr(5) : name;
    return Join(mDataFolder, bare);
}

std::vector<std::string> GamePaths::Describe() const {
    return {"Data folder: " + (mDataFolder.empty() ? std::string("none found") : mDataFolder) +
                (mInstalled ? " (installed game)" : ""),
            "Config file: " + ConfigFile(), "Log file: " + LogFile(),
            "Screenshot folder: " + mFolders.screenshots, "Player data folder: " + (mFolders.data.empty() ? std::string(".") : mFolders.data)};
}

std::string GamePaths::MissingDataMessage() const {
    std::string text = "The game's data folder was not found. Looked in:";
    for (const std::string& place : mLooked) text += "\n  " + place;
    text += "\nReinstall the game, or set TALYMAR_DATA to the folder that holds its data.";
    return text;
}

bool GamePaths::MakeFolder(const std::string& dir, std::string& problem) {
    if (dir.empty()) return true;  // the working folder
    boost::system::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            problem = ec.message();
            return false;
        }
    }
    // Making files in a folder needs search permission as well as write.
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        problem = "it cannot be written to";
        return false;
    }
    return true;
}

bool GamePaths::PrepareFolder(const std::string& dir, std::ostream& log, const char* who) const {
    std::string problem;
    if (MakeFolder(dir, problem)) return true;
    // A folder is reported at its first failure; later ones only return false.
    if (mReported.insert(dir).second) {
        log << who << " Cannot use the folder " << dir << ": " << problem << std::endl;
        std::cerr << "talymar: cannot use the folder " << dir << ": " << problem << std::endl;
    }
    return false;
}

}  // namespace KE
