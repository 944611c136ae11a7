// Whole frames of real play at 1280x720, as the main loop runs them: the scripted player's
// input, two fixed steps, the drawing of every screen and the buffer swap. Scenes: a busy late
// wave and each of the four boss fights. CPU time is the whole process's (a software renderer
// draws on threads of its own); draw calls per frame are counted by the GL entry points this
// executable exports in front of the driver's. Run under xvfb-run at 1280x720 or larger.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <dlfcn.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Autopilot.h"
#include "app/Core.h"
#include "world/GameCore.h"
#include "platform/InputManager.h"
#include "world/ParticleManager.h"
#include "ui/ScreenManager.h"
#include "base/TimeSource.h"
#include "world/enemies/EnemyBase.h"
#include "ui/GameMain.h"
#include "world/GameSession.h"
#include "ui/GamePauseMenu.h"
#include "ui/MenuMain.h"
#include "ScriptedInputState.h"
#include "UndrawnFrame.h"

namespace {
unsigned long gDrawCalls = 0;
}

// SFML's calls into GL land here first: the executable's own definitions come before the
// driver's in symbol lookup.
extern "C" void glDrawArrays(GLenum mode, GLint first, GLsizei count) {
    static auto real = reinterpret_cast<void (*)(GLenum, GLint, GLsizei)>(dlsym(RTLD_NEXT, "glDrawArrays"));
    ++gDrawCalls;
    real(mode, first, count);
}

extern "C" void glDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices) {
    static auto real =
        reinterpret_cast<void (*)(GLenum, GLsizei, GLenum, const void*)>(dlsym(RTLD_NEXT, "glDrawElements"));
    ++gDrawCalls;
    real(mode, count, type, indices);
}

namespace {

namespace fs = boost::filesystem;

constexpr std::int64_t kFrameMicros = 16667;  // a 60 Hz display
constexpr int kMeasuredFrames = 120;

// One game in a temporary game folder, played by the scripted player from a chosen wave.
class PlayScene {
public:
    explicit PlayScene(int wave) {
        const char* env = std::getenv("TALYMAR_BENCH_DATA");
        const fs::path data = env ? fs::path(env) : fs::path(TALYMAR_BENCH_DATA);
        mPreviousDir = fs::current_path();
        mDir = fs::temp_directory_path() / fs::unique_path("talymar-bench-%%%%-%%%%");
        fs::create_directories(mDir);
        fs::create_directory_symlink(fs::absolute(data), mDir / "data");
        fs::current_path(mDir);
        KE::TimeSource::SetManual(true);
        for (auto& a : mArgs) mArgv.push_back(a.data());
        core = std::make_unique<KE::Core>(static_cast<int>(mArgv.size()), mArgv.data());
        // A 1280x720 desktop gives a 1280x720 window.
        core->mDesktopMode = [] { return sf::VideoMode(1280, 720, 32); };
        core->mFocusQuery = [] { return true; };
        core->mReadWindowEvents = false;
        core->mSleep = [](std::chrono::microseconds wait) { KE::TimeSource::Advance(wait.count()); };
        core->mRunning = true;
        core->Init();
        core->BeginLoop();
        auto scripted = std::make_unique<KETest::ScriptedInputState>();
        KETest::ScriptedInputState& input = *scripted;
        core->mInputState = std::move(scripted);
        KE::ScreenManager& screens = *core->mScreenManager;
        screens.RegisterScreen(std::make_unique<KE::MenuMain>(), "menu_main", false, false);
        auto game = std::make_unique<KE::GameMain>();
        screen = game.get();
        screens.RegisterScreen(std::move(game), "game_main", true, true);
        screen->Session().mUndying = true;
        screens.RegisterScreen(std::make_unique<KE::GamePauseMenu>(), "game_pause", false, false);
        if (wave > 1) screen->Session().StartAtWave(wave);
        mPilot = std::make_unique<KETest::Autopilot>(*screen->mGameCore, *screen, input);
    }
    ~PlayScene() {
        mPilot.reset();
        core.reset();
        KE::TimeSource::SetManual(false);
        boost::system::error_code ec;
        fs::current_path(mPreviousDir, ec);
        fs::remove_all(mDir, ec);
    }

    KE::GameCore& World() { return *screen->mGameCore; }

    // One frame as the main loop runs it, the scripted player's presses first.
    void Frame() {
        for (const sf::Event& e : mPilot->Decide()) core->mInputManager->HandleEvent(e);
        // The loop's pacer waits out its own period; the rest of the display's frame passes first.
        KE::TimeSource::Advance(std::max<std::int64_t>(0, kFrameMicros - core->mFramePacer.PeriodMicros()));
        core->RunFrame();
    }

    // The same frame without drawing, to reach a scene quickly.
    void StepFrame() {
        KETest::RunUndrawnFrame(*core, *screen, *mPilot, [this] {
            KE::TimeSource::Advance(kFrameMicros / 2);
            core->Step();
            return false;
        });
    }

    // Plays on without drawing until the condition holds (or two game-minutes pass), then
    // for `settle` frames more, the last few drawn so the screen's caches are warm.
    template <typename Condition>
    bool PlayUntil(Condition condition, int settle) {
        int frames = 0;
        while (!condition() && frames < 7200) {
            StepFrame();
            ++frames;
        }
        for (int i = 0; i < settle; ++i) i + 10 < settle ? StepFrame() : Frame();
        return condition();
    }

    std::unique_ptr<KE::Core> core;
    KE::GameMain* screen = nullptr;

private:
    fs::path mPreviousDir, mDir;
    std::vector<std::string> mArgs{"talymar", "--seed", "7"};
    std::vector<char*> mArgv;
    std::unique_ptr<KETest::Autopilot> mPilot;
};

void Measure(benchmark::State& state, PlayScene& scene) {
    const unsigned long drawsBefore = gDrawCalls;
    std::size_t enemies = 0, bullets = 0;
    for (auto _ : state) {
        scene.Frame();
        enemies += scene.World().enemies.size();
        bullets += scene.World().bullets.size();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["draws/frame"] = static_cast<double>(gDrawCalls - drawsBefore) / frames;
    state.counters["enemies"] = static_cast<double>(enemies) / frames;
    state.counters["bullets"] = static_cast<double>(bullets) / frames;
}

// A late wave in full swing: the most enemies and shots of any wave.
void BM_PlayFrameBusyWave(benchmark::State& state) {
    PlayScene scene(195);
    const auto crowded = [&] { return scene.World().waveNumber >= 197; };
    if (!scene.PlayUntil(crowded, 60)) state.SkipWithError("the waves did not come");
    Measure(state, scene);
}
BENCHMARK(BM_PlayFrameBusyWave)->Unit(benchmark::kMillisecond)->Iterations(kMeasuredFrames)->MeasureProcessCPUTime();

// A boss fight, five seconds after the boss has come.
void BM_PlayFrameBoss(benchmark::State& state) {
    PlayScene scene(static_cast<int>(state.range(0)));
    const auto fighting = [&] { return scene.World().bossActive && scene.World().currentBoss != nullptr; };
    if (!scene.PlayUntil(fighting, 300)) state.SkipWithError("no boss in the arena");
    Measure(state, scene);
    state.counters["boss"] = scene.World().currentBoss ? 1.0 : 0.0;
}
BENCHMARK(BM_PlayFrameBoss)
    ->ArgName("wave")
    ->Arg(50)
    ->Arg(100)
    ->Arg(150)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kMeasuredFrames)
    ->MeasureProcessCPUTime();

}  // namespace
