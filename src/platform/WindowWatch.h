#pragma once
#include <functional>
#include <string>

namespace KE {

// Notices when the game's window goes away under it: destroyed by another client (a window
// manager, xdotool windowclose) or its whole connection cut (xdotool windowkill, the X server
// gone). Xlib's own handlers end the process at the first X error with no word in the log;
// these keep a destroyed window's errors from ending the game and let it quit in order, and
// log a lost connection before the process ends.
class WindowWatch {
public:
    using LogLine = std::function<void(const std::string&)>;
    // Saves what the game was still writing (files only: by then nothing may ask the X
    // server anything).
    using LastWrites = std::function<void()>;

    WindowWatch() = default;
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    // Replaces Xlib's error handlers for the whole process. An X error is logged (the first
    // few) and otherwise ignored; a lost connection is logged and ends the process with
    // `lostExitCode`, since Xlib cannot go on after it and nothing may touch the display again.
    // `lastWrites` runs first, on the thread that met the loss, so a game, its replay and its
    // screenshots are saved even then.
    static void InstallHandlers(LogLine log, int lostExitCode, LastWrites lastWrites = {});
    // Detaches the log and the last writes (their owner is going away); errors after that pass
    // quietly.
    static void RemoveHandlers();

    // Starts watching `window` (an X window id, as SFML's system handle) through a connection
    // of its own, so the game's event queue is left alone. False when it cannot.
    bool Watch(unsigned long window);
    // True once the watched window has been destroyed; polls without waiting.
    bool Lost();

private:
    void* mDisplay = nullptr;  // the Xlib Display, kept out of this header
    unsigned long mWindow = 0;
    bool mLost = false;
};

}  // namespace KE
