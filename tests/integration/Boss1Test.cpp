#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "app/Core.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/bosses/EnemyBoss1.h"
#include "world/GameEvent.h"
#include "TestObjects.h"
#include "Autopilot.h"
#include "UndrawnFrame.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;
using KE::EnemyBoss1;

namespace {

constexpr int kNever = 1 << 30;

class Boss1Test : public ::testing::Test {
protected:
    WorldHarness world{11};
    KE::GameCore& g = world.World();
    KE::Player& ship = world.Ship();

    void SetUp() override {
        g.Clear();
        PlaceShip(800.0f, 800.0f);
    }
    void PlaceShip(float x, float y) {
        ship.x = x;
        ship.y = y;
        ship.vx = ship.vy = 0.0f;
    }
    // A boss made by the world's own factory, as the wave composer makes it.
    EnemyBoss1* SpawnBoss() {
        auto* boss = dynamic_cast<EnemyBoss1*>(g.SpawnEnemy(KE::EnemyKind::Boss1, 0.0f, 0.0f));
        EXPECT_NE(boss, nullptr);
        return boss;
    }
    // A boss that keeps its gun quiet, for the tests of its movement and its death.
    EnemyBoss1* SpawnQuietBoss() {
        EnemyBoss1* boss = SpawnBoss();
        boss->phaseDuration = kNever;
        return boss;
    }
    int BossEvents() const {
        const auto& q = world.harness.core->mGameEvents;
        return static_cast<int>(std::count(q.begin(), q.end(), KE::GameEvent::BossDestroyed));
    }
    int StepsUntilLanded(EnemyBoss1* boss) {
        int steps = 0;
        while (!boss->landed && steps < 1000) {
            world.StepWorld();
            ++steps;
        }
        return steps;
    }
};

TEST_F(Boss1Test, BecomesTheCurrentBossAndFallsFromAboveToItsLandingHeightThenStays) {
    EnemyBoss1* boss = SpawnQuietBoss();
    EXPECT_TRUE(g.bossActive);
    EXPECT_EQ(g.currentBoss, boss);
    EXPECT_FLOAT_EQ(boss->health, 15000.0f);
    EXPECT_EQ(boss->bulletKind, KE::BulletKind::Boss1);
    EXPECT_FLOAT_EQ(boss->radius, 90.0f);
    ASSERT_NE(boss->sprite, nullptr);

    world.StepWorld();
    EXPECT_FLOAT_EQ(boss->x, 800.0f);
    EXPECT_FLOAT_EQ(boss->y, -500.0f);
    EXPECT_FLOAT_EQ(boss->rotation, 90.0f);
    const std::size_t glowsAfterFirstStep = g.glows.size();
    EXPECT_GE(glowsAfterFirstStep, 15u);  // the exhaust

    const float floor = 0.39f * static_cast<float>(world.harness.core->mLogicalHeight);
    float previousY = boss->y;
    const std::size_t ringsBefore = g.shockwaves.size();
    const int steps = 1 + StepsUntilLanded(boss);
    // Falling 0.95 faster every step, 851 units take about 43 steps.
    EXPECT_NEAR(steps, 43, 1);
    EXPECT_GE(boss->y, floor);
    EXPECT_LT(boss->y, floor + 0.95f * static_cast<float>(steps));
    EXPECT_FLOAT_EQ(boss->vx, 0.0f);
    EXPECT_FLOAT_EQ(boss->vy, 0.0f);
    EXPECT_GT(g.shockwaves.size(), ringsBefore);
    EXPECT_TRUE(boss->VisitedStates().count(EnemyBoss1::kDescending));
    EXPECT_EQ(boss->State(), EnemyBoss1::kLanded);

    previousY = boss->y;
    const float previousX = boss->x;
    world.StepWorld(300);
    EXPECT_FLOAT_EQ(boss->x, previousX);
    EXPECT_FLOAT_EQ(boss->y, previousY);
}

TEST_F(Boss1Test, TouchdownPushesAShipWithin150AndDelaysTheStompThatFar) {
    struct Case {
        float shipDistance;
        bool pushed;
    };
    const Case cases[] = {{140.0f, true}, {200.0f, false}};
    float landingY = 0.0f;
    {
        // Where it lands does not depend on the ship: find it once.
        EnemyBoss1* probe = SpawnQuietBoss();
        StepsUntilLanded(probe);
        landingY = probe->y;
        g.Clear();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE("ship " + std::to_string(c.shipDistance) + " away");
        PlaceShip(800.0f + c.shipDistance, landingY);
        EnemyBoss1* boss = SpawnQuietBoss();
        const int descent = StepsUntilLanded(boss);
        const std::int64_t descentMillis = descent * WorldHarness::kStepMicros / 1000;
        if (c.pushed) {
            EXPECT_NEAR(ship.vx, 3.75f, 1e-3f);
            EXPECT_LT(boss->landingClock.ElapsedMillis(), 10);
            EXPECT_LT(boss->stompClock.ElapsedMillis(), 10);
        } else {
            EXPECT_FLOAT_EQ(ship.vx, 0.0f);
            EXPECT_GE(boss->landingClock.ElapsedMillis(), descentMillis - 10);
        }
        // Now the ship comes within stomping reach and waits there.
        PlaceShip(boss->x + 100.0f, boss->y);
        int wait = 0;
        while (ship.vx == 0.0f && wait < 200) {
            world.StepWorld();
            ++wait;
        }
        const std::int64_t stompAfterMillis = wait * WorldHarness::kStepMicros / 1000;
        const std::int64_t expected = c.pushed ? 500 : 500 - descentMillis;
        EXPECT_NEAR(static_cast<double>(stompAfterMillis), static_cast<double>(expected), 10.0);
        EXPECT_NEAR(ship.vx, 8.0f, 1e-3f);  // thrown straight away from the boss
        EXPECT_NEAR(ship.vy, 0.0f, 1e-3f);

        // Held close, it is thrown back again every 20 ms.
        PlaceShip(boss->x + 100.0f, boss->y);
        world.StepWorld(1);
        const float afterOne = ship.vx;
        PlaceShip(boss->x + 100.0f, boss->y);
        world.StepWorld(3);
        EXPECT_NEAR(ship.vx + afterOne, 8.0f, 1e-3f);  // one of these four steps stomped
        // Out of reach (130) nothing happens.
        PlaceShip(boss->x + 135.0f, boss->y);
        world.StepWorld(10);
        EXPECT_FLOAT_EQ(ship.vx, 0.0f);
        g.Clear();
    }
}

TEST_F(Boss1Test, BurstsAlternateBarrelsAndTheRecoilSwingsTheHullBothWays) {
    EnemyBoss1* boss = SpawnQuietBoss();
    StepsUntilLanded(boss);
    PlaceShip(boss->x, boss->y + 400.0f);  // straight ahead along its landing heading
    ship.shield = ship.maxShield = 1.0e6f;
    boss->phaseDuration = 0;
    world.StepWorld();
    ASSERT_TRUE(boss->firing);
    EXPECT_EQ(boss->State(), EnemyBoss1::kBurst);
    const int burstMillis = boss->phaseDuration;
    EXPECT_GE(burstMillis, 600);
    EXPECT_LE(burstMillis, 900);

    int shots = 0;
    bool expectRight = true;  // the +66 barrel opens every burst's first volley
    int steps = 0;
    while (boss->firing && steps < 200) {
        const float before = boss->rotation;
        const bool sideBefore = boss->gunSide;
        world.StepWorld();
        ++steps;
        if (boss->gunSide == sideBefore) continue;  // no shot in this step
        ASSERT_FALSE(g.bullets.empty());
        SCOPED_TRACE("shot " + std::to_string(shots));
        const float aimed = KE::TurnTowards(before, KE::AngleTo(boss->x, boss->y, ship.x, ship.y), 20.0f, false);
        const float side = expectRight ? 66.0f : -66.0f;
        const KE::BulletBase& b = *g.bullets.back();
        EXPECT_NEAR(b.x, boss->x + 75.0f * KE::CosDeg(aimed) + side * KE::CosDeg(aimed + 90.0f), 0.01f);
        EXPECT_NEAR(b.y, boss->y + 75.0f * KE::SinDeg(aimed) + side * KE::SinDeg(aimed + 90.0f), 0.01f);
        EXPECT_TRUE(b.IsOwnedBy(boss));
        EXPECT_NEAR(boss->rotation, aimed + (expectRight ? 5.0f : -5.0f), 1e-3f);
        expectRight = !expectRight;
        ++shots;
    }
    // A shot every 70 ms (every ninth step) through the burst.
    EXPECT_NEAR(shots, burstMillis / 75 + 1, 1);
    EXPECT_FALSE(boss->firing);
    EXPECT_EQ(boss->State(), EnemyBoss1::kWaiting);
    EXPECT_GE(boss->phaseDuration, 700);
    EXPECT_LE(boss->phaseDuration, 3000);
    const std::set<int> all{EnemyBoss1::kDescending, EnemyBoss1::kLanded, EnemyBoss1::kBurst, EnemyBoss1::kWaiting};
    EXPECT_EQ(boss->VisitedStates(), all);
}

TEST_F(Boss1Test, AHitEndsWithFlash60AndThrowsSparks) {
    EnemyBoss1* boss = SpawnQuietBoss();
    boss->x = 500.0f;
    boss->y = 400.0f;
    const std::size_t glowsBefore = g.glows.size();
    g.AddBullet(std::make_unique<DummyBullet>(500.0f, 400.0f, 0.0f, 0.0f, 120.0f, 10.0f), &ship);
    g.UpdateCollisions();
    EXPECT_FLOAT_EQ(boss->flash, 60.0f);
    EXPECT_FLOAT_EQ(boss->health, 15000.0f - 120.0f);
    EXPECT_TRUE(g.bullets.empty());
    // The world's own six hit glows, then the boss's two and its fifteen sparks.
    EXPECT_EQ(g.glows.size() - glowsBefore, 6u + 2u + 15u);
}

TEST_F(Boss1Test, EveryWayOfDyingRunsTheDeathOnce) {
    enum class Killer { ShipBullet, EnemyBullet, Nova, DelayedDamage };
    struct Case {
        const char* name;
        Killer killer;
        float energyBefore;
        float energyAfter;
    };
    const Case cases[] = {
        {"the ship's laser", Killer::ShipBullet, 30.0f, 80.0f},
        {"another enemy's bullet", Killer::EnemyBullet, 60.0f, 100.0f},
        {"the nova", Killer::Nova, 0.0f, 50.0f},
        {"delayed damage", Killer::DelayedDamage, 99.0f, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.Clear();
        world.harness.core->mGameEvents.clear();
        PlaceShip(800.0f, 800.0f);
        ship.health = 10.0f;
        ship.shield = 0.0f;
        ship.energy = c.energyBefore;
        EnemyBoss1* boss = SpawnQuietBoss();
        world.StepWorld(3);
        boss->health = 5.0f;
        auto* bystander = world.Place(std::make_unique<DummyEnemy>(100.0f), 100.0f, 100.0f);
        switch (c.killer) {
            case Killer::ShipBullet:
                g.AddBullet(std::make_unique<DummyBullet>(boss->x, boss->y, 0.0f, 0.0f, 50.0f, 10.0f), &ship);
                break;
            case Killer::EnemyBullet:
                g.AddBullet(std::make_unique<DummyBullet>(boss->x, boss->y, 0.0f, 0.0f, 50.0f, 10.0f), bystander);
                break;
            case Killer::Nova: {
                std::vector<std::uint64_t> hits;
                g.NovaSweep(200.0f, hits, 500, 0.0f, boss->x, boss->y + 50.0f);
                break;
            }
            case Killer::DelayedDamage:
                boss->DelayDamage(20000.0f, 100);
                break;
        }
        world.StepWorld(30);
        EXPECT_EQ(BossEvents(), 1);
        EXPECT_FALSE(g.bossActive);
        EXPECT_EQ(g.currentBoss, nullptr);
        EXPECT_EQ(std::count_if(g.enemies.begin(), g.enemies.end(), [](const auto& e) { return e->isBoss; }), 0);
        EXPECT_FLOAT_EQ(ship.health, ship.maxHealth);
        EXPECT_FLOAT_EQ(ship.shield, ship.maxShield);
        EXPECT_FLOAT_EQ(ship.energy, c.energyAfter);

        // The waves stay away for ten seconds after the death, then come back.
        g.waveNumber = 49;
        const std::size_t enemiesNow = g.enemies.size();
        world.AdvanceMillis(9500);
        g.UpdateWaves();
        EXPECT_EQ(g.enemies.size(), enemiesNow);
        EXPECT_EQ(g.waveNumber, 49);
        world.AdvanceMillis(800);
        g.enemies.clear();  // the boss wave comes only to an empty field
        g.UpdateWaves();
        EXPECT_EQ(g.waveNumber, 50);
        EXPECT_EQ(BossEvents(), 1);
    }
}

}  // namespace

namespace {

// A whole game at wave 50 through the real game screen: the calm, the boss's arrival, a
// scripted player who strafes below it and holds the laser on it, the death and what follows.
// The scripted player (`Autopilot`) at the controls, a frame at a time.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(WorldHarness& w) : world(w), pilot(w.World(), w.Screen(), *w.input) {}

