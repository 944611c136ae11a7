#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/Core.h"
#include "RecordingScreen.h"
#include "ScriptedGamePad.h"
#include "TempGameDir.h"

namespace KETest {

// A real Core in a temporary game folder, initialised with a real window (under Xvfb) and
// driven frame by frame on the manual clock: no frame ever waits for real time.
class CoreHarness {
public:
    // With fullData the whole generated data folder is copied in; otherwise only what Init
    // itself loads (the fade and glare shaders and a cursor), which keeps these tests fast.
    explicit CoreHarness(bool fullData = false, std::vector<std::string> args = {});
    ~CoreHarness();

    // Init with a 1920x1080 desktop, focus always present, sleeps that advance the clock.
    void Init();
    // Lets the given milliseconds pass, then runs one frame.
    bool Frame(int millis = 0);
    RecordingScreen* AddScreen(const std::string& id, bool activate, bool acceptsInput);
    std::string Log() const;
    // The log's lines written since it held `from` characters (a size of Log() read before).
    std::vector<std::string> LogLinesSince(std::size_t from) const;
    static sf::Event KeyEvent(sf::Keyboard::Key key, bool pressed = true);
    // A quick tap as the window hears it: the press and the release queued together.
    void InjectTap(sf::Keyboard::Key key);
    void InjectClick(sf::Mouse::Button button);
    // A fresh input manager that reads a scripted pad in place of the real one (and keeps the
    // default key bindings); call it before registering screens, which keep the one they find.
    ScriptedGamePad* UseScriptedPad();

    TempGameDir dir;
    std::vector<std::string> journal;
    std::unique_ptr<KE::Core> core;

private:
    std::vector<std::string> mArgs;
    std::vector<char*> mArgv;
};

}  // namespace KETest
