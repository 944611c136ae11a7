/*
 * Tells the player and the log whether a file that failed to load is absent or merely unreadable,
 * then makes the core quit with -1.
 */
#include "Assets/LoadFailure.h"

#include <sys/stat.h>

#include "Classes/Core.h"
#include "Platform/MessageBox.h"

namespace KE {

bool LoadFailure::Exists(const std::string& filename) {
    struct stat info {};
    // Success means the path can be looked up, not opened: a file without read permission passes.
    return ::stat(filename.c_str(), &info) == 0;
}

void LoadFailure::Report(Core& core, const std::string& where, const std::string& filename) {
    if (Exists(filename)) {
        MessageBox::ShowError("File unreadable", "Error! File unreadable: " + filename);
        core.mLog << where << " File unreadable, filename: " << filename << std::endl;
    } else {
        MessageBox::ShowError("File not found", "Error! File not found: " + filename);
        core.mLog << where << " File missing, filename: " << filename << std::endl;
    }
    core.Quit(-1);
}

}  // namespace KE
