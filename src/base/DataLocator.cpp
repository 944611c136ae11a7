#include "base/DataLocator.h"

#include <boost/filesystem.hpp>

namespace KE {

namespace fs = boost::filesystem;

bool DataLocator::HoldsData(const std::string& dir) {
    boost::system::error_code ec;
    return fs::is_directory(dir, ec) && fs::is_regular_file(fs::path(dir) / kMarkerFile, ec);
}

DataLocator DataLocator::Find(const std::string& exeDir, const std::string& overrideDir) {
    DataLocator found;
    std::vector<std::string> candidates;
    if (!overrideDir.empty()) {
        // The player's own choice is never second-guessed by falling back to another copy.
        candidates.push_back(overrideDir);
    } else {
        const fs::path exe(exeDir);
        candidates.push_back((exe / "data").string());
        // The installed layout: bin/talymar beside share/talymar/data. Made lexically
        // shorter so the message names /usr/share/... rather than /usr/bin/../share/...
        candidates.push_back((exe.parent_path() / "share" / "talymar" / "data").string());
    }
    for (const std::string& dir : candidates) {
        found.mLooked.push_back(dir);
        if (HoldsData(dir)) {
            found.mFolder = dir;
            break;
        }
    }
    return found;
}

}  // namespace KE
