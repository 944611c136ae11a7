/*
 * Checks an address and passes it to xdg-open as a child process. Open sends accepted addresses to
 * the replacement spawner if one is set, otherwise to SpawnDetached, which first collects earlier
 * children that have ended. The spawner and the pid list are process-wide statics with no lock, so
 * calls must not overlap.
 */
#include "platform/WebLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace KE {
namespace {
WebLauncher::Spawner& CurrentSpawner() {
    static WebLauncher::Spawner spawner;
    return spawner;
}

// Launched browsers' helpers that have not been collected yet; each later launch reaps the
// ones that have ended, so none lingers as a zombie for long.
std::vector<pid_t>& Launched() {
    static std::vector<pid_t> pids;
    return pids;
}

void ReapFinished() {
    auto& pids = Launched();
    for (auto it = pids.begin(); it != pids.end();) {
        int status = 0;
        // Zero means the child is still running. Its pid (just collected) or -1 (nothing left to
        // wait for) both end the entry's use.
        if (::waitpid(*it, &status, WNOHANG) != 0)
            it = pids.erase(it);
        else
            ++it;
    }
}

bool SpawnDetached(const std::vector<std::string>& args) {
    ReapFinished();
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which must stay unchanged until the spawn returns.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    Launched().push_back(pid);
    return true;
}
}  // namespace

bool WebLauncher::IsAcceptedAddress(const std::string& address) {
    static const std::string scheme = "https://";
    if (address.size() <= scheme.size() || address.compare(0, scheme.size(), scheme) != 0) return false;
    for (const char c : address) {
        // Where char is signed, UTF-8 bytes would be negative and fail the blank test without this
        // cast.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F) return false;
    }
    return true;
}

bool WebLauncher::Open(const std::string& address) {
    if (!IsAcceptedAddress(address)) return false;
    const std::vector<std::string> argv{"xdg-open", address};
    return CurrentSpawner() ? CurrentSpawner()(argv) : SpawnDetached(argv);
}

void WebLauncher::SetSpawner(Spawner spawner) { CurrentSpawner() = std::move(spawner); }

}  // namespace KE
