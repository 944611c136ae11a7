// One fixed step of the world under a stress load: 300 enemies, 2,000 bullets, 20,000
// particles, 500 glows and 4 shock waves; and the drawing of that scene. Needs the generated
// data and a display: run under xvfb-run from anywhere (the data folder is found where the
// build made it, or in TALYMAR_BENCH_DATA).
#include <benchmark/benchmark.h>

#include <boost/filesystem.hpp>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/Core.h"
#include "world/GameCore.h"
#include "world/ParticleManager.h"
#include "ui/ScreenManager.h"
#include "base/TimeSource.h"
#include "world/bullets/BulletBase.h"
#include "world/enemies/EnemyBase.h"
#include "world/particles/EnemyExplosionSystem.h"
#include "world/Player.h"
#include "ui/GameMain.h"
#include "world/GameSession.h"

namespace {

namespace fs = boost::filesystem;

constexpr int kEnemies = 300;
constexpr int kBullets = 2000;
constexpr int kExplosions = 10000;  // two particles each
constexpr int kGlows = 500;
constexpr int kShockwaves = 4;
constexpr int kStepsPerLoad = 50;

// A world made once for the whole run, in a temporary game folder.
class BenchWorld {
public:
    BenchWorld() {
        const char* env = std::getenv("TALYMAR_BENCH_DATA");
        const fs::path data = env ? fs::path(env) : fs::path(TALYMAR_BENCH_DATA);
        mDir = fs::temp_directory_path() / fs::unique_path("talymar-bench-%%%%-%%%%");
        fs::create_directories(mDir);
        fs::create_directory_symlink(fs::absolute(data), mDir / "data");
        fs::current_path(mDir);
        KE::TimeSource::SetManual(true);
        static char name[] = "talymar";
        static char* argv[] = {name, nullptr};
        core = std::make_unique<KE::Core>(1, argv);
        core->mDesktopMode = [] { return sf::VideoMode(1920, 1080, 32); };
        core->mFocusQuery = [] { return true; };
        core->mSleep = [](std::chrono::microseconds) {};
        core->mRunning = true;
        core->Init();
        auto screen = std::make_unique<KE::GameMain>();
        game = screen.get();
        core->mScreenManager->RegisterScreen(std::move(screen), "game_main", true, true);
    }
    ~BenchWorld() {
        core.reset();
        KE::TimeSource::SetManual(false);
        boost::system::error_code ec;
        fs::remove_all(mDir, ec);
    }

    KE::GameCore& World() { return *core->mGameCore; }

    // Puts the stress scene back: enemies over the top of the arena, bullets streaming across
    // its bottom (apart, so the load lasts between reloads), particles, glows, waves.
    void Load(int bulletFactor = 1) {
        KE::GameCore& g = World();
        g.Clear();
        g.SetSeed(1u);
        KE::Player& ship = *g.thePlayer;
        ship.x = 800.0f;
        ship.y = 470.0f;
        ship.shield = ship.health = 1e9f;
        ship.maxShield = ship.maxHealth = 1e9f;
        KE::Random where(3u);
        for (int i = 0; i < kEnemies; ++i) {
            KE::EnemyBase* e = g.SpawnEnemy(i % 2 ? KE::EnemyKind::Heavy : KE::EnemyKind::Basic, where.RandomFloat(0.0f, 1600.0f), where.RandomFloat(0.0f, 330.0f));
            e->health = e->maxHealth = 1e9f;
        }
        for (int i = 0; i < kBullets * bulletFactor; ++i) {
            auto b = KE::BulletBase::Create(i % 3 == 2 ? KE::BulletKind::EnemyHeavy : KE::BulletKind::EnemyBasic, where.RandomFloat(200.0f, 1400.0f), where.RandomFloat(620.0f, 900.0f),
                                            i % 2 == 0 ? 0.0f : 180.0f);
            g.AddBullet(std::move(b), nullptr);
        }
        for (int i = 0; i < kGlows; ++i)
            g.AddGlow(KE::GlowSpot(where.RandomFloat(0.0f, 1600.0f), where.RandomFloat(0.0f, 900.0f), 20.0f,
                                   {0.3f, 0.4f, 0.7f})
                          .Drift(0.5f, 0.2f)
                          .Scale(2.0f, 0.6f)
                          .Fade(1e6f)
                          .Delay(1000000));
        for (int i = 0; i < kShockwaves; ++i) g.AddShockwave(200.0f + 400.0f * static_cast<float>(i), 450.0f, 4.0f, 0.01f);
        g.explosionSystem->Particles().clear();
        for (int i = 0; i < kExplosions; ++i) {
            g.explosionSystem->SetEmitterPosition(where.RandomFloat(0.0f, 1600.0f), where.RandomFloat(0.0f, 900.0f));
            g.explosionSystem->Emit(1);
        }
    }

    // One fixed step of the world as the game screen runs it.
    void Step() {
        KE::GameCore& g = World();
        g.TickClock();
        core->mParticleManager->Update();
        g.thePlayer->Update();
        g.UpdateDropItems();
        g.StepObjects();
    }

    std::unique_ptr<KE::Core> core;
    KE::GameMain* game = nullptr;

private:
    fs::path mDir;
};

BenchWorld& Shared() {
    static BenchWorld world;
    return world;
}

void BM_WorldStressStep(benchmark::State& state) {
    BenchWorld& w = Shared();
    int steps = 0;
    for (auto _ : state) {
        if (steps++ % kStepsPerLoad == 0) {
            state.PauseTiming();
            w.Load();
            state.ResumeTiming();
        }
        w.Step();
    }
    KE::GameCore& g = w.World();
    state.counters["enemies"] = static_cast<double>(g.enemies.size());
    state.counters["bullets"] = static_cast<double>(g.bullets.size());
    state.counters["glows"] = static_cast<double>(g.glows.size());
    state.counters["particles"] = static_cast<double>(g.explosionSystem->ParticleCount());
}
BENCHMARK(BM_WorldStressStep)->Unit(benchmark::kMicrosecond);

// One frame of the stress scene drawn by the game screen (bullet count x factor); the
// draw-call count is read from Mesa by the caller, so here it is the time per frame.
void BM_WorldStressDraw(benchmark::State& state) {
    BenchWorld& w = Shared();
    w.Load(static_cast<int>(state.range(0)));
    w.game->Session().mIntroDone = true;
    for (auto _ : state) {
        w.core->mWindow.clear();
        w.game->Draw(w.core->mWindow);
        w.core->mWindow.display();
    }
}
BENCHMARK(BM_WorldStressDraw)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
