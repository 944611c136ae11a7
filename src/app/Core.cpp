#include "app/Core.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <optional>

#include "assets/TextureAsset.h"
#include "assets/AssetManager.h"
#include "base/Assert.h"
#include "base/ConfigManager.h"
#include "base/Conversions.h"
#include "world/GameCore.h"
#include "platform/InputManager.h"
#include "world/ParticleManager.h"
#include "assets/MusicPlayer.h"
#include "render/OpaqueDraw.h"
#include "ui/ScreenManager.h"
#include "platform/ScreenshotWriter.h"
#include "world/GameEvent.h"
#include "ui/PauseState.h"
#include "platform/MessageBox.h"
#include "platform/RealtimeInputState.h"
#include "ui/GameMain.h"
#include "ui/GamePauseMenu.h"
#include "ui/MenuMain.h"
#include "ui/PreloadAssets.h"
#include "platform/ScreenshotQueue.h"
#include "platform/AudioDevice.h"

namespace KE {

namespace {
constexpr unsigned kRequiredTextureSize = 3072;
constexpr std::size_t kMaxEventsPerFrame = 5;
constexpr double kMaxFrameSeconds = 0.25;
constexpr std::chrono::milliseconds kStartupSleep{500};
constexpr int kDefaultFrameRate = 60;
constexpr float kFadeDivisor = 70.0f;
constexpr float kFadeMinStep = 0.01f;
constexpr float kFadeDoneDistance = 0.001f;
constexpr float kCursorHotSpot = 26.0f;
constexpr unsigned kIconSize = 32;
constexpr unsigned kTrueColourBits = 24;
}  // namespace

namespace {
// Window sizes for the two wide aspects: below a 1920-wide desktop, at exactly 1920, and
// above it (also the full-screen size from 1920 up).
struct AspectSizes {
    unsigned logicalHeight;
    sf::Vector2u below, at1920, above;
};
const AspectSizes k16x9Sizes{900, {1280, 720}, {1600, 900}, {1920, 1080}};
const AspectSizes k16x10Sizes{1000, {1280, 800}, {1600, 1000}, {1920, 1200}};

// The largest window of the same shape as `window` that fits a w x h desktop; `window`
// itself when it fits already or the desktop is unknown. Small desktops (640 x 480) get a
// small window rather than one that hangs off the screen.
sf::Vector2u FitDesktop(sf::Vector2u window, unsigned w, unsigned h) {
    if (w == 0 || h == 0 || (window.x <= w && window.y <= h)) return window;
    const unsigned long long ww = window.x, wh = window.y;
    if (static_cast<unsigned long long>(w) * wh <= static_cast<unsigned long long>(h) * ww)
        return {w, std::max(1u, static_cast<unsigned>(w * wh / ww))};
    return {std::max(1u, static_cast<unsigned>(h * ww / wh)), h};
}
}  // namespace

Resolution Resolution::FromDesktop(unsigned w, unsigned h, bool fullscreen) {
    Resolution r;
    const double aspect = static_cast<double>(w) / static_cast<double>(h == 0 ? 1 : h);
    if (aspect == 16.0 / 9.0)
        r.aspect = Aspect::Wide16x9;
    else if (aspect == 1.6)
        r.aspect = Aspect::Wide16x10;
    if (r.aspect == Aspect::Other) {
        // A 1600 x 900 window and view; on a desktop it does not fit (1366 x 768, 1280 x 1024)
        // the largest 16:9 size that does, so the window never spills off the screen.
        if (w >= r.windowWidth && h >= r.windowHeight) return r;
        const sf::Vector2u fallback = FitDesktop(k16x9Sizes.below, w, h);
        r.windowWidth = fallback.x;
        r.windowHeight = fallback.y;
        return r;
    }

    const AspectSizes& sizes = r.aspect == Aspect::Wide16x9 ? k16x9Sizes : k16x10Sizes;
    const sf::Vector2u window = FitDesktop((fullscreen && w >= 1920) || w > 1920 ? sizes.above
                                           : w == 1920                          ? sizes.at1920
                                                                                : sizes.below,
                                           w, h);
    r.logicalHeight = sizes.logicalHeight;
    r.windowWidth = window.x;
    r.windowHeight = window.y;
    return r;
}

Core::Core(int argc, char** argv, GamePaths paths)
    : mOptions(LaunchOptions::Parse(argc, argv)), mArgc(argc), mArgv(argv), mPaths(std::move(paths)) {
    std::string problem;
    if (GamePaths::MakeFolder(mPaths.LogFolder(), problem)) mLog.open(mPaths.LogFile(), std::ios::out | std::ios::trunc);
    // Without a log the game still plays; the player hears of it once.
    if (!mLog.is_open())
        std::cerr << "talymar: cannot write the log " << mPaths.LogFile() << (problem.empty() ? "" : ": ") << problem
                  << std::endl;
    SetAssertLog(&mLog);
    for (const std::string& line : mPaths.Describe()) mLog << "Core::Core() " << line << std::endl;
    mLog << "Core::Core() Core constructor called" << std::endl;
    WindowWatch::InstallHandlers([this](const std::string& line) { mLog << "Core::WindowWatch() " << line << std::endl; },
                                 kDisplayLostExitCode, [this] { FinishWritesWithoutDisplay(); });
    mDesktopMode = [] { return sf::VideoMode::getDesktopMode(); };
    mGpuCapabilities = [] {
        GpuCapabilities caps;
        caps.maxTextureSize = sf::Texture::getMaximumSize();
        caps.shadersAvailable = sf::Shader::isAvailable();
        return caps;
    };
    mFocusQuery = [this] { return mWindow.hasFocus(); };
    mSleep = [](std::chrono::microseconds wait) { sf::sleep(sf::microseconds(static_cast<sf::Int64>(wait.count()))); };
    mCosmeticRandom.SeedFromTime();
    mInputState = std::make_unique<RealtimeInputState>([this] { return GetMousePosition(); });
}

int Core::FailWithoutDisplay(const std::string& problem, const GamePaths& paths) {
    return FailBeforeWindow("Core::FailWithoutDisplay() Fatal error! Cannot open the display: " + problem,
                            "talymar: cannot open the display: " + problem + " (the game needs a graphical session)",
                            kNoDisplayExitCode, paths);
}

int Core::FailWithoutOpenGl(const std::string& problem, const GamePaths& paths) {
    return FailBeforeWindow("Core::FailWithoutOpenGl() Fatal error! " + problem, "talymar: " + problem,
                            kNoOpenGlExitCode, paths);
}

int Core::FailBeforeWindow(const std::string& logLine, const std::string& terminalLine, int exitCode,
                           const GamePaths& paths) {
    // No Core can exist here: its window reaches for the X server as it is made, and SFML
    // aborts (or crashes in its GL set-up) when it finds nothing usable. The log is written
    // the same way all the same.
    std::string folderProblem;
    GamePaths::MakeFolder(paths.LogFolder(), folderProblem);
    std::ofstream log(paths.LogFile(), std::ios::out | std::ios::trunc);
    log << logLine << std::endl;
    log << "Core::Run() Returning with exit code " << exitCode << std::endl;
    std::cerr << terminalLine << std::endl;
    return exitCode;
}

int Core::FailWithoutData(const GamePaths& paths) {
    // Checked before anything loads, so the player gets this one message rather than one
    // "file not found" for every asset.
    std::string folderProblem;
    GamePaths::MakeFolder(paths.LogFolder(), folderProblem);
    std::ofstream log(paths.LogFile(), std::ios::out | std::ios::trunc);
    for (const std::string& line : paths.Describe()) log << "Core::FailWithoutData() " << line << std::endl;
    const std::string message = paths.MissingDataMessage();
    log << "Core::FailWithoutData() Fatal error! " << message << std::endl;
    log << "Core::Run() Returning with exit code " << kNoDataExitCode << std::endl;
    MessageBox::ShowError("Game data not found", message);
    return kNoDataExitCode;
}

Core::~Core() {
    // The log ended with the exit code; a window destroyed from outside fails its own
    // teardown below, which is expected and not worth a line after it.
    WindowWatch::RemoveHandlers();
    // Whatever Cleanup did not get to goes before the window and its GL context.
    ReleaseManagers();
    mCursorSprite.reset();
    if (mWindow.isOpen()) mWindow.close();
    SetAssertLog(nullptr);
}

int Core::Run() {
    mLog << "Core::Run() Running application..." << std::endl;
    mRunning = true;
    Init();
    if (mRunning) {
        CreateStartupScreens();
        Loop();
        Cleanup();
    } else {
        // A failed Init still releases what it made while the GL context exists, quietly, so
        // the log ends with the failure and the exit code.
        ReleaseManagers();
    }
    mLog << "Core::Run() Returning with exit code " << mExitCode << std::endl;
    return mExitCode;
}

Resolution Core::ApplyResolutionRule(bool fullscreen) {
    const sf::VideoMode desktop = mDesktopMode();
    const Resolution r = Resolution::FromDesktop(desktop.width, desktop.height, fullscreen);
    if (r.aspect == Resolution::Aspect::Wide16x9) mLog << "Detected a 16:9 resolution..." << std::endl;
    if (r.aspect == Resolution::Aspect::Wide16x10) mLog << "Detected a 16:10 resolution..." << std::endl;
    SetLogicalSize(r.logicalWidth, r.logicalHeight);
    return r;
}

void Core::Init() {
    mLog << "Core::Init() Initializing core" << std::endl;
    SetGamePaused(false);

    mConfigManager = std::make_unique<ConfigManager>(&mLog);
    Resolution resolution = ApplyResolutionRule(false);
    mConfigManager->mFilename = mPaths.ConfigFile();
    // Settings changed in the menus still apply for this session when they cannot be kept.
    mPaths.PrepareFolder(mPaths.ConfigFolder(), mLog, "Core::Init()");
    const bool read = mConfigManager->ReadConfig();
    const std::pair<const char*, double> defaults[] = {{"fullscreen", 0},   {"soundvolume", 100},
                                                       {"soundenabled", 1}, {"musicvolume", 80},
                                                       {"musicenabled", 1}, {"vibration", 1},
                                                       {"framerate", kDefaultFrameRate}};
    for (const auto& [key, value] : defaults)
        if (!read || mConfigManager->GetValue(key).empty()) mConfigManager->SetValue(key, ToString(value));
    if (mConfigManager->GetBoolValue("fullscreen")) {
        const sf::VideoMode desktop = mDesktopMode();
        resolution = Resolution::FromDesktop(desktop.width, desktop.height, true);
    }
    mConfigManager->SetIntValue("screenwidth", static_cast<int>(resolution.windowWidth));
    mConfigManager->SetIntValue("screenheight", static_cast<int>(resolution.windowHeight));
    mConfigManager->SaveConfig();
    // The config manager has already put anything but the rates it allows back to the default.
    mFramePacer.SetRate(mConfigManager->GetIntValue("framerate"));
    if (mFramePacer.Rate() > 0)
        mLog << "Core::Init() Drawing " << mFramePacer.Rate() << " frames a second" << std::endl;
    else
        mLog << "Core::Init() Drawing at the display's rate (vertical sync)" << std::endl;
    ApplyComfort(ComfortSettings::From(*mConfigManager));

    HandleCommandLine();
    if (mGpuCheck) {
        if (!GraphicsCheck()) return;
    } else {
        mLog << "Core::Init() Skipping GPU check..." << std::endl;
    }

    const int width = mConfigManager->GetIntValue("screenwidth");
    const int height = mConfigManager->GetIntValue("screenheight");
    mVideoMode = sf::VideoMode(static_cast<unsigned>(width), static_cast<unsigned>(height),
                               WindowBitsPerPixel(mDesktopMode().bitsPerPixel));
    if (mConfigManager->GetBoolValue("fullscreen")) mWindowStyle = sf::Style::Fullscreen;

    mLog << "Core::Init() Creating window" << std::endl;
    mTitle = "Talymar";
    // No multisampling: every picture the game draws fades out through its own alpha or light
    // falloff, so no polygon edge is left for it to smooth, and on a software renderer it
    // multiplied the cost of every pixel and of every buffer swap.
    mContextSettings.antialiasingLevel = 0;
    CreateWindow();
    // Asked before any sound is made: without a device the game must make none.
    AudioDevice::Available(mLog);
    mAssetManager = std::make_unique<AssetManager>(this);
    // The first thing a player sees, before any shader compiles or the world loads.
    ShowLoadingPicture();
    CreateScreenTexture();

    mScreenManager = std::make_unique<ScreenManager>(this);
    mInputManager = std::make_unique<InputManager>();
    mInputManager->Bindings().Load(*mConfigManager, &mLog);
    mInputManager->PadBinds().Load(*mConfigManager, &mLog);
    mLog << "InputManager::Init() InputManager initialized." << std::endl;
    mWorldContext.host = this;
    mWorldContext.assets = mAssetManager.get();
    mWorldContext.effects = this;
    mWorldContext.log = &mLog;
    // The arena's size and the step's length follow SetLogicalSize and BeginLoop, their only writers.
    mParticleManager = std::make_unique<ParticleManager>(&mWorldContext);
    mWorldContext.particles = mParticleManager.get();
    if (mCreateWorld) {
        mGameCore = std::make_unique<GameCore>();
        mGameCore->Init(&mWorldContext);
    }
    mMusicPlayer = std::make_unique<MusicPlayer>(this);

    mFadeShader = mAssetManager->LoadShader("shader_fade", "fade.fx");
    if (mFadeShader->IsLoaded()) mFadeShader->GetAsset()->setUniform("phase", 1.0f);
    mGlareShader = mAssetManager->LoadShader("shader_glare", "glare.fx");
    if (mGlareShader->IsLoaded()) mGlareShader->GetAsset()->setUniform("phase", 0.0f);
    mGlarePass.Init();

    TextureAsset* cursor = mAssetManager->LoadTexture("tex_mouse_cursor", "mousecursor.png", true);
    mCursorSprite = cursor->GetSprite(false);
    mCursor = mCursorSprite.get();
    if (mCursor) mCursor->setOrigin(kCursorHotSpot, kCursorHotSpot);
    mWindow.setMouseCursorVisible(false);
}

void Core::HandleCommandLine() {
    mLog << "Core::HandleCommandLine() Handling command line commands." << std::endl;
    mGpuCheck = mOptions.gpuCheck;
    for (const std::string& arg : mOptions.ignored)
        mLog << "Core::HandleCommandLine() Ignoring argument " << arg << std::endl;
    if (mOptions.play)
        mLog << "Core::HandleCommandLine() Starting a game at wave " << mOptions.startWave << std::endl;
}

std::string Core::GpuCheckMessage(const GpuCapabilities& caps) {
    std::string message;
    if (caps.maxTextureSize < kRequiredTextureSize) {
        message += "Your graphics card doesn't support required maximum texture size.\n\n";
        message += "Your card: support up to " + std::to_string(caps.maxTextureSize) + " pixels\n";
        message += "Required: minimum " + std::to_string(kRequiredTextureSize) + " pixels.\n\n";
    }
    if (!caps.shadersAvailable) message += "Your graphics card doesn't support GLSL shaders.\n\n";
    if (!message.empty()) message += "Please update your graphics card drivers and/or upgrade your graphics card.";
    return message;
}

unsigned Core::WindowBitsPerPixel(unsigned desktopBits) {
    // SFML creates the window in the depth of the GL visual it picks and gives X no border
    // colour for it, so a visual deeper than the desktop's fails with BadMatch. On a
    // high-colour desktop (16 bits) a 32-bit request picks the compositing visual, and Xlib
    // ends the process; asking for the desktop's own depth picks one of its visuals.
    return desktopBits > 0 && desktopBits < kTrueColourBits ? desktopBits : 32;
}

bool Core::GraphicsCheck() {
    mLog << "Core::Init() Doing the GPU check... ";
    const std::string message = GpuCheckMessage(mGpuCapabilities());
    if (message.empty()) {
        mLog << "Done, all is fine." << std::endl;
        return true;
    }
    MessageBox::ShowError("Fatal Error", message);
    mLog << "\n===================================================\n"
         << "Core::Init() Fatal error! " << message << "\n"
         << "===================================================" << std::endl;
    Quit(-3);
    return false;
}

void Core::CreateWindow() {
    mWindow.create(mVideoMode, mTitle, static_cast<sf::Uint32>(mWindowStyle), mContextSettings);
    // With a rate of its own the loop keeps the beat: a display waiting for its refresh as
    // well would beat against it and now and then drop a frame to half the rate.
    mWindow.setVerticalSyncEnabled(mFramePacer.Rate() == 0);
    // A held key would repeat its press 30 times a second; the input manager ignores repeats,
    // but they would fill the five-a-frame event queue and hold up every other key behind them.
    mWindow.setKeyRepeatEnabled(false);
    mWindow.setMouseCursorVisible(mCursor == nullptr);  // our own cursor replaces the system one
    CentreWindow();
    if (!mWindowWatch.Watch(mWindow.getSystemHandle()))
        mLog << "Core::CreateWindow() Cannot watch the window for its destruction" << std::endl;
    LoadIcon();
    ResetView();
}

void Core::CentreWindow() {
    if (mWindowStyle & sf::Style::Fullscreen) return;
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    const sf::Vector2u size = mWindow.getSize();
    mWindow.setPosition({(static_cast<int>(desktop.width) - static_cast<int>(size.x)) / 2,
                         (static_cast<int>(desktop.height) - static_cast<int>(size.y)) / 2});
}

void Core::LoadIcon() {
    // Without its icon the window only looks plainer; the game goes on.
    const std::string file = mPaths.DataFile("data/appIcon.png");
    sf::Image icon;
    if (!icon.loadFromFile(file))
        mLog << "Core::LoadIcon() Cannot read the window icon " << file << "; the window has none" << std::endl;
    else if (icon.getSize() != sf::Vector2u(kIconSize, kIconSize))
        mLog << "Core::LoadIcon() The window icon " << file << " is " << icon.getSize().x << "x" << icon.getSize().y
             << ", not " << kIconSize << "x" << kIconSize << "; the window has none" << std::endl;
    else
        mWindow.setIcon(kIconSize, kIconSize, icon.getPixelsPtr());
}

void Core::ShowLoadingPicture() {
    mWindow.clear(sf::Color::Black);
    if (!mShowLoadingPicture) {
        mWindow.display();
        return;
    }
    TextureAsset* loading = mAssetManager->LoadTexture(PreloadAssets::kLoadingId, PreloadAssets::kLoadingFile, false);
    if (loading && loading->IsLoaded()) {
        sf::Sprite sprite(*loading->GetAsset());
        PreloadAssets::PlaceLoadingSprite(sprite, mLogicalWidth, mLogicalHeight);
        mWindow.draw(sprite);
    }
    mWindow.display();
    mLog << "Core::Init() Loading picture shown" << std::endl;
}

void Core::CreateScreenTexture() {
    const sf::Vector2u size = mWindow.getSize();
    mWindow.setActive(true);
    mScreenCopy.Create(std::max(size.x, mLogicalWidth), std::max(size.y, mLogicalHeight));
}

void Core::CreateStartupScreens() {
    mLog << "Core::CreateStartupScreens() Adding startup screens..." << std::endl;
    mScreenManager->RegisterScreen(std::make_unique<PreloadAssets>(), "preload_assets", true, true);
    mScreenManager->RegisterScreen(std::make_unique<MenuMain>(), "menu_main", false, false);
    if (mGameCore) mScreenManager->RegisterScreen(std::make_unique<GameMain>(), "game_main", false, false);
    mScreenManager->RegisterScreen(std::make_unique<GamePauseMenu>(), "game_pause", false, false);
}

void Core::BeginLoop() {
    mLog << "Core::Loop() Entering main loop" << std::endl;
    mStepSeconds = 1.0 / mUpdateRate;
    mWorldContext.stepSeconds = mStepSeconds;
    mFrameClock.Restart();
    mAccumulator = 0.0;
    mFading = false;
    mSleep(kStartupSleep);
    mFramePacer.Start(TimeSource::NowMicros());
}

void Core::Loop() {
    BeginLoop();
    while (mRunning && RunFrame()) {
    }
    mRunning = false;
    mLog << "Core::Loop() Exiting main loop" << std::endl;
}

void Core::QueueEvent(const sf::Event& event) {
    // X11 does not merge mouse motion; keep only the latest of a run of moves so the
    // queue cannot grow faster than five events a frame drain it.
    if (event.type == sf::Event::MouseMoved && !mPendingEvents.empty() &&
        mPendingEvents.back().type == sf::Event::MouseMoved)
        mPendingEvents.back() = event;
    else
        mPendingEvents.push_back(event);
}

void Core::PollWindowEvents() {
    sf::Event event;
    while (mWindow.pollEvent(event))
        if (mReadWindowEvents) QueueEvent(event);
}

void Core::HandleEvent(const sf::Event& event) {
    if (event.type == sf::Event::LostFocus) {
        mWindowActive = false;
        if (mInputManager) mInputManager->ClearHeld();
    } else if (event.type == sf::Event::GainedFocus) {
        mWindowActive = true;
    }
    if (event.type == sf::Event::KeyPressed && mWindowActive && mQuitOnEscape &&
        event.key.code == sf::Keyboard::Escape)
        Quit(0);
    // Counted here, not asked of the input manager once a frame: presses that fall into one
    // frame would merge there, and every press is a shot.
    const std::optional<BoundInput> pressed = BoundInput::PressedBy(event);
    if (pressed && mWindowActive && mInputManager &&
        mInputManager->Bindings().Triggers(BoundAction::Screenshot, *pressed))
        ++mScreenshotPresses;
    if (mWindowActive && mInputManager) mInputManager->HandleEvent(event);
    if (!mScreenManager) return;
    for (const auto& entry : mScreenManager->Screens()) {
        TScreen& screen = *entry.second;
        if (screen.mActive && screen.mAcceptsInput && screen.ActivationMillis() >= ScreenManager::kInputGuardMillis)
            screen.HandleEvent(event);
    }
}

void Core::DeliverGameEvents() {
    if (!mScreenManager) return;
    while (!mGameEvents.empty()) {
        const GameEvent event = mGameEvents.front();
        mGameEvents.pop_front();
        // Indexing, not iterators: a screen may register or post while we deliver.
        const auto& screens = mScreenManager->Screens();
        for (std::size_t i = 0; i < screens.size(); ++i) {
            TScreen& screen = *screens[i].second;
            if (screen.mActive && screen.ActivationMillis() >= ScreenManager::kInputGuardMillis)
                screen.HandleGameEvent(event);
        }
    }
}

void Core::HandleScreensInput() {
    if (!mScreenManager) return;
    const auto& screens = mScreenManager->Screens();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        TScreen& screen = *screens[i].second;
        if (screen.mActive && screen.mAcceptsInput && screen.ActivationMillis() >= ScreenManager::kInputGuardMillis)
            screen.HandleInput();
    }
}

