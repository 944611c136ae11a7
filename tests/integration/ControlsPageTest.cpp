#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ConfigManager.h"
#include "CoreHarness.h"
#include "platform/InputManager.h"
#include "ScriptedInputState.h"
#include "ui/GameMain.h"
#include "ui/MenuMain.h"
#include "ui/ScreenManager.h"
#include "world/GameCore.h"
#include "world/GameSession.h"
#include "world/Player.h"

using KE::BoundAction;
using KETest::CoreHarness;

namespace {

// The real title screen and the real game behind its Play, on the full data, played with the
// keys a player taps; the ship's held keys come from a script. The page's keys and bindings
// are what is looked at: the frames are not drawn.
class ControlsPageTest : public ::testing::Test {
protected:
    ControlsPageTest() : h(true, {"--seed", "3"}) {
        h.Init();
        h.core->mDrawFrames = false;
        pad = h.UseScriptedPad();
        auto scripted = std::make_unique<KETest::ScriptedInputState>();
        held = scripted.get();
        h.core->mInputState = std::move(scripted);
        auto m = std::make_unique<KE::MenuMain>();
        menu = m.get();
        h.core->mScreenManager->RegisterScreen(std::move(m), "menu_main", true, true);
        // The pointer of the display is shared with the tests beside this one: the menu's
        // pointer rests on empty space instead, so only the keys choose.
        menu->Menu().mMouse = [] { return sf::Vector2i(5, 5); };
        auto g = std::make_unique<KE::GameMain>();
        game = g.get();
        h.core->mScreenManager->RegisterScreen(std::move(g), "game_main", false, false);
        Frames(4);  // the menu has faded in
    }

    void Frames(int n, int millis = 200) {
        for (int i = 0; i < n; ++i) h.Frame(millis);
    }
    // A frame for the tap, then one past the guard of a page a link has just shown.
    void Settle() {
        h.Frame(16);
        h.Frame(100);
    }
    void Taps(const std::vector<sf::Keyboard::Key>& keys) {
        for (sf::Keyboard::Key key : keys) {
            h.InjectTap(key);
            Settle();
        }
    }
    void Tap(sf::Keyboard::Key key) { Taps({key}); }
    void Click(sf::Mouse::Button button) {
        h.InjectClick(button);
        Settle();
    }
    // From the title: Options, then down its lines to Controls.
    void OpenControls() {
        Taps({kDown, kDown, kReturn});
        ASSERT_EQ(menu->Menu().CurrentPage(), "menu_options");
        Taps({kDown, kDown, kDown, kDown, kDown, kDown, kDown, kDown, kReturn});
        ASSERT_EQ(menu->Menu().CurrentPage(), "menu_controls");
    }
    std::string ValueOf(const std::string& id) {
        std::string value;
        menu->Menu().ForEachItem("menu_controls", [&](KE::MenuItem& item) {
            if (item.mId == id) value = item.mValue;
        });
        return value;
    }
    std::string DetailOf(const std::string& id) {
        std::string detail;
        menu->Menu().ForEachItem("menu_controls", [&](KE::MenuItem& item) {
            if (item.mId == id) detail = item.mDetail;
        });
        return detail;
    }
    // A pad button down for a frame and a settle, then up again.
    void PadTap(int button) {
        pad->SetButton(button, true);
        Settle();
        pad->SetButton(button, false);
        Settle();
    }
    std::string Config() const { return KETest::ReadFile(h.dir.File("config.cfg")); }
    bool ConfigHas(const std::string& line) const { return Config().find(line + "\n") != std::string::npos; }
    // How far up the ship goes while the key is held for a while.
    float RiseWhileHeld(sf::Keyboard::Key key) {
        KE::Player& ship = *h.core->mGameCore->thePlayer;
        const float before = ship.y;
        held->keys = {key};
        for (int i = 0; i < 40; ++i) h.Frame(16);
        held->keys.clear();
        for (int i = 0; i < 120; ++i) h.Frame(16);  // at rest again
        return before - ship.y;
    }

