/*
 * Puts enemies of the regular kinds around a ship at the centre of a 1600 by 900 field, steps the
 * world and checks how they move, fire, blow up, drop items and give energy. Tests steer the
 * enemies by writing their fields: a phaseDuration of 0 makes the next step start a phase, while
 * kNever holds the current one. Values drawn at random are checked against ranges. A step lasts
 * about 8.333 ms, which links the step counts to the durations in milliseconds. The world owns
 * what is placed in it, so the raw pointers held by the tests are good only until that object is
 * removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "assets/AssetManager.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/enemies/EnemyBasic.h"
#include "world/enemies/EnemyHoming.h"
#include "world/enemies/EnemyKamikaze.h"
#include "world/enemies/EnemyRicochet.h"
#include "world/enemies/EnemySniper.h"
#include "world/enemies/EnemyVolatile.h"
#include "world/items/DropItem.h"
#include "TestObjects.h"
#include "WorldHarness.h"

using namespace KETest;

namespace {

constexpr int kNever = 1000000000;  // a phase duration no test ever reaches

class RegularEnemyTest : public ::testing::Test {
protected:
    // Must stay the first member: g and ship refer into it, and members are initialised in the
    // order they are declared. The fixed seed makes the random draws repeat from run to run.
    WorldHarness world{11};
    KE::GameCore& g = world.World();
    KE::Player& ship = world.Ship();

    void SetUp() override {
        g.Clear();
        PutShip(800.0f, 450.0f);
        ship.health = ship.maxHealth;
        // Without a shield the blasts act on health alone, so the tests can expect exactly
        // maxHealth less the damage.
        ship.shield = 0.0f;
    }
    void PutShip(float x, float y) {
        ship.x = x;
        ship.y = y;
        // The speed is cleared as well, so a ship that was moved does not drift on and later
        // checks see just the push of a blast.
        ship.vx = ship.vy = 0.0f;
    }
    float DistanceToShip(const KE::BaseObject& o) const { return KE::Distance(o.x, o.y, ship.x, ship.y); }
    // Places an enemy facing the ship.
    template <typename Enemy>
    Enemy* Put(std::unique_ptr<Enemy> enemy, float x, float y) {
        // Ownership passes to the world, and the pointer kept here has the concrete type, so tests
        // can reach fields of that enemy. The angle runs from the enemy to the ship: from (300,
        // 450) to a ship at (800, 450) it is 0 degrees.
        Enemy* e = world.Place(std::move(enemy), x, y);
        e->rotation = KE::WrapDegrees(KE::AngleTo(x, y, ship.x, ship.y));
        return e;
    }
    // Every bullet an owner ever had in the world, counted once each across steps.
    struct ShotCounter {
        std::set<std::uint64_t> seen;
        // Returns the running total, not the shots of this step. Serials stay in the set after
        // their bullets are gone, but a bullet that comes and goes between two calls is missed, so
        // tests call this after each step while shots are expected.
        int Count(const KE::GameCore& world, const KE::BaseObject& owner) {
            for (const auto& b : world.bullets)
                if (b->IsOwnedBy(&owner)) seen.insert(b->Serial());
            return static_cast<int>(seen.size());
        }
    };
    // Compares addresses without following e, so it may be asked about an enemy that has already
    // been destroyed.
    static bool EnemyAlive(const KE::GameCore& world, const KE::EnemyBase* e) {
        return std::any_of(world.enemies.begin(), world.enemies.end(), [e](const auto& p) { return p.get() == e; });
    }
    // A missing sound, or one that has no voice yet, counts as not playing.
    static bool Playing(const KE::SoundAsset* sound) {
        return sound && sound->GetVoice() && sound->GetVoice()->getStatus() == sf::Sound::Playing;
    }
};

TEST_F(RegularEnemyTest, ApproachClosesInHoldsAndBacksOffUnder250) {
    auto* far = Put(std::make_unique<KE::EnemyBasic>(false), -100.0f, 450.0f);   // 900 away
    auto* held = Put(std::make_unique<KE::EnemyBasic>(false), 800.0f, 180.0f);   // 270 away
    auto* close = Put(std::make_unique<KE::EnemyBasic>(true), 1030.0f, 450.0f);  // 230 away
    for (KE::EnemyBasic* e : {far, held, close}) {
        // With 400 preferred, the three start in different ranges: 900 is beyond it and closes in,
        // 270 lies between 250 and 400 and holds, 230 is under 250 and backs off.
        e->preferredDistance = 400.0f;
        e->phaseDuration = kNever;
    }

    world.StepWorld(1);
    EXPECT_GT(far->vx, 0.0f) << "closes in on the ship";
    EXPECT_TRUE(held->holding);
    EXPECT_GE(held->holdDuration, 100);
    EXPECT_LE(held->holdDuration, 1750);
    EXPECT_FLOAT_EQ(held->vx, 0.0f);
    EXPECT_FLOAT_EQ(held->vy, 0.0f);
    // This one stands to the right of the ship, so moving away means a positive vx.
    EXPECT_GT(close->vx, 0.0f) << "backs away from the ship";

    float nearest = 1e9f;
    // 900 steps are about 7.5 seconds. The nearest distance is tracked at each step, since the
    // final position alone would not show an enemy that overshot and came back.
    for (int i = 0; i < 900; ++i) {
        world.StepWorld(1);
        nearest = std::min(nearest, DistanceToShip(*far));
        EXPECT_LE(std::fabs(far->vx), 2.0f);
    }
    EXPECT_LT(nearest, 400.0f) << "it reaches its preferred distance";
    EXPECT_GT(nearest, 250.0f) << "and glides to a stop before it would have to back off";
    EXPECT_LT(DistanceToShip(*far), 400.0f) << "it stays inside once there";
    EXPECT_NEAR(DistanceToShip(*held), 270.0f, 0.01f) << "between 250 and the preferred distance it only holds";
    EXPECT_GE(DistanceToShip(*close), 250.0f);
    EXPECT_LT(DistanceToShip(*close), 300.0f);
}

TEST_F(RegularEnemyTest, CrowdedEnemiesPushApartAndDoNotAdvance) {
    // The pair starts 10 apart, well under the 60 at which the loop below takes them as parted.
    auto* upper = Put(std::make_unique<KE::EnemyBasic>(false), 100.0f, 445.0f);
    auto* lower = Put(std::make_unique<KE::EnemyBasic>(false), 100.0f, 455.0f);
    // Two on the same spot (as two spawned at the same edge point) have no angle between
    // them: they are pushed opposite ways along x, part, and come for the ship.
    auto* twinA = Put(std::make_unique<KE::EnemyBasic>(false), 1500.0f, 900.0f);
    auto* twinB = Put(std::make_unique<KE::EnemyBasic>(false), 1500.0f, 900.0f);
    for (KE::EnemyBasic* e : {upper, lower, twinA, twinB}) {
        e->preferredDistance = 300.0f;
        e->phaseDuration = kNever;
    }
    world.StepWorld(1);
    // A push of 0.3 scaled by 0.96 gives 0.288. Since y grows downwards, the upper enemy gets the
    // negative value.
    EXPECT_NEAR(upper->vy, -0.3f * 0.96f, 1e-4f);
    EXPECT_NEAR(lower->vy, 0.3f * 0.96f, 1e-4f);
    EXPECT_LT(twinA->vx, 0.0f);
    EXPECT_GT(twinB->vx, 0.0f);
    EXPECT_FLOAT_EQ(twinA->vx, -twinB->vx);

    int steps = 1;
    // Stops as soon as the pair is 60 apart; 200 steps is the limit if they never part. The count
    // starts at 1 for the step already made.
    while (KE::Distance(upper->x, upper->y, lower->x, lower->y) < 60.0f && steps < 200) {
        EXPECT_NEAR(upper->vx, 0.0f, 1e-4f) << "no advance while crowded, step " << steps;
        world.StepWorld(1);
        ++steps;
    }
    EXPECT_LT(steps, 200);
    world.StepWorld(5);
    EXPECT_GT(upper->vx, 0.0f) << "apart, it closes in again";
    const float twinsFrom = DistanceToShip(*twinA);
    // Five seconds, enough for the twins to part and make ground towards the ship.
    world.StepWorld(600);
    EXPECT_GE(KE::Distance(twinA->x, twinA->y, twinB->x, twinB->y), 60.0f) << "the twins have parted";
    EXPECT_LT(DistanceToShip(*twinA), twinsFrom);
    EXPECT_LT(DistanceToShip(*twinB), twinsFrom);
}

TEST_F(RegularEnemyTest, FiringPhasesFireTheirBurstThenRest) {
    struct Case {
        bool heavy;
        float y;
        int maxShots;
    };
    // The heavy enemy fires at half the rate, at most 4 shots in the longest burst against 8. Both
    // start about 522 or less from the ship.
    const Case cases[] = {{false, 300.0f, 8}, {true, 600.0f, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heavy ? "heavy" : "basic");
        g.Clear();
        PutShip(800.0f, 450.0f);
        auto* e = Put(std::make_unique<KE::EnemyBasic>(c.heavy), 300.0f, c.y);
        world.AdvanceMillis(5000);  // its clocks have run as in a game
        e->preferredDistance = 450.0f;
        // An expired phase makes the next step begin a burst, so the test need not wait for one.
        e->phaseDuration = 0;
        world.StepWorld(1);
        ASSERT_TRUE(e->firing);
        // Replaces the duration drawn at random, so that the shot limits in the table apply.
        // Nothing else would make the count predictable.
        e->phaseDuration = 700;  // the longest burst
        ShotCounter shots;
        int steps = 0;
        while (e->firing && steps < 200) {
            world.StepWorld(1);
            shots.Count(g, *e);
            ++steps;
        }
        EXPECT_FALSE(e->firing);
        EXPECT_LE(shots.Count(g, *e), c.maxShots);
        // One shot fewer is allowed, as the first shot need not fall on the first step of the
        // burst.
        EXPECT_GE(shots.Count(g, *e), c.maxShots - 1);
        EXPECT_GE(e->phaseDuration, 700);
        EXPECT_LE(e->phaseDuration, 3000);
        const int fired = shots.Count(g, *e);
        // 60 steps are 500 ms, less than the shortest rest of 700 ms, so no new burst can begin
        // meanwhile.
        world.StepWorld(60);  // resting: no shot
        EXPECT_EQ(shots.Count(g, *e), fired);

        // A burst stops at once when the ship draws out of range.
        e->phaseDuration = 0;
        world.StepWorld(1);
        ASSERT_TRUE(e->firing);
        // The ship is now about 1300 away from an enemy near x = 300, far more than the preferred
        // 450.
        PutShip(1600.0f, 450.0f);
        world.StepWorld(1);
        EXPECT_FALSE(e->firing);
    }
}

TEST_F(RegularEnemyTest, SniperChargesFor201StepsOnlyWithinItsDistance) {
    auto* sniper = Put(std::make_unique<KE::EnemySniper>(), 100.0f, 850.0f);  // 806 away
    auto* distant = Put(std::make_unique<KE::EnemySniper>(), 100.0f, 450.0f);  // 700 away
    // The sniper is 806 away with 1000 preferred, so it may charge; the other is 700 away with 600
    // preferred, so it may not, although both phases have run out.
    sniper->preferredDistance = 1000.0f;
    distant->preferredDistance = 600.0f;
    sniper->phaseDuration = 0;
    distant->phaseDuration = 0;
    world.StepWorld(1);
    ASSERT_TRUE(sniper->firing);
    EXPECT_FLOAT_EQ(sniper->charge, 0.0f);

    ShotCounter shots;
    int charging = 0;
    while (sniper->firing && charging < 400) {
        // The ship draws out of its reach for a while: a charge once begun goes on.
        if (charging == 100) PutShip(1600.0f, 0.0f);
        if (charging == 150) PutShip(800.0f, 450.0f);
        // The distant sniper is free to approach, so it is checked for the first 60 steps only,
        // and the assertion makes sure that it is still beyond its distance.
        if (charging < 60) {
            ASSERT_GT(DistanceToShip(*distant), distant->preferredDistance);
            EXPECT_FALSE(distant->firing) << "beyond its distance it never charges";
        }
        const float vxBefore = sniper->vx, vyBefore = sniper->vy;
        world.StepWorld(1);
        ++charging;
        if (shots.Count(g, *sniper) == 1) {
            // Projects the change in speed onto the facing direction: facing 0 degrees, a change
            // of -6 in x gives -6, a kick straight back. The total stays 1 after the shot, so one
            // more step in the firing phase would repeat this check without a new kick and fail.
            const float along = (sniper->vx - vxBefore) * KE::CosDeg(sniper->rotation) +
                                (sniper->vy - vyBefore) * KE::SinDeg(sniper->rotation);
            EXPECT_LT(along, -5.0f) << "the shot kicks it back";
        }
    }
    // 201 steps are about 1675 ms, and the interval with the ship out of reach counts towards them
    // like the rest.
    EXPECT_EQ(charging, 201);
    EXPECT_EQ(shots.Count(g, *sniper), 1);
    EXPECT_FLOAT_EQ(sniper->charge, 0.0f);
    EXPECT_GE(sniper->phaseDuration, 2000);
    EXPECT_LE(sniper->phaseDuration, 5000);
    EXPECT_TRUE(Playing(world.Core().mAssetManager->GetSound("snd_sniper")));
}

TEST_F(RegularEnemyTest, KamikazeRamsPastTheShipAndBlowsUp) {
    struct Case {
        float shipOffset;  // from the point where it blows up
        float damage;
    };
    // The damage depends on being within the blast: 100 from the burst costs 500 health, 200 from
    // it costs nothing.
    for (const Case& c : {Case{100.0f, 500.0f}, Case{200.0f, 0.0f}}) {
        SCOPED_TRACE(c.shipOffset);
        g.Clear();
        PutShip(800.0f, 450.0f);
        ship.health = ship.maxHealth;
        auto* k = Put(std::make_unique<KE::EnemyKamikaze>(), 100.0f, 450.0f);
        // When placed, it has a target near the ship, off by at most 40 on each axis. The first
        // step then moves that target some 400 beyond the ship.
        EXPECT_LE(std::fabs(k->targetX - 800.0f), 40.0f);
        EXPECT_LE(std::fabs(k->targetY - 450.0f), 40.0f);
        world.StepWorld(1);
        ASSERT_TRUE(k->aimed);
        EXPECT_NEAR(KE::Distance(k->targetX, k->targetY, 800.0f, 450.0f), 400.0f, 41.0f) << "aims past the ship";
        // The ship steps aside, out of its path, to watch.
        PutShip(k->targetX - c.shipOffset * std::sin(k->heading * KE::kDegToRad),
                k->targetY + c.shipOffset * std::cos(k->heading * KE::kDegToRad));
        const std::size_t waves = g.shockwaves.size();
        int steps = 0;
        while (!k->exploded && steps < 600) {
            world.StepWorld(1);
            ++steps;
        }
        ASSERT_TRUE(k->exploded);
        EXPECT_LT(KE::Distance(k->x, k->y, k->targetX, k->targetY), 15.0f);
        // Once exploded it stays in the world without colliding while its flare fades from 100,
        // and is removed after that.
        EXPECT_FALSE(k->collidable);
        EXPECT_FLOAT_EQ(k->flare, 100.0f);
        EXPECT_GT(g.shockwaves.size(), waves);
        EXPECT_FLOAT_EQ(ship.health, ship.maxHealth - c.damage);
        if (c.damage > 0.0f)
            EXPECT_NEAR(std::hypot(ship.vx, ship.vy), 7.0f, 1e-3f);
        else
            EXPECT_FLOAT_EQ(ship.vx, 0.0f);
        world.StepWorld(1);
        EXPECT_FLOAT_EQ(k->vx, 0.0f);
        EXPECT_LT(k->flare, 100.0f);
        steps = 0;
        while (EnemyAlive(g, k) && steps < 400) {
            world.StepWorld(1);
            ++steps;
        }
        EXPECT_FALSE(EnemyAlive(g, k)) << "gone once its flare has faded";
        // The flare lasts more than half a second.
        EXPECT_GT(steps, 60);
    }
}

TEST_F(RegularEnemyTest, VolatileBouncesThenBurstsNearTheShip) {
    // The bounce: once inside the window it turns back at the edges.
    auto* bouncer = Put(std::make_unique<KE::EnemyVolatile>(), 100.0f, 100.0f);
    world.StepWorld(1);
    ASSERT_TRUE(bouncer->launched);
    EXPECT_NEAR(std::hypot(bouncer->vx, bouncer->vy), 3.0f, 1e-4f);
    const std::size_t glows = g.glows.size();
    bouncer->vx = -3.0f;
    bouncer->vy = 0.0f;
    // Without a turn, 3 per step would take x from 4 to 1, -2 and -5, so the left edge is crossed
    // within the three steps below.
    bouncer->x = 4.0f;
    world.StepWorld(3);
    EXPECT_TRUE(bouncer->entered);
    EXPECT_FLOAT_EQ(bouncer->vx, 3.0f);
    EXPECT_NEAR(bouncer->rotation, 0.0f, 1e-4f);
    EXPECT_GT(g.glows.size(), glows) << "it leaves a trail";
    // A push from a blast far past the edge must not trap it outside.
    bouncer->x = -40.0f;
    bouncer->vx = -3.0f;
    // 20 steps at 3 cover 60, which is enough to come back from -40 as long as it turns inwards at
    // the start. Turning on each step spent outside would leave it there.
    world.StepWorld(20);
    EXPECT_GT(bouncer->x, 0.0f);
    g.Clear();

    // The burst: a volatile flying into the ship, with three enemies near the burst and one
    // beyond its reach.
    ship.health = ship.maxHealth;
    auto* v = Put(std::make_unique<KE::EnemyVolatile>(), 500.0f, 450.0f);
    auto* above = world.Place(std::make_unique<DummyEnemy>(100.0f), 740.0f, 350.0f);
    auto* below = world.Place(std::make_unique<DummyEnemy>(100.0f), 740.0f, 550.0f);
    auto* boss = world.Place(std::make_unique<DummyEnemy>(5000.0f), 700.0f, 450.0f);
    // The boss stands nearer the flight path than the two others, so being spared the push cannot
    // be put down to distance.
    boss->isBoss = true;
    auto* beyond = world.Place(std::make_unique<DummyEnemy>(100.0f), 1100.0f, 450.0f);
    int steps = 0;
    while (EnemyAlive(g, v) && steps < 200) {
        world.StepWorld(1);
        ++steps;
    }
    ASSERT_FALSE(EnemyAlive(g, v));
    EXPECT_FLOAT_EQ(ship.health, ship.maxHealth - 250.0f);
    // The volatile came from the left, so the ship is pushed to the right.
    EXPECT_NEAR(ship.vx, 7.0f, 0.01f);
    EXPECT_LT(above->vy, -6.0f);
    EXPECT_GT(below->vy, 6.0f);
    // The push and this mark arrive with the burst, but the damage to the enemies follows later,
    // as the steps below show.
    EXPECT_TRUE(above->explodeOnDeath);
    EXPECT_FLOAT_EQ(boss->vx, 0.0f) << "a boss stands its ground";
    EXPECT_FALSE(boss->explodeOnDeath);
    EXPECT_FALSE(beyond->pendingDamage);
    EXPECT_FLOAT_EQ(beyond->vx, 0.0f);
    const std::size_t before = g.enemies.size();
    world.StepWorld(11);  // 91 ms: not yet
    EXPECT_EQ(g.enemies.size(), before);
    EXPECT_FLOAT_EQ(boss->health, 5000.0f);
    // 13 steps in all, about 108 ms: the delayed damage has landed and the boss has lost 550. That
    // is more than the 100 health of the two dummies.
    world.StepWorld(2);
    EXPECT_FLOAT_EQ(boss->health, 4450.0f);
    // The dead enemies have left the list after one more step.
    world.StepWorld(1);
    EXPECT_EQ(g.enemies.size(), 2u) << "the two enemies died, the boss and the far one remain";
    EXPECT_TRUE(EnemyAlive(g, boss));
    EXPECT_TRUE(EnemyAlive(g, beyond));
    EXPECT_FLOAT_EQ(beyond->health, 100.0f);
}

TEST_F(RegularEnemyTest, HomingBomberFiresTwiceAPhaseAlongAFixedAim) {
    auto* h = Put(std::make_unique<KE::EnemyHoming>(), 300.0f, 450.0f);  // 500 away
    h->preferredDistance = 600.0f;
    world.AdvanceMillis(5000);
    h->phaseDuration = 0;
    ASSERT_NE(h->shotSound, nullptr);
    world.StepWorld(1);
    ASSERT_TRUE(h->firing);
    // Unlike the rests, which are drawn from a range, the firing phase has a fixed length.
    EXPECT_EQ(h->phaseDuration, 650);
    const float aim = h->aimAngle;
    ShotCounter shots;
    std::vector<int> shotSteps;
    int steps = 0;
    while (h->firing && steps < 200) {
        // Step 10 falls between the two bombs, so the second one shows that the aim is held for
        // the whole phase.
        if (steps == 10) PutShip(800.0f, 900.0f);  // the aim stays where it was
        const float vxBefore = h->vx;
        world.StepWorld(1);
        ++steps;
        const int before = static_cast<int>(shotSteps.size());
        // Count() gives the total so far, so a value above the number of recorded shots means that
        // a bomb was fired in this step.
        if (shots.Count(g, *h) > before) {
            shotSteps.push_back(steps);
            // The aim points right, so the recoil lowers vx. That holds for the second bomb too,
            // although the ship is below by then.
            EXPECT_LT(h->vx - vxBefore, -1.5f) << "each bomb kicks it back";
            EXPECT_TRUE(Playing(h->shotSound));
        }
        EXPECT_FLOAT_EQ(h->aimAngle, aim);
    }
    ASSERT_EQ(shotSteps.size(), 2u);
    EXPECT_EQ(shotSteps[0], 1) << "at the phase's first step";
    // 500 ms are 60 steps; the tolerance of 9 ms lets the interval be off by one step.
    EXPECT_NEAR((shotSteps[1] - shotSteps[0]) * 8.333, 500.0, 9.0) << "and 500 ms later";
    EXPECT_NEAR(steps * 8.333, 650.0, 9.0);
    EXPECT_GE(h->phaseDuration, 1500);
    EXPECT_LE(h->phaseDuration, 3000);
    world.StepWorld(2);
    // The ship was moved during the phase, so following it again has to change the angle.
    EXPECT_NE(h->aimAngle, aim) << "between phases it follows the ship again";
}

TEST_F(RegularEnemyTest, RicochetFiresOncePerPhaseAndTurnsAway) {
    auto* r = Put(std::make_unique<KE::EnemyRicochet>(), 400.0f, 450.0f);  // 400 away, facing 0
    r->preferredDistance = 450.0f;
    world.AdvanceMillis(5000);
    r->phaseDuration = 0;
    world.StepWorld(1);
    ASSERT_TRUE(r->firing);
    r->phaseDuration = 2000;  // the longest phase
    ShotCounter shots;
    const float vxBefore = r->vx;
    world.StepWorld(1);
    EXPECT_EQ(shots.Count(g, *r), 1);
    EXPECT_LT(r->vx - vxBefore, -3.0f) << "the recoil";
    // Worked out after the shot from the position then. The aim is wrapped before comparing, so
    // that angles a full turn apart count as equal.
    const float away = KE::WrapDegrees(KE::AngleTo(r->x, r->y, ship.x, ship.y) + 80.0f);
    EXPECT_NEAR(KE::WrapDegrees(r->aimAngle), away, 1e-3f);
    // 150 steps are 1250 ms, short of the 2000 set above, so the phase is still running and a
    // second shot would show.
    world.StepWorld(150);
    EXPECT_EQ(shots.Count(g, *r), 1);
    EXPECT_TRUE(r->firing);
    EXPECT_NEAR(r->rotation, away, 1.0f) << "turned 80 degrees away from the ship";
    int steps = 0;
    while (r->firing && steps < 200) {
        world.StepWorld(1);
        ++steps;
    }
    EXPECT_FALSE(r->firing);
    EXPECT_EQ(shots.Count(g, *r), 1);
}

// An enemy lost far outside the field, beyond where any comes in or swings out, is removed
// whichever way it went, so no wave waits for it; a boss never is.
TEST_F(RegularEnemyTest, AnEnemyLostFarOutOnEitherAxisIsRemoved) {
    struct Case {
        float x, y;
        bool boss, removed;
    };
    const float w = 1600.0f, h = 900.0f, far = KE::GameCore::kFarAway;
    // Positions lie 500 past the kFarAway margin, which must remove the enemy, or 100 short of it,
    // which must not. They cover the right and top sides, a corner and the bottom; the last is a
    // boss beyond the margin, which stays.
    const Case cases[] = {{w + far + 500.0f, 450.0f, false, true},    {800.0f, -far - 500.0f, false, true},
                          {-far - 500.0f, h + far + 500.0f, false, true}, {w + far - 100.0f, 450.0f, false, false},
                          {800.0f, h + far - 100.0f, false, false},       {w + far + 500.0f, 450.0f, true, false}};
    for (const Case& c : cases) {
        g.Clear();
        auto* e = world.Place(std::make_unique<DummyEnemy>(100.0f), c.x, c.y);
        e->isBoss = c.boss;
        // Called directly instead of a whole step, so nothing but the enemy update can remove it.
        // It is the only enemy in the world, so an empty list means that it was removed.
        g.UpdateEnemies();
        EXPECT_EQ(g.enemies.empty(), c.removed) << c.x << ", " << c.y << (c.boss ? " (a boss)" : "");
    }
    g.Clear();
}

TEST_F(RegularEnemyTest, DeathsRollDropsAndTheShipsKillsGiveEnergy) {
    using K = KE::EnemyKind;
    struct Case {
        K kind;
        int oneIn;
        float energy;
    };
    const Case cases[] = {{K::Basic, 5, 1},    {K::Heavy, 5, 2},  {K::Sniper, 3, 4},  {K::Kamikaze, 5, 1},
                          {K::Ricochet, 3, 4}, {K::Homing, 3, 5}, {K::Volatile, 3, 5}};
    constexpr int kDeaths = 300;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Far outside the window: removed without a killer, the drop is still rolled.
        g.Clear();
        for (int i = 0; i < kDeaths; ++i) g.SpawnEnemy(c.kind, -3500.0f, -3500.0f);
        ship.energy = 0.0f;
        g.UpdateEnemies();
        EXPECT_TRUE(g.enemies.empty());
        // The number of drops follows a binomial distribution, checked to within four standard
        // deviations. One in five of 300 gives a mean of 60 and a deviation of about 6.9, so
        // roughly 33 to 87 pass; one in three gives 100 and about 8.2, so roughly 68 to 132.
        const double mean = static_cast<double>(kDeaths) / c.oneIn;
        const double sd = std::sqrt(kDeaths * (1.0 / c.oneIn) * (1.0 - 1.0 / c.oneIn));
        EXPECT_NEAR(static_cast<double>(g.dropItems.size()), mean, 4.0 * sd);
        EXPECT_FLOAT_EQ(ship.energy, 0.0f);

        // Shot down: energy only when the ship fired the shot.
        g.Clear();
        KE::EnemyBase* other = g.SpawnEnemy(c.kind, 300.0f, 300.0f);
        KE::EnemyBase* mine = g.SpawnEnemy(c.kind, 300.0f, 700.0f);
        ASSERT_TRUE(other && mine);
        EXPECT_FLOAT_EQ(mine->health, mine->maxHealth);
        // Lowered to 1, so a single bullet kills either of them.
        other->health = mine->health = 1.0f;
        auto* shooter = world.Place(std::make_unique<DummyEnemy>(100.0f), 1500.0f, 100.0f);
        // The bullet is put right on the first enemy but belongs to the shooter, so its death must
        // not give the ship energy.
        g.AddBullet(std::make_unique<DummyBullet>(300.0f, 300.0f, 0.0f, 0.0f, 10.0f, 10.0f), shooter);
        g.UpdateCollisions();
        // The second enemy and the shooter are left; after the ship's own bullet below, just the
        // shooter.
        EXPECT_EQ(g.enemies.size(), 2u);
        EXPECT_FLOAT_EQ(ship.energy, 0.0f);
        g.AddBullet(std::make_unique<DummyBullet>(300.0f, 700.0f, 0.0f, 0.0f, 10.0f, 10.0f), &ship);
        g.UpdateCollisions();
        EXPECT_EQ(g.enemies.size(), 1u);
        EXPECT_FLOAT_EQ(ship.energy, c.energy);
    }
}

}  // namespace
