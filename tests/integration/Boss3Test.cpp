#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "BossFight.h"
#include "app/Core.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/bosses/EnemyBoss3.h"
#include "world/bullets/BulletStyled.h"
#include "world/bullets/BulletEnemyBoss3Homing.h"
#include "world/GameEvent.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;

namespace {

// What the boss did, state by state, over one run.
struct Record {
    std::map<int, int> shells;  // cannon shells fired, by the state the boss was in
    std::map<int, int> homing;  // homing shots, the same
    int heavies = 0;            // heavy enemies that came
    int arrivals = 0;
    float dashStopX = -1.0f;  // where the spin began
};

class Boss3Test : public ::testing::Test {
protected:
    WorldHarness world{5};
    KE::GameCore& g = world.World();
    KE::Player& ship = world.Ship();
    float w = static_cast<float>(world.Core().mLogicalWidth);
    float h = static_cast<float>(world.Core().mLogicalHeight);
    KE::EnemyBoss3* boss = nullptr;
    std::uint64_t lastSerial = 0;
    Record rec;

    void SetUp() override {
        g.Clear();
        boss = dynamic_cast<KE::EnemyBoss3*>(g.SpawnEnemy(KE::EnemyKind::Boss3, 0.0f, 0.0f));
        ASSERT_NE(boss, nullptr);
        lastSerial = boss->Serial();
    }
    // One world step with the ship kept whole at the top of the field; what came into the
    // world in it is counted by the boss's state before the step, then the other enemies go.
    void Step() {
        ship.x = 800.0f;
        ship.y = 100.0f;
        ship.vx = ship.vy = 0.0f;
        ship.health = ship.maxHealth;
        ship.shield = ship.maxShield;
        const int state = boss->State();
        const bool wasArrived = boss->Arrived();
        world.StepWorld();
        std::uint64_t newest = lastSerial;
        for (const auto& b : g.bullets) {
            if (b->Serial() <= lastSerial) continue;
            newest = std::max(newest, b->Serial());
            if (dynamic_cast<KE::BulletEnemyBoss3Homing*>(b.get()))
                ++rec.homing[state];
            else if (const auto* styled = dynamic_cast<const KE::BulletStyled*>(b.get());
                     styled && styled->Shape() == KE::BulletShape::Boss3)
                ++rec.shells[state];
        }
        for (const auto& e : g.enemies)
            if (e->Serial() > lastSerial) {
                newest = std::max(newest, e->Serial());
                if (e->kind == KE::EnemyKind::Heavy) ++rec.heavies;
            }
        lastSerial = newest;
        g.enemies.erase(std::remove_if(g.enemies.begin(), g.enemies.end(), [](const auto& e) { return !e->isBoss; }),
                        g.enemies.end());
        if (!wasArrived && boss->Arrived()) ++rec.arrivals;
        if (state == KE::EnemyBoss3::kDash && boss->State() == KE::EnemyBoss3::kSpin) rec.dashStopX = boss->x;
    }
    bool OnField() const { return boss->x >= 0.0f && boss->x <= w && boss->y >= 0.0f && boss->y <= h; }
};

TEST_F(Boss3Test, FliesInAndRunsItsWholeCycleTwice) {
    EXPECT_EQ(boss->kind, KE::EnemyKind::Boss3);
    EXPECT_FLOAT_EQ(boss->health, 50000.0f);
    EXPECT_EQ(g.currentBoss, boss);

    Step();
    EXPECT_TRUE(boss->x == -500.0f || boss->x == w + 500.0f) << boss->x;
    EXPECT_FLOAT_EQ(boss->y, h / 2.0f);
    EXPECT_FLOAT_EQ(std::fabs(boss->vx), 15.0f);

    int steps = 0;
    for (; steps < 1000 && !boss->Arrived(); ++steps) Step();
    ASSERT_TRUE(boss->Arrived());
    EXPECT_TRUE(OnField());
    EXPECT_FLOAT_EQ(boss->vx, 0.0f);

    // Volleys, wind-up, dash, spin, retreat, summon; then it flies in again.
    for (steps = 0; steps < 120 * 90 && rec.arrivals < 2; ++steps) Step();
    ASSERT_EQ(rec.arrivals, 2) << "the boss never came back onto the field";
    EXPECT_TRUE(OnField());
    EXPECT_EQ(boss->VisitedStates(), (std::set<int>{0, 1, 2, 3, 4, 5}));

    // Three volleys of about six salvos of three shells each.
    EXPECT_EQ(rec.shells[KE::EnemyBoss3::kVolleys] % 3, 0);
    EXPECT_GE(rec.shells[KE::EnemyBoss3::kVolleys], 3 * 5 * 3);
    EXPECT_LE(rec.shells[KE::EnemyBoss3::kVolleys], 3 * 7 * 3);
    // The dash stops at most one step past the centre line.
    EXPECT_LE(std::fabs(rec.dashStopX - w / 2.0f), 10.5f);
    // The spin fires all nine barrels at once.
    EXPECT_GT(rec.shells[KE::EnemyBoss3::kSpin], 0);
    EXPECT_EQ(rec.shells[KE::EnemyBoss3::kSpin] % 9, 0);
    // The retreat: eight homing shots and nothing else; the summon: twenty heavy enemies.
    EXPECT_EQ(rec.homing[KE::EnemyBoss3::kRetreat], 8);
    EXPECT_EQ(rec.shells[KE::EnemyBoss3::kRetreat], 0);
    EXPECT_EQ(rec.heavies, 20);
    for (int quiet : {KE::EnemyBoss3::kWindUp, KE::EnemyBoss3::kDash, KE::EnemyBoss3::kSummon})
        EXPECT_EQ(rec.shells[quiet] + rec.homing[quiet], 0) << "state " << quiet;

    // Its death runs once.
    const auto posted = [&] {
        const auto& events = world.Core().mGameEvents;
        return std::count(events.begin(), events.end(), KE::GameEvent::BossDestroyed);
    };
    const auto before = posted();
    boss->health = 0.0f;
    world.StepWorld(10);
    EXPECT_EQ(posted() - before, 1);
    EXPECT_FALSE(g.bossActive);
    EXPECT_EQ(g.currentBoss, nullptr);
}

TEST(Boss3Fight, AScriptedPlayerBeatsItAtWave150) {
    // The scripted player duels the boss (circling it, off the paths of its shots and bombs);
    // on this seed it wins without losing a life.
    WorldHarness world(2);
    world.Screen().Session().StartAtWave(150);
    const KE::GameSession& session = world.Screen().Session();
    EXPECT_FALSE(session.mFastLaser);
    BossFight fight(world);
    const BossFight::Result r = fight.Fight(KE::EnemyKind::Boss3, 120 * 60 * 8);
    ASSERT_TRUE(r.bossSeen);
    EXPECT_TRUE(r.beaten) << "after " << r.steps << " steps";
    EXPECT_EQ(r.visited, (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(r.deathEvents, 1);
    EXPECT_EQ(r.livesLost, 0);
    EXPECT_FALSE(world.World().bossActive);
    // Its upgrade, the fast laser in the ship's gun, and the checkpoint at its wave.
    EXPECT_TRUE(session.mFastLaser);
    EXPECT_EQ(world.Ship().bulletKind, KE::BulletKind::PlayerFastLaser);
    EXPECT_EQ(world.Screen().Checkpoint(), 150);
}

}  // namespace
