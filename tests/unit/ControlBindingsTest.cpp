/*
 * Checks the path from a key's name to a ship control: KeyNames turns names into inputs,
 * ControlBindings assigns an input to each action and keeps that in the config, and DeviceControls
 * answers by action whichever key is behind it. Bindings change through Bind, which swaps keys
 * between actions, or through Load, which takes each action's line or its default. The arrow keys
 * are worked out from the current bindings and are not stored. The last test changes bindings
 * under a live DeviceControls, which must follow at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/ConfigManager.h"
#include "platform/ControlBindings.h"
#include "platform/InputManager.h"
#include "platform/KeyNames.h"
#include "ScriptedInputState.h"
#include "TempGameDir.h"
#include "ui/DeviceControls.h"

using KE::BoundAction;
using KE::BoundInput;
using KE::ConfigManager;
using KE::ControlBindings;
using KE::KeyNames;
using KE::ShipControl;
using K = sf::Keyboard;
using M = sf::Mouse;

namespace {

// A pad that never delivers a state, so no connected controller can influence the results.
class NoPad : public KE::GamePad {
public:
    bool Read(KE::PadState&) override { return false; }
};

std::unique_ptr<KE::InputManager> MakeInput() { return std::make_unique<KE::InputManager>(std::make_unique<NoPad>()); }

// Every key and button has a name of its own that reads back as itself.
TEST(KeyNames, EveryKeyAndButtonReadsBackFromItsName) {
    std::vector<std::string> seen;
    // Names are collected across all calls, so a key and a mouse button sharing one name would be
    // caught too. A failed ASSERT leaves only this lambda, and the loops go on to the next input.
    const auto check = [&](const BoundInput& input) {
        const std::string name = KeyNames::NameOf(input);
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name << " names two";
        seen.push_back(name);
        const auto back = KeyNames::Parse(name);
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(*back, input) << name;
    };
    // Counting starts at 0 and so passes over K::Unknown, which is -1 in SFML and has no name.
    for (int k = 0; k < K::KeyCount; ++k) check(BoundInput::Key(static_cast<K::Key>(k)));
    for (int b = 0; b < M::ButtonCount; ++b) check(BoundInput::Button(static_cast<M::Button>(b)));
}

TEST(KeyNames, NamesAsThePlayerMayWriteThem) {
    struct Case {
        const char* name;
        std::optional<BoundInput> input;
    };
    // Case does not matter, but the rest must match exactly: a trailing blank is refused, Ctrl
    // without a side names no key, and F16 lies beyond SFML's last function key, F15.
    const Case cases[] = {
        {"W", BoundInput::Key(K::W)},           {"w", BoundInput::Key(K::W)},
        {"SPACE", BoundInput::Key(K::Space)},   {"F12", BoundInput::Key(K::F12)},
        {"Up", BoundInput::Key(K::Up)},         {"numpad8", BoundInput::Key(K::Numpad8)},
        {"Enter", BoundInput::Key(K::Enter)},   {"MouseLeft", BoundInput::Button(M::Left)},
        {"mousex2", BoundInput::Button(M::XButton2)},
        {"", std::nullopt},                     {"Unknown", std::nullopt},
        {"Mouse", std::nullopt},                {"F16", std::nullopt},
        {"W ", std::nullopt},                   {"Ctrl", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto parsed = KeyNames::Parse(c.name);
        // An ASSERT, because the lines after it read both optionals and rely on the two being
        // filled or empty together.
        ASSERT_EQ(parsed.has_value(), c.input.has_value());
        if (parsed) {
            EXPECT_EQ(*parsed, *c.input);
        }
    }
    EXPECT_EQ(KeyNames::NameOf(BoundInput::Key(K::Unknown)), "");
}

// What a config file gives each action: its own key, or the default with a line in the log.
TEST(ControlBindings, ConfigWithMissingOrBadKeysFallsBackPerActionAndSaysSo) {
    struct Case {
        const char* file;
        std::vector<std::pair<BoundAction, BoundInput>> expected;
        std::vector<std::string> logged;
    };
    // In the second file the laser takes MouseRight while the unreadable mininova line falls back
    // to its default, also MouseRight. Load does not swap keys as Bind does, so both actions end
    // up on one button. A missing line and a bad line are logged differently: the missing ones are
    // gathered in a single message, the bad ones are named one by one.
    const Case cases[] = {
        {"",
         {{BoundAction::MoveUp, BoundInput::Key(K::W)},
          {BoundAction::Laser, BoundInput::Button(M::Left)},
          {BoundAction::Screenshot, BoundInput::Key(K::F12)}},
         {"Default keys for moveup=W, movedown=S, moveleft=A, moveright=D, laser=MouseLeft, mininova=MouseRight, "
          "nova=Space, charge=E, pause=Escape, screenshot=F12"}},
        {"bind_moveup=I\nbind_laser=mouseright\nbind_mininova=Banana\nbind_pause=P\n",
         {{BoundAction::MoveUp, BoundInput::Key(K::I)},
          {BoundAction::Laser, BoundInput::Button(M::Right)},
          {BoundAction::MiniNova, BoundInput::Button(M::Right)},
          {BoundAction::Pause, BoundInput::Key(K::P)},
          {BoundAction::MoveDown, BoundInput::Key(K::S)}},
         {"bind_mininova=Banana names no key; using MouseRight", "Default keys for movedown=S"}},
        {"BIND_NOVA=F\nbind_screenshot=F13\nbind_charge=0\n",
         {{BoundAction::Nova, BoundInput::Key(K::F)},
          {BoundAction::Screenshot, BoundInput::Key(K::F13)},
          {BoundAction::Charge, BoundInput::Key(K::E)}},
         {"bind_charge=0 names no key; using E"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        KETest::TempGameDir dir;
        KETest::WriteFile("config.cfg", c.file);
        ConfigManager config(nullptr);
        config.mFilename = "config.cfg";
        ASSERT_TRUE(config.ReadConfig());
        std::ostringstream log;
        ControlBindings bindings;
        bindings.Bind(BoundAction::Nova, BoundInput::Key(K::Q));  // whatever was bound before goes
        bindings.Load(config, &log);
        for (const auto& [action, input] : c.expected)
            EXPECT_EQ(KeyNames::NameOf(bindings.Primary(action)), KeyNames::NameOf(input))
                << ControlBindings::Describe(action).name;
        // The expected lines are parts of messages, so "Default keys for movedown=S" matches the
        // start of a longer list.
        for (const std::string& line : c.logged) EXPECT_NE(log.str().find(line), std::string::npos) << log.str();
    }
}

TEST(ControlBindings, StoredBindingsReadBackTheSame) {
    KETest::TempGameDir dir;
    ControlBindings chosen;
    chosen.Bind(BoundAction::MoveUp, BoundInput::Key(K::Numpad8));
    chosen.Bind(BoundAction::Laser, BoundInput::Key(K::LControl));
    chosen.Bind(BoundAction::Screenshot, BoundInput::Button(M::XButton1));
    ConfigManager config(nullptr);
    config.mFilename = "config.cfg";
    chosen.Store(config);
    ASSERT_TRUE(config.SaveConfig());
    const std::string saved = KETest::ReadFile("config.cfg");
    // The newline at the end of each text makes sure the whole value matches. Untouched actions
    // such as movedown are expected as well, since Store writes the defaults too.
    for (const char* line : {"bind_moveup=Numpad8\n", "bind_laser=LControl\n", "bind_screenshot=MouseX1\n",
                             "bind_movedown=S\n", "bind_pause=Escape\n"})
        EXPECT_NE(saved.find(line), std::string::npos) << line << " in\n" << saved;
    ConfigManager reread(nullptr);
    reread.mFilename = "config.cfg";
    ASSERT_TRUE(reread.ReadConfig());
    std::ostringstream log;
    ControlBindings back;
    back.Load(reread, &log);
    for (const auto& a : ControlBindings::Actions()) EXPECT_EQ(back.Primary(a.action), chosen.Primary(a.action)) << a.name;
    // Load logs every action that has no line, so an empty log proves that Store left none out.
    EXPECT_EQ(log.str(), "") << "a saved config names every action";
}

// A key given to a second action leaves the first with the second's old key: never one key
// for two actions.
TEST(ControlBindings, TakingAnotherActionsKeySwapsThem) {
    ControlBindings b;
    // Bind returns the action that lost its key. E belonged to Charge, so Charge gets Space, the
    // key Nova held until now.
    EXPECT_EQ(b.Bind(BoundAction::Nova, BoundInput::Key(K::E)), BoundAction::Charge);
    EXPECT_EQ(b.Primary(BoundAction::Nova), BoundInput::Key(K::E));
    EXPECT_EQ(b.Primary(BoundAction::Charge), BoundInput::Key(K::Space));
    // G belongs to no action, so nothing is swapped and Nova's previous key E simply becomes free.
    EXPECT_EQ(b.Bind(BoundAction::Nova, BoundInput::Key(K::G)), std::nullopt);
    EXPECT_EQ(b.Bind(BoundAction::Nova, BoundInput::Key(K::G)), std::nullopt) << "its own key is no swap";
    b.RestoreDefaults();
    for (const auto& a : ControlBindings::Actions()) EXPECT_EQ(b.Primary(a.action), a.preset) << a.name;
}

// The arrows are a second way to move only while movement keeps its default keys, and an
// arrow given to another action is that action's alone.
TEST(ControlBindings, ArrowsMoveUntilMovementIsRebound) {
    struct Case {
        const char* what;
        std::vector<std::pair<BoundAction, BoundInput>> binds;
        BoundAction action;
        std::vector<BoundInput> inputs;
    };
    const Case cases[] = {
        {"defaults", {}, BoundAction::MoveUp, {BoundInput::Key(K::W), BoundInput::Key(K::Up)}},
        {"defaults", {}, BoundAction::MoveRight, {BoundInput::Key(K::D), BoundInput::Key(K::Right)}},
        {"defaults", {}, BoundAction::Nova, {BoundInput::Key(K::Space)}},
        {"one movement rebound", {{BoundAction::MoveLeft, BoundInput::Key(K::J)}}, BoundAction::MoveUp,
         {BoundInput::Key(K::W)}},
        {"one movement rebound", {{BoundAction::MoveLeft, BoundInput::Key(K::J)}}, BoundAction::MoveLeft,
         {BoundInput::Key(K::J)}},
        {"an arrow for the nova", {{BoundAction::Nova, BoundInput::Key(K::Up)}}, BoundAction::MoveUp,
         {BoundInput::Key(K::W)}},
        {"an arrow for the nova", {{BoundAction::Nova, BoundInput::Key(K::Up)}}, BoundAction::MoveDown,
         {BoundInput::Key(K::S), BoundInput::Key(K::Down)}},
        {"moved back to the default", {{BoundAction::MoveUp, BoundInput::Key(K::I)}, {BoundAction::MoveUp, BoundInput::Key(K::W)}},
         BoundAction::MoveUp, {BoundInput::Key(K::W), BoundInput::Key(K::Up)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + ": " + ControlBindings::Describe(c.action).name);
        ControlBindings b;
        for (const auto& [action, input] : c.binds) b.Bind(action, input);
        // Order matters in this comparison: the bound key comes first and the arrow second.
        EXPECT_EQ(b.Inputs(c.action), c.inputs);
    }
}

// The ship's controls follow the bindings, held and pressed alike.
TEST(DeviceControls, HoldAndTakeThroughTheBoundKeys) {
    auto input = MakeInput();
    KETest::ScriptedInputState held;
    // Two sources feed the controls: Held asks the scripted state what is down now, while Take
    // uses up presses that arrived as events through the input manager. Both are held by the test
    // and declared before the controls that use them.
    KE::DeviceControls controls(*input, held);

    held.Hold(K::Up);
    EXPECT_TRUE(controls.Held(ShipControl::MoveUp)) << "the arrows move by default";
    // Assigning the set replaces it, so Up is released and W has to move the ship by itself.
    held.keys = {K::W};
    EXPECT_TRUE(controls.Held(ShipControl::MoveUp));

    // The binding changes after the controls were built, so they must look it up on each question
    // instead of keeping a copy.
    input->Bindings().Bind(BoundAction::MoveUp, BoundInput::Key(K::I));
    EXPECT_FALSE(controls.Held(ShipControl::MoveUp)) << "W no longer moves";
    held.keys = {K::Up};
    EXPECT_FALSE(controls.Held(ShipControl::MoveUp)) << "nor the arrow, once movement is rebound";
    held.keys = {K::I};
    EXPECT_TRUE(controls.Held(ShipControl::MoveUp));
    EXPECT_FALSE(controls.Held(ShipControl::MoveDown));

    input->Bindings().Bind(BoundAction::Laser, BoundInput::Key(K::LControl));
    held.keys = {K::LControl};
    EXPECT_TRUE(controls.Held(ShipControl::Laser));
    // Without this LControl would stay down and the laser would still count as held, whatever the
    // mouse did.
    held.keys.clear();
    held.Hold(M::Left);
    EXPECT_FALSE(controls.Held(ShipControl::Laser));

    // The nova moves from a key to a mouse button, so its press now arrives as another type of
    // event, and the old key's event must no longer reach it.
    input->Bindings().Bind(BoundAction::Nova, BoundInput::Button(M::Middle));
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {K::Space, false, false, false, false};
    input->HandleEvent(e);
    EXPECT_FALSE(controls.Take(ShipControl::Nova)) << "Space no longer sets off the nova";
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton = {M::Middle, 0, 0};
    input->HandleEvent(e);
    EXPECT_TRUE(controls.Take(ShipControl::Nova));
    EXPECT_FALSE(controls.Take(ShipControl::Nova)) << "a press is taken once";
}

}  // namespace
