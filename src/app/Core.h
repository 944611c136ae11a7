#pragma once
#include <SFML/Graphics.hpp>
#include <chrono>
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/GlarePass.h"
#include "render/WindowCopy.h"
#include "base/ComfortSettings.h"
#include "base/LaunchOptions.h"
#include "base/Random.h"
#include "base/TimeSource.h"
#include "ui/ScreenHost.h"
#include "world/WorldContext.h"
#include "base/GamePaths.h"
#include "platform/FramePacer.h"
#include "platform/WindowWatch.h"

namespace KE {

class ConfigManager;
class ScreenManager;
class InputManager;
class ParticleManager;
class AssetManager;
class MusicPlayer;
class ShaderAsset;
class GameCore;
class InputState;
class ScreenshotQueue;

// The window and logical sizes picked from the desktop's video mode.
struct Resolution {
    enum class Aspect { Wide16x9, Wide16x10, Other };
    Aspect aspect = Aspect::Other;
    unsigned windowWidth = 1600, windowHeight = 900;
    unsigned logicalWidth = 1600, logicalHeight = 900;

    static Resolution FromDesktop(unsigned desktopWidth, unsigned desktopHeight, bool fullscreen);
};

// What the graphics check asks of the card.
struct GpuCapabilities {
    unsigned maxTextureSize = 0;
    bool shadersAvailable = false;
};

// The application object: owns the window and every manager, runs the main loop. The screens
// see it as their host, the world as the sink of its effects, the assets as their host.
class Core : public ScreenHost, public WorldEffects {
public:
    // Without a display to open the game ends at once with this code: main asks the platform
    // layer first and, when there is none, ends here instead of making a Core.
    static constexpr int kNoDisplayExitCode = -4;
    static int FailWithoutDisplay(const std::string& problem, const GamePaths& paths = GamePaths());
    // A display whose X server offers no OpenGL: the same, with a code of its own.
    static constexpr int kNoOpenGlExitCode = -5;
    static int FailWithoutOpenGl(const std::string& problem, const GamePaths& paths = GamePaths());
    // The X server's connection lost under a running game (the server gone, or the game's
    // client killed there): nothing can be drawn or saved through it any more.
    static constexpr int kDisplayLostExitCode = -6;
    // Without its data the game cannot show anything: one message naming where it looked.
    static constexpr int kNoDataExitCode = -1;
    static int FailWithoutData(const GamePaths& paths);

    Core(int argc, char** argv, GamePaths paths = GamePaths());
    ~Core() override;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    int Run();
    void Init();
    void HandleCommandLine();
    void CreateStartupScreens();
    void Loop();
    void Cleanup();
    void Quit(int exitCode) override;

    // A pass over a copy of the whole window; the shader must write opaque pixels, which
    // replace the window's. A shader that `readsMirrored` takes a "flipHeight" and can read a
    // copy lying upside down, the fast kind (see WindowCopy).
    void ApplyScreenShader(sf::Shader* shader, bool readsMirrored = false) override;
    // The same pass drawn only over `area` (triangles in window pixels): for a shader that
    // gives every pixel outside that area back unchanged, the picture is the full pass's.
    void ApplyScreenShaderOver(sf::Shader* shader, const std::vector<sf::Vertex>& area,
                               bool readsMirrored = false) override;
    void ShakeScreen() override;
    void StartFade(float phase, float target, float speed) override;
    void PostGameEvent(GameEvent event) override;
    void RecreateWindow(bool fullscreen) override;
    void SetLogicalSize(unsigned width, unsigned height);
    void ResetView();
    sf::Vector2i GetMousePosition() const override;
    // Waits until every screenshot pressed for so far is saved (they are written off the
    // main thread).
    void FinishScreenshots();

