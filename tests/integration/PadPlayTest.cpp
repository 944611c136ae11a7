#include <gtest/gtest.h>

#include <cstdint>

#include "WorldHarness.h"
#include "platform/GamePad.h"
#include "ui/ScreenManager.h"
#include "ui/GameMain.h"
#include "world/GameSession.h"

using KE::GamePad;
using KETest::WorldHarness;

namespace {

// The game screen on the full data with a scripted pad at the platform seam, run frame by
// frame as the main loop runs it (the pad is polled, then the steps).
class PadPlayTest : public ::testing::Test {
protected:
    WorldHarness world{5, true};
    KE::GameMain& screen = world.Screen();
    KETest::ScriptedGamePad& pad = *world.pad;

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.harness.Frame(16);
    }
    // Down for a frame, up for the next.
    void Press(std::uint16_t button) {
        pad.state.buttons = button;
        Frames(1);
        pad.state.buttons = 0;
        Frames(1);
    }
    void Arrive() {
        for (int i = 0; i < 200 && !screen.Session().mIntroDone; ++i) Frames(1);
        ASSERT_TRUE(screen.Session().mIntroDone);
    }
    void Die() {
        world.Ship().health = 0.0f;
        Frames(1);
        ASSERT_TRUE(screen.Session().mDead);
    }
};

TEST_F(PadPlayTest, TheDeathScreenGoesOnWithAOrStart) {
    for (const std::uint16_t button : {GamePad::kButtonA, GamePad::kButtonStart}) {
        SCOPED_TRACE(button);
        Arrive();
        const int lives = screen.Session().mLives;
        Die();
        Frames(30);
        EXPECT_TRUE(screen.Session().mDead) << "nothing pressed: the screen stays";
        Press(button);
        EXPECT_FALSE(screen.Session().mDead);
        EXPECT_EQ(screen.Session().mLives, lives - 1);
        EXPECT_FLOAT_EQ(world.Ship().health, world.Ship().maxHealth);
    }
}

TEST_F(PadPlayTest, APressFromBeforeTheDeathIsNoAnswerToItsScreen) {
    Arrive();
    pad.state.buttons = GamePad::kButtonA;  // pressed in play, where A does nothing
    Frames(1);
    Die();
    Frames(30);
    EXPECT_TRUE(screen.Session().mDead) << "A held through the death";
    pad.state.buttons = 0;
    Frames(2);
    EXPECT_TRUE(screen.Session().mDead) << "nor on its release";
    Press(GamePad::kButtonA);
    EXPECT_FALSE(screen.Session().mDead);
}

TEST_F(PadPlayTest, TheLastDeathAndTheVictoryLeaveWithStart) {
    Arrive();
    for (int life = 0; life < 3; ++life) {
        Die();
        Press(GamePad::kButtonStart);
        if (life < 2) Arrive();
    }
    EXPECT_FALSE(screen.mActive) << "the third death left the game";

    world.Core().mScreenManager->ActivateScreen("game_main", true);
    ASSERT_TRUE(screen.mActive);
    screen.Session().StartAtWave(200);
    Arrive();
    world.World().waveNumber = 200;
    world.World().MarkBossDestroyed();
    Frames(1);
    ASSERT_TRUE(screen.Session().mVictory);
    Frames(30);
    EXPECT_TRUE(screen.mActive) << "the victory waits for its press";
    Press(GamePad::kButtonStart);
    EXPECT_FALSE(screen.mActive) << "Start leaves the victory";
}

}  // namespace