    static constexpr sf::Keyboard::Key kDown = sf::Keyboard::Down, kReturn = sf::Keyboard::Return;
    CoreHarness h;
    KETest::ScriptedInputState* held = nullptr;
    KETest::ScriptedGamePad* pad = nullptr;
    KE::MenuMain* menu = nullptr;
    KE::GameMain* game = nullptr;
};

TEST_F(ControlsPageTest, ListsEveryActionWithItsKeysAndTheArrowsForMovement) {
    OpenControls();
    const std::pair<const char*, const char*> shown[] = {
        {"bind_moveup", "W / Up"},      {"bind_movedown", "S / Down"},     {"bind_moveleft", "A / Left"},
        {"bind_moveright", "D / Right"}, {"bind_laser", "MouseLeft"},      {"bind_mininova", "MouseRight"},
        {"bind_nova", "Space"},         {"bind_charge", "E"},              {"bind_pause", "Escape"},
        {"bind_screenshot", "F12"},
    };
    for (const auto& [id, keys] : shown) EXPECT_EQ(ValueOf(id), keys) << id;
    const std::pair<const char*, const char*> onThePad[] = {
        {"bind_moveup", "LS Up"}, {"bind_moveright", "LS Right"}, {"bind_laser", "RT"}, {"bind_mininova", "LT"},
        {"bind_nova", "RB"},      {"bind_charge", "LB"},          {"bind_pause", "Start"}, {"bind_aim", "RS"},
    };
    for (const auto& [id, control] : onThePad) EXPECT_EQ(DetailOf(id), control) << id;
    EXPECT_EQ(menu->Menu().Selection(), 0);
}

// A player rebinds Move Up to I and Charge to the middle button, starts to bind the nova and
// thinks better of it, leaves the options and plays: I moves the ship, W and the arrow no
// longer do, and the config keeps the new keys.
TEST_F(ControlsPageTest, ANewKeyChosenOnThePageIsKeptAndMovesTheShip) {
    OpenControls();
    Tap(kReturn);
    EXPECT_EQ(menu->Capturing(), BoundAction::MoveUp);
    EXPECT_EQ(ValueOf("bind_moveup"), "Press a key");
    Tap(sf::Keyboard::I);
    EXPECT_EQ(menu->Capturing(), std::nullopt);
    EXPECT_EQ(ValueOf("bind_moveup"), "I");
    EXPECT_EQ(ValueOf("bind_movedown"), "S") << "the arrows stop moving once movement is rebound";
    EXPECT_EQ(menu->Menu().Selection(), 0) << "the key pressed is the binding, not a menu key";
    EXPECT_TRUE(ConfigHas("bind_moveup=I")) << Config();

    Taps({kDown, kDown, kDown, kDown, kDown, kDown, kReturn});  // Nova
    EXPECT_EQ(menu->Capturing(), BoundAction::Nova);
    Tap(sf::Keyboard::Escape);
    EXPECT_EQ(menu->Capturing(), std::nullopt);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_controls") << "Escape cancels the wait, not the page";
    EXPECT_EQ(ValueOf("bind_nova"), "Space");

    Taps({kDown, kReturn});  // Charge
    Click(sf::Mouse::Middle);
    EXPECT_EQ(ValueOf("bind_charge"), "MouseMiddle");

    Tap(sf::Keyboard::Escape);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_options");
    Tap(sf::Keyboard::Escape);  // cancelling the options keeps the keys: they were saved at once
    ASSERT_EQ(menu->Menu().CurrentPage(), "menu_main");
    for (const char* line : {"bind_moveup=I", "bind_charge=MouseMiddle", "bind_nova=Space", "bind_movedown=S",
                             "bind_laser=MouseLeft", "bind_pause=Escape", "bind_screenshot=F12"})
        EXPECT_TRUE(ConfigHas(line)) << line << " in\n" << Config();

    Tap(kReturn);  // Play
    ASSERT_TRUE(game->mActive);
    for (int i = 0; i < 400 && !game->Session().mIntroDone; ++i) h.Frame(16);
    ASSERT_TRUE(game->Session().mIntroDone);
    const float byW = RiseWhileHeld(sf::Keyboard::W), byUp = RiseWhileHeld(sf::Keyboard::Up);
    const float byI = RiseWhileHeld(sf::Keyboard::I);
    EXPECT_GT(byI, 40.0f);
    EXPECT_NEAR(byW, 0.0f, 1.0f);
    EXPECT_NEAR(byUp, 0.0f, 1.0f);
}

// Restore Defaults puts every key back, on the page, in play and in the config.
TEST_F(ControlsPageTest, RestoreDefaultsPutsEveryKeyBack) {
    OpenControls();
    Taps({kDown, kDown, kDown, kDown, kReturn, sf::Keyboard::LControl});  // Laser
    EXPECT_EQ(ValueOf("bind_laser"), "LControl");
    Taps({kDown, kReturn, sf::Keyboard::Space});  // Mini Nova takes Space; the nova gets its button
    EXPECT_EQ(ValueOf("bind_mininova"), "Space");
    EXPECT_EQ(ValueOf("bind_nova"), "MouseRight");
    EXPECT_TRUE(ConfigHas("bind_nova=MouseRight")) << Config();

    Taps({kDown, kDown, kDown, kDown, kDown, kDown});  // past Aim and the spacer
    ASSERT_EQ(menu->Menu().Selection(), 12);
    Tap(kReturn);
    EXPECT_EQ(ValueOf("bind_laser"), "MouseLeft");
    EXPECT_EQ(ValueOf("bind_mininova"), "MouseRight");
    EXPECT_EQ(ValueOf("bind_nova"), "Space");
    for (const char* line : {"bind_laser=MouseLeft", "bind_mininova=MouseRight", "bind_nova=Space"})
        EXPECT_TRUE(ConfigHas(line)) << line << " in\n" << Config();
    const KE::ControlBindings& bindings = h.core->mInputManager->Bindings();
    for (const auto& a : KE::ControlBindings::Actions()) EXPECT_EQ(bindings.Primary(a.action), a.preset) << a.name;
    Tap(kDown);
    Tap(kReturn);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_options") << "< Back";
}

// A player rebinds the pad on the page: the B button gives up a wait, a button pressed, a
// D-pad way and a stick leant become the nova's, the laser's and the aim's controls, the
// config keeps them, and the new button sets off the nova in play.
TEST_F(ControlsPageTest, PadControlsChosenOnThePageAreKeptAndWorkInPlay) {
    OpenControls();
    Taps({kDown, kDown, kDown, kDown, kDown, kDown, kReturn});  // Nova
    ASSERT_EQ(menu->Capturing(), BoundAction::Nova);
    PadTap(1);
    EXPECT_EQ(menu->Capturing(), std::nullopt) << "B gives up the wait";
    EXPECT_EQ(DetailOf("bind_nova"), "RB");
    Tap(kReturn);
    ASSERT_EQ(menu->Capturing(), BoundAction::Nova);
    PadTap(2);
    EXPECT_EQ(menu->Capturing(), std::nullopt);
    EXPECT_EQ(DetailOf("bind_nova"), "X");
    EXPECT_EQ(ValueOf("bind_nova"), "Space") << "the key stays";
    EXPECT_TRUE(ConfigHas("padbind_nova=Button2")) << Config();

    Taps({sf::Keyboard::Up, sf::Keyboard::Up, kReturn});  // Laser
    ASSERT_EQ(menu->Capturing(), BoundAction::Laser);
    pad->Lean(KE::PadState::PovY, 100.0f);
    Settle();
    pad->Lean(KE::PadState::PovY, 0.0f);
    EXPECT_EQ(DetailOf("bind_laser"), "D-pad Down");
    EXPECT_TRUE(ConfigHas("padbind_laser=PovY+")) << Config();

    Taps({kDown, kDown, kDown, kDown, kDown, kDown, kReturn});  // Aim
    ASSERT_TRUE(menu->Controls().CapturingAim());
    Tap(sf::Keyboard::K);
    EXPECT_TRUE(menu->Controls().CapturingAim()) << "only a stick answers the aim";
    pad->Lean(KE::PadState::X, -90.0f);
    Settle();
    pad->Lean(KE::PadState::X, 0.0f);
    EXPECT_FALSE(menu->Controls().CapturingAim());
    EXPECT_EQ(DetailOf("bind_aim"), "LS");
    EXPECT_TRUE(ConfigHas("padbind_aim=X,Y")) << Config();

    Tap(sf::Keyboard::Escape);
    Tap(sf::Keyboard::Escape);
    ASSERT_EQ(menu->Menu().CurrentPage(), "menu_main");
    Tap(kReturn);  // Play
    ASSERT_TRUE(game->mActive);
    for (int i = 0; i < 400 && !game->Session().mIntroDone; ++i) h.Frame(16);
    ASSERT_TRUE(game->Session().mIntroDone);
    h.core->mGameCore->thePlayer->energy = h.core->mGameCore->thePlayer->maxEnergy;
    PadTap(5);
    EXPECT_FALSE(game->Session().mNovaActive) << "the old button no longer sets it off";
    PadTap(2);
    EXPECT_TRUE(game->Session().mNovaActive);
}

}  // namespace
