#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "world/ParticleManager.h"
#include "base/TimeSource.h"
#include "world/WorldClock.h"
#include "world/ParticleSystem.h"
#include "world/TParticle.h"

using KE::Particle;
using KE::ParticleManager;
using KE::ParticleSystem;
using KE::TimeSource;
using KE::TParticle;

namespace {

// A system without textures (no window needed) whose particles the test shapes directly.
class TestSystem : public ParticleSystem {
public:
    void LoadTextures() override { ++texturesLoaded; }
    void Emit(int count) override { emitted.push_back(count); }
    void Add(const TParticle& particle) { AddParticle(particle); }

    int texturesLoaded = 0;
    std::vector<int> emitted;
};

// A particle that stays put and keeps its looks unless a case changes it.
TParticle QuietKind(ParticleSystem* owner) {
    TParticle kind(owner);
    kind.mLifetimeRange[0] = kind.mLifetimeRange[1] = 2000;
    kind.mRotationRange = {0.0, 0.0};
    kind.mSpinRange = {0.0, 0.0};
    kind.mSpeedRange = {0.0, 0.0};
    return kind;
}

class ParticleFrameworkTest : public ::testing::Test {
protected:
    // Fixed steps as the game takes them: unless paused, the world's clock ticks and the
    // particles step.
    void Step(ParticleManager& manager, int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            if (paused) continue;
            clock.Tick();
            if (manager.HasSystems()) manager.Update();
        }
    }
    // World time passes (whole steps) before one update of the particles.
    void PassThenUpdate(ParticleManager& manager, int steps) {
        for (int i = 0; i < steps; ++i) clock.Tick();
        manager.Update();
    }

    KE::WorldClock clock;
    KE::WorldClock::Scope clockScope{clock};
    bool paused = false;
    static std::size_t DrawnQuads(ParticleSystem& system) {
        system.BuildBatches();
        std::size_t quads = 0;
        for (std::size_t i = 0; i < system.BatchCount(); ++i) quads += system.Batches()[i].used / 4;
        return quads;
    }
};

// How long one particle lives and how long it shows, in steps of 1/120 s.
struct LifeCase {
    std::string name;
    std::function<void(TParticle&)> shape;
    int pauseAfterStep;   // 0: no pause
    int pauseSteps;
    int lastDrawnStep;    // the last step after which it is still drawn
    int removedOnStep;    // the step that removes it
};

class ParticleLifeTest : public ParticleFrameworkTest, public ::testing::WithParamInterface<LifeCase> {};

