#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "world/EffectRecipes.h"
#include "world/GameCore.h"
#include "WorldHarness.h"

using namespace KETest;

namespace {

struct SprayCase {
    const char* name;
    const KE::SprayRecipe* spray;
    std::size_t glows;
};

// Whether a glow was made by a recipe: its colour, look and timing, and a radius within the
// recipe's range.
void ExpectMadeBy(const KE::Glow& glow, const KE::GlowRecipe& recipe) {
    EXPECT_EQ(glow.red, recipe.colour.red);
    EXPECT_EQ(glow.green, recipe.colour.green);
    EXPECT_EQ(glow.blue, recipe.colour.blue);
    EXPECT_EQ(glow.scaleY, recipe.scaleY);
    EXPECT_EQ(glow.delay, recipe.delay);
    EXPECT_EQ(glow.fade, recipe.fade);
    const bool sized = std::find(recipe.order.begin(), recipe.order.end(), KE::GlowRecipe::Draw::Size) != recipe.order.end();
    const float low = recipe.radius + (sized ? static_cast<float>(recipe.size.low) : 0.0f);
    const float high = recipe.radius + (sized ? static_cast<float>(recipe.size.high) : 0.0f);
    EXPECT_GE(glow.intensity, low * 100.0f - 1e-3f);
    EXPECT_LE(glow.intensity, high * 100.0f + 1e-3f);
    const bool stretched = std::find(recipe.order.begin(), recipe.order.end(), KE::GlowRecipe::Draw::Stretch) != recipe.order.end();
    if (stretched) {
        EXPECT_GE(glow.scaleX, recipe.scaleX + recipe.stretch.low);
        EXPECT_LE(glow.scaleX, recipe.scaleX + recipe.stretch.high);
    } else {
        EXPECT_EQ(glow.scaleX, recipe.scaleX);
    }
}

// Every spray of the table makes its rounds of glows, each the glow of its place in the round,
// and plays the same from the same seed.
TEST(EffectRecipesTest, EverySprayPlaysItsRoundsOfGlows) {
    WorldHarness world(6);
    KE::GameCore& g = world.World();
    namespace E = KE::Effects;
    const SprayCase cases[] = {
        {"explosion", &E::kExplosion, 10},           {"enemy hit", &E::kEnemyHit, 5},
        {"shield hit", &E::kShieldHit, 7},           {"hull hit", &E::kHullHit, 5},
        {"nova sweep sparks", &E::kNovaSweepSparks, 6}, {"nova sweep flash", &E::kNovaSweepFlash, 1},
        {"nova burst", &E::kNovaBurst, 22},          {"death blast", &E::kDeathBlastBurst, 14},
        {"blast", &E::kBlast, 30},                   {"boss hit bullet flash", &E::kBossHitBulletFlash, 1},
        {"boss hit flash", &E::kBossHitFlash, 1},    {"boss hit sparks", &E::kBossHitSparks, 0},
        {"bomber muzzle", &E::kBomberMuzzle, 10},    {"shell muzzle", &E::kShellMuzzle, 5},
        {"ricochet muzzle", &E::kRicochetMuzzle, 5}, {"arrival", &E::kArrival, 2},
        {"charge trail", &E::kChargeTrail, 3},       {"first boss's exhaust", &E::kBoss1Exhaust, 15},
        {"second boss's exhaust", &E::kBoss2Exhaust, 6},
    };
    for (const SprayCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<KE::Glow> first;
        for (int run = 0; run < 2; ++run) {
            g.Clear();
            g.SetSeed(77);
            g.PlaySpray(*c.spray, 500.0f, 400.0f, 30.0f);
            ASSERT_EQ(g.glows.size(), c.glows);
            for (std::size_t i = 0; i < g.glows.size(); ++i) {
                const auto place = i % static_cast<std::size_t>(c.spray->glowsPerRound);
                ExpectMadeBy(g.glows[i], c.spray->glows[place]);
                // Sprays stay near where they were played.
                EXPECT_LT(std::fabs(g.glows[i].x - 500.0f), 60.0f);
                EXPECT_LT(std::fabs(g.glows[i].y - 400.0f), 60.0f);
            }
            if (run == 0) {
                first = g.glows;
            } else {
                for (std::size_t i = 0; i < first.size(); ++i) {
                    EXPECT_EQ(g.glows[i].x, first[i].x);
                    EXPECT_EQ(g.glows[i].vx, first[i].vx);
                    EXPECT_EQ(g.glows[i].intensity, first[i].intensity);
                }
            }
        }
    }
}

// A boss's sparks come in the number its style asks for, thrown a little way off the hull.
TEST(EffectRecipesTest, BossSparksTakeTheirNumberAndReachOut) {
    WorldHarness world(6);
    KE::GameCore& g = world.World();
    g.Clear();
    KE::SprayRecipe sparks = KE::Effects::kBossHitSparks;
    sparks.rounds = 6;
    g.PlaySpray(sparks, 500.0f, 400.0f, 0.0f);
    ASSERT_EQ(g.glows.size(), 6u);
    for (const KE::Glow& glow : g.glows) {
        ExpectMadeBy(glow, sparks.glows[0]);
        // Out along 0 +- 10 degrees by 35..50, then jittered by up to 10.
        EXPECT_GT(glow.x, 500.0f + 35.0f * std::cos(10.0f * 3.14159265f / 180.0f) - 10.5f);
        EXPECT_LT(glow.x, 500.0f + 50.0f + 10.5f);
        EXPECT_GT(glow.vx, 0.0f);
    }
}

// A swayed trail streams out behind what it follows: its recipe's turn, then the caller's sway,
// set where it drifts and where it reaches out to, and the caller's factor scales the reach.
TEST(EffectRecipesTest, SwayedGlowsTurnAndReachAsTheCallerSays) {
    WorldHarness world(6);
    KE::GameCore& g = world.World();
    using Draw = KE::GlowRecipe::Draw;
    KE::GlowRecipe trail;
    trail.order = {Draw::ReachFloatX, Draw::ReachFloatY, Draw::SpeedX, Draw::SpeedY};
    trail.turn = -180.0f;
    trail.reachFloat = {10.0f, 20.0f};
    trail.speed = {1.0f, 1.0f};
    struct SwayCase {
        float angle, degrees, reachScale;
    };
    const SwayCase cases[] = {{0.0f, 0.0f, 1.0f}, {90.0f, 45.0f, 0.5f}, {200.0f, -30.0f, 0.25f}, {30.0f, 10.0f, 0.0f}};
    constexpr float kDegToRad = 3.14159265f / 180.0f;
    for (const SwayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " sway " << c.degrees << " reach x" << c.reachScale);
        for (int play = 0; play < 20; ++play) {
            g.Clear();
            g.PlayGlow(trail, 500.0f, 400.0f, c.angle, {c.degrees, c.reachScale});
            ASSERT_EQ(g.glows.size(), 1u);
            const KE::Glow& glow = g.glows[0];
            const float heading = (c.angle - 180.0f + c.degrees) * kDegToRad;
            EXPECT_NEAR(glow.vx, std::cos(heading), 1e-4f);
            EXPECT_NEAR(glow.vy, std::sin(heading), 1e-4f);
            // Each axis reaches out 10..20 along the heading, times the caller's factor.
            const float cx = std::fabs(std::cos(heading)) * c.reachScale, cy = std::fabs(std::sin(heading)) * c.reachScale;
            const float dx = (glow.x - 500.0f) * (std::cos(heading) < 0.0f ? -1.0f : 1.0f);
            const float dy = (glow.y - 400.0f) * (std::sin(heading) < 0.0f ? -1.0f : 1.0f);
            EXPECT_GE(dx, 10.0f * cx - 1e-3f);
            EXPECT_LE(dx, 20.0f * cx + 1e-3f);
            EXPECT_GE(dy, 10.0f * cy - 1e-3f);
            EXPECT_LE(dy, 20.0f * cy + 1e-3f);
        }
    }
}

