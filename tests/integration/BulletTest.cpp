#include <gtest/gtest.h>

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <array>
#include <cmath>
#include <set>
#include <typeindex>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "render/GlowBatch.h"
#include "app/Core.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "base/TimeSource.h"
#include "world/bullets/BulletEnemyBoss1.h"
#include "world/bullets/BulletEnemyBoss3Homing.h"
#include "world/bullets/BulletEnemyRicochet.h"
#include "world/bullets/BulletEnemySniper.h"
#include "world/bullets/BulletMininova.h"
#include "world/bullets/BulletStyled.h"
#include "TestObjects.h"
#include "WorldHarness.h"

using namespace KETest;

namespace {

using Colour = std::array<float, 3>;

// The signed difference a - b folded into -180..180.
float AngleGap(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

class BulletTest : public ::testing::Test {
protected:
    WorldHarness world{11};
    KE::GameCore& g = world.World();
    KE::Player& ship = world.Ship();
    DummyEnemy* shooter = nullptr;

    void SetUp() override {
        g.Clear();
        ship.x = 800.0f;
        ship.y = 450.0f;
        ship.vx = ship.vy = 0.0f;
        ship.health = ship.maxHealth;
        shooter = world.Place(std::make_unique<DummyEnemy>(1000.0f), 100.0f, 100.0f);
    }

    KE::BulletBase* Fire(KE::BulletKind kind, float x, float y, float angle, KE::BaseObject* owner = nullptr) {
        return g.AddBullet(KE::BulletBase::Create(kind, x, y, angle), owner ? owner : shooter);
    }

    // The bullets alone, one step at a time: the world's clock, then the flight.
    void StepBullets(int n = 1) {
        for (int i = 0; i < n; ++i) {
            g.TickClock();
            g.UpdateBullets();
        }
    }

    bool Alive(const KE::BulletBase* bullet) const {
        for (const auto& b : g.bullets)
            if (b.get() == bullet) return true;
        return false;
    }

    // Glows made with this radius and colour (still at full intensity: glows are not stepped here).
    std::vector<const KE::Glow*> GlowsOf(float radius, Colour c) const {
        std::vector<const KE::Glow*> found;
        for (const KE::Glow& glow : g.glows)
            if (std::fabs(glow.intensity - radius * 100.0f) < 0.01f && std::fabs(glow.red - c[0]) < 1e-5f &&
                std::fabs(glow.green - c[1]) < 1e-5f && std::fabs(glow.blue - c[2]) < 1e-5f)
                found.push_back(&glow);
        return found;
    }
};

TEST_F(BulletTest, ShootMakesEveryKindOwnedByTheShooterFromItsMuzzle) {
    using K = KE::BulletKind;
    using S = KE::BulletShape;
    // The class of each kind, and for the plain styled ones the row of the style table.
    struct Expected {
        K kind;
        std::type_index type;
        S shape;
    };
    const Expected expected[] = {
        {K::EnemyBasic, typeid(KE::BulletStyled), S::EnemyBasic},
        {K::EnemyHeavy, typeid(KE::BulletStyled), S::EnemyHeavy},
        {K::EnemySniper, typeid(KE::BulletEnemySniper), S::EnemySniper},
        {K::RicochetLight, typeid(KE::BulletEnemyRicochet), S::RicochetLight},
        {K::Boss1, typeid(KE::BulletEnemyBoss1), S::Boss1},
        {K::Boss3, typeid(KE::BulletStyled), S::Boss3},
        {K::HomingBomb, typeid(KE::BulletEnemyBoss3Homing), S::Boss3Homing},
        {K::RicochetHeavy, typeid(KE::BulletEnemyRicochet), S::RicochetHeavy},
        {K::PlayerLaser, typeid(KE::BulletStyled), S::PlayerBasic},
        {K::PlayerFastLaser, typeid(KE::BulletStyled), S::PlayerUpgraded},
        {K::Mininova, typeid(KE::BulletMininova), S::Count},
    };
    static_assert(std::size(expected) == static_cast<std::size_t>(KE::kBulletKindCount), "a row per bullet kind");
    shooter->x = 500.0f;
    shooter->y = 300.0f;
    for (const Expected& e : expected) {
        SCOPED_TRACE(static_cast<int>(e.kind));
        KE::BulletBase* b = shooter->Shoot(e.kind, 90.0f, 5.0f, 0.0f);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(std::type_index(typeid(*b)), e.type);
        if (const auto* styled = dynamic_cast<const KE::BulletStyled*>(b)) {
            EXPECT_EQ(styled->Shape(), e.shape);
        }
        EXPECT_TRUE(b->IsOwnedBy(shooter));
        EXPECT_FALSE(b->IsOwnedBy(&ship));
        EXPECT_EQ(g.bullets.back().get(), b);
        EXPECT_NEAR(b->x, 500.0f, 1e-4f);  // forward 5 at 90 degrees: 5 below the shooter
        EXPECT_NEAR(b->y, 305.0f, 1e-4f);
        EXPECT_EQ(b->collidable, e.kind != K::Mininova);
        // The nova takes its size from its glide.
        if (e.kind != K::Mininova) {
            EXPECT_GT(b->size, 0.0f);
        }
    }
    EXPECT_EQ(g.bullets.size(), std::size(expected));

    // A value read from outside that names no kind makes no bullet.
    EXPECT_EQ(KE::BulletBase::Create(static_cast<K>(KE::kBulletKindCount), 0.0f, 0.0f, 0.0f), nullptr);
    EXPECT_EQ(KE::BulletBase::Create(static_cast<K>(255), 0.0f, 0.0f, 0.0f), nullptr);
    // An angle that is no number flies along 0 rather than poisoning the position.
    KE::BulletBase* lost = Fire(KE::BulletKind::EnemyBasic, 300.0f, 300.0f, std::nanf(""));
    StepBullets();
    EXPECT_FLOAT_EQ(lost->x, 310.0f);
    EXPECT_FLOAT_EQ(lost->y, 300.0f);
}

// Bullets that fly straight at a constant speed: their numbers and one step of flight.
TEST_F(BulletTest, StraightBulletsFlyByTheirRule) {
    struct Rule {
        KE::BulletKind kind;
        float speed, damage;
        int sizeLow, sizeHigh;
        std::vector<Colour> colours;
    };
    const std::vector<Rule> rules = {
        {KE::BulletKind::EnemyBasic, 10.0f, 20.0f, 16, 16, {{0.2f, 0.4f, 0.7f}}},
        {KE::BulletKind::EnemyHeavy, 7.0f, 40.0f, 25, 25, {{0.6f, 0.3f, 0.2f}}},
        {KE::BulletKind::EnemySniper, 30.0f, 250.0f, 40, 40, {{0.6f, 0.5f, 0.2f}}},
        {KE::BulletKind::Boss1, 13.5f, 60.0f, 30, 30, {{0.8f, 0.63f, 0.2f}}},
        {KE::BulletKind::Boss3, 5.0f, 125.0f, 30, 30, {{0.8f, 0.25f, 0.1f}}},
        {KE::BulletKind::PlayerLaser, 15.0f, 55.0f, 32, 45, {{213 / 255.0f, 34 / 255.0f, 20 / 255.0f}, {221 / 255.0f, 33 / 255.0f, 82 / 255.0f}}},
        {KE::BulletKind::PlayerFastLaser, 15.0f, 95.0f, 22, 35, {{0.8f, 0.25f, 0.1f}, {0.7f, 0.4f, 0.1f}}},
    };
    for (const Rule& rule : rules) {
        SCOPED_TRACE(static_cast<int>(rule.kind));
        std::set<int> sizes;
        std::set<std::size_t> colours;
        for (int shot = 0; shot < 200; ++shot) {
            g.bullets.clear();
            KE::BulletBase* b = Fire(rule.kind, 600.0f, 400.0f, 33.0f);
            EXPECT_FLOAT_EQ(b->speed, rule.speed);
            EXPECT_FLOAT_EQ(b->damage, rule.damage);
            EXPECT_EQ(b->size, std::floor(b->size));
            sizes.insert(static_cast<int>(b->size));
            std::size_t match = rule.colours.size();
            for (std::size_t c = 0; c < rule.colours.size(); ++c)
                if (b->red == rule.colours[c][0] && b->green == rule.colours[c][1] && b->blue == rule.colours[c][2])
                    match = c;
            ASSERT_LT(match, rule.colours.size()) << b->red << " " << b->green << " " << b->blue;
            colours.insert(match);

            const float r = b->rotation, x0 = b->x, y0 = b->y;
            StepBullets();
            EXPECT_NEAR(b->x - x0, rule.speed * KE::CosDeg(r), 1e-3f);
            EXPECT_NEAR(b->y - y0, rule.speed * KE::SinDeg(r), 1e-3f);
            EXPECT_FLOAT_EQ(b->rotation, r);
            EXPECT_NEAR(b->PredictVx(), rule.speed * KE::CosDeg(r), 1e-4f);
        }
        EXPECT_EQ(*sizes.begin(), rule.sizeLow);
        EXPECT_EQ(*sizes.rbegin(), rule.sizeHigh);
        EXPECT_EQ(colours.size(), rule.colours.size());
    }
}

TEST_F(BulletTest, SniperShovesAlongItsFlightByWhatItHits) {
    const float r = 30.0f;
    const Colour hitGlow = {0.7f, 0.6f, 0.1f};
    // Shield up, shield down, an enemy.
    struct Case {
        const char* name;
        float shield;
        bool onEnemy;
        float push;
    };
    for (const Case& c : {Case{"shield", 500.0f, false, 1.0f}, Case{"hull", 0.0f, false, 2.0f},
                          Case{"enemy", 0.0f, true, 3.0f}}) {
        SCOPED_TRACE(c.name);
        g.glows.clear();
        ship.vx = ship.vy = 0.0f;
        ship.shield = c.shield;
        KE::BaseObject* target = &ship;
        if (c.onEnemy) target = world.Place(std::make_unique<DummyEnemy>(5000.0f), 300.0f, 700.0f);
        // Just short of the target, so the bullet's own position differs from the target's.
        const float bx = target->x - 4.0f, by = target->y - 2.0f;
        Fire(KE::BulletKind::EnemySniper, bx, by, r);
        g.UpdateCollisions();
        EXPECT_TRUE(g.bullets.empty());
        EXPECT_NEAR(target->vx, c.push * KE::CosDeg(r), 1e-4f);
        EXPECT_NEAR(target->vy, c.push * KE::SinDeg(r), 1e-4f);
        const auto glows = GlowsOf(250.0f, hitGlow);
        ASSERT_EQ(glows.size(), 1u);
        // On a shield the flash marks where the bullet struck, otherwise the target.
        const bool atBullet = c.shield > 0.0f && !c.onEnemy;
        EXPECT_FLOAT_EQ(glows[0]->x, atBullet ? bx : target->x);
        EXPECT_FLOAT_EQ(glows[0]->y, atBullet ? by : target->y);
    }
}

TEST_F(BulletTest, HeavyRicochetSurvivesFourReflectionsAndBurstsAtTheFifth) {
    ASSERT_EQ(world.Core().mLogicalWidth, 1600u);
    ASSERT_EQ(world.Core().mLogicalHeight, 900u);
    auto* b = static_cast<KE::BulletEnemyRicochet*>(Fire(KE::BulletKind::RicochetHeavy, 800.0f, 450.0f, 30.0f));
    EXPECT_EQ(b->variant, KE::BulletEnemyRicochet::Variant::Heavy);
    EXPECT_FLOAT_EQ(b->speed, 0.0f);
    EXPECT_NEAR(b->vx, 7.0f * KE::CosDeg(30.0f), 1e-4f);
    EXPECT_NEAR(b->vy, 7.0f * KE::SinDeg(30.0f), 1e-4f);
    EXPECT_FLOAT_EQ(b->PredictVx(), b->vx);
    EXPECT_FLOAT_EQ(b->damage, 100.0f);
    EXPECT_FLOAT_EQ(b->size, 23.0f);

    const Colour burst = {0.3f, 0.8f, 0.0f};
    int reflections = 0;
    for (int step = 0; step < 5000 && Alive(b); ++step) {
        const float vx = b->vx, vy = b->vy, x = b->x + vx, y = b->y + vy;
        StepBullets();
        if (!Alive(b)) {
            ++reflections;
            const auto glows = GlowsOf(80.0f, burst);
            ASSERT_EQ(glows.size(), 1u);
            EXPECT_FLOAT_EQ(glows[0]->x, x);
            EXPECT_FLOAT_EQ(glows[0]->y, y);
            break;
        }
        if (b->vx == -vx || b->vy == -vy) {
            ++reflections;
            EXPECT_TRUE(x <= 0.0f || x >= 1600.0f || y <= 0.0f || y >= 900.0f);
            EXPECT_TRUE(GlowsOf(80.0f, burst).empty());
        }
    }
    EXPECT_FALSE(Alive(b));
    EXPECT_EQ(reflections, 5);

    // A light one outside the window turns back every step and is gone within five.
    auto* light = Fire(KE::BulletKind::RicochetLight, -100.0f, 450.0f, 0.0f);
    EXPECT_FLOAT_EQ(light->damage, 20.0f);
    StepBullets(4);
    EXPECT_TRUE(Alive(light));
    StepBullets();
    EXPECT_FALSE(Alive(light));
}

TEST_F(BulletTest, Boss1BulletLeavesTowardsTheShipWhateverItsAngle) {
    for (int shot = 0; shot < 200; ++shot) {
        g.bullets.clear();
        const float x = static_cast<float>((shot * 137) % 1600), y = static_cast<float>((shot * 71) % 900);
        const float angle = static_cast<float>(shot * 47 % 360);
        KE::BulletBase* b = Fire(KE::BulletKind::Boss1, x, y, angle);
        StepBullets();
        const float flown = KE::AngleTo(x, y, b->x, b->y);
        const float toShip = KE::AngleTo(x, y, ship.x, ship.y);
        EXPECT_LE(std::fabs(AngleGap(flown, toShip)), 10.0f + 1e-3f) << x << "," << y << " shot at " << angle;
    }
}

TEST_F(BulletTest, HomingTurnsTheShortWayForThreeSecondsThenKeepsItsHeading) {
    // Fired away from the ship, just either side of straight back: it must turn the short way.
    struct Case {
        float angle;
        float turn;  // the sign of the first turn
    };
    for (const Case& c : {Case{170.0f, -1.0f}, Case{190.0f, 1.0f}}) {
        SCOPED_TRACE(c.angle);
        g.bullets.clear();
        g.glows.clear();
        auto* b = static_cast<KE::BulletEnemyBoss3Homing*>(Fire(KE::BulletKind::HomingBomb, 400.0f, 450.0f, c.angle));
        ASSERT_NE(b->bombSprite, nullptr);
        EXPECT_FLOAT_EQ(b->damage, 250.0f);
        EXPECT_FLOAT_EQ(b->size, 30.0f);
        int steered = 0;
        while (true) {
            const float r = b->rotation, speed = b->speed;
            const float t = KE::AngleTo(b->x, b->y, ship.x, ship.y);
            StepBullets();
            ASSERT_TRUE(Alive(b));
            EXPECT_NEAR(b->speed, speed + (1.5f - speed) / 25.0f, 1e-5f);
            if (b->lifeTimer.ElapsedMillis() > KE::BulletEnemyBoss3Homing::kSteerMillis) {
                EXPECT_FLOAT_EQ(b->rotation, r);
                break;
            }
            // The nearest of t and its copies a turn away, a thirtieth of the way.
            float nearest = t;
            for (float candidate : {t - 360.0f, t + 360.0f})
                if (std::fabs(candidate - r) < std::fabs(nearest - r)) nearest = candidate;
            EXPECT_NEAR(AngleGap(b->rotation, r), (nearest - r) / 30.0f, 1e-3f);
            if (steered == 0) {
                EXPECT_GT(AngleGap(b->rotation, r) * c.turn, 0.0f);
            }
            ++steered;
        }
        EXPECT_GE(steered, 3000 * 1000 / WorldHarness::kStepMicros);
        // Facing the ship by now, it flies straight on.
        const float heading = b->rotation;
        const float x0 = b->x, y0 = b->y;
        StepBullets(100);
        EXPECT_FLOAT_EQ(b->rotation, heading);
        EXPECT_NEAR(KE::AngleTo(x0, y0, b->x, b->y), AngleGap(heading, 0.0f), 1e-2f);
        EXPECT_NEAR(b->speed, 1.5f, 0.01f);

        // Embers behind it, at least 200 ms apart and never much more.
        const auto trail = GlowsOf(70.0f, {0.6f, 0.2f, 0.1f});
        ASSERT_GE(trail.size(), 10u);
        for (std::size_t i = 1; i < trail.size(); ++i) {
            const std::int64_t gap = trail[i]->bornMillis - trail[i - 1]->bornMillis;
            EXPECT_GE(gap, 200);
            EXPECT_LE(gap, 200 + WorldHarness::kStepMicros / 1000 + 1);
        }
    }

    // Its burst where it strikes.
    g.glows.clear();
    ship.shield = 0.0f;
    Fire(KE::BulletKind::HomingBomb, ship.x, ship.y, 0.0f);
    g.UpdateCollisions();
    EXPECT_EQ(GlowsOf(200.0f, {1.0f, 0.6f, 0.1f}).size(), 1u);
    const auto wide = GlowsOf(600.0f, {0.7f, 0.4f, 0.1f});
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_FLOAT_EQ(wide[0]->scaleY, 0.2f);
    EXPECT_EQ(wide[0]->delay, 100);
}

TEST_F(BulletTest, MiniNovaArmsExplodesOnTimeAndSweepsItsRingOnce) {
    auto* near = world.Place(std::make_unique<DummyEnemy>(5000.0f), 0.0f, 0.0f);
    auto* mid = world.Place(std::make_unique<DummyEnemy>(5000.0f), 0.0f, 0.0f);
    auto* far = world.Place(std::make_unique<DummyEnemy>(5000.0f), 0.0f, 0.0f);
    auto* nova = static_cast<KE::BulletMininova*>(Fire(KE::BulletKind::Mininova, 200.0f, 450.0f, 0.0f, &ship));
    ASSERT_NE(nova->novaSprite, nullptr);
    ASSERT_NE(nova->flareSprite, nullptr);
    EXPECT_FALSE(nova->collidable);
    EXPECT_GE(nova->jitter, -4.0f);
    EXPECT_LT(nova->jitter, 4.0f);
    nova->jitter = 0.0f;

    // Gliding: a twentieth slower each step, armed in the step it reaches 8.
    for (int step = 1; step <= 17; ++step) {
        StepBullets();
        EXPECT_FALSE(nova->armed) << step;
        EXPECT_NEAR(nova->size, nova->speed / 25.0f * 40.0f + 8.0f, 1e-4f);
    }
    StepBullets();
    EXPECT_TRUE(nova->armed);
    EXPECT_LE(nova->speed, 8.0f);

    // The fuse: 640 ms after arming, on the step that reaches it.
    const int fuseSteps = static_cast<int>((640 * 1000 + WorldHarness::kStepMicros - 1) / WorldHarness::kStepMicros);
    StepBullets(fuseSteps - 1);
    EXPECT_FALSE(nova->exploded);
    // It bursts where it is: the burst stops it before it moves.
    const float cx = nova->x, cy = nova->y;
    // Enemies around where it will burst: within its first ring, farther out, and beyond its last ring.
    near->x = cx + 50.0f, near->y = cy;
    mid->x = cx, mid->y = cy + 200.0f;
    far->x = cx - 350.0f, far->y = cy;
    const std::size_t glowsBefore = g.glows.size();
    world.Core().mGlare = 0.0f;
    StepBullets();
    ASSERT_TRUE(nova->exploded);
    EXPECT_FLOAT_EQ(nova->speed, 0.0f);
    EXPECT_FLOAT_EQ(nova->x, cx);
    EXPECT_EQ(g.shockwaves.size(), 1u);
    EXPECT_EQ(g.glows.size(), glowsBefore + 31);
    EXPECT_FLOAT_EQ(world.Core().mGlare, 1.0f);
    EXPECT_FLOAT_EQ(nova->ringRadius, 9.0f);
    EXPECT_FLOAT_EQ(nova->flare, 100.0f);

    // The ring grows and strikes each enemy in reach once: double within 150, single beyond.
    int steps = 0;
    while (!nova->ringDone && steps < 500) {
        StepBullets();
        ++steps;
    }
    EXPECT_TRUE(nova->ringDone);
    EXPECT_LT(nova->ringRadius, 41.0f);
    EXPECT_FLOAT_EQ(near->health, 5000.0f - 400.0f);
    EXPECT_FLOAT_EQ(mid->health, 5000.0f - 200.0f);
    EXPECT_FLOAT_EQ(far->health, 5000.0f);
    EXPECT_EQ(nova->hitList.size(), 2u);
    EXPECT_TRUE(Alive(nova));

    // Then the flare fades and the nova is gone.
    while (Alive(nova) && steps < 1000) {
        StepBullets();
        ++steps;
    }
    EXPECT_FALSE(Alive(nova));
    EXPECT_FLOAT_EQ(near->health, 5000.0f - 400.0f);
}

// Bullets drawn as a batch look exactly as bullets drawn one at a time, in few draw calls.
TEST_F(BulletTest, BatchedDrawingGivesTheSamePictureInFewCalls) {
    for (int i = 0; i < 60; ++i) {
        using K = KE::BulletKind;
        const K kinds[] = {K::EnemyBasic, K::EnemyHeavy, K::EnemySniper, K::RicochetLight,
                           K::Boss1,      K::Boss3,      K::PlayerLaser, K::PlayerFastLaser};
        Fire(kinds[i % 8], 100.0f + static_cast<float>(i * 23 % 1400), 100.0f + static_cast<float>(i * 41 % 700),
             static_cast<float>(i * 29));
        if (i == 30) {
            Fire(KE::BulletKind::HomingBomb, 420.0f, 300.0f, 0.0f);  // a sprite among the balls, over some and under others
            auto* nova = static_cast<KE::BulletMininova*>(Fire(KE::BulletKind::Mininova, 900.0f, 500.0f, 0.0f, &ship));
            nova->exploded = true;
            nova->ringRadius = 20.0f;
            nova->flare = 60.0f;
            Fire(KE::BulletKind::Mininova, 700.0f, 600.0f, 0.0f, &ship);
        }
    }
    for (int i = 0; i < 6; ++i) Fire(KE::BulletKind::EnemyBasic, 410.0f + static_cast<float>(i * 4), 300.0f, 0.0f);
    sf::RenderWindow& window = world.Core().mWindow;
    auto capture = [&window] {
        sf::Texture texture;
        texture.create(window.getSize().x, window.getSize().y);
        texture.update(window);
        return texture.copyToImage();
    };
    window.clear(sf::Color(10, 20, 30));
    // The plain path: every light ball in a draw of its own.
    {
        KE::GlowBatch oneByOne(g.glowRenderer, window, KE::GlowBatch::WideLights::Sharp, KE::GlowBatch::Drawing::OneByOne);
        KE::BulletBase::DrawBullets(g.bullets, oneByOne);
    }
    const sf::Image single = capture();
    window.clear(sf::Color(10, 20, 30));
    KE::GlowBatch lights(g.glowRenderer, window);
    const std::size_t calls = KE::BulletBase::DrawBullets(g.bullets, lights);
    EXPECT_EQ(lights.Waiting(), 0u) << "light balls were left in the batch";
    const sf::Image batched = capture();

    ASSERT_EQ(single.getSize(), batched.getSize());
    // A batched ball carries its colour in 8-bit vertex colours: a level or two of rounding.
    std::size_t lit = 0;
    int worst = 0;
    for (unsigned y = 0; y < single.getSize().y; ++y)
        for (unsigned x = 0; x < single.getSize().x; ++x) {
            const sf::Color a = single.getPixel(x, y), b = batched.getPixel(x, y);
            if (a != sf::Color(10, 20, 30)) ++lit;
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_GT(lit, 10000u);
    EXPECT_LE(worst, 3);
    EXPECT_LT(calls, g.bullets.size() / 2);

    // The calls do not follow the number of bullets.
    g.bullets.clear();
    for (int i = 0; i < 500; ++i) Fire(KE::BulletKind::EnemyBasic, static_cast<float>(i * 3 % 1600), static_cast<float>(i * 7 % 900), 0.0f);
    EXPECT_EQ(KE::BulletBase::DrawBullets(g.bullets, lights), 1u);
}

}  // namespace
