#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/Core.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/bosses/EnemyBoss4.h"
#include "world/GameEvent.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;
using KE::EnemyBoss4;

namespace {

class Boss4Test : public ::testing::Test {
protected:
    WorldHarness world{5};
    KE::GameCore& g = world.World();
    KE::Player& ship = world.Ship();
    float w = static_cast<float>(world.Core().mLogicalWidth);
    float h = static_cast<float>(world.Core().mLogicalHeight);

    void SetUp() override {
        g.Clear();
        PlaceShip(150.0f, 120.0f);
    }
    void PlaceShip(float x, float y) {
        ship.x = x;
        ship.y = y;
        ship.vx = ship.vy = 0.0f;
    }
    EnemyBoss4* PlaceBoss() { return world.Place(std::make_unique<EnemyBoss4>(), 0.0f, 0.0f); }
    // A boss that has already appeared in the centre, resting.
    EnemyBoss4* ArrivedBoss() {
        EnemyBoss4* boss = PlaceBoss();
        boss->entered = boss->arrived = true;
        boss->appear = 100.0f;
        boss->collidable = true;
        boss->x = w / 2.0f;
        boss->y = h / 2.0f;
        return boss;
    }
    int PostedBossDeaths() const {
        const auto& events = world.harness.core->mGameEvents;
        return static_cast<int>(std::count(events.begin(), events.end(), KE::GameEvent::BossDestroyed));
    }
};

TEST_F(Boss4Test, MaterialisesInTheCentreAndOnlyThenBecomesSolid) {
    EnemyBoss4* boss = PlaceBoss();
    EXPECT_EQ(g.currentBoss, boss);
    EXPECT_TRUE(g.bossActive);
    world.StepWorld(1);
    EXPECT_FLOAT_EQ(boss->x, w / 2.0f);
    EXPECT_FLOAT_EQ(boss->y, h / 2.0f);
    EXPECT_FALSE(boss->collidable);
    EXPECT_GT(boss->appear, 0.0f);

    int steps = 1;
    while (!boss->arrived && steps < 1000) {
        world.StepWorld(1);
        ++steps;
        if (!boss->arrived) {
            EXPECT_FALSE(boss->collidable);
        }
    }
    ASSERT_TRUE(boss->arrived);
    // The smoke condenses for a little under two hundred steps, then the burst.
    EXPECT_GT(steps, 150);
    EXPECT_LT(steps, 250);
    EXPECT_FLOAT_EQ(boss->appear, 100.0f);
    EXPECT_TRUE(boss->collidable);
    // It rested in the burst's step and, its rest having run since it was made, the spiral begins.
    EXPECT_EQ(boss->VisitedStates(), (std::set<int>{EnemyBoss4::kRest, EnemyBoss4::kSpiral}));
    EXPECT_EQ(boss->State(), EnemyBoss4::kSpiral);
    EXPECT_FALSE(g.shockwaves.empty());
    // The arrival flash stays within what the glow shader shapes (no channel past 1.5).
    ASSERT_FALSE(g.glows.empty());
    for (const KE::Glow& glow : g.glows) {
        EXPECT_TRUE(std::isfinite(glow.red) && std::isfinite(glow.green) && std::isfinite(glow.blue));
        EXPECT_LE(std::max({glow.red, glow.green, glow.blue}), 1.5f);
    }
    EXPECT_TRUE(std::any_of(g.glows.begin(), g.glows.end(),
                            [](const KE::Glow& glow) { return glow.green > glow.red && glow.green > 1.0f; }));

    // A volatile enemy's delayed blast never reaches this boss.
    boss->DelayDamage(500.0f, 10);
    world.StepWorld(10);
    EXPECT_FLOAT_EQ(boss->health, boss->maxHealth);
}

// The teleport when the boss already stands in the half it must jump to, level with the middle:
// no point of that half is far enough, and the jump must still happen.
TEST_F(Boss4Test, ATeleportFromInsideItsTargetHalfEnds) {
    EnemyBoss4* boss = ArrivedBoss();
    const float ox = w * 0.75f, oy = h / 2.0f;
    boss->x = ox;
    boss->y = oy;
    boss->EnterState(EnemyBoss4::kCharges);
    boss->chargeTargetX = ox;
    boss->chargeTargetY = oy;
    boss->impactDone = true;
    boss->chargeCount = 0;
    PlaceShip(w / 4.0f, oy);
    world.AdvanceMillis(700);
    world.StepWorld(1);

    EXPECT_EQ(boss->chargeCount, 1u);
    EXPECT_EQ(boss->State(), EnemyBoss4::kCharges);
    EXPECT_GE(boss->x, w / 2.0f + 100.0f);
    EXPECT_LE(boss->x, w - 150.0f);
    EXPECT_GE(boss->y, 0.0f);
    EXPECT_LE(boss->y, h - 150.0f);
    // The farthest of the bounded draws: well away from where it stood, though under 600.
    EXPECT_GT(KE::Distance(boss->x, boss->y, ox, oy), 400.0f);
    EXPECT_FALSE(boss->impactDone);
    EXPECT_FLOAT_EQ(boss->chargeTargetX, w / 4.0f);
    EXPECT_LT(boss->vx, 0.0f);  // charging at the ship

    // From the far side the usual rule holds: a jump of more than 600 into the other half.
    struct Case {
        float ox, oy, px;
        float minX, maxX;
    };
    const Case cases[] = {
        {w - 200.0f, h / 2.0f, w * 0.6f, 150.0f, w / 2.0f - 100.0f},
        {200.0f, 100.0f, w * 0.4f, w / 2.0f + 100.0f, w - 150.0f},
    };
    for (const Case& c : cases) {
        const auto [nx, ny] = boss->DrawTeleportPoint(c.ox, c.oy, c.px);
        EXPECT_GE(nx, c.minX);
        EXPECT_LE(nx, c.maxX);
        EXPECT_GT(KE::Distance(nx, ny, c.ox, c.oy), 600.0f);
    }
}

TEST_F(Boss4Test, BeamsAndContactHurtTheShip) {
    EnemyBoss4* boss = ArrivedBoss();
    const float cx = boss->x, cy = boss->y;
    // The beams: the first along laserAngle, the second 90 degrees behind it.
    struct BeamCase {
        float dx, dy;
        float loss;
    };
    const BeamCase beams[] = {
        {300.0f, 0.0f, 20.0f},      // on the first beam
        {-900.0f, 0.0f, 20.0f},     // on the first beam, behind the boss
        {0.0f, -400.0f, 20.0f},     // on the second beam
        {250.0f, 250.0f, 0.0f},     // between the beams
    };
    for (const BeamCase& c : beams) {
        boss->EnterState(EnemyBoss4::kLaser);
        boss->laserAngle = boss->laserStart = 0.0f;
        boss->summonTimer.Restart();
        PlaceShip(cx + c.dx, cy + c.dy);
        ship.shield = 0.0f;
        ship.health = ship.maxHealth;
        world.StepWorld(1);
        EXPECT_FLOAT_EQ(ship.maxHealth - ship.health, c.loss) << c.dx << ", " << c.dy;
        EXPECT_GT(boss->laserAlpha, 0.0f);
        EXPECT_NEAR(boss->laserAngle, 0.3f, 1e-4f);
    }

    // Contact: 300 a touch, 500 while the boss is invulnerable, and a throw away from it.
    struct ContactCase {
        int state;
        float loss;
    };
    const ContactCase contacts[] = {{EnemyBoss4::kRest, 300.0f}, {EnemyBoss4::kDrift, 500.0f}};
    for (const ContactCase& c : contacts) {
        boss->x = cx;
        boss->y = cy;
        boss->EnterState(c.state);
        boss->stateTimer.Restart();
        boss->roamTimer.Restart();
        boss->laserAlpha = 0.0f;
        PlaceShip(cx + 100.0f, cy);
        ship.shield = 0.0f;
        ship.health = ship.maxHealth;
        world.AdvanceMillis(200);
        g.UpdateEnemies();
        EXPECT_FLOAT_EQ(ship.maxHealth - ship.health, c.loss);
        EXPECT_NEAR(ship.vx, 11.0f, 1e-3f);
        // No second push before 170 ms have passed.
        g.UpdateEnemies();
        EXPECT_FLOAT_EQ(ship.maxHealth - ship.health, c.loss);
    }
}

TEST_F(Boss4Test, GoesThroughEveryAttackStateAndBackToRest) {
    EnemyBoss4* boss = PlaceBoss();
    const float sx = 200.0f, sy = 150.0f;
    std::set<std::pair<int, int>> teleports;
    float farthestFromCentre = 0.0f;
    bool backToRest = false;
    int previous = boss->State();
    std::set<int> seen;
    for (int i = 0; i < 12000 && !backToRest; ++i) {
        // An untouchable ship standing still: the boss's attacks run their full course.
        PlaceShip(sx, sy);
        ship.health = ship.maxHealth;
        ship.shield = ship.maxShield;
        const float bx = boss->x, by = boss->y;
        world.StepWorld(1);
        if (boss->State() == EnemyBoss4::kCharges && KE::Distance(bx, by, boss->x, boss->y) > 100.0f)
            teleports.insert({static_cast<int>(boss->x), static_cast<int>(boss->y)});
        farthestFromCentre = std::max(farthestFromCentre, KE::Distance(boss->x, boss->y, w / 2.0f, h / 2.0f));
        EXPECT_TRUE(std::isfinite(boss->rotation) && std::isfinite(boss->laserAngle));
        if (boss->State() != previous) seen.insert(boss->State());
        backToRest = previous == EnemyBoss4::kLaser && boss->State() == EnemyBoss4::kRest;
        previous = boss->State();
    }
    EXPECT_TRUE(backToRest);
    EXPECT_EQ(boss->VisitedStates(), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    // Two teleports, each into the half away from the ship (on the left).
    EXPECT_EQ(teleports.size(), 2u);
    for (const auto& [tx, ty] : teleports) EXPECT_GT(static_cast<float>(tx), w / 2.0f);
    EXPECT_LT(farthestFromCentre, std::max(w, h));
}

// Whatever removes the boss, its death actions run once: the waves reopen, the ship is
// restored and the game screen is told once.
TEST_F(Boss4Test, DeathActionsRunOnce) {
    for (bool byNova : {false, true}) {
        g.Clear();
        EnemyBoss4* boss = ArrivedBoss();
        world.harness.core->mGameEvents.clear();
        ship.health = 10.0f;
        ship.shield = 0.0f;
        if (byNova) {
            std::vector<std::uint64_t> hits;
            g.NovaSweep(100.0f, hits, 1000000, 0.0f, boss->x, boss->y);
        } else {
            boss->health = 0.0f;
        }
        world.StepWorld(3);
        EXPECT_TRUE(g.enemies.empty()) << byNova;
        EXPECT_FALSE(g.bossActive);
        EXPECT_EQ(g.currentBoss, nullptr);
        EXPECT_FLOAT_EQ(ship.health, ship.maxHealth);
        EXPECT_FLOAT_EQ(ship.shield, ship.maxShield);
        EXPECT_EQ(PostedBossDeaths(), 1) << byNova;
    }
}

// Killing the last boss wins, even when the ship is lost in the same step; the victory screen
// leaves for the menu after 30 seconds.
TEST_F(Boss4Test, BeatingItWinsTheGameThroughTheGameScreen) {
    world.Screen().Session().StartAtWave(200);
    world.SkipArrival();
    EnemyBoss4* boss = nullptr;
    for (int i = 0; i < 6000 && !boss; ++i) {
        world.Step(1);
        if (g.bossActive) boss = dynamic_cast<EnemyBoss4*>(g.currentBoss);
    }
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(g.waveNumber, 200);
    world.Step(5);
    EXPECT_FLOAT_EQ(boss->x, w / 2.0f);
    EXPECT_FALSE(world.Screen().Session().mVictory);

    boss->health = 0.0f;
    ship.health = 0.0f;
    ship.shield = 0.0f;
    world.Step(1);
    EXPECT_TRUE(g.enemies.empty());
    // The boss's death reaches the game's rules in the same step: the lost ship wins.
    EXPECT_TRUE(world.Screen().Session().mVictory);
    EXPECT_FALSE(world.Screen().Session().mDead);
    world.harness.Frame();
    EXPECT_TRUE(world.Screen().Session().mVictory);
    EXPECT_FALSE(g.bossActive);
    world.Step(600);
    EXPECT_TRUE(world.Screen().Session().mVictory);
    EXPECT_FALSE(world.Screen().Session().mDead);
    EXPECT_TRUE(world.Screen().mActive);
    world.Step(30 * 120);
    EXPECT_FALSE(world.Screen().mActive);
}

}  // namespace