// A ring's rounds go evenly round the spot from the spray's angle, each moved by its jitter
// draw, all at the ring's radius; a round's glows start there and fly out along its angle, give
// or take their own angle draw.
TEST(EffectRecipesTest, RingsPlaceTheirRoundsEvenlyRoundTheSpot) {
    WorldHarness world(6);
    KE::GameCore& g = world.World();
    const auto ring = [](int rounds, int jitter, float radius) {
        KE::SprayRecipe s;
        s.rounds = rounds;
        s.roundAngleKind = KE::SprayRecipe::RoundAngle::Ring;
        s.roundAngle = {-jitter, jitter};
        s.ringRadius = radius;
        s.glows[0].drift = 1.0f;
        return s;
    };
    struct RingCase {
        const char* name;
        KE::SprayRecipe spray;
        float angle;
    };
    const RingCase cases[] = {
        {"shield break", KE::Effects::kShieldBreak, 0.0f},
        {"four, unjittered", ring(4, 0, 50.0f), 0.0f},
        {"twelve, turned", ring(12, 5, 30.0f), 45.0f},
        {"seven, turned back", ring(7, 3, 80.0f), -100.0f},
    };
    constexpr float kRadToDeg = 180.0f / 3.14159265f;
    const auto off = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.name);
        const KE::GlowRecipe& glowRecipe = c.spray.glows[0];
        const bool turns = std::find(glowRecipe.order.begin(), glowRecipe.order.end(), KE::GlowRecipe::Draw::Angle) !=
                           glowRecipe.order.end();
        const float glowTurn = turns ? static_cast<float>(std::max(-glowRecipe.angle.low, glowRecipe.angle.high)) : 0.0f;
        const float jitter = static_cast<float>(std::max(-c.spray.roundAngle.low, c.spray.roundAngle.high));
        g.Clear();
        g.PlaySpray(c.spray, 500.0f, 400.0f, c.angle);
        ASSERT_EQ(g.glows.size(), static_cast<std::size_t>(c.spray.rounds));
        for (std::size_t i = 0; i < g.glows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "round " << i);
            const KE::Glow& glow = g.glows[i];
            const float dx = glow.x - 500.0f, dy = glow.y - 400.0f;
            EXPECT_NEAR(std::sqrt(dx * dx + dy * dy), c.spray.ringRadius, 1e-2f);
            const float place = std::atan2(dy, dx) * kRadToDeg;
            const float even = c.angle + static_cast<float>(i) * 360.0f / static_cast<float>(c.spray.rounds);
            EXPECT_LE(off(place, even), jitter + 1e-2f);
            EXPECT_LE(off(std::atan2(glow.vy, glow.vx) * kRadToDeg, place), glowTurn + 1e-2f);
        }
    }
}