    // The main loop in pieces, so tests can run frames one at a time on the manual clock.
    void BeginLoop();
    // One frame; false when the window is no longer open.
    bool RunFrame();
    void Step();
    // The frame's picture into the back buffer: the active screens, the screen passes and
    // the cursor (RunFrame shows it).
    void DrawFrame();
    void InjectEvent(const sf::Event& event) { QueueEvent(event); }
    // Hands the queued game events to the active screens (a frame does it before input).
    // Public so a runner that steps without drawing frames still delivers them.
    void DeliverGameEvents();
    // Every active screen that accepts input, once past its input guard, reads its input (a
    // frame does it after the game events, with the window's focus). Public for the same runners.
    void HandleScreensInput();
    static std::string GpuCheckMessage(const GpuCapabilities& caps);
    // The colour depth the window asks for on a desktop of `desktopBits`.
    static unsigned WindowBitsPerPixel(unsigned desktopBits);
    bool IsRunning() const { return mRunning; }
    int ExitCode() const { return mExitCode; }
    const GamePaths& Paths() const override { return mPaths; }

    // Draws that only decorate frames (the shake) come from here, never from the world's
    // generator, so how many frames are drawn never changes the game.
    Random& CosmeticRandom() override { return mCosmeticRandom; }
    // The screen the preload hands over to: the main menu, or a new game with --play.
    std::string FirstScreenId() const override { return mOptions.play || mStartReplay ? "game_main" : "menu_main"; }
    std::shared_ptr<const Replay> StartReplay() const override { return mStartReplay; }
    // The recorded game to play at start (--replay FILE, read and checked before the window).
    void SetStartReplay(std::shared_ptr<const Replay> replay) { mStartReplay = std::move(replay); }
    void UseLogicalSize(unsigned width, unsigned height) override { SetLogicalSize(width, height); }
    void ApplyComfort(const ComfortSettings& comfort) override;

    // What the screens and the assets reach through their host.
    std::ostream& Log() override { return mLog; }
    const ConfigManager* Settings() const override { return mConfigManager.get(); }
    AssetManager* Assets() override { return mAssetManager.get(); }
    sf::Vector2u ShaderScreenSize() const override;
    sf::RenderWindow& Window() override { return mWindow; }
    unsigned LogicalWidth() const override { return mLogicalWidth; }
    unsigned LogicalHeight() const override { return mLogicalHeight; }
    bool WindowActive() const override { return mWindowActive; }
    int UpdateRate() const override { return mUpdateRate; }
    ConfigManager* Config() override { return mConfigManager.get(); }
    InputManager* InputDevices() override { return mInputManager.get(); }
    const InputState* HeldInput() const override { return mInputState.get(); }
    MusicPlayer* Music() override { return mMusicPlayer.get(); }
    ParticleManager* Particles() override { return mParticleManager.get(); }
    GameCore* World() override { return mGameCore.get(); }
    std::deque<GameEvent>* GameEvents() override { return &mGameEvents; }
    const LaunchOptions& Options() const override { return mOptions; }
    bool Fading() const override { return mFading; }
    void SetQuitOnEscape(bool quit) override { mQuitOnEscape = quit; }
    bool SkipIdlePasses() const override { return mSkipIdlePasses; }
    // The world's door to assets, particles and this core's effects.
    WorldContext& WorldDoor() { return mWorldContext; }

