/*
 * Checks what bullets and nova sweeps do to enemies and to the ship, read back from health,
 * shield, flash and kill counters. Each test starts from an emptied world with the ship at rest at
 * (800, 450), puts targets or bullets at chosen coordinates, then calls UpdateCollisions or
 * NovaSweep itself. A bullet goes in together with its owner, which is spared by it.
 */
#include <gtest/gtest.h>

#include "world/GameCore.h"
#include "TestObjects.h"
#include "WorldHarness.h"

using namespace KETest;

namespace {

class WorldCollisionTest : public ::testing::Test {
protected:
    WorldHarness world{7};
    KE::GameCore& g = world.World();
    KE::Player& ship = world.Ship();

    void SetUp() override {
        g.Clear();
        ship.x = 800.0f;
        ship.y = 450.0f;
        ship.vx = ship.vy = 0.0f;
    }
    // Ownership of the bullet moves into the world, so the returned pointer is only good while the
    // bullet is still there. A null owner is used for shots meant to hit the ship.
    DummyBullet* Fire(float x, float y, float angle, float speed, float damage, float size, KE::BaseObject* owner) {
        return static_cast<DummyBullet*>(
            g.AddBullet(std::make_unique<DummyBullet>(x, y, angle, speed, damage, size), owner));
    }
};

TEST_F(WorldCollisionTest, DamageIsTruncatedAndTheBulletIsSpent) {
    auto* enemy = world.Place(std::make_unique<DummyEnemy>(100.0f), 300.0f, 300.0f);
    // The fraction is dropped before the damage is applied: 55.9 counts as 55, which leaves 100 -
    // 55 = 45.
    Fire(300.0f, 300.0f, 0.0f, 0.0f, 55.9f, 40.0f, &ship);
    g.UpdateCollisions();
    EXPECT_FLOAT_EQ(enemy->health, 45.0f);
    EXPECT_FLOAT_EQ(enemy->flash, 100.0f);
    EXPECT_EQ(enemy->bulletHits, 1);
    EXPECT_TRUE(g.bullets.empty());
}

TEST_F(WorldCollisionTest, AKillingBulletFliesOnAndKillsTheNextEnemy) {
    auto* first = world.Place(std::make_unique<DummyEnemy>(50.0f), 300.0f, 300.0f);
    (void)first;
    world.Place(std::make_unique<DummyEnemy>(50.0f), 305.0f, 300.0f);
    // The bullet lies 2 from one enemy and 3 from the other, so a single pass reaches both; 60
    // damage is more than either's 50 health.
    Fire(302.0f, 300.0f, 0.0f, 0.0f, 60.0f, 40.0f, &ship);
    g.UpdateCollisions();
    EXPECT_TRUE(g.enemies.empty());
    EXPECT_EQ(g.bullets.size(), 1u);
    EXPECT_EQ(g.killCount, 2);
}

TEST_F(WorldCollisionTest, ShieldTakesHalfAndItsOverflowIsLost) {
    ship.shield = 10.0f;
    Fire(800.0f, 450.0f, 0.0f, 0.0f, 250.0f, 16.0f, nullptr);
    g.UpdateCollisions();
    EXPECT_FLOAT_EQ(ship.shield, 0.0f);
    EXPECT_FLOAT_EQ(ship.health, ship.maxHealth);
    EXPECT_EQ(ship.shieldFlashes.size(), 2u);
    // With the shield now at 0 the hull takes the full 20.7: damage to the ship keeps its
    // fraction, unlike damage to an enemy.
    Fire(800.0f, 450.0f, 0.0f, 0.0f, 20.7f, 16.0f, nullptr);
    g.UpdateCollisions();
    EXPECT_FLOAT_EQ(ship.health, ship.maxHealth - 20.7f);
}

TEST_F(WorldCollisionTest, PredictionHitsAnIncomingBulletAndMissesAPassingOne) {
    ship.shield = 0.0f;
    Fire(740.0f, 450.0f, 0.0f, 10.0f, 20.0f, 16.0f, nullptr);  // 60 away, straight at the ship
    g.UpdateCollisions();
    EXPECT_TRUE(g.bullets.empty());
    EXPECT_LT(ship.health, ship.maxHealth);
    const float before = ship.health;
    Fire(740.0f, 490.0f, 0.0f, 10.0f, 20.0f, 16.0f, nullptr);  // passes 40 from the centre
    for (int i = 0; i < 20; ++i) {
        g.UpdateBullets();
        g.UpdateCollisions();
    }
    EXPECT_FLOAT_EQ(ship.health, before);
}

TEST_F(WorldCollisionTest, AnOwnerIsNeverHitByItsOwnBullets) {
    auto* enemy = world.Place(std::make_unique<DummyEnemy>(100.0f), 300.0f, 300.0f);
    Fire(300.0f, 300.0f, 0.0f, 0.0f, 50.0f, 40.0f, enemy);
    g.UpdateCollisions();
    EXPECT_FLOAT_EQ(enemy->health, 100.0f);
}

TEST_F(WorldCollisionTest, NovaSweepReachAndDoubleDamageAndOncePerNova) {
    auto* nearby = world.Place(std::make_unique<DummyEnemy>(5000.0f), 900.0f, 450.0f);   // 100 away
    auto* edge = world.Place(std::make_unique<DummyEnemy>(5000.0f), 1915.0f, 450.0f);    // 1115 away
    auto* beyond = world.Place(std::make_unique<DummyEnemy>(5000.0f), 1917.0f, 452.0f);  // just beyond
    std::vector<std::uint64_t> hits;
    // Within 150 the damage doubles, 5000 - 2 * 500 = 4000; at 1115 it is the plain 500, and at
    // about 1117 nothing arrives. The second sweep gets the same hits list, which is how an enemy
    // already struck is passed over.
    g.NovaSweep(150.0f, hits, 500, 0.0f, 800.0f, 450.0f);
    EXPECT_FLOAT_EQ(nearby->health, 4000.0f);
    EXPECT_FLOAT_EQ(edge->health, 4500.0f);
    EXPECT_FLOAT_EQ(beyond->health, 5000.0f);
    g.NovaSweep(150.0f, hits, 500, 0.0f, 800.0f, 450.0f);
    EXPECT_FLOAT_EQ(nearby->health, 4000.0f);
}

TEST_F(WorldCollisionTest, NovaWhileTheShipIsDeadKillsWithoutCounting) {
    world.Place(std::make_unique<DummyEnemy>(5000.0f), 900.0f, 450.0f);
    // Even doubled, 500 damage could not finish an enemy with 5000 health, so its removal shows
    // that a dead ship's nova kills outright.
    ship.health = 0.0f;
    std::vector<std::uint64_t> hits;
    g.NovaSweep(100.0f, hits, 500, 0.0f, 800.0f, 450.0f);
    EXPECT_TRUE(g.enemies.empty());
    EXPECT_EQ(g.killCount, 0);
}

}  // namespace
