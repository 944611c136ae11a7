/*
 * Drives the real pause menu with injected keys and a scripted pad, over recording screens that
 * stand in for the game and the main menu. The fixture's constructor opens the pause, so a test
 * body starts with the panel open and nothing selected. Tests then tap keys or pad buttons, run
 * long frames until the animations settle, and check the screens' flags, the pause flag, the
 * journal and the log. The menu's selection carries over from one tap to the next, so the order of
 * taps within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Core.h"
#include "ui/ScreenManager.h"
#include "ui/PauseState.h"
#include "CoreHarness.h"
#include "platform/InputManager.h"
#include "ui/ControlsPage.h"
#include "ui/GamePauseMenu.h"

using KE::GamePauseMenu;
using KETest::CoreHarness;
using KETest::RecordingScreen;

namespace {

// Counts whole entries only: "game_main:activate" does not match a longer entry that contains it.
int Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// A stand-in game under the real pause screen, opened as the game screen opens it.
class PauseMenuTest : public ::testing::Test {
protected:
    PauseMenuTest() : h(true) {
        h.Init();
        pad = h.UseScriptedPad();
        h.core->mQuitOnEscape = false;  // as the main menu leaves it
        game = h.AddScreen("game_main", true, true);
        auto p = std::make_unique<GamePauseMenu>();
        // Taken before the move below hands the menu to the screen manager; from then on this
        // pointer only borrows it.
        pause = p.get();
        // The display's pointer is shared with the tests beside this one (of both builds when
        // they run at once): the menu's pointer rests on empty space, so only the keys choose.
        pause->Menu().mMouse = [] { return sf::Vector2i(5, 5); };
        h.core->mScreenManager->RegisterScreen(std::move(p), "game_pause", false, false);
        menu = h.AddScreen("menu_main", false, false);
        h.Frame(100);
        // The game stays active but gives up its input before the pause opens. Tests that open the
        // pause again repeat these two calls in the same order.
        h.core->mScreenManager->SetScreenAcceptsInput("game_main", false);
        h.core->mScreenManager->ActivateScreen("game_pause", true);
        Frames(4, 200);  // the panel is open and the menu shown
    }
    // The pause flag is set through free functions and belongs to no fixture object, so a test
    // that ends while paused would leave it set for the next one.
    ~PauseMenuTest() override { KE::SetGamePaused(false); }

    // Long frames run up to 30 steps each, so the animations finish in few drawn frames.
    void Frames(int n, int millis = 200) {
        for (int i = 0; i < n; ++i) h.Frame(millis);
    }
    // Press and release are both queued before the first frame, which is enough because keys
    // arrive as events. The tap takes 16 + 2 * 100 = 216 ms in all, too short for the panel to
    // finish rolling up.
    void Tap(sf::Keyboard::Key key) {
        h.core->InjectEvent(CoreHarness::KeyEvent(key, true));
        h.core->InjectEvent(CoreHarness::KeyEvent(key, false));
        h.Frame(16);
        Frames(2, 100);
    }

    // The pad is given as a state, not as events, so the button has to stay down through a whole
    // frame to be seen. The frames after it show the release, which lets the next call count as a
    // new press.
    void PadPress(std::uint16_t button) {
        pad->state.buttons = button;
        h.Frame(16);
        pad->state.buttons = 0;
        Frames(2, 100);
    }

    CoreHarness h;
    KETest::ScriptedGamePad* pad = nullptr;
    RecordingScreen* game = nullptr;
    RecordingScreen* menu = nullptr;
    GamePauseMenu* pause = nullptr;
};

TEST_F(PauseMenuTest, OpeningPausesTheGameAndUnrollsThePanel) {
    EXPECT_TRUE(KE::IsGamePaused());
    EXPECT_TRUE(pause->mActive);
    EXPECT_FLOAT_EQ(pause->Openness(), 1.0f);
    EXPECT_EQ(pause->State(), GamePauseMenu::AnimState::Idle);
    EXPECT_FALSE(game->mAcceptsInput);
}

TEST_F(PauseMenuTest, SaysWhenItTakesInputAndWhenTheGameHasItBack) {
    // Counts the log lines that end in the given text. The newline in the search keeps out longer
    // lines that merely start the same, while anything may stand before the text.
    const auto lines = [&](const std::string& line) {
        const std::string log = h.Log();
        int n = 0;
        for (std::size_t at = log.find(line + "\n"); at != std::string::npos; at = log.find(line + "\n", at + 1)) ++n;
        return n;
    };
    const std::string taking = "GamePauseMenu::HandleInput() Taking input";
    const std::string back = "GamePauseMenu::HandleGameEvent() Back to the game";
    EXPECT_EQ(lines(taking), 1);
    EXPECT_EQ(lines(back), 0);
    Tap(sf::Keyboard::Escape);
    EXPECT_EQ(lines(back), 0) << "the panel is still rolling up";
    // Five frames of 200 ms give the panel a second to close; only then does the game have its
    // input back and the line appear.
    Frames(5);
    ASSERT_TRUE(game->mAcceptsInput);
    EXPECT_EQ(lines(back), 1);
    EXPECT_EQ(lines(taking), 1);
    h.core->mScreenManager->SetScreenAcceptsInput("game_main", false);
    h.core->mScreenManager->ActivateScreen("game_pause", true);
    Frames(5);
    EXPECT_EQ(lines(taking), 2);
}

TEST_F(PauseMenuTest, ResumeGoesOnWithTheSameGame) {
    struct Way {
        const char* name;
        std::vector<sf::Keyboard::Key> keys;
        std::uint16_t padButton;
    };
    // A way uses keys or the pad: an empty key list taps nothing, and a padButton of 0 skips the
    // pad press. Down from no selection lands on the first item, Resume.
    const Way ways[] = {{"escape", {sf::Keyboard::Escape}, 0},
                        {"resume item", {sf::Keyboard::Down, sf::Keyboard::Return}, 0},
                        {"the pad's B", {}, KE::GamePad::kButtonB}};
    for (const Way& way : ways) {
        // Cleared for each way, so the count below covers this resume alone.
        h.journal.clear();
        for (sf::Keyboard::Key key : way.keys) Tap(key);
        if (way.padButton) PadPress(way.padButton);
        EXPECT_FALSE(KE::IsGamePaused()) << way.name << ": the game runs again while the panel closes";
        Frames(5);
        EXPECT_FALSE(pause->mActive) << way.name;
        EXPECT_TRUE(game->mActive) << way.name;
        EXPECT_TRUE(game->mAcceptsInput) << way.name;
        EXPECT_EQ(Count(h.journal, "game_main:activate"), 0) << way.name << ": no new game";
        // Opened again for the next way.
        h.core->mScreenManager->SetScreenAcceptsInput("game_main", false);
        h.core->mScreenManager->ActivateScreen("game_pause", true);
        Frames(5);
    }
}

TEST_F(PauseMenuTest, QuitToMenuAsksFirstThenFadesToTheMenu) {
    // Resume, Controls, then Quit to main menu.
    Tap(sf::Keyboard::Down);
    Tap(sf::Keyboard::Down);
    Tap(sf::Keyboard::Down);
    Tap(sf::Keyboard::Return);
    EXPECT_TRUE(pause->ConfirmOpen());
    Frames(5);
    // The opened slide is checked with a tolerance, the closed one further down for exactly 0.
    EXPECT_NEAR(pause->DialogSlide(), 100.0f, 0.6f);
    Tap(sf::Keyboard::N);
    EXPECT_FALSE(pause->ConfirmOpen()) << "N cancels";
    Frames(5);
    EXPECT_FLOAT_EQ(pause->DialogSlide(), 0.0f);
    Tap(sf::Keyboard::Return);  // the selection stayed on "Quit to main menu"
    ASSERT_TRUE(pause->ConfirmOpen());
    // With the question open, Escape must not reach the menu beneath, where it would resume the
    // game.
    Tap(sf::Keyboard::Escape);
    EXPECT_FALSE(pause->ConfirmOpen()) << "Escape only closes the dialog";
    EXPECT_TRUE(pause->mActive);
    Tap(sf::Keyboard::Return);
    Tap(sf::Keyboard::Y);
    EXPECT_FALSE(KE::IsGamePaused());
    EXPECT_TRUE(game->mActive) << "the game stays while the screen fades out";
    // 8 * 200 = 1600 ms, enough for the fade to end and the screens to change over.
    Frames(8);
    EXPECT_FALSE(game->mActive);
    EXPECT_FALSE(pause->mActive);
    EXPECT_TRUE(menu->mActive);
    EXPECT_TRUE(menu->mAcceptsInput);
    // Tells this way out from "Quit to windows", which stops the core.
    EXPECT_TRUE(h.core->IsRunning()) << h.Log();
}

// "Controls" opens the main menu's page of the controls inside the pause; a binding made there
// is kept, and Escape, the pad's B and "< Back" come back to the pause menu, the game still held.
TEST_F(PauseMenuTest, ControlsOpensTheControlsPageAndBackComesBackToThePause) {
    // Gives the value shown beside a binding on the controls page, or an empty string when no item
    // has that id.
    const auto valueOf = [&](const std::string& id) {
        std::string value;
        pause->Menu().ForEachItem(KE::ControlsPage::kPageId, [&](KE::MenuItem& item) {
            if (item.mId == id) value = item.mValue;
        });
        return value;
    };
    // Works from any selection: from none, two Downs reach item 1; coming back from the page with
    // Controls still selected, none is needed. Four tries cover the menu's four items. A failed
    // ASSERT here leaves only the lambda, and the test goes on.
    const auto openControls = [&] {
        for (int i = 0; i < 4 && pause->Menu().Selection() != 1; ++i) Tap(sf::Keyboard::Down);
        ASSERT_EQ(pause->Menu().Selection(), 1) << "Resume, then Controls";
        Tap(sf::Keyboard::Return);
        ASSERT_EQ(pause->Menu().CurrentPage(), KE::ControlsPage::kPageId);
    };
    openControls();
    EXPECT_TRUE(KE::IsGamePaused());
    EXPECT_EQ(valueOf("bind_moveup"), "W / Up");
    EXPECT_EQ(valueOf("bind_nova"), "Space");

    // The page opens with its first line selected, so Return alone starts the capture.
    Tap(sf::Keyboard::Return);  // Move Up
    EXPECT_EQ(pause->Capturing(), KE::BoundAction::MoveUp);
    Tap(sf::Keyboard::I);
    EXPECT_EQ(pause->Capturing(), std::nullopt);
    // The new key replaces the whole "W / Up" pair, and has to show in three places: the item, the
    // input manager's bindings and the config file, which is written without waiting for the core
    // to close.
    EXPECT_EQ(valueOf("bind_moveup"), "I");
    EXPECT_EQ(h.core->mInputManager->Bindings().Primary(KE::BoundAction::MoveUp), KE::BoundInput::Key(sf::Keyboard::I));
    EXPECT_NE(KETest::ReadFile(h.dir.File("config.cfg")).find("bind_moveup=I\n"), std::string::npos);

    Tap(sf::Keyboard::Escape);
    EXPECT_EQ(pause->Menu().CurrentPage(), "pause_menu") << "Escape goes back a page";
    EXPECT_TRUE(pause->mActive);
    EXPECT_TRUE(KE::IsGamePaused());

    openControls();
    PadPress(KE::GamePad::kButtonB);
    EXPECT_EQ(pause->Menu().CurrentPage(), "pause_menu") << "so does the pad's B";
    EXPECT_TRUE(KE::IsGamePaused());

    openControls();
    Tap(sf::Keyboard::Up);  // round to the last line
    Tap(sf::Keyboard::Return);
    EXPECT_EQ(pause->Menu().CurrentPage(), "pause_menu") << "< Back";
    EXPECT_TRUE(KE::IsGamePaused());

    Tap(sf::Keyboard::Escape);
    EXPECT_FALSE(KE::IsGamePaused()) << "and Escape there resumes";
}

// The question before a quit says in the log when it is asked and how it was answered.
TEST_F(PauseMenuTest, TheQuestionSaysWhenItIsAskedAndHowItWasAnswered) {
    using K = sf::Keyboard;
    // Each row starts from the selection the row before left. Up from nothing wraps to 3, Up again
    // gives 2, N keeps 2, and Down returns to 3. The row with Y has to be last, since it stops the
    // core.
    const struct {
        K::Key key;
        std::vector<std::string> lines;
    } steps[] = {
        {K::Up, {"MenuManager::SelectPrevious() pause_menu took Up: 3 \"Quit to windows\""}},
        {K::Up, {"MenuManager::SelectPrevious() pause_menu took Up: 2 \"Quit to main menu\""}},
        {K::Return,
         {"MenuManager::Activate() pause_menu took Return: 2 \"Quit to main menu\" chosen",
          "GamePauseMenu::HandleInput() Asking before going back to the main menu: y/n"}},
        {K::N, {"GamePauseMenu::HandleInput() The question took N: not confirmed"}},
        {K::Down, {"MenuManager::SelectNext() pause_menu took Down: 3 \"Quit to windows\""}},
        {K::Return,
         {"MenuManager::Activate() pause_menu took Return: 3 \"Quit to windows\" chosen",
          "GamePauseMenu::HandleInput() Asking before quitting the game: y/n"}},
        {K::Escape, {"GamePauseMenu::HandleInput() The question took Escape: not confirmed"}},
        {K::Return,
         {"MenuManager::Activate() pause_menu took Return: 3 \"Quit to windows\" chosen",
          "GamePauseMenu::HandleInput() Asking before quitting the game: y/n"}},
        {K::Y, {"GamePauseMenu::HandleInput() The question took Y: confirmed", "Core::Quit() Quitting with exit code 0"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.lines.front());
        // Only what the log gains after this point is compared, and the whole list must be equal,
        // so an extra line fails the step as surely as a missing one.
        const std::size_t before = h.Log().size();
        Tap(step.key);
        EXPECT_EQ(h.LogLinesSince(before), step.lines);
    }
    EXPECT_FALSE(h.core->IsRunning());
}

TEST_F(PauseMenuTest, QuitTheGameAfterYes) {
    Tap(sf::Keyboard::Up);  // from nothing selected: the last item
    Tap(sf::Keyboard::Return);
    ASSERT_TRUE(pause->ConfirmOpen());
    // Choosing the item only asks; the core runs on until Y.
    EXPECT_TRUE(h.core->IsRunning());
    Tap(sf::Keyboard::Y);
    EXPECT_FALSE(h.core->IsRunning());
    EXPECT_EQ(h.core->ExitCode(), 0);
}

}  // namespace
