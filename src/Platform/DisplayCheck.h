#pragma once
#include <string>

namespace KE {

// Whether a window can be opened at all. SFML aborts the process when it cannot reach the
// X server, so the game asks first, before anything it makes could touch the display.
class DisplayCheck {
public:
    struct Result {
        bool ok = false;
        std::string problem;  // why not, for the log and the terminal
    };
    static Result Probe();
};

}  // namespace KE
