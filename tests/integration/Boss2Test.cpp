/*
 * Drives the second boss through its cycle by stepping the world and moving the ship by hand, then
 * plays a whole fight with a scripted player. The fixture spawns a boss before each of its tests,
 * and StepUntil places the ship, steps once and checks a condition, so the test chooses where the
 * boss aims. The states read as 0 aiming, 1 charging, 2 braking and 3 resting. The other tests
 * compare the number of particle systems and posted deaths with counts taken earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "BossFight.h"
#include "app/Core.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/ParticleManager.h"
#include "base/TimeSource.h"
#include "world/bosses/EnemyBoss2.h"
#include "world/particles/Boss2ParticleSystem.h"
#include "world/GameEvent.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;

namespace {

class Boss2Test : public ::testing::Test {
protected:
    // Must stay the first member: the references and sizes below are initialised from it, in order
    // of declaration.
    WorldHarness world{5};
    KE::GameCore& g = world.World();
    KE::Player& ship = world.Ship();
    float w = static_cast<float>(world.Core().mLogicalWidth);
    float h = static_cast<float>(world.Core().mLogicalHeight);
    std::size_t systemsBefore = 0;
    // A plain pointer into the world's enemies, to be used only while the boss is still among
    // them.
    KE::EnemyBoss2* boss = nullptr;

    void SetUp() override {
        g.Clear();
        HoldShip(800.0f, 450.0f);
        // Counted before the spawn, so the boss's own trail shows up as one system more.
        systemsBefore = world.Core().mParticleManager->SystemCount();
        boss = dynamic_cast<KE::EnemyBoss2*>(g.SpawnEnemy(KE::EnemyKind::Boss2, 0.0f, 0.0f));
        ASSERT_NE(boss, nullptr);
    }
    // The ship stays where the test puts it, whatever pushed it in the last step.
    void HoldShip(float x, float y) {
        ship.x = x;
        ship.y = y;
        ship.vx = ship.vy = 0.0f;
    }
    // World steps until done() holds, with steer() placing the ship before each; the steps
    // taken, or -1 when done() never held within limit.
    int StepUntil(const std::function<bool()>& done, int limit, const std::function<void()>& steer) {
        // The check comes after the step, so when this returns, the last placement by steer() is
        // the one that the deciding step saw.
        for (int i = 1; i <= limit; ++i) {
            steer();
            world.StepWorld();
            if (done()) return i;
        }
        return -1;
    }
    bool OnField() const { return boss->x >= 0.0f && boss->x <= w && boss->y >= 0.0f && boss->y <= h; }
    int Count(KE::EnemyKind kind) const {
        return static_cast<int>(std::count_if(g.enemies.begin(), g.enemies.end(),
                                              [kind](const auto& e) { return e->kind == kind; }));
    }
    // Counts what is in the queue now, earlier deaths included, so callers compare two readings.
    int PostedDeaths() {
        const auto& events = world.Core().mGameEvents;
        return static_cast<int>(std::count(events.begin(), events.end(), KE::GameEvent::BossDestroyed));
    }
};

TEST_F(Boss2Test, ChargesBrakesRestsAndCallsInBasicEnemies) {
    EXPECT_EQ(boss->kind, KE::EnemyKind::Boss2);
    EXPECT_TRUE(boss->isBoss);
    EXPECT_FLOAT_EQ(boss->health, 32000.0f);
    EXPECT_TRUE(g.bossActive);
    EXPECT_EQ(g.currentBoss, boss);

    // This step already belongs to the aiming time, which is why one is added to aimSteps below.
    world.StepWorld();
    EXPECT_FLOAT_EQ(boss->x, 800.0f);
    EXPECT_FLOAT_EQ(boss->y, -500.0f);

    // The ship dodges from side to side while the boss aims, so the heading lags behind the
    // point the charge is aimed at.
    bool left = false;
    float shipX = 0.0f;
    // The side flips before the ship is placed, so the first step has it at 300, the second at
    // 1300. shipX keeps the last side, the one the charge must have taken as its target.
    const auto dodge = [&] {
        left = !left;
        shipX = left ? 300.0f : 1300.0f;
        HoldShip(shipX, 450.0f);
    };
    const int aimSteps = StepUntil([&] { return boss->State() == 1; }, 200, dodge);
    ASSERT_GT(aimSteps, 0);
    // Microseconds over 1000.0 give milliseconds; the margin of 17 is about two steps.
    EXPECT_NEAR((aimSteps + 1) * WorldHarness::kStepMicros / 1000.0, 500.0, 17.0);
    EXPECT_FLOAT_EQ(boss->ChargeTargetX(), shipX);
    EXPECT_FLOAT_EQ(boss->ChargeTargetY(), 450.0f);

    // Then it flies away; the charge misses its target but still ends, and the boss brakes.
    float nearest = 1e9f;
    // The distance is taken before each step, so it covers the positions from which the boss moved
    // while charging.
    const auto away = [&] {
        HoldShip(150.0f, 150.0f);
        nearest = std::min(nearest, KE::Distance(boss->x, boss->y, boss->ChargeTargetX(), boss->ChargeTargetY()));
    };
    ASSERT_GT(StepUntil([&] { return boss->State() != 1; }, 300, away), 0);
    EXPECT_EQ(boss->State(), 2);
    EXPECT_GT(nearest, 60.0f) << "the charge came near enough to arrive: no miss tested";
    ASSERT_GT(StepUntil([&] { return boss->State() == 3; }, 300, away), 0);
    EXPECT_TRUE(OnField()) << boss->x << ", " << boss->y;
    EXPECT_LE(std::fabs(boss->vx), 0.2f);
    EXPECT_LE(std::fabs(boss->vy), 0.2f);

    // 2.5 s of rest, then seven basic enemies come and the aim starts again.
    const int restSteps = StepUntil([&] { return boss->State() == 0; }, 400, away);
    ASSERT_GT(restSteps, 0);
    EXPECT_NEAR(restSteps * WorldHarness::kStepMicros / 1000.0, 2500.0, 17.0);
    EXPECT_EQ(Count(KE::EnemyKind::Basic), 7);
    // The seven newcomers go, so that they cannot disturb the exact shield loss checked below.
    g.enemies.erase(std::remove_if(g.enemies.begin(), g.enemies.end(), [](const auto& e) { return !e->isBoss; }),
                    g.enemies.end());

    // A ship that stays put is rammed: 500 off the shield, thrown back, no braking.
    const float corners[4][2] = {{300, 200}, {1300, 200}, {300, 700}, {1300, 700}};
    // Picked once, from where the boss rests now, so the ship keeps one corner throughout. With
    // equal distances the first wins: from 800, 450 that would be 300, 200.
    const auto* farthest = std::max_element(std::begin(corners), std::end(corners), [&](const auto& p, const auto& q) {
        return KE::Distance(boss->x, boss->y, p[0], p[1]) < KE::Distance(boss->x, boss->y, q[0], q[1]);
    });
    const auto stay = [&] { HoldShip((*farthest)[0], (*farthest)[1]); };
    ASSERT_GT(StepUntil([&] { return boss->State() == 1; }, 200, stay), 0);
    const float shieldBefore = ship.shield;
    ASSERT_GT(StepUntil([&] { return boss->State() != 1; }, 300, stay), 0);
    EXPECT_EQ(boss->State(), 3);
    EXPECT_FLOAT_EQ(ship.shield, shieldBefore - 500.0f);
    // HoldShip zeroed the velocity before the last step, so this speed comes from that step alone.
    EXPECT_GE(std::hypot(ship.vx, ship.vy), 6.75f);
    EXPECT_FLOAT_EQ(boss->vx, 0.0f);
    EXPECT_TRUE(OnField());

    EXPECT_EQ(boss->VisitedStates(), (std::set<int>{0, 1, 2, 3}));
}

TEST_F(Boss2Test, ItsDeathRunsOnceAndItsTrailFadesOut) {
    KE::ParticleManager& particles = *world.Core().mParticleManager;
    ASSERT_EQ(particles.SystemCount(), systemsBefore + 1);
    KE::Boss2ParticleSystem* trail = boss->Particles();
    // Fetched while the boss lives, as it cannot be asked once it has left the enemies.
    ASSERT_NE(trail, nullptr);
    world.StepWorld(120);
    EXPECT_GT(trail->ParticleCount(), 0u);
    EXPECT_FALSE(trail->IsReleased());

    ship.health = 10.0f;
    ship.energy = 0.0f;
    const int deathsBefore = PostedDeaths();
    boss->health = 0.0f;
    world.StepWorld();
    EXPECT_TRUE(std::none_of(g.enemies.begin(), g.enemies.end(), [](const auto& e) { return e->isBoss; }));
    EXPECT_FALSE(g.bossActive);
    EXPECT_EQ(g.currentBoss, nullptr);
    EXPECT_FLOAT_EQ(ship.health, ship.maxHealth);
    EXPECT_FLOAT_EQ(ship.energy, 50.0f);
    world.StepWorld(10);
    EXPECT_EQ(PostedDeaths() - deathsBefore, 1);

    // The trail outlives the boss only until its last puff has faded.
    EXPECT_TRUE(trail->IsReleased());
    EXPECT_EQ(particles.SystemCount(), systemsBefore + 1);
    int updates = 0;
    // Only the clock and the particles advance here, not the world. Should the trail never go, the
    // loop ends at 5000 and the count below fails; more than one update shows that it did not
    // vanish at once.
    for (; updates < 5000 && particles.SystemCount() > systemsBefore; ++updates) {
        world.World().TickClock();
        particles.Update();
    }
    EXPECT_EQ(particles.SystemCount(), systemsBefore);
    EXPECT_GT(updates, 1);
}

TEST_F(Boss2Test, SpawningBossesNeverLeavesTrailsBehind) {
    KE::ParticleManager& particles = *world.Core().mParticleManager;
    // The first Clear removes the boss from SetUp and the one after the loop the last, so four
    // trails in all must be gone.
    for (int i = 0; i < 3; ++i) {
        g.Clear();
        g.SpawnEnemy(KE::EnemyKind::Boss2, 0.0f, 0.0f);
        world.StepWorld(30);
    }
    g.Clear();
    for (int i = 0; i < 2000 && particles.SystemCount() > systemsBefore; ++i) {
        world.World().TickClock();
        particles.Update();
    }
    EXPECT_EQ(particles.SystemCount(), systemsBefore);
}

TEST(Boss2Fight, AScriptedPlayerBeatsItAtWave100) {
    // On this seed the scripted player's duel wins without losing a life.
    WorldHarness world(2);
    world.Screen().Session().StartAtWave(100);
    // A reference, so the checks after the fight read the session as the fight left it.
    const KE::GameSession& session = world.Screen().Session();
    EXPECT_FALSE(session.mChargeUnlocked);
    BossFight fight(world);
    // The limit is 43200 steps, six minutes at 120 steps a second.
    const BossFight::Result r = fight.Fight(KE::EnemyKind::Boss2, 120 * 60 * 6);
    ASSERT_TRUE(r.bossSeen);
    EXPECT_TRUE(r.beaten) << "after " << r.steps << " steps";
    EXPECT_EQ(r.visited, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(r.deathEvents, 1);
    EXPECT_EQ(r.livesLost, 0);
    EXPECT_FALSE(world.World().bossActive);
    // Its upgrade and the checkpoint at its wave.
    EXPECT_TRUE(session.mChargeUnlocked);
    EXPECT_EQ(world.Screen().Checkpoint(), 100);
}

}  // namespace
