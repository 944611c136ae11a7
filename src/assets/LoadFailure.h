#pragma once
#include <string>

namespace KE {

class AssetHost;

// An asset file that would not load, told to the player by name and cause: missing, or there
// but unreadable (damaged, truncated, not what its name says). Either way the game cannot go
// on, so it ends with -1 after one message box and one log line.
class LoadFailure {
public:
    // where names the loader in the log ("SoundAsset::LoadAsset()").
    static void Report(AssetHost& host, const std::string& where, const std::string& filename);
    // True when the file is there (whether it can be read or not).
    static bool Exists(const std::string& filename);
};

}  // namespace KE