bool Core::RunFrame() {
    if (!mWindow.isOpen()) return false;
    mFrameTimeMicros = mFrameClock.RestartMicros();

    PollWindowEvents();
    if (mInputState) mInputState->NewFrame();
    if (mWindowWatch.Lost()) {
        // Destroyed by another client, not closed through its close button: there is nothing
        // left to draw into, so the game ends as if the player had quit.
        mLog << "Core::RunFrame() The window was destroyed from outside" << std::endl;
        Quit(0);
        return false;
    }
    for (std::size_t handled = 0; handled < kMaxEventsPerFrame && !mPendingEvents.empty(); ++handled) {
        const sf::Event event = mPendingEvents.front();
        mPendingEvents.pop_front();
        HandleEvent(event);
    }
    const bool wasActive = mWindowActive;
    mWindowActive = mFocusQuery();
    if (wasActive && !mWindowActive && mInputManager) mInputManager->ClearHeld();

    if (mGlare > 0.0f && mComfort.shake != ShakeLevel::Off) SetShakenView();
    if (mWindowActive && mInputManager) {
        mInputManager->PollGamepad();
        if (mInputManager->ConsumePadBound(BoundAction::Screenshot)) ++mScreenshotPresses;
    }
    DeliverGameEvents();
    if (mWindowActive) HandleScreensInput();
    if (mMusicPlayer) mMusicPlayer->Update();

    double t = static_cast<double>(mFrameTimeMicros) / 1e6;
    if (t > kMaxFrameSeconds) t = kMaxFrameSeconds;
    mAccumulator += t;
    bool stepped = false;
    while (mAccumulator >= mStepSeconds) {
        Step();
        mAccumulator -= mStepSeconds;
        stepped = true;
    }

    if (mDrawFrames) DrawFrame();

    // The copy is taken before the frame is shown: after a swap the back buffer is undefined.
    if (mInputManager) mInputManager->ConsumeBound(BoundAction::Screenshot);  // counted as it came
    const int shots = mDrawFrames ? mScreenshotPresses : 0;
    mScreenshotPresses = 0;
    std::shared_ptr<const sf::Image> shot;
    if (shots > 0) shot = std::make_shared<const sf::Image>(ScreenshotWriter::Capture(mWindow));
    if (mDrawFrames) mWindow.display();
    if (shots > 0) {
        if (!mScreenshotQueue) mScreenshotQueue = std::make_unique<ScreenshotQueue>(mLog, mPaths);
        mScreenshotQueue->Push(shot, shots);
    }
    if (mScreenshotQueue) mScreenshotQueue->FlushLog();
    // Taps nobody took in this frame's input, steps and screenshot check are stale from here on.
    if (stepped && mInputManager) mInputManager->ExpireReleasedPresses();

    // Waits out the rest of this frame's period; a frame that ran late is followed at once.
    const std::int64_t wait = mFramePacer.WaitMicros(TimeSource::NowMicros());
    if (wait > 0) mSleep(std::chrono::microseconds(wait));
    return true;
}

