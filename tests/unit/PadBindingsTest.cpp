/*
 * Covers the gamepad from the names of single controls up to what the ship is told to do. The
 * first tests turn names into PadInput values and back; the next ones load and store whole sets of
 * bindings through a config file and compare the log. The fixture then joins a scripted pad, the
 * input manager and DeviceControls: a test leans axes or sets buttons, polls, and asks for push,
 * hold or press. Nothing set on the pad counts before the next poll.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/ConfigManager.h"
#include "platform/InputManager.h"
#include "platform/PadBindings.h"
#include "platform/PadInput.h"
#include "ScriptedGamePad.h"
#include "ScriptedInputState.h"
#include "TempGameDir.h"
#include "ui/DeviceControls.h"

using KE::BoundAction;
using KE::ConfigManager;
using KE::PadBindings;
using KE::PadInput;
using KE::ShipControl;
using KE::ShipControls;
using Pad = KETest::ScriptedGamePad;

namespace {

// Every button and axis way has one name, read back whatever its case; nonsense names none.
TEST(PadInput, NamesReadBackAndNonsenseIsRefused) {
    std::vector<PadInput> all;
    for (int b = 0; b < PadInput::kButtonCount; ++b) all.push_back(PadInput::Button(b));
    for (int a = 0; a < static_cast<int>(KE::PadState::kAxisCount); ++a)
        for (bool plus : {false, true}) all.push_back(PadInput::Axis(a, plus));
    for (const PadInput& input : all) {
        const std::string name = input.Name();
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(PadInput::Parse(name), input) << name;
        std::string upper = name;
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(PadInput::Parse(upper), input) << upper;
    }
    // Apart from case each control has one spelling, so Button05 is refused beside Button5. An
    // axis needs its sign, and a number too long for an int must be refused and not overflow.
    for (const char* bad : {"", "Button", "Button32", "Button-1", "Button05", "Button 5", "X", "X*", "W+", "+", "Povx",
                            "Button1234567890123"})
        EXPECT_FALSE(PadInput::Parse(bad)) << bad;
    EXPECT_EQ(PadInput::Parse("povy-"), PadInput::Axis(KE::PadState::PovY, false));
    EXPECT_EQ(PadInput::Button(5).Label(), "RB");
    // Minus on the Y axis is up, which is also why moving up is bound to Y- by default.
    EXPECT_EQ(PadInput::Axis(KE::PadState::Y, false).Label(), "LS Up");
    EXPECT_EQ(PadInput::Button(20).Label(), "Button20") << "past the common layout, the plain name";
}

TEST(PadInput, AmountFollowsTheButtonOrTheAxisWay) {
    // Axes run from -100 to 100 and amounts from 0 to 1: X at -50 gives 0.5 for its minus way and
    // 0 for its plus way. An input that names no control gives 0.
    KE::PadState s;
    s.rawButtons = 1u << 9;
    s.axes[KE::PadState::X] = -50.0f;
    s.axes[KE::PadState::R] = 100.0f;
    struct Case {
        PadInput input;
        float amount;
    };
    const Case cases[] = {
        {PadInput::Button(9), 1.0f},       {PadInput::Button(8), 0.0f},       {PadInput::Axis(KE::PadState::X, false), 0.5f},
        {PadInput::Axis(KE::PadState::X, true), 0.0f}, {PadInput::Axis(KE::PadState::R, true), 1.0f}, {PadInput{}, 0.0f},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.input.Amount(s), c.amount) << c.input.Name();
}

PadBindings LoadFrom(const std::string& file, std::ostringstream& log) {
    // The file name is relative, so callers set up their TempGameDir before they call this.
    KETest::WriteFile("config.cfg", file);
    ConfigManager config(nullptr);
    config.mFilename = "config.cfg";
    EXPECT_TRUE(config.ReadConfig());
    PadBindings pad;
    // Button11 is not the default of any action, so a binding that Load failed to replace would
    // show up.
    pad.Bind(BoundAction::Nova, PadInput::Button(11));  // whatever was bound before goes
    pad.Load(config, &log);
    return pad;
}

// A config without pad controls, or with ones that name nothing, gets the defaults for those
// actions and a log line; good ones are kept; a control named twice stays with one action.
TEST(PadBindings, ConfigWithMissingBadOrTwiceBoundControlsFallsBackAndSaysSo) {
    struct Case {
        const char* file;
        // Only the actions a row is about are listed. An empty name means the action has no
        // control, as for nova once charge keeps Button2.
        std::vector<std::pair<BoundAction, std::string>> expected;
        std::string aim;
        // Parts that the log must contain, not the whole log.
        std::vector<std::string> logged;
    };
    const Case cases[] = {
        {"",
         {{BoundAction::MoveUp, "Y-"}, {BoundAction::Laser, "R+"}, {BoundAction::MiniNova, "Z+"},
          {BoundAction::Nova, "Button5"}, {BoundAction::Charge, "Button4"}, {BoundAction::Pause, "Button7"}},
         "U,V",
         {"Default pad controls for moveup=Y-, movedown=Y+, moveleft=X-, moveright=X+, laser=R+, mininova=Z+, "
          "nova=Button5, charge=Button4, pause=Button7, screenshot=Button6, aim=U,V"}},
        {"padbind_laser=button0\npadbind_nova=Banana\npadbind_aim=x,y\n",
         {{BoundAction::Laser, "Button0"}, {BoundAction::Nova, "Button5"}, {BoundAction::MoveUp, "Y-"}},
         "X,Y",
         {"padbind_nova=Banana names no pad control; using Button5"}},
        {"padbind_nova=Button2\npadbind_charge=Button2\npadbind_aim=U\n",
         {{BoundAction::Nova, ""}, {BoundAction::Charge, "Button2"}},
         "U,V",
         {"Button2 is bound twice; it stays with charge, nova has no pad control",
          "padbind_aim=U names no two axes; using U,V"}},
        {"padbind_aim=V,V\n", {}, "U,V", {"padbind_aim=V,V names no two axes"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new directory for each row keeps one row's config.cfg from reaching the next.
        KETest::TempGameDir dir;
        std::ostringstream log;
        const PadBindings pad = LoadFrom(c.file, log);
        for (const auto& [action, name] : c.expected)
            EXPECT_EQ(pad.Of(action).Name(), name) << KE::ControlBindings::Describe(action).name;
        EXPECT_EQ(PadBindings::AimName(pad.Aim()), c.aim);
        for (const std::string& line : c.logged) EXPECT_NE(log.str().find(line), std::string::npos) << log.str();
    }
}

TEST(PadBindings, StoredBindingsReadBackAndTakingAnothersControlSwapsThem) {
    KETest::TempGameDir dir;
    PadBindings chosen;
    // Bind returns the action that had the control before. By default nova is on Button5 and
    // charge on Button4, so the two trade places and no action is left without a control.
    EXPECT_EQ(chosen.Bind(BoundAction::Nova, PadInput::Button(4)), BoundAction::Charge);
    EXPECT_EQ(chosen.Of(BoundAction::Charge), PadInput::Button(5)) << "the charge takes the nova's old button";
    // No action used this control, so there is nobody to swap with and nothing is returned.
    EXPECT_EQ(chosen.Bind(BoundAction::Laser, PadInput::Axis(KE::PadState::PovY, true)), std::nullopt);
    chosen.SetAim(PadBindings::PairOf(KE::PadState::Y));
    {
        // This manager is gone before the file is read, so the bindings compared below can have
        // come only from disk.
        ConfigManager config(nullptr);
        config.mFilename = "config.cfg";
        chosen.Store(config);
        ASSERT_TRUE(config.SaveConfig());
    }
    std::ostringstream log;
    const PadBindings read = LoadFrom(KETest::ReadFile("config.cfg"), log);
    for (const auto& a : KE::ControlBindings::Actions()) EXPECT_EQ(read.Of(a.action), chosen.Of(a.action)) << a.name;
    EXPECT_EQ(PadBindings::AimName(read.Aim()), "X,Y");
    // Load logs whatever it had to fill in, so an empty log shows that Store wrote every action
    // and the aim.
    EXPECT_EQ(log.str(), "") << "nothing missing, nothing bad";
}

// The pad through the input manager and the ship's controls: a lean pushes by how far it
// goes, a trigger is held past its press point and let go below its release point, and each
// press is taken once.
class PadControlsTest : public ::testing::Test {
protected:
    PadControlsTest() {
        // The first poll sees an untouched pad, so whatever a test leans or presses afterwards is
        // a change from rest.
        pad->RestAxes();
        Poll();
    }
    void Poll() { input->PollGamepad(); }
    // The order of these members matters, since they are initialised from top to bottom: pad must
    // be read from owned before owned is moved into the manager, and controls refers to input and
    // held.
    std::unique_ptr<Pad> owned = std::make_unique<Pad>();
    Pad* pad = owned.get();
    std::unique_ptr<KE::InputManager> input = std::make_unique<KE::InputManager>(std::move(owned));
    KETest::ScriptedInputState held;
    KE::DeviceControls controls{*input, held};
};

TEST_F(PadControlsTest, ALeanPushesByHowFarItGoesPastTheDeadZone) {
    struct Case {
        float y;
        ShipControl control;
        // Counted from 0 to 16, starting at the edge of the dead zone and not at the centre: -62
        // gives 8, where 0.62 * 16 would be nearly 10. Just past the edge, -25 already gives 1.
        int push;
    };
    const Case cases[] = {
        {0.0f, ShipControl::MoveUp, 0},      {-20.0f, ShipControl::MoveUp, 0},  // inside the dead zone
        {-100.0f, ShipControl::MoveUp, 16},  {-62.0f, ShipControl::MoveUp, 8},
        {-25.0f, ShipControl::MoveUp, 1},    {100.0f, ShipControl::MoveDown, 16},
        {100.0f, ShipControl::MoveUp, 0},
    };
    for (const Case& c : cases) {
        pad->Lean(KE::PadState::Y, c.y);
        Poll();
        EXPECT_EQ(controls.Push(c.control), c.push) << c.y;
        EXPECT_EQ(controls.Held(c.control), c.push > 0) << c.y;
    }
    // Key and stick now both push up; the result is the full push and not the 8 that this lean
    // gives alone.
    held.Hold(sf::Keyboard::W);
    pad->Lean(KE::PadState::Y, -62.0f);
    Poll();
    EXPECT_EQ(controls.Push(ShipControl::MoveUp), ShipControls::kFullPush) << "a key always pushes fully";
}

TEST_F(PadControlsTest, TriggersHoldAndPressWithHysteresisAndEachPressIsTakenOnce) {
    // The same 20 means different things by direction: on the way up it is not yet a pull, on the
    // way back it is not yet a release, so going on to 60 starts no new press.
    pad->Lean(KE::PadState::R, 20.0f);  // past the release point, short of the press point
    Poll();
    EXPECT_FALSE(controls.Held(ShipControl::Laser));
    pad->Lean(KE::PadState::R, 30.0f);
    Poll();
    EXPECT_TRUE(controls.Held(ShipControl::Laser));
    EXPECT_TRUE(controls.Take(ShipControl::Laser));
    EXPECT_FALSE(controls.Take(ShipControl::Laser)) << "one pull, one press";
    pad->Lean(KE::PadState::R, 20.0f);  // trembles back, above the release point
    Poll();
    pad->Lean(KE::PadState::R, 60.0f);
    Poll();
    EXPECT_TRUE(controls.Held(ShipControl::Laser));
    EXPECT_FALSE(controls.Take(ShipControl::Laser)) << "a trembling trigger does not fire again";
    pad->RestAxes();
    Poll();
    EXPECT_FALSE(controls.Held(ShipControl::Laser));

    pad->SetButton(5, true);  // the right shoulder
    Poll();
    // The button is still down at the frame's end, so its press is kept until it is taken.
    input->ExpireReleasedPresses();
    EXPECT_TRUE(controls.Take(ShipControl::Nova)) << "a held press outlives the frame's end";
    pad->SetButton(5, false);
    Poll();
    // Press and release each get their own poll. With both before one poll the manager would see
    // no change and there would be no press to drop.
    pad->SetButton(5, true);
    Poll();
    pad->SetButton(5, false);
    Poll();
    input->ExpireReleasedPresses();
    EXPECT_FALSE(controls.Take(ShipControl::Nova)) << "a press let go that nobody took is dropped";
}

TEST_F(PadControlsTest, TheAimStickKeepsItsLastDirectionUntilTheMouseMoves) {
    EXPECT_EQ(input->PadAimDirection(), std::nullopt);
    pad->Lean(KE::PadState::U, 15.0f);  // inside the aim stick's dead zone
    Poll();
    EXPECT_EQ(input->PadAimDirection(), std::nullopt);
    // A lean inside the dead zone does not count as using the pad either, so a stick that rests
    // off centre cannot take the aim from the mouse.
    EXPECT_FALSE(input->PadInUse());
    pad->Lean(KE::PadState::U, 0.0f);
    pad->Lean(KE::PadState::V, -80.0f);
    Poll();
    ASSERT_TRUE(input->PadAimDirection());
    EXPECT_NEAR(input->PadAimDirection()->x, 0.0f, 1e-6f);
    // The direction has length 1 however far the stick leans: -80 on V gives -1 and not -0.8.
    EXPECT_NEAR(input->PadAimDirection()->y, -1.0f, 1e-6f);
    EXPECT_TRUE(input->PadInUse());
    pad->RestAxes();
    Poll();
    // An ASSERT, because the next line reads through the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(input->PadAimDirection()) << "a centred stick keeps the last direction";
    EXPECT_NEAR(input->PadAimDirection()->y, -1.0f, 1e-6f);
    sf::Event moved;
    moved.type = sf::Event::MouseMoved;
    moved.mouseMove = {10, 10};
    // One mouse movement both ends the use of the pad and forgets the direction the stick had
    // left.
    input->HandleEvent(moved);
    EXPECT_FALSE(input->PadInUse());
    EXPECT_EQ(input->PadAimDirection(), std::nullopt) << "the mouse aims again";

    pad->SetButton(0, true);  // A, in a menu
    Poll();
    EXPECT_TRUE(input->PadInUse()) << "any button press puts the pad in use";
    pad->SetButton(0, false);
    input->HandleEvent(moved);

    // Naming one axis selects its whole stick, so aiming moves from U,V to X,Y and a lean on X now
    // gives a direction.
    input->PadBinds().SetAim(PadBindings::PairOf(KE::PadState::X));
    pad->Lean(KE::PadState::X, 90.0f);
    Poll();
    ASSERT_TRUE(input->PadAimDirection());
    EXPECT_NEAR(input->PadAimDirection()->x, 1.0f, 1e-6f);
}

TEST_F(PadControlsTest, APadPulledOutMidPressLetsGoOfEverything) {
    pad->Lean(KE::PadState::R, 100.0f);
    pad->Lean(KE::PadState::X, -100.0f);
    pad->SetButton(5, true);
    Poll();
    ASSERT_TRUE(controls.Held(ShipControl::Laser));
    // The scripted axes and the button keep their values, so letting go has to come from the
    // failed read and not from the pad's state.
    pad->connected = false;
    Poll();
    EXPECT_FALSE(controls.Held(ShipControl::Laser));
    EXPECT_FALSE(controls.Held(ShipControl::MoveLeft));
    // The nova press was never taken before the pad went; it must be dropped and not fire later.
    EXPECT_FALSE(controls.Take(ShipControl::Nova));
    EXPECT_FALSE(input->PadInUse());
    pad->connected = true;  // plugged in again, still held: a new press
    Poll();
    EXPECT_TRUE(controls.Held(ShipControl::Laser));
    // Unplugging cleared what the manager remembered, so a button that was down all along counts
    // as newly pressed at this poll.
    EXPECT_TRUE(controls.Take(ShipControl::Nova));
}

}  // namespace
