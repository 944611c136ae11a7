/*
 * Checks the particles that the explosion and the boss trail effects emit, and how a trail puff
 * fades over its life. Most tests set an emitter position, emit, and compare the raw particles
 * with ranges, since places, speeds and colours are drawn at random. The fade test and the
 * on-demand test also run a ParticleManager, where the fixture's clock must tick before Update for
 * time to pass. Directions are in degrees with 90 pointing down the screen, and are compared
 * through AngleBetween so that the jump from 360 to 0 does no harm.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "world/ParticleManager.h"
#include "base/TimeSource.h"
#include "world/WorldClock.h"
#include "world/particles/Boss2ParticleSmooth.h"
#include "world/particles/Boss2ParticleSystem.h"
#include "world/particles/EnemyExplosionSystem.h"

using KE::Boss2ParticleSmooth;
using KE::Boss2ParticleSystem;
using KE::EnemyExplosionSystem;
using KE::Particle;
using KE::TimeSource;

namespace {

constexpr double kPi = 3.14159265358979323846;

double Speed(const Particle& p) { return std::hypot(p.mVelocityX, p.mVelocityY); }
// The flight direction in [0, 360).
double Heading(const Particle& p) {
    // atan2 gives -180 to 180, so negative results are moved up a turn by the next line. A
    // particle at rest yields 0, which says nothing about its direction.
    double a = std::atan2(p.mVelocityY, p.mVelocityX) * 180.0 / kPi;
    return a < 0.0 ? a + 360.0 : a;
}
// Signed smallest difference between two directions.
double AngleBetween(double a, double b) {
    // fmod keeps the sign of a - b, so the result lies between -360 and 360 and one correction is
    // enough: 5 against 355 gives -350, then 10.
    double d = std::fmod(a - b, 360.0);
    if (d > 180.0) d -= 360.0;
    if (d < -180.0) d += 360.0;
    return d;
}
// Leaves alpha out, so colours compare equal at different opacity. A tuple also has the ordering
// that std::set needs, which sf::Color lacks.
std::tuple<int, int, int> Rgb(const sf::Color& c) { return {c.r, c.g, c.b}; }

class ParticleEffectsTest : public ::testing::Test {
protected:
    // The time source is shared static state, so TearDown has to switch it back for the tests that
    // follow.
    void SetUp() override { TimeSource::SetManual(true); }
    void TearDown() override { TimeSource::SetManual(false); }

    KE::WorldClock clock;
    // Must stay below clock: it is built from that object and has to be destroyed before it.
    KE::WorldClock::Scope clockScope{clock};
};

// The parameter is the count passed to Emit.
class ExplosionSizeTest : public ParticleEffectsTest, public ::testing::WithParamInterface<int> {};

TEST_P(ExplosionSizeTest, EmbersAndSparksInPairs) {
    const int n = GetParam();
    EnemyExplosionSystem system;
    // Fixed seeds make a failure repeatable. Spawning and placement draw from separate generators,
    // so both need one.
    system.SpawnRandom().Seed(1234u + n);
    system.PlacementRandom().Seed(99u + n);
    system.SetEmitterPosition(800.0f, 450.0f);
    system.Emit(n);
    // Each unit of the count gives two particles; a count of 0 gives none and skips the loop.
    ASSERT_EQ(system.ParticleCount(), static_cast<std::size_t>(2 * n));

    std::set<std::tuple<int, int, int>> emberColours;
    const std::set<std::tuple<int, int, int>> allowed = {
        Rgb(EnemyExplosionSystem::kEmberColors[0]), Rgb(EnemyExplosionSystem::kEmberColors[1]),
        Rgb(EnemyExplosionSystem::kEmberColors[2])};
    for (int i = 0; i < n; ++i) {
        // Embers sit at even places and sparks at odd ones: pair 3 is particles 6 and 7.
        const Particle& ember = system.Particles()[2 * i];
        const Particle& spark = system.Particles()[2 * i + 1];
        SCOPED_TRACE("pair " + std::to_string(i));
        // The ember: one of three colours at full alpha, nearly still, near the emitter.
        EXPECT_EQ(allowed.count(Rgb(ember.mColor)), 1u);
        EXPECT_EQ(ember.mColor.a, 255);
        emberColours.insert(Rgb(ember.mColor));
        EXPECT_LE(std::fabs(ember.mX - 800.0f), 40.0f);
        EXPECT_LE(std::fabs(ember.mY - 450.0f), 40.0f);
        EXPECT_LT(Speed(ember), 1.0);
        EXPECT_GE(ember.mScale, 0.3f);
        EXPECT_LT(ember.mScale, 1.4f);
        EXPECT_DOUBLE_EQ(ember.mFade, -0.7);
        EXPECT_EQ(ember.mBlend, KE::ParticleBlend::Add);
        // The spark: white with the drawn alpha, flying off at 110 to 140 pixels a second.
        EXPECT_EQ(Rgb(spark.mColor), std::make_tuple(255, 255, 255));
        EXPECT_GE(spark.mColor.a, 153);
        EXPECT_LE(spark.mColor.a, 254);
        EXPECT_LE(std::fabs(spark.mX - 800.0f), 20.0f);
        EXPECT_LE(std::fabs(spark.mY - 450.0f), 20.0f);
        // The speed is rebuilt from two velocity components, so a spark drawn at exactly 110 may
        // come out a rounding error below it.
        EXPECT_GE(Speed(spark), 110.0 - 1e-9);
        EXPECT_LT(Speed(spark), 140.0);
        EXPECT_GE(spark.mScale, 0.1f);
        EXPECT_LT(spark.mScale, 0.5f);
        // Neither leaves within 30 degrees of straight down.
        if (Speed(ember) > 1e-6) {
            // Only for embers that move, because the heading of one at rest is meaningless.
            EXPECT_GT(std::fabs(AngleBetween(Heading(ember), 90.0)), 30.0 - 1e-9);
        }
        EXPECT_GT(std::fabs(AngleBetween(Heading(spark), 90.0)), 30.0 - 1e-9);
    }
    // One ember cannot show three colours and six may miss one; from 60 on all three are expected.
    if (n >= 60) {
        EXPECT_EQ(emberColours, allowed);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ExplosionSizeTest, ::testing::Values(0, 1, 6, 60, 400));

class ImpactAngleTest : public ParticleEffectsTest, public ::testing::WithParamInterface<float> {};

TEST_P(ImpactAngleTest, FanStaysWithinTenDegrees) {
    const float angle = GetParam();
    EnemyExplosionSystem system;
    system.SpawnRandom().Seed(7u);
    system.PlacementRandom().Seed(8u);
    system.SetEmitterPosition(100.0f, 200.0f);
    system.EmitImpact(200, angle);
    ASSERT_EQ(system.ParticleCount(), 200u);
    // Each starts at the opposite limit of the fan, so the first spark inside it replaces both.
    double lowest = 10.0, highest = -10.0;
    for (const Particle& spark : system.Particles()) {
        // Headings lie in 0 to 360 while the parameter may not: 335 against -30 gives 365, which
        // comes back as 5.
        const double off = AngleBetween(Heading(spark), angle);
        lowest = std::min(lowest, off);
        highest = std::max(highest, off);
        EXPECT_LE(std::fabs(off), 10.0 + 1e-9);
        EXPECT_GE(Speed(spark), 200.0 - 1e-9);
        EXPECT_LT(Speed(spark), 340.0);
        EXPECT_GE(spark.mScale, 0.2f);
        EXPECT_LT(spark.mScale, 0.6f);
        EXPECT_EQ(spark.mColor, EnemyExplosionSystem::kImpactColor);
        EXPECT_LE(std::fabs(spark.mX - 100.0f), 10.0f);
        EXPECT_LE(std::fabs(spark.mY - 200.0f), 10.0f);
    }
    // The fan is really spread over the 20 degrees, not a single line.
    EXPECT_LT(lowest, -8.0);
    // Asking for 8 and not the full 10 leaves room for the draws, as 200 sparks need not touch the
    // very edge.
    EXPECT_GT(highest, 8.0);
}

// At 355 the fan crosses from 360 to 0, and -30 lies outside the range that Heading returns.
INSTANTIATE_TEST_SUITE_P(Angles, ImpactAngleTest, ::testing::Values(0.0f, 90.0f, 185.5f, 355.0f, -30.0f));

TEST_F(ParticleEffectsTest, TrailPuffAppearsBehindAndDriftsBack) {
    const struct {
        bool green;
        float angle;
        sf::Color color;
    } cases[] = {{false, 90.0f, Boss2ParticleSystem::kBlueTrailColor},
                 {true, 180.0f, Boss2ParticleSystem::kGreenTrailColor},
                 {false, 359.0f, Boss2ParticleSystem::kBlueTrailColor}};
    for (const auto& c : cases) {
        Boss2ParticleSystem system;
        system.SetEmitterPosition(500.0f, 300.0f);
        // The generators are not seeded here, so the limits below must hold for whatever is drawn.
        // Fifty single puffs give them a fair sample.
        for (int i = 0; i < 50; ++i) {
            if (c.green) {
                system.EmitGreenTrail(1, c.angle);
            } else {
                system.EmitBlueTrail(1, c.angle);
            }
        }
        // The puffs gather around a point 30 pixels from the emitter along the angle: 90 degrees
        // gives (500, 330), 180 gives (470, 300).
        const float ox = 30.0f * std::cos(c.angle * static_cast<float>(kPi) / 180.0f);
        const float oy = 30.0f * std::sin(c.angle * static_cast<float>(kPi) / 180.0f);
        for (const Particle& puff : system.Particles()) {
            SCOPED_TRACE("angle " + std::to_string(c.angle));
            EXPECT_EQ(puff.mColor, c.color);  // full alpha until the first step
            // Up to 10 pixels of scatter on each axis, plus a little for float rounding.
            EXPECT_LE(std::fabs(puff.mX - (500.0f + ox)), 10.0f + 1e-3f);
            EXPECT_LE(std::fabs(puff.mY - (300.0f + oy)), 10.0f + 1e-3f);
            EXPECT_LE(std::fabs(AngleBetween(Heading(puff), c.angle)), 5.0 + 1e-9);
            EXPECT_GE(Speed(puff), 40.0 - 1e-9);
            EXPECT_LT(Speed(puff), 80.0);
        }
    }
}

TEST_F(ParticleEffectsTest, TrailOpacityRisesThenFallsAndEndsAfter212Steps) {
    KE::ParticleManager manager(nullptr);
    // The manager takes ownership, and the pointer stays usable after the last puff is gone
    // because a system that was not released remains registered.
    auto* system = manager.Register(std::make_unique<Boss2ParticleSystem>());
    system->SetEmitterPosition(0.0f, 0.0f);
    system->EmitBlueTrail(1, 0.0f);
    std::vector<int> alphas;
    // The limit of 400 ends the loop even if the puff never dies.
    for (int step = 1; step <= 400 && system->ParticleCount() > 0; ++step) {
        clock.Tick();
        manager.Update();
        // The update may just have removed the puff, so the count is checked again before the
        // first particle is read. alphas[i] thus belongs to step i + 1.
        if (system->ParticleCount() > 0) alphas.push_back(system->Particles()[0].mColor.a);
    }
    // Alive after 211 steps, gone on the 212th, long before its 8000 ms.
    ASSERT_EQ(alphas.size(), 211u);
    EXPECT_EQ(alphas[0], 5);  // (0.01 + 0.69 / 60) × 255, truncated
    // max_element returns the first of equal values, so this is the step on which the top is first
    // reached.
    const auto peak = std::max_element(alphas.begin(), alphas.end()) - alphas.begin();
    EXPECT_EQ(peak, 114);  // the 115th step reaches the top of the curve
    EXPECT_EQ(alphas[114], 153);
    // Neighbours may be equal, since alpha is cut to whole numbers and a small change can leave it
    // as it was.
    for (std::size_t i = 1; i < alphas.size(); ++i) {
        if (static_cast<long>(i) <= peak) {
            EXPECT_GE(alphas[i], alphas[i - 1]) << i;
        } else {
            EXPECT_LE(alphas[i], alphas[i - 1]) << i;
        }
    }
    // The puff is already invisible on its last living step, so its removal causes no visible
    // jump.
    EXPECT_EQ(alphas.back(), 0);
}

TEST_F(ParticleEffectsTest, BurstUsesTheBlueColourAndTheWideFan) {
    Boss2ParticleSystem system;
    system.SetEmitterPosition(10.0f, 10.0f);
    system.Emit(30);
    // One puff for each unit of the count, unlike the explosion with its two.
    ASSERT_EQ(system.ParticleCount(), 30u);
    for (const Particle& puff : system.Particles()) {
        EXPECT_EQ(puff.mColor, Boss2ParticleSystem::kBurstColor);
        // An exact comparison works because both velocity components are plain zeros.
        EXPECT_EQ(Speed(puff), 0.0);  // the burst's puffs do not move
        // No step has run since the emission, so the glow still has its starting value.
        EXPECT_FLOAT_EQ(Boss2ParticleSmooth::Glow(puff), Boss2ParticleSmooth::kInitialGlow);
    }
}

TEST_F(ParticleEffectsTest, EffectsOnlyEmitOnDemand) {
    KE::ParticleManager manager(nullptr);
    auto* explosion = manager.Register(std::make_unique<EnemyExplosionSystem>());
    auto* trail = manager.Register(std::make_unique<Boss2ParticleSystem>());
    // A rate of 0 switches timed emission off.
    EXPECT_EQ(explosion->mEmissionRate, 0);
    EXPECT_EQ(trail->mEmissionRate, 0);
    for (int i = 0; i < 600; ++i) clock.Tick();  // 5 s
    // One update sees the whole 5 seconds at once, so even a rate of one particle a second would
    // show up here.
    manager.Update();
    EXPECT_EQ(explosion->ParticleCount(), 0u);
    EXPECT_EQ(trail->ParticleCount(), 0u);
}

}  // namespace
