#include "platform/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace KE {

DisplayCheck::DisplayCheck() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        mProblem = "the DISPLAY variable is not set";
        return;
    }
    mDisplay = XOpenDisplay(name);
    if (mDisplay == nullptr) mProblem = std::string("no X server lets us in at \"") + name + "\"";
}

DisplayCheck::~DisplayCheck() {
    if (mDisplay) XCloseDisplay(static_cast<Display*>(mDisplay));
}

}  // namespace KE
