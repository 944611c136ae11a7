#pragma once
#include <boost/filesystem.hpp>
#include <string>

namespace KETest {

// A replay's path outside every temporary game folder, so the file outlives the core that
// wrote it (its writer finishes as the core goes); removed with this object.
class ReplayFile {
public:
    ReplayFile()
        : path((boost::filesystem::temp_directory_path() /
                boost::filesystem::unique_path("talymar-replay-%%%%-%%%%.replay"))
                   .string()) {}
    ~ReplayFile() {
        boost::system::error_code ec;
        boost::filesystem::remove(path, ec);
    }
    ReplayFile(const ReplayFile&) = delete;
    ReplayFile& operator=(const ReplayFile&) = delete;

    std::string path;
};

}  // namespace KETest