void Core::DrawFrame() {
    mWindow.clear(sf::Color::Black);
    if (mScreenManager) {
        const auto& screens = mScreenManager->Screens();
        for (std::size_t i = 0; i < screens.size(); ++i)
            if (screens[i].second->mActive) screens[i].second->Draw(mWindow);
    }
    DrawScreenPasses();
    DrawCursor();
}

void Core::DrawScreenPasses() {
    // Each pass copies the whole window and shades every pixel of it: at glare 0 and at full
    // brightness the shaders give back the picture unchanged, so those frames skip them.
    if ((mGlare > 0.0f || !mSkipIdlePasses) && mComfort.flashes && mGlareShader && mGlareShader->IsLoaded()) {
        sf::Shader& glare = *mGlareShader->GetAsset();
        glare.setUniform("phase", mGlare);
        if (!mSkipIdlePasses || !mGlarePass.Apply(mWindow, mScreenCopy, glare, mGlare)) {
            glare.setUniform("stage", 0.0f);
            ApplyScreenShader(&glare);
        }
    }
    if (!mFadeShader || !mFadeShader->IsLoaded()) return;
    if (mSkipIdlePasses && mFadePhase >= 1.0f) return;
    if (mSkipIdlePasses && mFadePhase <= 0.0f)
        CoverWithBlack();
    else
        ApplyScreenShader(mFadeShader->GetAsset(), true);
}

