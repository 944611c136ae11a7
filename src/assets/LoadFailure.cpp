/*
 * Uses a stat on the resolved data path to tell a missing file from an unreadable one, then shows
 * the box, writes the log line and asks the host to quit, in that order.
 */
#include "assets/LoadFailure.h"

#include <sys/stat.h>

#include "assets/AssetHost.h"
#include "base/GamePaths.h"
#include "platform/MessageBox.h"

namespace KE {

bool LoadFailure::Exists(const std::string& filename) {
    struct stat info {};
    return ::stat(filename.c_str(), &info) == 0;
}

void LoadFailure::Report(AssetHost& host, const std::string& where, const std::string& filename) {
    // The lookup uses the resolved path, while both messages carry the name as the caller passed
    // it.
    if (Exists(host.Paths().DataFile(filename))) {
        MessageBox::ShowError("File unreadable", "Error! File unreadable: " + filename);
        host.Log() << where << " File unreadable, filename: " << filename << std::endl;
    } else {
        MessageBox::ShowError("File not found", "Error! File not found: " + filename);
        host.Log() << where << " File missing, filename: " << filename << std::endl;
    }
    host.Quit(-1);
}

}  // namespace KE