TEST_P(ParticleLifeTest, LivesAndShowsForExactlyTheExpectedSteps) {
    const LifeCase& c = GetParam();
    ParticleManager manager(nullptr);
    auto* system = manager.Register(std::make_unique<TestSystem>());
    TParticle kind = QuietKind(system);
    c.shape(kind);
    kind.Spawn({10.0f, 20.0f}, 0.0, 0.0, system->SpawnRandom());
    system->Add(kind);

    int lastDrawn = 0, removed = 0;
    for (int step = 1; step <= 2000 && removed == 0; ++step) {
        if (c.pauseAfterStep > 0 && step == c.pauseAfterStep + 1) paused = true;
        if (c.pauseAfterStep > 0 && step == c.pauseAfterStep + c.pauseSteps + 1) paused = false;
        const std::vector<Particle> before = system->Particles();
        Step(manager);
        if (paused && !before.empty()) {
            // Frozen behind the pause menu: neither moved, faded nor ended.
            ASSERT_EQ(system->ParticleCount(), 1u) << "step " << step;
            EXPECT_EQ(system->Particles()[0].mX, before[0].mX);
            EXPECT_EQ(system->Particles()[0].mColor, before[0].mColor);
        }
        if (system->ParticleCount() == 0) removed = step;
        else if (DrawnQuads(*system) == 1) lastDrawn = step;
    }
    EXPECT_EQ(lastDrawn, c.lastDrawnStep);
    EXPECT_EQ(removed, c.removedOnStep);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ParticleLifeTest,
    ::testing::Values(
        // 8000 ms are 960 steps.
        LifeCase{"FixedLifetime", [](TParticle& k) { k.mLifetimeRange[0] = k.mLifetimeRange[1] = 8000; }, 0, 0,
                 959, 960},
        // -0.7 × 255 / 120 = -1.4875 a step, truncated: 255, 253, ..., 1, then 0 on the 128th step.
        LifeCase{"FadeEndsOnStep128", [](TParticle& k) { k.mFade = -0.7; }, 0, 0, 127, 128},
        // Faded out but not meant to die of it: invisible until its lifetime (2000 ms = 240 steps).
        LifeCase{"FadedWithoutDying",
                 [](TParticle& k) {
                     k.mFade = -0.7;
                     k.mDiesWhenFaded = false;
                 },
                 0, 0, 127, 240},
        // 0.01 - 2/120 < 0 after the second step: not drawn from then on, alive until 1000 ms.
        LifeCase{"NegativeScaleStaysAlive",
                 [](TParticle& k) {
                     k.mLifetimeRange[0] = k.mLifetimeRange[1] = 1000;
                     k.mScaleRange = {0.01, 0.01};
                     k.mGrowthRange = {-1.0, -1.0};
                 },
                 0, 0, 1, 120},
        // A scale of exactly 0 at the start of a step ends it there.
        LifeCase{"ZeroScaleDies", [](TParticle& k) { k.mScaleRange = {0.0, 0.0}; }, 0, 0, 0, 1},
        // 5 s behind the pause menu (600 steps) after 500 ms: 1000 ms of life still end at step 720.
        LifeCase{"PauseDoesNotShortenLife",
                 [](TParticle& k) { k.mLifetimeRange[0] = k.mLifetimeRange[1] = 1000; }, 60, 600, 719, 720}),
    [](const ::testing::TestParamInfo<LifeCase>& param) { return param.param.name; });

TEST_F(ParticleFrameworkTest, FadeTruncatesTwoAlphaStepsAtATime) {
    ParticleManager manager(nullptr);
    auto* system = manager.Register(std::make_unique<TestSystem>());
    TParticle kind = QuietKind(system);
    kind.mFade = -0.7;
    kind.Spawn({0.0f, 0.0f}, 0.0, 0.0, system->SpawnRandom());
    system->Add(kind);
    for (int step = 1; step <= 127; ++step) {
        Step(manager);
        ASSERT_EQ(system->Particles().at(0).mColor.a, 255 - 2 * step) << "step " << step;
    }
}

TEST_F(ParticleFrameworkTest, EqualBoundsDrawNoNumber) {
    TestSystem system;
    TParticle kind(&system);
    kind.mLifetimeRange[0] = kind.mLifetimeRange[1] = 8000;
    kind.mRotationRange = {45.0, 45.0};
    kind.mSpinRange = {3.0, 3.0};
    kind.mSpeedRange = {7.0, 7.0};
    kind.mDampingRange = {0.9, 0.9};
    kind.mAlphaRange = {0.5, 0.5};
    const std::mt19937 before = system.SpawnRandom().Engine();
    kind.Spawn({1.0f, 2.0f}, 30.0, 30.0, system.SpawnRandom());
    EXPECT_TRUE(system.SpawnRandom().Engine() == before);
    EXPECT_EQ(kind.State().mLifetime, 8000);
    EXPECT_EQ(kind.State().mColor, sf::Color(255, 255, 255, 127));

    // One range with distinct bounds costs draws (and a reversed one does not hang).
    kind.mLifetimeRange[0] = 9000;
    kind.mLifetimeRange[1] = 8000;
    kind.Spawn({1.0f, 2.0f}, 30.0, 30.0, system.SpawnRandom());
    EXPECT_FALSE(system.SpawnRandom().Engine() == before);
    EXPECT_GE(kind.State().mLifetime, 8000);
    EXPECT_LE(kind.State().mLifetime, 9000);
}

