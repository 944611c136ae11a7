#pragma once
#include <string>

namespace KE {

// Whether a window can be opened at all. SFML aborts the process when it cannot reach the
// X server, so the game asks first, before anything it makes could touch the display.
// The connection made to ask stays open for the check's lifetime: an X server started
// without -noreset resets when its last client leaves, and one that resets just as the game
// connects turns it away.
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    bool Ok() const { return mDisplay != nullptr; }
    // Why not, for the log and the terminal; empty when Ok.
    const std::string& Problem() const { return mProblem; }

private:
    void* mDisplay = nullptr;  // the Xlib Display, kept out of this header
    std::string mProblem;
};

}  // namespace KE
