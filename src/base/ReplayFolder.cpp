/*
 * Manages recorded games through their file names alone, with no index kept in memory. NewPath
 * puts the UTC time into the name, List reads the folder afresh and sorts by path, and Prune
 * deletes from the front of that list.
 */
#include "base/ReplayFolder.h"

#include <algorithm>

#include <boost/filesystem.hpp>

namespace KE {

namespace fs = boost::filesystem;

bool ReplayFolder::Prepare(std::ostream& log) const {
    boost::system::error_code ec;
    fs::create_directories(fs::path(mFolder), ec);
    // Catches a path that exists but is no folder; ec can then be clear, hence the second wording
    // in the log line.
    if (!ec && fs::is_directory(fs::path(mFolder), ec)) return true;
    log << "ReplayFolder: cannot create " << mFolder << ": " << (ec ? ec.message() : "not a folder") << std::endl;
    return false;
}

std::string ReplayFolder::NewPath(std::time_t when) const {
    std::tm utc{};
    gmtime_r(&when, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "game-%Y%m%d-%H%M%S", &utc);
    boost::system::error_code ec;
    std::string path = (fs::path(mFolder) / (std::string(stamp) + kExtension)).string();
    for (int n = 2; fs::exists(fs::path(path), ec) && n < 1000; ++n)
        path = (fs::path(mFolder) / (std::string(stamp) + "-" + std::to_string(n) + kExtension)).string();
    return path;
}

std::vector<std::string> ReplayFolder::List() const {
    std::vector<std::string> files;
    boost::system::error_code ec;
    for (fs::directory_iterator it(fs::path(mFolder), ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() == kExtension && fs::is_regular_file(p, ec)) files.push_back(p.string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Spared files still count towards `keep`: with 22 files, `keep` 20 and the oldest spared, the
// second and third go. A failed removal leaves the count alone, so the next oldest is tried
// instead.
void ReplayFolder::Prune(std::size_t keep, const std::set<std::string>& spared, std::ostream& log) const {
    std::vector<std::string> files = List();
    std::size_t count = files.size();
    for (const std::string& file : files) {
        if (count <= keep) break;
        if (spared.count(fs::path(file).filename().string())) continue;
        boost::system::error_code ec;
        fs::remove(fs::path(file), ec);
        if (ec)
            log << "ReplayFolder: cannot remove " << file << ": " << ec.message() << std::endl;
        else
            --count;
    }
}

}  // namespace KE