// A leaning glow is stretched by its draw times how far its angle leans off the recipe's
// direction: not at all along it, up to twice the draw at 90 degrees off for a lean of 45.
TEST(EffectRecipesTest, LeaningGlowsStretchWithTheirLean) {
    WorldHarness world(6);
    KE::GameCore& g = world.World();
    // A boss's death streak, its angle given by the play instead of drawn.
    KE::GlowRecipe streak = KE::Effects::kBossDeathStreaks.glows[0];
    streak.order = {KE::GlowRecipe::Draw::LeanStretch};
    struct LeanCase {
        float angle, longest;  // the longest extra stretch the lean allows
    };
    const LeanCase cases[] = {{90.0f, 0.0f}, {0.0f, 2.0f}, {135.0f, 1.0f}, {180.0f, 2.0f}, {112.5f, 0.5f}};
    for (const LeanCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle);
        float longest = 0.0f;
        for (int play = 0; play < 20; ++play) {
            g.Clear();
            g.PlayGlow(streak, 500.0f, 400.0f, c.angle);
            ASSERT_EQ(g.glows.size(), 1u);
            const float extra = g.glows[0].scaleX - streak.scaleX;
            EXPECT_GE(extra, 0.0f);
            EXPECT_LE(extra, c.longest);
            longest = std::max(longest, extra);
        }
        // The draw is spread over its range, not stuck at its low end.
        EXPECT_GE(longest, c.longest * 0.5f);
    }
    // The streaks themselves fly out over the half circle below the boss.
    g.Clear();
    g.PlaySpray(KE::Effects::kBossDeathStreaks, 500.0f, 400.0f);
    ASSERT_EQ(g.glows.size(), 8u);
    for (const KE::Glow& glow : g.glows) {
        EXPECT_GE(glow.vy, 0.0f);
        const float angle = std::atan2(glow.vy, glow.vx) * 180.0f / 3.14159265f;
        EXPECT_LE(glow.scaleX - streak.scaleX, std::fabs(90.0f - angle) / 45.0f + 1e-3f);
    }
}

// A falling glow drifts straight down the field at its drawn speed, whatever angle it is
// played at.
TEST(EffectRecipesTest, FallingGlowsFallStraightDown) {
    WorldHarness world(6);
    KE::GameCore& g = world.World();
    const KE::SprayRecipe& exhaust = KE::Effects::kBoss1Exhaust;
    const KE::GlowRecipe& spark = exhaust.glows[0];
    for (float angle : {0.0f, 90.0f, 200.0f, -45.0f}) {
        SCOPED_TRACE(testing::Message() << "angle " << angle);
        g.Clear();
        g.PlaySpray(exhaust, 500.0f, 400.0f, angle);
        ASSERT_EQ(g.glows.size(), static_cast<std::size_t>(exhaust.rounds));
        for (const KE::Glow& glow : g.glows) {
            EXPECT_EQ(glow.vx, 0.0f);
            EXPECT_GE(glow.vy, spark.speed.low);
            EXPECT_LT(glow.vy, spark.speed.high);
            EXPECT_EQ(glow.y, 400.0f);
        }
    }
}

// A still flash drifts nowhere; its radius is drawn within the recipe's range.
TEST(EffectRecipesTest, FlashesAreStillGlowsOfTheirRange) {
    WorldHarness world(6);
    KE::GameCore& g = world.World();
    namespace E = KE::Effects;
    for (const KE::GlowRecipe* flash : {&E::kExplosionFlash, &E::kEnemyHitFlash, &E::kShieldHitFlash, &E::kShieldHitCore,
                                        &E::kHullHitFlash, &E::kBlastFlash, &E::kBomberMuzzleFlash, &E::kShellMuzzleFlash,
                                        &E::kRicochetMuzzleFlash, &E::kShieldBreakFlash, &E::kBossDeathGlow}) {
        g.Clear();
        g.PlayGlow(*flash, 300.0f, 200.0f, 45.0f);
        ASSERT_EQ(g.glows.size(), 1u);
        ExpectMadeBy(g.glows[0], *flash);
        EXPECT_EQ(g.glows[0].x, 300.0f);
        EXPECT_EQ(g.glows[0].y, 200.0f);
        EXPECT_EQ(g.glows[0].vx, 0.0f);
        EXPECT_EQ(g.glows[0].vy, 0.0f);
    }
}

}  // namespace
