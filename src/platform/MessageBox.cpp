/*
 * Reports an error either through a replaceable handler or by printing it to stderr and, where the
 * environment allows, opening a dialog in a separate program. ShowError picks between the two on
 * each call by testing the one stored handler, which SetHandler overwrites. The default path looks
 * for zenity, then xmessage, on PATH, spawns the first one found and blocks until that process
 * ends.
 */
#include "platform/MessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace KE {
namespace {
// A function-local static is built on first use, so an error reported during another file's static
// initialisation still finds a constructed, empty handler.
MessageBox::Handler& CurrentHandler() {
    static MessageBox::Handler handler;
    return handler;
}

// Tries the PATH folders in order. With "/usr/bin::/bin" and "zenity" it tests /usr/bin/zenity,
// passes over the empty entry, then tests /bin/zenity. `found` is written only on success.
bool FindOnPath(const std::string& name, std::string& found) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string paths(path);
    std::size_t start = 0;
    while (start <= paths.size()) {
        const std::size_t end = paths.find(':', start);
        const std::string dir = paths.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty()) {
            const std::string candidate = dir + "/" + name;
            if (::access(candidate.c_str(), X_OK) == 0) {
                found = candidate;
                return true;
            }
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// Runs a dialog program with an argument vector (no shell, so no text can become a command)
// and waits for the player to close it.
void RunDialog(const std::string& program, const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // posix_spawn finds the end of the arguments by this null pointer. The other pointers borrow
    // from `args`, which must stay unchanged until the spawn.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
}

void DefaultPresenter(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    if (std::getenv("TALYMAR_NO_DIALOG") || !std::getenv("DISPLAY")) return;
    std::string program;
    if (FindOnPath("zenity", program))
        RunDialog(program, {program, "--error", "--no-markup", "--title=" + title, "--text=" + text});
    else if (FindOnPath("xmessage", program))
        RunDialog(program, {program, "-center", "-title", title, text});
}
}  // namespace

void MessageBox::ShowError(const std::string& title, const std::string& text) {
    if (CurrentHandler())
        CurrentHandler()(title, text);
    else
        DefaultPresenter(title, text);
}

void MessageBox::SetHandler(Handler handler) { CurrentHandler() = std::move(handler); }

}  // namespace KE