void Core::CoverWithBlack() {
    // The same rectangle the screen pass would cover, so not one pixel more or less is black.
    const sf::Vector2u size = mScreenCopy.Texture().getSize();
    sf::RectangleShape cover(sf::Vector2f(static_cast<float>(size.x), static_cast<float>(size.y)));
    cover.setPosition(0.0f, 0.0f);
    cover.setFillColor(sf::Color::Black);
    OpaqueDraw::Draw(mWindow, cover);
}

void Core::Step() {
    // The world's own step (its clock, its particles, its objects) is the game screen's
    // business; here, the screens' time and the window's effects move on.
    if (mScreenManager) {
        const float s = static_cast<float>(mStepSeconds * 5.0);
        const auto& screens = mScreenManager->Screens();
        for (std::size_t i = 0; i < screens.size(); ++i) {
            TScreen& screen = *screens[i].second;
            if (!screen.mActive) continue;
            screen.mRunningTime += s;
            if (screen.mFadeMoving) screen.AdvanceScreenFade();
            screen.Update();
        }
    }
    if (mFading) FadeStep();
    GlareDecay();
}

void Core::StartFade(float phase, float target, float speed) {
    mFadePhase = phase;
    mFadeTarget = target;
    mFadeSpeed = speed;
    mFading = true;
}

