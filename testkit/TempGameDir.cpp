/*
 * Gives a test its own working directory and puts the earlier one back afterwards, along with
 * small helpers for whole files. The working directory belongs to the process, so two of these
 * must be nested, not overlapped.
 */
#include "TempGameDir.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = boost::filesystem;

namespace KETest {

TempGameDir::TempGameDir(bool withData) {
    mPreviousDir = fs::current_path().string();
    fs::path dir = fs::temp_directory_path() / fs::unique_path("talymar-test-%%%%-%%%%-%%%%");
    fs::create_directories(dir);
    mPath = dir.string();
    if (withData) {
        const fs::path source(TALYMAR_DATA_SOURCE);
        if (!fs::is_directory(source))
            throw std::runtime_error("generated data missing: " + source.string());
        // A copy, not a link: some tests remove or damage files.
        fs::create_directory(dir / "data");
        for (const auto& entry : fs::directory_iterator(source))
            fs::copy_file(entry.path(), dir / "data" / entry.path().filename());
    }
    // Changed last, so a failure while copying the data leaves the working directory as it was.
    fs::current_path(dir);
}

TempGameDir::~TempGameDir() {
    boost::system::error_code ec;
    // Step out before deleting, since some systems refuse to remove the current directory. The
    // error codes keep this destructor from throwing.
    fs::current_path(mPreviousDir, ec);
    fs::remove_all(mPath, ec);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

bool FileExists(const std::string& path) { return fs::exists(path); }

}  // namespace KETest