    // About 1/60 s of play, as the main loop plays it without drawing.
    void Play() {
        bossEvents += RunUndrawnFrame(world.Core(), world.Screen(), pilot, [this] {
                          world.Step();
                          return false;
                      }).bossDeaths;
    }

    WorldHarness& world;
    Autopilot pilot;
    int bossEvents = 0;
};

TEST(Boss1GameTest, AScriptedPlayerBeatsTheFirstBossAndTheGameGoesOn) {
    WorldHarness world{5};
    KE::GameCore& g = world.World();
    KE::GameMain& screen = world.Screen();
    screen.Session().StartAtWave(50);
    EXPECT_FALSE(screen.Session().mDoubleLasers);
    ScriptedPlayer player(world);

    // The calm: ten seconds without a wave, then the boss alone.
    int ticks = 0;
    while (!g.bossActive && ticks < 1000) {
        player.Play();
        ++ticks;
    }
    ASSERT_TRUE(g.bossActive);
    EXPECT_NEAR(static_cast<double>(g.gameClock.ElapsedMillis()), 10000.0, 50.0);
    EXPECT_EQ(g.waveNumber, 50);
    ASSERT_EQ(g.enemies.size(), 1u);
    auto* boss = dynamic_cast<EnemyBoss1*>(g.currentBoss);
    ASSERT_NE(boss, nullptr);

    std::set<int> seen;
    float lowestBossHealth = boss->health;
    while (g.bossActive && ticks < 10000) {
        seen.insert(boss->VisitedStates().begin(), boss->VisitedStates().end());
        lowestBossHealth = std::min(lowestBossHealth, boss->health);
        player.Play();
        ++ticks;
        ASSERT_FALSE(screen.Session().mDead) << "the scripted player lost its ship; the boss had " << lowestBossHealth;
    }
    ASSERT_FALSE(g.bossActive) << "the boss still has " << lowestBossHealth;
    EXPECT_EQ(g.currentBoss, nullptr);
    EXPECT_EQ(seen.size(), 4u);  // descending, landed, bursts and waits all came

    // The death reaches the screen once: the upgrade, the checkpoint, the ship restored.
    for (int i = 0; i < 30; ++i) player.Play();
    EXPECT_EQ(player.bossEvents, 1);
    EXPECT_TRUE(screen.Session().mUpgradeMessage);
    EXPECT_TRUE(screen.Session().mDoubleLasers);
    EXPECT_EQ(screen.Checkpoint(), 50);
    EXPECT_FLOAT_EQ(world.Ship().health, world.Ship().maxHealth);

    // No wave for ten seconds, then the waves return.
    while (g.gameClock.ElapsedMillis() < 9900) player.Play();
    EXPECT_EQ(g.waveNumber, 50);
    EXPECT_TRUE(g.enemies.empty());
    while (g.waveNumber == 50 && g.gameClock.ElapsedMillis() < 12500) player.Play();
    EXPECT_EQ(g.waveNumber, 51);
    EXPECT_FALSE(g.enemies.empty());
    EXPECT_EQ(player.bossEvents, 1);
}

}  // namespace
