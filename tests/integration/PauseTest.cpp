#include <gtest/gtest.h>

#include "world/GameCore.h"
#include "world/ParticleManager.h"
#include "ui/ScreenManager.h"
#include "ui/PauseState.h"
#include "world/particles/EnemyExplosionSystem.h"
#include "ui/GamePauseMenu.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;

namespace {

// Losing the window's focus in the middle of a fight pauses the game: the world stands still,
// nothing piles up however long the pause lasts, and resuming goes on with the same game.
TEST(PauseTest, AFocusLossFreezesTheGameAndResumeContinuesIt) {
    WorldHarness world(21);
    world.Core().mScreenManager->RegisterScreen(std::make_unique<KE::GamePauseMenu>(), "game_pause", false, false);
    KE::GameMain& game = world.Screen();
    KE::GameCore& g = world.World();
    world.input->Hold(sf::Mouse::Left);
    game.Session().mFiring = true;
    game.Session().mChargeUnlocked = true;
    game.Session().mTrailActive = true;
    world.Step(120 * 16);  // a few waves in, shots and explosions on the field
    ASSERT_GT(g.enemies.size(), 0u);
    const int wave = g.waveNumber;

    bool focused = false;
    world.Core().mFocusQuery = [&focused] { return focused; };
    world.harness.Frame(10);
    world.harness.Frame(10);
    ASSERT_TRUE(KE::IsGamePaused());
    ASSERT_TRUE(world.Core().mScreenManager->FindScreen("game_pause")->mActive);

    const std::uint64_t digest = game.Digest();
    const std::int64_t gameClock = g.gameClock.ElapsedMillis();
    const std::size_t glows = g.glows.size();
    const std::size_t particles = g.explosionSystem->ParticleCount();
    const std::int64_t worldSteps = g.Clock().Steps();
    for (int i = 0; i < 20; ++i) world.harness.Frame(750);  // fifteen seconds of pause
    EXPECT_EQ(game.Digest(), digest);
    EXPECT_EQ(g.gameClock.ElapsedMillis(), gameClock);
    EXPECT_EQ(g.glows.size(), glows);
    EXPECT_EQ(g.explosionSystem->ParticleCount(), particles);
    EXPECT_EQ(g.Clock().Steps(), worldSteps);

    // Back to the window, Escape resumes the very same game.
    focused = true;
    world.harness.Frame(10);
    world.Core().InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Escape));
    world.harness.Frame(10);
    world.Core().InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Escape, false));
    // The panel rolls up while the game already runs again; then the game takes input.
    KE::TScreen* pause = world.Core().mScreenManager->FindScreen("game_pause");
    for (int i = 0; i < 300 && pause->mActive; ++i) world.harness.Frame(10);
    EXPECT_FALSE(KE::IsGamePaused());
    EXPECT_FALSE(pause->mActive);
    EXPECT_TRUE(game.mActive);
    EXPECT_TRUE(game.mAcceptsInput);
    EXPECT_GE(g.waveNumber, wave);
    EXPECT_GT(game.Session().mLives, 0);
    world.Step(120 * 3);
    EXPECT_GT(g.waveNumber, wave);
}

}  // namespace
