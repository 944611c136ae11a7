#include "platform/WindowWatch.h"

#include <X11/Xlib.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace KE {
namespace {

// Xlib calls its handlers with no room for a context, so what they need lives here.
std::mutex gHandlerMutex;
WindowWatch::LogLine gLog;
WindowWatch::LastWrites gLastWrites;
int gLostExitCode = 1;
std::atomic<int> gErrorsSeen{0};
// A destroyed window fails every request the game still makes of it, once a frame; the
// first few are worth a line, the rest only repeat them.
constexpr int kErrorsLogged = 5;

int OnError(Display* display, XErrorEvent* error) {
    const int seen = ++gErrorsSeen;
    if (seen > kErrorsLogged) return 0;
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    if (gLog)
        gLog("X error " + std::string(text) + " (request " + std::to_string(error->request_code) + "." +
             std::to_string(error->minor_code) + ", resource " + std::to_string(error->resourceid) + ")" +
             (seen == kErrorsLogged ? "; further X errors are not logged" : ""));
    return 0;
}

[[noreturn]] int OnConnectionLost(Display* display) {
    // Saving must never reach for the display; if it somehow does, Xlib comes back here, and
    // the second time the process simply ends.
    static std::atomic<bool> ending{false};
    if (ending.exchange(true)) std::_Exit(gLostExitCode);
    WindowWatch::LastWrites lastWrites;
    {
        std::lock_guard<std::mutex> lock(gHandlerMutex);
        if (gLog)
            gLog(std::string("Lost the connection to the X server ") + DisplayString(display) +
                 ": the window is gone. Ending with exit code " + std::to_string(gLostExitCode));
        lastWrites = gLastWrites;
    }
    if (lastWrites) lastWrites();
    // Xlib ends the process itself if this returns, and running the destructors would reach
    // for the dead connection again (the window, its GL context, the audio thread's joins).
    std::_Exit(gLostExitCode);
}

}  // namespace

void WindowWatch::InstallHandlers(LogLine log, int lostExitCode, LastWrites lastWrites) {
    {
        std::lock_guard<std::mutex> lock(gHandlerMutex);
        gLog = std::move(log);
        gLastWrites = std::move(lastWrites);
        gLostExitCode = lostExitCode;
    }
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnConnectionLost);
}

void WindowWatch::RemoveHandlers() {
    // The handlers themselves stay: X reports errors when it next reads from the server, which
    // may be after the core is gone (a destroyed window's own teardown fails), and Xlib's
    // default handler would end the process with 1 for them. Only the log and the last
    // writes go.
    std::lock_guard<std::mutex> lock(gHandlerMutex);
    gLog = nullptr;
    gLastWrites = nullptr;
}

WindowWatch::~WindowWatch() {
    if (mDisplay) XCloseDisplay(static_cast<Display*>(mDisplay));
}

bool WindowWatch::Watch(unsigned long window) {
    if (mDisplay == nullptr) mDisplay = XOpenDisplay(nullptr);
    if (mDisplay == nullptr) return false;
    mWindow = window;
    mLost = false;
    // Any number of clients may ask for a window's structure events; a destroyed window
    // sends DestroyNotify to each of them.
    XSelectInput(static_cast<Display*>(mDisplay), static_cast<Window>(window), StructureNotifyMask);
    XFlush(static_cast<Display*>(mDisplay));
    return true;
}

bool WindowWatch::Lost() {
    if (mLost || mDisplay == nullptr) return mLost;
    Display* display = static_cast<Display*>(mDisplay);
    XEvent event;
    // Whatever else the window tells this connection (moves, resizes) is of no use here.
    while (XCheckWindowEvent(display, static_cast<Window>(mWindow), StructureNotifyMask, &event))
        if (event.type == DestroyNotify) mLost = true;
    return mLost;
}

}  // namespace KE