void Core::FadeStep() {
    float d = (mFadeTarget - mFadePhase) / kFadeDivisor * mFadeSpeed;
    d = d >= 0.0f ? std::max(d, kFadeMinStep) : std::min(d, -kFadeMinStep);
    mFadePhase = std::clamp(mFadePhase + d, 0.0f, 1.0f);
    if (std::fabs(mFadeTarget - mFadePhase) < kFadeDoneDistance) {
        mFading = false;
        mFadePhase = mFadeTarget;
        if (mFadePhase == 0.0f) PostGameEvent(GameEvent::FadedOut);
    }
    if (mFadeShader && mFadeShader->IsLoaded()) mFadeShader->GetAsset()->setUniform("phase", mFadePhase);
}

void Core::ShakeScreen() {
    mGlare = 1.0f;
    const int x = CosmeticRandom().RandomInt(-4, 4);
    const int y = CosmeticRandom().RandomInt(-4, 4);
    mGlareOffset = sf::Vector2f(static_cast<float>(x), static_cast<float>(y));
}

void Core::GlareDecay() {
    if (mGlare <= 0.0f) return;
    float g = mGlare + (-0.1f - mGlare) / 20.0f;
    if (g <= 0.0f) {
        g = 0.0f;
        mGlare = 0.0f;
        ResetView();
        return;
    }
    mGlare = g;
}

