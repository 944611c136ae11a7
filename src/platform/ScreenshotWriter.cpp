/*
 * Copies the window into an image and saves images as numbered PNG files. Save scans the folder
 * for the highest number in use, encodes the picture in memory, writes it to a temporary file
 * through mWriter and links that file to the next free number. A numbered name therefore appears
 * only after the writer has reported success. Save returns nothing; its failures go to the log.
 */
#include "platform/ScreenshotWriter.h"

#include <boost/filesystem.hpp>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <SFML/Graphics/Texture.hpp>

#include "platform/PngEncoder.h"

namespace KE {

namespace {
constexpr long long kMaxScreenshotNumber = 999999999LL;  // 9 digits: never overflows
}  // namespace

// The texture is made the size of the window because update copies the window's whole area. If it
// cannot be created, the empty image returned here makes Save stop before it writes anything.
sf::Image ScreenshotWriter::Capture(sf::RenderWindow& window) {
    sf::Texture copy;
    const sf::Vector2u size = window.getSize();
    if (!copy.create(size.x, size.y)) return sf::Image();
    copy.update(window);
    return copy.copyToImage();
}

bool ScreenshotWriter::WriteNewFile(const std::string& path, const std::string& bytes) {
    // O_EXCL makes the open fail if the name already exists, so an existing file is not
    // overwritten.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t written = 0;
    // write may take fewer bytes than offered, so each round goes on from where the last one
    // ended. An interrupted call is repeated; another error or a zero ends the loop and the size
    // check below returns false. A partial file is left for the caller to remove.
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Some file systems only report a full disk when the file is closed.
    const bool closed = ::close(fd) == 0;
    return closed && written == bytes.size();
}

void ScreenshotWriter::Save(const sf::Image& image) {
    namespace fs = boost::filesystem;
    long long highest = 0;
    const std::string kScreenshotDir = mPaths.ScreenshotFolder();
    if (!mPaths.PrepareFolder(kScreenshotDir, mLog, "Core::TakeScreenshot()")) return;
    try {
        const fs::path dir(kScreenshotDir);
        if (!fs::is_directory(dir)) {
            mLog << "Core::TakeScreenshot() Cannot use the screenshot folder: " << kScreenshotDir << std::endl;
            return;
        }
        for (const auto& entry : fs::directory_iterator(dir)) {
            // symlink_status looks at the link itself, so a link to a folder is not skipped and
            // its number still counts as used.
            if (fs::is_directory(entry.symlink_status())) continue;
            const std::string name = entry.path().filename().string();
            const std::string prefix = "screenshot", suffix = ".png";
            // Prefix and suffix take 14 characters, so "screenshot.png" is dropped here, while
            // "screenshot12.png" leaves "12".
            if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
            // Nine digits at most keep std::stoll in range, and names with other characters are
            // ignored. Leading zeros are allowed: "0012" counts as 12.
            if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
            highest = std::max(highest, std::stoll(digits));
        }
    } catch (const fs::filesystem_error& e) {
        // The shot is still attempted with the number found so far; a folder that cannot
        // take it fails the save below, which is logged too.
        mLog << "Catched a boost::filesystem exception: " << e.what() << std::endl;
    }
    if (image.getSize().x == 0) return;

    // Saved under a fresh private name, then hard-linked to its final name: link() never
    // replaces an existing file and does not follow a link planted under the target name.
    const std::string temp = kScreenshotDir + "/.capture-" + std::to_string(::getpid()) + "-" +
                             fs::unique_path("%%%%%%%%").string() + ".png";
    std::string png;
    if (!PngEncoder::Encode(image, png)) {
        mLog << "Core::TakeScreenshot() Encoding the screenshot failed" << std::endl;
        return;
    }
    if (!mWriter(temp, png)) {
        // errno is copied at once because the unlink that follows may change it.
        const int error = errno;
        ::unlink(temp.c_str());
        mLog << "Core::TakeScreenshot() Saving the screenshot failed (" << std::strerror(error)
             << "); nothing was kept, the next one tries again" << std::endl;
        return;
    }
    bool saved = false;
    // If the highest number found is 12, the first try is 13. EEXIST means the name is already
    // there, so the next number is tried; another error would not be cured by a new number and
    // ends the loop.
    for (long long n = highest + 1; n <= kMaxScreenshotNumber && !saved; ++n) {
        const std::string target = kScreenshotDir + "/screenshot" + std::to_string(n) + ".png";
        if (::link(temp.c_str(), target.c_str()) == 0) {
            saved = true;
        } else if (errno != EEXIST) {
            mLog << "Core::TakeScreenshot() Saving the screenshot failed: " << target << std::endl;
            break;
        }
    }
    // With the highest number at the limit the loop never ran and has logged nothing, so the
    // reason is given here.
    if (!saved && highest >= kMaxScreenshotNumber)
        mLog << "Core::TakeScreenshot() No screenshot number left in " << kScreenshotDir << std::endl;
    ::unlink(temp.c_str());
}

}  // namespace KE
