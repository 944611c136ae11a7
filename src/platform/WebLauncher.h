#pragma once
#include <functional>
#include <string>
#include <vector>

namespace KE {

// Opens a web page in the player's browser through xdg-open, started with an argument
// vector (no shell, so nothing in the address can become a command) and not waited for.
// Only a plain https:// address is accepted: no blanks, no control characters.
class WebLauncher {
public:
    // Starts a program from its argument vector (argv[0] is looked up on PATH); true when it
    // was started. Tests record the vector instead.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    static bool IsAcceptedAddress(const std::string& address);
    // True when the browser was asked to open the page.
    static bool Open(const std::string& address);
    // Replaces the spawner; an empty one restores the real one.
    static void SetSpawner(Spawner spawner);
};

}  // namespace KE
