/*
 * Drives the real title screen through a scripted game pad and checks which item, page or pending
 * action each press leaves. The fixture starts the core, swaps in the pad, registers the menu and
 * runs frames until it takes input. The tests then set the pad's button state and step frames by
 * hand, so nothing moves between presses. Selections carry over from one press to the next, so
 * each sequence depends on where the last one ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreHarness.h"
#include "platform/InputManager.h"
#include "ui/MenuMain.h"
#include "ui/ScreenManager.h"

using KE::GamePad;
using KETest::CoreHarness;

namespace {

// The real title screen on the real data, walked with a game pad alone.
class MenuPadTest : public ::testing::Test {
protected:
    MenuPadTest() : h(true) {
        h.Init();
        pad = h.UseScriptedPad();
        auto m = std::make_unique<KE::MenuMain>();
        // Taken before the move below, which leaves m empty; the screen manager holds the menu
        // from then on.
        menu = m.get();
        h.core->mScreenManager->RegisterScreen(std::move(m), "menu_main", true, true);
        menu->Menu().mMouse = [] { return sf::Vector2i(5, 5); };  // the display's pointer is shared
        for (int i = 0; i < 4; ++i) h.Frame(200);                  // the menu has faded in
    }

    // Pressed for a frame, released for the next, then past a new page's guard.
    void Press(std::uint16_t button) {
        pad->state.buttons = button;
        h.Frame(16);
        // The frame with no button down keeps equal presses apart, such as several Downs in a row.
        pad->state.buttons = 0;
        h.Frame(16);
        h.Frame(100);
    }
    void Presses(const std::vector<std::uint16_t>& buttons) {
        for (std::uint16_t b : buttons) Press(b);
    }

    static constexpr std::uint16_t kUp = GamePad::kDpadUp, kDown = GamePad::kDpadDown, kA = GamePad::kButtonA,
                                   kB = GamePad::kButtonB;
    CoreHarness h;
    KETest::ScriptedGamePad* pad = nullptr;
    KE::MenuMain* menu = nullptr;
};

TEST_F(MenuPadTest, DpadMovesAConfirmsAndBGoesBackWithoutQuitting) {
    Press(kUp);
    EXPECT_EQ(menu->Menu().Selection(), 0) << "the first press picks the first item, not the last";
    // From item 0, Down reaches 1, Options, and A opens it with its item 0 selected; the next Down
    // lands on 1, Sound.
    Presses({kDown, kA});
    ASSERT_EQ(menu->Menu().CurrentPage(), "menu_options");
    Presses({kDown, kA});  // sound off
    EXPECT_FALSE(menu->SoundEnabled());
    Press(kB);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_main");
    EXPECT_TRUE(menu->SoundEnabled()) << "B on the options page cancels them, as Escape does";

    Press(kB);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_main");
    EXPECT_EQ(menu->Pending(), KE::MenuMain::PendingAction::None) << "B never quits the game";
    EXPECT_TRUE(h.core->IsRunning());
}

TEST_F(MenuPadTest, ThePadWalksTheControlsPageAndItsMenuPressesEndNoWait) {
    Presses({kDown, kDown, kA});
    ASSERT_EQ(menu->Menu().CurrentPage(), "menu_options");
    // Eight Downs from item 0 reach item 8, Controls, just past the hints at 7.
    Presses({kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kA});
    ASSERT_EQ(menu->Menu().CurrentPage(), "menu_controls");
    Press(kA);
    EXPECT_EQ(menu->Capturing(), KE::BoundAction::MoveUp);
    Presses({kDown, kA});
    EXPECT_EQ(menu->Capturing(), KE::BoundAction::MoveUp) << "the menu's own presses during a wait bind nothing and end no wait";
    Press(kB);
    EXPECT_EQ(menu->Capturing(), std::nullopt);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_controls") << "B gives up the wait, not the page";
    // The key bound before the wait is still there, so giving up leaves the binding as it was.
    EXPECT_EQ(h.core->mInputManager->Bindings().Primary(KE::BoundAction::MoveUp), KE::BoundInput::Key(sf::Keyboard::W));
    Press(kB);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_options");
}

}  // namespace