void Core::ApplyComfort(const ComfortSettings& comfort) {
    mComfort = comfort;
    mWorldContext.hitFlashes = mComfort.flashes;
}

void Core::SetShakenView() {
    const float g = mGlare;
    const float pi = 3.14159265358979f;
    const float a = std::min((1.0f - g) * pi * 2.0f, pi);
    // Half a shake zooms and travels half as far.
    const float z = std::clamp(0.5f + 0.5f * std::sin(a), 0.0f, 1.0f) * mComfort.ShakeShare();
    const float w = static_cast<float>(mLogicalWidth);
    const float h = static_cast<float>(mLogicalHeight);
    const int r1 = CosmeticRandom().RandomInt(-26, 26);
    const int r2 = CosmeticRandom().RandomInt(-26, 26);
    sf::View view;
    view.setSize(w - 16.0f * z, h - 16.0f * z);
    view.setCenter(w / 2.0f + (z * mGlareOffset.x + r1 * z / 2.0f) / 2.0f,
                   h / 2.0f + (z * mGlareOffset.y + r2 * z / 2.0f) / 2.0f);
    mWindow.setView(view);
}

void Core::TakeScreenCopy(sf::Shader& shader, bool readsMirrored) {
    mScreenCopy.Take(mWindow, readsMirrored);
    if (readsMirrored) shader.setUniform("flipHeight", mScreenCopy.FlipHeight());
}

