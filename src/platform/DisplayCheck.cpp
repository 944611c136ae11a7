/*
 * Opens an X connection from the DISPLAY variable and then asks it for GLX and a usable visual,
 * stopping at the first thing that is lacking. Each failure sets mLack and mProblem together; when
 * every question passes, both keep their initial values and Ok is true.
 */
#include "platform/DisplayCheck.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace KE {

DisplayCheck::DisplayCheck() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0') {
        mLack = Lack::Display;
        mProblem = "the DISPLAY variable is not set";
        return;
    }
    mDisplay = XOpenDisplay(name);
    if (mDisplay == nullptr) {
        mLack = Lack::Display;
        mProblem = std::string("no X server lets us in at \"") + name + "\"";
        return;
    }
    CheckOpenGl(name);
}

void DisplayCheck::CheckOpenGl(const std::string& name) {
    Display* display = static_cast<Display*>(mDisplay);
    int errorBase = 0;
    int eventBase = 0;
    // GLX has to be present before a visual can be requested. The two bases are required output
    // arguments; only the return value is used.
    if (!glXQueryExtension(display, &errorBase, &eventBase)) {
        mLack = Lack::OpenGl;
        mProblem = "No OpenGL (GLX) on display " + name +
                   ": the X server does not offer the GLX extension. Start it with GLX (for Xvfb, leave out "
                   "\"-extension GLX\") or install its OpenGL driver (Mesa)";
        return;
    }
    // What the game's window asks for: double-buffered RGB colour. The depth and stencil
    // buffers are wishes SFML does without.
    int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 1, GLX_GREEN_SIZE, 1, GLX_BLUE_SIZE, 1, None};
    // In the list, GLX_RGBA and GLX_DOUBLEBUFFER stand alone, each colour size is followed by its
    // minimum in bits, and None ends it.
    XVisualInfo* visual = glXChooseVisual(display, DefaultScreen(display), attributes);
    if (visual == nullptr) {
        mLack = Lack::OpenGl;
        mProblem = "No OpenGL (GLX) on display " + name +
                   ": the X server offers no double-buffered RGB OpenGL visual. Install its OpenGL driver (Mesa) "
                   "or run the game on another display";
        return;
    }
    // Finding a visual is the whole answer; the record belongs to the caller and is released with
    // XFree.
    XFree(visual);
}

DisplayCheck::~DisplayCheck() {
    // The pointer is null when DISPLAY was unset or the connection failed. After a GLX failure it
    // is still open and is closed here.
    if (mDisplay) XCloseDisplay(static_cast<Display*>(mDisplay));
}

}  // namespace KE
