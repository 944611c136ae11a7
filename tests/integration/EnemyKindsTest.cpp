#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <algorithm>

#include "world/GameCore.h"
#include "world/GameEvent.h"
#include "world/enemies/EnemyBase.h"
#include "world/enemies/EnemyKind.h"
#include "WorldHarness.h"

using namespace KETest;

namespace {

// Pixels of the picture that are not black.
int LitPixels(const sf::Image& image) {
    int lit = 0;
    const sf::Vector2u size = image.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color c = image.getPixel(x, y);
            lit += c.r + c.g + c.b > 0;
        }
    return lit;
}

// Every kind the wave composer or a boss can ask for is made, shows itself and can die, and
// a boss's death is told to the screens once.
TEST(EnemyKindsTest, EveryKindSpawnsDrawsAndDies) {
    WorldHarness world(5);
    world.SkipArrival();
    KE::GameCore& g = world.World();
    KE::Player& ship = world.Ship();
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(1600, 900));
    for (KE::EnemyKind kind : KE::kEnemyKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        g.Clear();
        world.Core().mGameEvents.clear();
        ship.x = 800.0f;
        ship.y = 800.0f;
        ship.health = ship.maxHealth;
        KE::EnemyBase* enemy = g.SpawnEnemy(kind, 800.0f, 300.0f);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->kind, kind);
        EXPECT_EQ(enemy->isBoss, KE::IsBossKind(kind));
        EXPECT_GT(enemy->maxHealth, 0.0f);
        EXPECT_EQ(enemy->health, enemy->maxHealth);

        // A boss may take a while to appear: draw after each step until something shows.
        int lit = 0;
        for (int step = 0; step < 400 && lit == 0; ++step) {
            world.StepWorld();
            const bool alive = std::any_of(g.enemies.begin(), g.enemies.end(),
                                           [enemy](const auto& e) { return e.get() == enemy; });
            ASSERT_TRUE(alive) << "gone before it was drawn, after " << step << " steps";
            // Keep it on the field whatever it does on its own.
            enemy->x = 800.0f;
            enemy->y = 300.0f;
            target.clear(sf::Color::Black);
            g.DrawEnemies(target);
            target.display();
            lit = LitPixels(target.getTexture().copyToImage());
        }
        EXPECT_GT(lit, 0) << "never drawn";

        enemy->health = 0.0f;
        g.UpdateEnemies();
        EXPECT_TRUE(std::none_of(g.enemies.begin(), g.enemies.end(),
                                 [enemy](const auto& e) { return e.get() == enemy; }));
        const auto& events = world.Core().mGameEvents;
        EXPECT_EQ(std::count(events.begin(), events.end(), KE::GameEvent::BossDestroyed), KE::IsBossKind(kind) ? 1 : 0);
    }
}

// A value cast from outside the list (a file, a tool) makes no enemy.
TEST(EnemyKindsTest, AValueNamingNoKindMakesNoEnemy) {
    EXPECT_EQ(KE::EnemyBase::Create(static_cast<KE::EnemyKind>(KE::kEnemyKindCount)), nullptr);
    EXPECT_EQ(KE::EnemyBase::Create(static_cast<KE::EnemyKind>(255)), nullptr);
}

}  // namespace