void Core::ApplyScreenShader(sf::Shader* shader, bool readsMirrored) {
    KE_ASSERT(shader != NULL && "Core::ApplyScreenShader() Shader given is null");
    TakeScreenCopy(*shader, readsMirrored);
    sf::Sprite sprite(mScreenCopy.Texture());
    sprite.setPosition(0.0f, 0.0f);
    sf::RenderStates states;
    states.shader = shader;
    OpaqueDraw::Draw(mWindow, sprite, states);
}

void Core::ApplyScreenShaderOver(sf::Shader* shader, const std::vector<sf::Vertex>& area, bool readsMirrored) {
    KE_ASSERT(shader != NULL && "Core::ApplyScreenShaderOver() Shader given is null");
    if (area.empty()) return;
    TakeScreenCopy(*shader, readsMirrored);
    sf::RenderStates states;
    states.shader = shader;
    states.texture = &mScreenCopy.Texture();
    const sf::View view = mWindow.getView();
    mWindow.setView(mWindow.getDefaultView());
    OpaqueDraw::Draw(mWindow, area.data(), area.size(), sf::Triangles, states);
    mWindow.setView(view);
}

void Core::DrawCursor() {
    // A player on the pad aims with its stick: the mouse's pointer would only mark a stale spot.
    if (!mCursor || (mInputManager && mInputManager->PadInUse())) return;
    // Where the frame's held input aims: the pointer as read once this frame in the game, the
    // script's aim in a test (whose X server's one pointer other programs may move meanwhile).
    const sf::Vector2i mouse = mInputState ? mInputState->AimPoint() : GetMousePosition();
    mCursor->setPosition(static_cast<float>(mouse.x), static_cast<float>(mouse.y));
    mWindow.draw(*mCursor);
}

