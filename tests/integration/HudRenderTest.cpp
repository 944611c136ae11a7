#include <gtest/gtest.h>

#include <SFML/Graphics/Texture.hpp>
#include <random>

#include "Classes/Core.h"
#include "Classes/GameCore.h"
#include "TestObjects.h"
#include "WorldHarness.h"

using namespace KETest;

namespace {

// Renders whole frames of the game screen and reads their pixels back, in logical units.
class HudRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.World().Clear();
        world.Core().mCursor = nullptr;
    }

    void Render() {
        sf::RenderWindow& window = world.Core().mWindow;
        window.clear(sf::Color::Black);
        world.Screen().Draw(window);
        sf::Texture copy;
        ASSERT_TRUE(copy.create(window.getSize().x, window.getSize().y));
        copy.update(window);
        frame = copy.copyToImage();
    }
    sf::Color At(float x, float y) {
        const sf::Vector2i p = world.Core().mWindow.mapCoordsToPixel({x, y});
        return frame.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    }
    // The bright warm yellow of the energy fill.
    static bool Yellow(const sf::Color& c) { return c.r > 150 && c.g > 130 && c.b < 110; }
    static bool Red(const sf::Color& c) { return c.r > 150 && c.g < 90 && c.b < 90; }
    // Red pixels in the band of the boss bar and its label.
    int RedPixelsInBossBand() {
        int count = 0;
        const float w = static_cast<float>(world.Core().mLogicalWidth);
        for (float y = 20.0f; y < 70.0f; y += 2.0f)
            for (float x = w / 2.0f - 300.0f; x < w / 2.0f + 290.0f; x += 4.0f) count += Red(At(x, y));
        return count;
    }

    WorldHarness world{3};
    sf::Image frame;
};

TEST_F(HudRenderTest, EnergyBarFillsInProportion) {
    KE::GameMain& screen = world.Screen();
    const float w = static_cast<float>(world.Core().mLogicalWidth);
    const float h = static_cast<float>(world.Core().mLogicalHeight);
    // Points along the bar, clear of the energy label in its middle.
    const float y = h - 80.0f + 25.0f;
    const float left = w / 2.0f - 300.0f + 11.0f + 0.15f * 580.0f;
    const float right = w / 2.0f - 300.0f + 0.85f * 580.0f;
    struct Case {
        float energy;
        bool leftFilled, rightFilled;
    };
    for (const Case& c : {Case{0.0f, false, false}, Case{50.0f, true, false}, Case{100.0f, true, true}}) {
        SCOPED_TRACE(c.energy);
        screen.mShownEnergy = c.energy;
        Render();
        EXPECT_EQ(Yellow(At(left, y)), c.leftFilled) << int(At(left, y).r) << "," << int(At(left, y).g);
        EXPECT_EQ(Yellow(At(right, y)), c.rightFilled) << int(At(right, y).r) << "," << int(At(right, y).g);
    }
}

TEST_F(HudRenderTest, BossBarOnlyWhileABossIsInTheWorld) {
    KE::GameCore& g = world.World();
    auto* boss = world.Place(std::make_unique<DummyEnemy>(1000.0f, 40.0f), 300.0f, 600.0f);

    // Waiting for the first boss: the field is cleared, nothing is shown yet.
    g.waveNumber = 49;
    g.bossActive = false;
    g.currentBoss = boss;
    Render();
    EXPECT_EQ(RedPixelsInBossBand(), 0);

    g.waveNumber = 50;
    g.bossActive = true;
    Render();
    const float w = static_cast<float>(world.Core().mLogicalWidth);
    const float barY = 45.0f;
    const float nearEnd = w / 2.0f - 300.0f + 0.85f * 580.0f;
    EXPECT_TRUE(Red(At(nearEnd, barY)));
    const int full = RedPixelsInBossBand();
    EXPECT_GT(full, 200);

    boss->health = 250.0f;
    Render();
    EXPECT_FALSE(Red(At(nearEnd, barY)));
    EXPECT_LT(RedPixelsInBossBand(), full);
    EXPECT_GT(RedPixelsInBossBand(), 0);

    // Flagged but gone: nothing to read, nothing drawn.
    g.currentBoss = nullptr;
    Render();
    EXPECT_EQ(RedPixelsInBossBand(), 0);

    g.currentBoss = boss;
    g.bossActive = false;
    Render();
    EXPECT_EQ(RedPixelsInBossBand(), 0);
}

// The display only looks: a frame with every banner up draws nothing from the world's
// generator (its shimmer uses the cosmetic one) and changes no state of the game.
TEST_F(HudRenderTest, DrawingAFrameLeavesTheGameUntouched) {
    KE::GameMain& screen = world.Screen();
    KE::GameCore& g = world.World();
    world.Ship().health = 0.0f;
    screen.mDead = true;
    screen.mUpgradeMessage = true;
    screen.mChargeUnlocked = true;
    g.waveNumber = 120;
    const std::mt19937 worldDraws = g.rng.Engine();
    const std::uint64_t digest = screen.Digest();
    const std::mt19937 cosmetic = world.Core().CosmeticRandom().Engine();
    Render();
    Render();
    EXPECT_TRUE(g.rng.Engine() == worldDraws);
    EXPECT_EQ(screen.Digest(), digest);
    EXPECT_FALSE(world.Core().CosmeticRandom().Engine() == cosmetic);
}

}  // namespace
