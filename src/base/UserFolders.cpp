/*
 * Works out the folders for a player's files, either all beside the executable or spread over the
 * per-user places. ForUser finds the home folder first, since the fallbacks are built on it.
 */
#include "base/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace KE {

namespace {
std::string HomeFolder(const UserFolders::Env& env) {
    const std::string home = env("HOME");
    if (!home.empty()) return home;
    // A session without HOME (some service managers) still has an entry in the user table.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* result = nullptr;
    // A user without an entry gives a return of 0 with a null result, so both are tested. The
    // entry's strings lie in buffer; returning a std::string copies the path before buffer is
    // freed.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result && result->pw_dir)
        return result->pw_dir;
    return ".";
}

std::string XdgFolder(const UserFolders::Env& env, const char* variable, const std::string& fallback) {
    const std::string value = env(variable);
    return !value.empty() && value[0] == '/' ? value : fallback;
}
}  // namespace

UserFolders UserFolders::Beside(const std::string& exeDir) {
    UserFolders f;
    f.config = f.state = f.data = exeDir;
    f.screenshots = exeDir + "/screenshots";
    return f;
}

UserFolders UserFolders::ForUser(const Env& env) {
    const std::string home = HomeFolder(env);
    UserFolders f;
    f.config = XdgFolder(env, "XDG_CONFIG_HOME", home + "/.config") + "/talymar";
    // With HOME=/home/u and XDG_STATE_HOME unset this gives /home/u/.local/state/talymar.
    f.state = XdgFolder(env, "XDG_STATE_HOME", home + "/.local/state") + "/talymar";
    f.data = XdgFolder(env, "XDG_DATA_HOME", home + "/.local/share") + "/talymar";
    f.screenshots = f.data + "/screenshots";
    return f;
}

}  // namespace KE