void Core::PostGameEvent(GameEvent event) {
    mGameEvents.push_back(event);
}

void Core::Quit(int exitCode) {
    mLog << "Core::Quit() Quitting with exit code " << exitCode << std::endl;
    mExitCode = exitCode;
    mRunning = false;
}

void Core::SetLogicalSize(unsigned width, unsigned height) {
    mLogicalWidth = width;
    mLogicalHeight = height;
    mWorldContext.arenaWidth = width;
    mWorldContext.arenaHeight = height;
    ResetView();
}

void Core::ResetView() {
    const float w = static_cast<float>(mLogicalWidth);
    const float h = static_cast<float>(mLogicalHeight);
    mWindow.setView(sf::View(sf::FloatRect(0.0f, 0.0f, w, h)));
}

sf::Vector2i Core::GetMousePosition() const {
    const sf::Vector2f p = mWindow.mapPixelToCoords(sf::Mouse::getPosition(mWindow));
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

void Core::RecreateWindow(bool fullscreen) {
    const Resolution r = ApplyResolutionRule(fullscreen);
    if (mConfigManager) {
        mConfigManager->SetIntValue("screenwidth", static_cast<int>(r.windowWidth));
        mConfigManager->SetIntValue("screenheight", static_cast<int>(r.windowHeight));
    }
    mVideoMode = sf::VideoMode(r.windowWidth, r.windowHeight, 32);
    mWindowStyle = fullscreen ? sf::Style::Fullscreen : sf::Style::Close;
    CreateWindow();
    CreateScreenTexture();
    if (mAssetManager) mAssetManager->UpdateShaderScreenSize();
    if (mInputManager) mInputManager->ClearHeld();
    ResetView();
    mWindow.clear(sf::Color::Black);
    mWindow.display();
    if (mScreenManager)
        for (const auto& entry : mScreenManager->Screens())
            if (entry.second->mLoaded) entry.second->OnResolutionChanged();
}

sf::Vector2u Core::ShaderScreenSize() const {
    const sf::Vector2u window = mWindow.getSize();
    return {std::max(window.x, mLogicalWidth), std::max(window.y, mLogicalHeight)};
}

void Core::FinishScreenshots() {
    if (mScreenshotQueue) mScreenshotQueue->Finish();
}

void Core::Cleanup() {
    mLog << "Core::Cleanup() Doing the cleanup" << std::endl;
    ReleaseManagers();
    mLog << "Core::Cleanup() Cleanup complete" << std::endl;
}

void Core::FinishWritesWithoutDisplay() {
    // The settings reach the disk as they change, so only the game in progress and the shots
    // still being encoded are left to save. Nothing here may draw: the window is gone.
    if (mScreenManager) {
        const auto& screens = mScreenManager->Screens();
        for (std::size_t i = 0; i < screens.size(); ++i) screens[i].second->OnDisplayLost();
    }
    mScreenshotQueue.reset();
    mLog << "Core::FinishWritesWithoutDisplay() Saved what was being written" << std::endl;
}

void Core::ReleaseManagers() {
    // Shots still being written are finished, and their log lines kept, before the end.
    mScreenshotQueue.reset();
    mScreenManager.reset();
    // The world borrows assets and hands its particles back to the particle manager.
    mGameCore.reset();
    mAssetManager.reset();
    mConfigManager.reset();
    mInputManager.reset();
    mGameEvents.clear();
    mParticleManager.reset();
    mMusicPlayer.reset();
}

}  // namespace KE
