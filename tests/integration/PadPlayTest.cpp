#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>

#include "ReplayFile.h"
#include "WorldHarness.h"
#include "platform/GamePad.h"
#include "platform/InputManager.h"
#include "ui/ScreenManager.h"
#include "ui/GameMain.h"
#include "base/GameMath.h"
#include "base/LaunchOptions.h"
#include "ui/GamePauseMenu.h"
#include "ui/PauseState.h"
#include "world/GameSession.h"
#include "world/ReplayPlayback.h"
#include "world/ReplayReader.h"

using KE::GamePad;
using KETest::WorldHarness;
using Pad = KETest::ScriptedGamePad;

namespace {

// The game screen on the full data with a scripted pad at the platform seam, run frame by
// frame as the main loop runs it (the pad is polled, then the steps). What the pad does is the
// game's business alone: the frames are not drawn.
class PadPlayTest : public ::testing::Test {
protected:
    PadPlayTest() { world.Core().mDrawFrames = false; }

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

// A half-leant stick pushes the ship to half the top speed a full lean gives, whichever way.
TEST_F(PadPlayTest, TheLeftStickMovesTheShipByItsLean) {
    pad.RestAxes();
    Arrive();
    const auto topSpeed = [&](KE::PadState::Axis axis, float lean) {
        pad.Lean(axis, lean);
        Frames(45);
        const KE::Player& ship = world.Ship();
        const float speed = std::hypot(ship.vx, ship.vy);
        pad.RestAxes();
        Frames(150);  // glides to rest
        return speed;
    };
    const float full = topSpeed(KE::PadState::X, 100.0f);
    EXPECT_GT(full, 2.0f);
    EXPECT_NEAR(topSpeed(KE::PadState::X, -62.0f), full / 2.0f, 0.05f);
    EXPECT_NEAR(topSpeed(KE::PadState::Y, 62.0f), full / 2.0f, 0.05f);
    EXPECT_NEAR(topSpeed(KE::PadState::Y, -15.0f), 0.0f, 0.01f) << "inside the dead zone";
}

// The right stick aims ahead of the ship in its direction, wherever the mouse rests; a
// centred stick keeps the direction; moving the mouse gives the aim back to it.
TEST_F(PadPlayTest, TheRightStickAimsUntilTheMouseMoves) {
    pad.RestAxes();
    Arrive();
    world.input->aim = {0, 0};  // the mouse's point, far up and left
    const auto aimAngle = [&] { return screen.Session().mAimAngle; };
    pad.Lean(KE::PadState::U, 100.0f);
    Frames(2);
    EXPECT_NEAR(aimAngle(), 0.0f, 0.5f) << "right";
    EXPECT_TRUE(world.Core().mInputManager->PadInUse());
    pad.Lean(KE::PadState::U, 0.0f);
    pad.Lean(KE::PadState::V, 100.0f);
    Frames(2);
    EXPECT_NEAR(aimAngle(), 90.0f, 0.5f) << "down: the stick's y runs down as the screen's";
    pad.RestAxes();
    Frames(20);
    EXPECT_NEAR(aimAngle(), 90.0f, 0.5f) << "a centred stick keeps its direction";

    sf::Event moved;
    moved.type = sf::Event::MouseMoved;
    moved.mouseMove = {0, 0};
    world.Core().InjectEvent(moved);
    Frames(2);
    const KE::Player& ship = world.Ship();
    EXPECT_NEAR(aimAngle(), KE::AngleTo(ship.x, ship.y, 0.0f, 0.0f), 0.5f) << "the mouse aims again";
    EXPECT_FALSE(world.Core().mInputManager->PadInUse());
}

// The triggers fire the laser and throw a mini nova, the shoulders set off the nova and the
// charge, Start pauses and resumes.
TEST_F(PadPlayTest, TriggersShouldersAndStartWorkTheWeaponsAndThePause) {
    world.Core().mScreenManager->RegisterScreen(std::make_unique<KE::GamePauseMenu>(), "game_pause", false, false);
    pad.RestAxes();
    Arrive();
    KE::GameSession& session = screen.Session();
    KE::Player& ship = world.Ship();
    const auto tap = [&](int button) {
        pad.SetButton(button, true);
        Frames(1);
        pad.SetButton(button, false);
        Frames(1);
    };

    pad.Lean(KE::PadState::R, 100.0f);
    Frames(3);
    EXPECT_TRUE(session.mFiring) << "right trigger";
    pad.Lean(KE::PadState::R, -100.0f);
    Frames(3);
    EXPECT_FALSE(session.mFiring);

    ship.energy = ship.maxEnergy;
    pad.Lean(KE::PadState::Z, 100.0f);
    Frames(1);
    EXPECT_LT(ship.energy, ship.maxEnergy - KE::GameSession::kMiniNovaCost / 2) << "left trigger: a mini nova";
    pad.Lean(KE::PadState::Z, -100.0f);
    Frames(1);

    ship.energy = ship.maxEnergy;
    tap(5);
    EXPECT_TRUE(session.mNovaActive) << "right shoulder: the nova";

    session.mChargeUnlocked = true;
    // The charge recovers from the start of the game: the world's clock moved on past it
    // rather than five seconds of frames drawn for nothing.
    world.AdvanceMillis(5500);
    Frames(1);
    ship.vx = ship.vy = 0.0f;
    tap(4);
    EXPECT_GT(std::hypot(ship.vx, ship.vy), 5.0f) << "left shoulder: the charge";

    tap(7);
    Frames(30);
    EXPECT_TRUE(KE::IsGamePaused()) << "Start pauses";
    tap(7);
    Frames(60);
    EXPECT_FALSE(KE::IsGamePaused()) << "and resumes";
    EXPECT_TRUE(screen.mActive);
}

// A game played with leaning sticks records its partial pushes and plays back to the same end.
TEST_F(PadPlayTest, AGameOnTheSticksPlaysBackFromItsFile) {
    KETest::ReplayFile file;
    std::uint64_t played = 0;
    {
        WorldHarness game(23, true);
        game.Core().mDrawFrames = false;
        game.Screen().SetRecordPath(file.path);
        Pad& p = *game.pad;
        p.RestAxes();
        for (int frame = 0; frame < 900; ++frame) {
            const double t = frame * 0.03;
            p.Lean(KE::PadState::X, static_cast<float>(90.0 * std::sin(t)));
            p.Lean(KE::PadState::Y, static_cast<float>(70.0 * std::cos(t * 0.7)));
            p.Lean(KE::PadState::U, static_cast<float>(100.0 * std::cos(t * 2.0)));
            p.Lean(KE::PadState::V, static_cast<float>(100.0 * std::sin(t * 2.0)));
            p.Lean(KE::PadState::R, frame % 200 < 120 ? 100.0f : -100.0f);
            p.Lean(KE::PadState::Z, frame % 90 < 10 ? 100.0f : -100.0f);
            game.harness.Frame(frame % 3 == 0 ? 7 : 16);
        }
        played = game.Screen().Digest();
        game.Core().mScreenManager->DeactivateScreen("game_main");
    }
    const KE::ReplayReader::Result read = KE::ReplayReader::ReadFile(file.path, KE::LaunchOptions::Version());
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.replay.endDigest, played);
    int partial = 0;
    for (const KE::StepInput& step : read.replay.steps)
        if (step.pushX != KE::ShipControls::kFullPush || step.pushY != KE::ShipControls::kFullPush) ++partial;
    EXPECT_GT(partial, 100) << "the sticks' partial pushes are in the file";

    WorldHarness again(99);
    std::ostringstream log;
    EXPECT_EQ(again.PlayToEnd(read.replay, log), KE::ReplayPlayback::State::Finished) << log.str();
    EXPECT_NE(log.str().find("Replay matches at the end"), std::string::npos) << log.str();
}

}  // namespace
