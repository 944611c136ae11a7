/*
 * Runs a real KE::Core on a manual clock, with desktop size, focus, window events and sleeping
 * replaced by fixed answers. The constructor prepares the data and the hooks, Init starts the
 * loop, and then each Frame call moves time on and runs one frame. Screens added here write to one
 * shared journal, while injected keys and clicks go in through the core's own event entry.
 */
#include "CoreHarness.h"

#include <SFML/Graphics/Image.hpp>
#include <boost/filesystem.hpp>

#include "platform/InputManager.h"
#include "ui/ScreenManager.h"
#include "base/TimeSource.h"

namespace KETest {

namespace {
void WriteMinimalData() {
    namespace fs = boost::filesystem;
    fs::create_directories("data");
    for (const char* shader : {"fade.fx", "glare.fx"})
        fs::copy_file(fs::path(TALYMAR_SHADER_SOURCE) / shader, fs::path("data") / shader,
                      fs::copy_option::overwrite_if_exists);
    sf::Image cursor;
    cursor.create(53, 53, sf::Color(0, 255, 255, 255));
    cursor.saveToFile("data/mousecursor.png");
}
}  // namespace

CoreHarness::CoreHarness(bool fullData, std::vector<std::string> args) : dir(fullData), mArgs(std::move(args)) {
    if (!fullData) WriteMinimalData();
    // The program name goes in before the pointers are taken: mArgv points into the strings of
    // mArgs, so a later insertion there would leave it dangling.
    mArgs.insert(mArgs.begin(), "talymar");
    for (auto& a : mArgs) mArgv.push_back(a.data());
    KE::TimeSource::SetManual(true);
    core = std::make_unique<KE::Core>(static_cast<int>(mArgv.size()), mArgv.data());
    core->mDesktopMode = [] { return sf::VideoMode(1920, 1080, 32); };
    core->mFocusQuery = [] { return true; };
    core->mReadWindowEvents = false;
    core->mCreateWorld = fullData;
    core->mShowLoadingPicture = fullData;
    // A sleep moves the manual clock on by the time asked for and returns at once, so code that
    // waits for time to pass still sees it pass.
    core->mSleep = [](std::chrono::microseconds wait) { KE::TimeSource::Advance(wait.count()); };
}

CoreHarness::~CoreHarness() {
    // The core goes first, so its teardown still runs on the manual clock.
    core.reset();
    KE::TimeSource::SetManual(false);
}

void CoreHarness::Init() {
    core->mRunning = true;
    core->Init();
    core->BeginLoop();
}

bool CoreHarness::Frame(int millis) {
    // The clock counts microseconds: 16 ms advances it by 16000.
    KE::TimeSource::Advance(static_cast<std::int64_t>(millis) * 1000);
    return core->RunFrame();
}

RecordingScreen* CoreHarness::AddScreen(const std::string& id, bool activate, bool acceptsInput) {
    auto screen = std::make_unique<RecordingScreen>(id, &journal);
    RecordingScreen* raw = screen.get();
    core->mScreenManager->RegisterScreen(std::move(screen), id, activate, acceptsInput);
    return raw;
}

std::string CoreHarness::Log() const { return ReadFile(dir.File("log.txt")); }

// The start is a byte offset, not a line number: with "ab\ncd\n" and 3 the result is just "cd". A
// final newline adds no empty line, and an offset at or past the end gives none.
std::vector<std::string> CoreHarness::LogLinesSince(std::size_t from) const {
    const std::string log = Log();
    std::vector<std::string> lines;
    for (std::size_t at = from, end; at < log.size(); at = end + 1) {
        end = log.find('\n', at);
        if (end == std::string::npos) end = log.size();
        lines.push_back(log.substr(at, end - at));
    }
    return lines;
}

sf::Event CoreHarness::KeyEvent(sf::Keyboard::Key key, bool pressed) {
    sf::Event e;
    e.type = pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    e.key = {key, false, false, false, false};
    return e;
}

void CoreHarness::InjectTap(sf::Keyboard::Key key) {
    core->InjectEvent(KeyEvent(key, true));
    core->InjectEvent(KeyEvent(key, false));
}

ScriptedGamePad* CoreHarness::UseScriptedPad() {
    auto pad = std::make_unique<ScriptedGamePad>();
    ScriptedGamePad* raw = pad.get();
    // The whole input manager is replaced, so state held in the earlier one is lost.
    core->mInputManager = std::make_unique<KE::InputManager>(std::move(pad));
    return raw;
}

void CoreHarness::InjectClick(sf::Mouse::Button button) {
    sf::Event e;
    e.mouseButton = {button, 0, 0};
    e.type = sf::Event::MouseButtonPressed;
    core->InjectEvent(e);
    e.type = sf::Event::MouseButtonReleased;
    core->InjectEvent(e);
}

}  // namespace KETest
