#pragma once
#include <string>

namespace KE {

// Whether a window can be opened at all. SFML aborts the process when it cannot reach the
// X server, and crashes inside its GL context set-up when the server offers no OpenGL, so
// the game asks first, before anything it makes could touch the display.
// The connection made to ask stays open for the check's lifetime: an X server started
// without -noreset resets when its last client leaves, and one that resets just as the game
// connects turns it away.
class DisplayCheck {
public:
    // What stands in the way, when something does.
    enum class Lack { Nothing, Display, OpenGl };

    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck&) = delete;
    DisplayCheck& operator=(const DisplayCheck&) = delete;

    bool Ok() const { return mLack == Lack::Nothing; }
    Lack Missing() const { return mLack; }
    // Why not, for the log and the terminal; empty when Ok.
    const std::string& Problem() const { return mProblem; }

private:
    void CheckOpenGl(const std::string& name);

    void* mDisplay = nullptr;  // the Xlib Display, kept out of this header
    Lack mLack = Lack::Nothing;
    std::string mProblem;
};

}  // namespace KE
