/*
 * Tries a connection to the X server named by DISPLAY and closes it again, returning either
 * success or a readable reason.
 */
#include "Platform/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace KE {

DisplayCheck::Result DisplayCheck::Probe() {
    Result result;
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        result.problem = "the DISPLAY variable is not set";
        return result;
    }
    Display* display = XOpenDisplay(name);
    // XOpenDisplay reports failure with null, so the caller gets an answer instead of an abort.
    if (display == nullptr) {
        result.problem = std::string("no X server lets us in at \"") + name + "\"";
        return result;
    }
    XCloseDisplay(display);
    result.ok = true;
    return result;
}

}  // namespace KE