    std::string mTitle = "KivoEngine Window";
    sf::VideoMode mVideoMode{1280, 720, 32};
    sf::RenderWindow mWindow;
    WindowWatch mWindowWatch;
    sf::ContextSettings mContextSettings{0, 0, 0, 2, 0};
    int mWindowStyle = sf::Style::Close;
    int mExitCode = 0;
    // The window's picture for the passes that read it back.
    WindowCopy mScreenCopy;
    // The glare's two passes, the bloom at a quarter size.
    GlarePass mGlarePass;
    std::unique_ptr<ScreenManager> mScreenManager;
    std::unique_ptr<AssetManager> mAssetManager;
    std::unique_ptr<ConfigManager> mConfigManager;
    std::unique_ptr<InputManager> mInputManager;
    std::deque<GameEvent> mGameEvents;
    std::unique_ptr<ParticleManager> mParticleManager;
    std::unique_ptr<MusicPlayer> mMusicPlayer;
    std::unique_ptr<GameCore> mGameCore;
    // Held keys, buttons and the aim point: the devices in the game, a script in tests.
    std::unique_ptr<InputState> mInputState;
    LaunchOptions mOptions;
    std::shared_ptr<const Replay> mStartReplay;
    std::ofstream mLog;
    // When each frame starts: the rate config.cfg asks for (60 a second unless told), or the
    // display's own with vertical sync. The world's steps keep their own rate whatever it is.
    FramePacer mFramePacer;
    int mUpdateRate = 120;
    double mAccumulator = 0.0;
    bool mQuitOnEscape = true;
    float mFadePhase = 1.0f;
    float mFadeTarget = 1.0f;
    bool mFading = false;
    float mFadeSpeed = 1.0f;
    ShaderAsset* mFadeShader = nullptr;
    ShaderAsset* mGlareShader = nullptr;
    double mStepSeconds = 1.0 / 120.0;
    GameClock mFrameClock;
    std::int64_t mFrameTimeMicros = 0;
    float mGlare = 0.0f;
    sf::Vector2f mGlareOffset{0.0f, 0.0f};
    // The player's shake and flash choices, read from the settings at start and handed over
    // by the options page: they decide whether the glare moves the view and lights the
    // picture, never how long it lasts.
    ComfortSettings mComfort;
    int mArgc;
    char** mArgv;
    GamePaths mPaths;
    bool mGpuCheck = true;
    bool mRunning = false;
    bool mWindowActive = true;
    sf::Sprite* mCursor = nullptr;
    std::unique_ptr<sf::Sprite> mCursorSprite;
    unsigned mLogicalWidth = 0;
    unsigned mLogicalHeight = 0;

    // Test seams: where the desktop size, the card's abilities and the focus come from, and
    // how the loop waits (tests move the manual clock on instead). The game uses the real ones.
    std::function<sf::VideoMode()> mDesktopMode;
    std::function<GpuCapabilities()> mGpuCapabilities;
    std::function<bool()> mFocusQuery;
    std::function<void(std::chrono::microseconds)> mSleep;
    // Tests that inject every event turn this off, so that focus changes between windows of
    // parallel tests on one display cannot reach them.
    bool mReadWindowEvents = true;
    // Tests of the frame alone turn this off: the world loads the game's whole data set.
    bool mCreateWorld = true;
    // Off, every screen pass runs even where it cannot change the picture: tests compare the
    // two ways pixel by pixel.
    bool mSkipIdlePasses = true;
    // Tests that load no data turn this off: the loading picture is not in their folder.
    bool mShowLoadingPicture = true;
    // Tests of the game's rules alone turn this off: each frame takes its input and runs its
    // steps as ever, and draws and shows nothing (a drawn frame costs far more than its steps).
    bool mDrawFrames = true;

private:
    static int FailBeforeWindow(const std::string& logLine, const std::string& terminalLine, int exitCode,
                                const GamePaths& paths);
    Resolution ApplyResolutionRule(bool fullscreen);
    void ReleaseManagers();
    // Run when the X connection is lost, just before the process ends.
    void FinishWritesWithoutDisplay();
    void CreateWindow();
    void CentreWindow();
    void LoadIcon();
    void CreateScreenTexture();
    void ShowLoadingPicture();
    bool GraphicsCheck();
    void PollWindowEvents();
    void QueueEvent(const sf::Event& event);
    void HandleEvent(const sf::Event& event);
    void FadeStep();
    void GlareDecay();
    void SetShakenView();
    void DrawCursor();
    void DrawScreenPasses();
    void CoverWithBlack();
    // Copies the window for a pass through `shader`, telling it how the copy lies.
    void TakeScreenCopy(sf::Shader& shader, bool readsMirrored);

    std::deque<sf::Event> mPendingEvents;
    Random mCosmeticRandom;
    WorldContext mWorldContext;
    // Presses of the screenshot key seen since the last frame was shown; each gets that frame.
    int mScreenshotPresses = 0;
    // Made at the first press; after the log, so it is gone before the log closes.
    std::unique_ptr<ScreenshotQueue> mScreenshotQueue;
};

}  // namespace KE