TEST_F(ParticleFrameworkTest, SpawnedRotationIsBroughtIntoOneTurn) {
    const struct {
        double drawn;
        float shown;
    } cases[] = {{365.0, 5.0f}, {-10.0, 350.0f}, {360.0, 0.0f}, {725.0, 5.0f}, {-370.0, 350.0f}, {0.0, 0.0f}};
    TestSystem system;
    for (const auto& c : cases) {
        TParticle kind(&system);
        kind.mRotationRange = {c.drawn, c.drawn};
        kind.Spawn({0.0f, 0.0f}, 0.0, 0.0, system.SpawnRandom());
        EXPECT_FLOAT_EQ(kind.State().mRotation, c.shown) << "drawn " << c.drawn;
    }
}

TEST_F(ParticleFrameworkTest, MotionFollowsTheStepRules) {
    ParticleManager manager(nullptr);
    auto* system = manager.Register(std::make_unique<TestSystem>());
    TParticle kind = QuietKind(system);
    kind.mSpeedRange = {120.0, 120.0};
    kind.mDampingRange = {0.5, 0.5};
    kind.mAccelerationRange = {{1.0, 0.0}, {1.0, 0.0}};
    kind.mDriftRange = {{0.0, 240.0}, {0.0, 240.0}};
    kind.mSpinRange = {-1200.0, -1200.0};  // -10 degrees a step
    kind.mGrowthRange = {12.0, 12.0};      // +0.1 a step
    kind.Spawn({100.0f, 50.0f}, 90.0, 90.0, system->SpawnRandom());  // straight down
    system->Add(kind);
    Step(manager);
    const Particle& p = system->Particles().at(0);
    const double damping = std::pow(0.5, 1.0 / 120.0);
    // Acceleration per step, not per second; then damping to the power dt.
    EXPECT_NEAR(p.mVelocityX, (0.0 + 1.0) * damping, 1e-9);
    EXPECT_NEAR(p.mVelocityY, 120.0 * damping, 1e-9);
    EXPECT_NEAR(p.mX, 100.0 + damping / 120.0, 1e-4);
    EXPECT_NEAR(p.mY, 50.0 + 2.0 + damping, 1e-4);  // drift 240/120 plus velocity 120/120 damped
    EXPECT_FLOAT_EQ(p.mRotation, 350.0f);
    EXPECT_FLOAT_EQ(p.mScale, 1.1f);
}

TEST_F(ParticleFrameworkTest, RemovalKeepsTheOrderOfTheRest) {
    ParticleManager manager(nullptr);
    auto* system = manager.Register(std::make_unique<TestSystem>());
    for (int i = 0; i < 6; ++i) {
        TParticle kind = QuietKind(system);
        kind.mLifetimeRange[0] = kind.mLifetimeRange[1] = (i % 2 == 0) ? 5 : 1000;
        kind.Spawn({static_cast<float>(i), 0.0f}, 0.0, 0.0, system->SpawnRandom());
        system->Add(kind);
    }
    Step(manager);
    ASSERT_EQ(system->ParticleCount(), 3u);
    EXPECT_EQ(system->Particles()[0].mX, 1.0f);
    EXPECT_EQ(system->Particles()[1].mX, 3.0f);
    EXPECT_EQ(system->Particles()[2].mX, 5.0f);
}

TEST_F(ParticleFrameworkTest, TimedEmissionDropsTheRemainder) {
    ParticleManager manager(nullptr);
    auto* system = manager.Register(std::make_unique<TestSystem>());
    EXPECT_EQ(system->texturesLoaded, 1);
    system->mEmissionRate = 20;  // one per 50 ms
    system->mEmissionTimer.Restart();
    PassThenUpdate(manager, 15);  // 125 ms
    EXPECT_EQ(system->emitted, (std::vector<int>{2}));
    PassThenUpdate(manager, 5);  // the 25 ms left over were dropped: 41 ms are not enough
    EXPECT_EQ(system->emitted, (std::vector<int>{2}));
    PassThenUpdate(manager, 1);  // 50 ms
    EXPECT_EQ(system->emitted, (std::vector<int>{2, 1}));

    system->mEmissionRate = 0;  // off
    PassThenUpdate(manager, 120);
    EXPECT_EQ(system->emitted, (std::vector<int>{2, 1}));
}

TEST_F(ParticleFrameworkTest, TimedEmissionStandsStillDuringAPause) {
    ParticleManager manager(nullptr);
    auto* system = manager.Register(std::make_unique<TestSystem>());
    system->mEmissionRate = 20;
    system->mEmissionTimer.Restart();
    Step(manager, 5);  // 41 ms
    paused = true;
    Step(manager, 1000);
    paused = false;
    EXPECT_TRUE(system->emitted.empty());
    Step(manager, 1);  // 50 ms of unpaused time
    EXPECT_EQ(system->emitted, (std::vector<int>{1}));
}

TEST_F(ParticleFrameworkTest, ReleasedSystemIsDroppedOnceEmpty) {
    ParticleManager manager(nullptr);
    auto* kept = manager.Register(std::make_unique<TestSystem>());
    auto* released = manager.Register(std::make_unique<TestSystem>());
    kept->mEmissionRate = released->mEmissionRate = 0;
    TParticle kind = QuietKind(released);
    kind.mLifetimeRange[0] = kind.mLifetimeRange[1] = 100;
    kind.Spawn({0.0f, 0.0f}, 0.0, 0.0, released->SpawnRandom());
    released->Add(kind);
    released->Release();
    Step(manager);
    EXPECT_EQ(manager.SystemCount(), 2u);  // its last particle is still alive
    for (int i = 0; i < 12; ++i) Step(manager);
    EXPECT_EQ(manager.SystemCount(), 1u);
    // A system still owned stays registered even when it has nothing to show.
    EXPECT_EQ(kept->ParticleCount(), 0u);
    for (int i = 0; i < 5; ++i) Step(manager);
    EXPECT_EQ(manager.SystemCount(), 1u);
}

TEST_F(ParticleFrameworkTest, ReleasedSystemNoLongerEmitsOnTime) {
    ParticleManager manager(nullptr);
    auto* system = manager.Register(std::make_unique<TestSystem>());
    TParticle kind = QuietKind(system);
    kind.Spawn({0.0f, 0.0f}, 0.0, 0.0, system->SpawnRandom());
    system->Add(kind);
    system->Release();
    PassThenUpdate(manager, 24);  // 200 ms
    ASSERT_EQ(manager.SystemCount(), 1u);
    EXPECT_TRUE(system->emitted.empty());
}

TEST_F(ParticleFrameworkTest, NoQuadsForInvisibleParticles) {
    TestSystem system;
    const struct {
        float scale;
        sf::Uint8 alpha;
        bool drawn;
    } cases[] = {{1.0f, 255, true}, {0.0f, 255, false}, {-0.5f, 255, false}, {1.0f, 0, false}, {0.01f, 1, true}};
    for (const auto& c : cases) {
        TParticle kind = QuietKind(&system);
        kind.mScaleRange = {c.scale, c.scale};
        kind.Spawn({0.0f, 0.0f}, 0.0, 0.0, system.SpawnRandom());
        kind.SetColor(sf::Color(255, 255, 255, c.alpha));
        system.Particles().clear();
        system.Add(kind);
        EXPECT_EQ(DrawnQuads(system), c.drawn ? 1u : 0u) << "scale " << c.scale << " alpha " << int(c.alpha);
    }
}

}  // namespace
