/*
 * Drives MenuManager through a real InputManager fed with made-up keys, mouse buttons and pad
 * states, while clock, text measure and mouse position are replaced, so that no font, window or
 * real time is needed. A test builds its pages, shows one with SetMenu, queues input and runs an
 * update, mostly through Settle, which first moves the clock on. What happened is read from the
 * selection, the variables bound to the items, the recorded events and WasActivated, which answers
 * once for each activation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/InputManager.h"
#include "ScriptedGamePad.h"
#include "ui/MenuManager.h"
#include "base/TimeSource.h"
#include "world/GameEvent.h"
#include "ui/TScreen.h"

using KE::InputManager;
using KE::MenuItem;
using KE::MenuManager;

namespace {

// The overrides do nothing; the tests use this screen only for its mAcceptsInput switch.
class Owner : public KE::TScreen {
public:
    void LoadContent() override {}
    void UnloadContent() override {}
    void HandleInput() override {}
    void HandleEvent(const sf::Event&) override {}
    void Update() override {}
    void Draw(sf::RenderWindow&) override {}
};

// Every glyph 20 units wide and 30 high: hover areas follow from the label lengths.
sf::FloatRect Measure(const std::string& text, const sf::Font*, unsigned) {
    // "Play" comes out 80 by 30. With the page at 100 and 6 units round the label, that gives the
    // area 94..186 by 94..136 used in the mouse test.
    return {0.0f, 0.0f, 20.0f * static_cast<float>(text.size()), 30.0f};
}

class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        // Time stands still from here on and moves only by Advance, so guard periods can be tested
        // to the millisecond.
        KE::TimeSource::SetManual(true);
        auto p = std::make_unique<KETest::ScriptedGamePad>();
        pad = p.get();
        pad->connected = false;  // until a test plugs it in
        input = std::make_unique<InputManager>(std::move(p));
        owner.mAcceptsInput = true;
        menu.SetOwner(&owner);
        menu.mInput = input.get();
        menu.mMeasure = Measure;
        // Reads the fixture's field at each call, so a test moves the mouse by assigning to it.
        menu.mMouse = [this] { return mouse; };
        menu.mPostEvent = [this](KE::GameEvent event) { events.push_back(event); };
    }
    ~MenuTest() override {
        menu.Clear();
        // The clock setting is static and outlives the fixture; left on manual, it would freeze
        // time for the tests that run afterwards.
        KE::TimeSource::SetManual(false);
    }

    // A page at (100, 100), value column 300, lines 50 apart.
    void Page(const std::string& id) {
        menu.AddMenu(id);
        menu.SetPageLayout(100.0f, 100.0f, 300.0f, 50.0f, nullptr, 40);
    }
    // Takes over the raw pointer. No page is named, so the item lands on the page added last: call
    // Page first, then Add its items.
    void Add(MenuItem* item) { menu.AddMenuItem(std::unique_ptr<MenuItem>(item)); }
    // Sends press and release together, so the key is already up when the menu updates. The press
    // waits in the input manager until something takes it.
    void Key(sf::Keyboard::Key key) {
        sf::Event e;
        e.type = sf::Event::KeyPressed;
        e.key = {key, false, false, false, false};
        input->HandleEvent(e);
        e.type = sf::Event::KeyReleased;
        input->HandleEvent(e);
    }
    // Unlike Key this sends one half only, so the button stays down over several updates, as
    // dragging needs.
    void Button(bool down) {
        sf::Event e;
        e.type = down ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
        e.mouseButton = {sf::Mouse::Left, mouse.x, mouse.y};
        input->HandleEvent(e);
    }
    // Past the guard of a freshly shown page, then one update.
    void Settle() {
        // The clock counts in microseconds: this is 100 ms, more than the 60 ms for which a new
        // page ignores input.
        KE::TimeSource::Advance(100 * 1000);
        menu.Update();
    }
    int Count(KE::GameEvent event) const {
        int n = 0;
        for (KE::GameEvent e : events) n += e == event;
        return n;
    }

    // Owner and input are declared before the menu that points to them, so they are destroyed
    // after it.
    Owner owner;
    KETest::ScriptedGamePad* pad;
    std::unique_ptr<InputManager> input;
    MenuManager menu;
    sf::Vector2i mouse{0, 0};
    std::vector<KE::GameEvent> events;
};

TEST_F(MenuTest, KeyboardSelectionSkipsSpacersAndWraps) {
    Page("p");
    Add(new MenuItem("a", "Alpha"));
    Add(new MenuItem("gap", ""));
    Add(new MenuItem("b", "Beta"));
    Add(new MenuItem("gap2", ""));
    menu.SetMenu("p");
    EXPECT_EQ(menu.Selection(), 0);  // a page shown starts at its first item
    menu.Show(1.0f);
    // Show clears the selection, unlike SetMenu, so the first key press decides where it starts.
    EXPECT_EQ(menu.Selection(), -1);
    menu.SelectNext();
    EXPECT_EQ(menu.Selection(), -1) << "a running transition blocks the selection";
    while (menu.IsTransitioning()) menu.UpdateTransition();

    const struct {
        bool down;
        int expected;
    } steps[] = {{true, 0}, {true, 2}, {true, 0}, {false, 2}, {false, 0}, {false, 2}};
    for (const auto& s : steps) {
        s.down ? menu.SelectNext() : menu.SelectPrevious();
        EXPECT_EQ(menu.Selection(), s.expected);
    }
    // One event for each of the six moves; the SelectNext refused during the transition must not
    // have posted any.
    EXPECT_EQ(Count(KE::GameEvent::MenuSelectionMoved), 6);

    menu.Show(1.0f);
    while (menu.IsTransitioning()) menu.UpdateTransition();
    menu.SelectPrevious();
    EXPECT_EQ(menu.Selection(), 2) << "the first Up selects the last labelled item";
}

TEST_F(MenuTest, PageWithoutItemsIgnoresEveryKeyAndLeavesThePresses) {
    Page("main");
    Add(new MenuItem("play", "Play"));
    menu.AddMenu("credits");
    menu.SetMenu("credits");
    EXPECT_EQ(menu.CurrentPage(), "credits");
    // With no labelled item to land on, the search round the page still has to come to an end.
    menu.SelectNext();
    menu.SelectPrevious();
    pad->connected = true;
    pad->state.buttons = KE::GamePad::kButtonA | KE::GamePad::kDpadRight;
    pad->state.thumbLX = 30000;
    // The menu does not see pad->state itself; this poll turns it into presses that the update
    // could take.
    input->PollGamepad();
    Key(sf::Keyboard::Return);
    Key(sf::Keyboard::Left);
    Settle();
    EXPECT_EQ(menu.CurrentPage(), "credits");
    EXPECT_FALSE(menu.WasActivated("play"));
    // Nothing was taken: the owner still finds the presses (the credits page closes on them).
    EXPECT_TRUE(input->ConsumeKey(sf::Keyboard::Return));
    EXPECT_TRUE(input->ConsumeKey(sf::Keyboard::Left));
    EXPECT_TRUE(input->ConsumePadButton(KE::GamePad::kButtonA));
}

TEST_F(MenuTest, TogglesAndSlidersFollowTheirKeys) {
    struct Case {
        const char* name;
        float start;
        sf::Keyboard::Key key;
        float expected;
    };
    const Case sliderCases[] = {
        {"right adds a tenth", 0.5f, sf::Keyboard::Right, 0.6f},
        {"right at the top stays", 1.0f, sf::Keyboard::Right, 1.0f},
        {"left below a tenth stops at zero", 0.05f, sf::Keyboard::Left, 0.0f},
        {"return adds like right", 0.2f, sf::Keyboard::Return, 0.3f},
    };
    float value = 0.0f;
    bool flag = false;
    Page("p");
    Add(new MenuItem("vol", "Volume", &value));
    Add(new MenuItem("flag", "Flag", &flag));
    menu.SetMenu("p");
    for (const Case& c : sliderCases) {
        // The item works on the variable itself, so writing to it here sets where the slider
        // stands before the key.
        value = c.start;
        Key(c.key);
        Settle();
        EXPECT_NEAR(value, c.expected, 1e-5f) << c.name;
        // Activation is reported even when the value could not move, as in the row that starts at
        // 1.0.
        EXPECT_TRUE(menu.WasActivated("vol")) << c.name;
    }
    menu.SelectNext();
    ASSERT_EQ(menu.Selection(), 1);
    // Left switches the flag just as Right and Return do; none of the keys stands for a fixed on
    // or off.
    for (sf::Keyboard::Key key : {sf::Keyboard::Right, sf::Keyboard::Left, sf::Keyboard::Return}) {
        const bool before = flag;
        Key(key);
        Settle();
        EXPECT_NE(flag, before) << "key " << key;
    }
}

TEST_F(MenuTest, ChoicesStepThroughTheirWordsBothWaysRoundTheEnds) {
    int chosen = 0;
    Page("p");
    // The variable holds the index of the word. Right and Return go forward and Left goes back,
    // with 2 followed by 0 and 0 preceded by 2.
    Add(new MenuItem("shake", "Shake", &chosen, {"OFF", "HALF", "FULL"}));
    menu.SetMenu("p");
    const struct {
        sf::Keyboard::Key key;
        int expected;
        const char* shown;
    } steps[] = {
        {sf::Keyboard::Right, 1, "HALF"}, {sf::Keyboard::Return, 2, "FULL"}, {sf::Keyboard::Right, 0, "OFF"},
        {sf::Keyboard::Left, 2, "FULL"},  {sf::Keyboard::Left, 1, "HALF"},
    };
    for (const auto& s : steps) {
        Key(s.key);
        Settle();
        EXPECT_EQ(chosen, s.expected) << "key " << s.key;
        EXPECT_EQ((*menu.CurrentItems())[0]->ValueText(), s.shown);
        EXPECT_TRUE(menu.WasActivated("shake"));
    }
}

// The pad moves the selection as the Up and Down keys do, save that its first press picks
// the first item whichever way it points; a page without items leaves its presses.
TEST_F(MenuTest, PadMovesTheSelectionAndItsFirstPressPicksTheFirstItem) {
    Page("p");
    Add(new MenuItem("a", "Alpha"));
    Add(new MenuItem("gap", ""));
    Add(new MenuItem("b", "Beta"));
    Add(new MenuItem("c", "Gamma"));
    menu.SetMenu("p");
    menu.Show(1.0f);
    while (menu.IsTransitioning()) menu.UpdateTransition();
    pad->connected = true;
    // The rows build on each other: each starts from the selection and the stick position the row
    // before it left.
    struct Press {
        std::uint16_t buttons;
        std::int16_t stickY;
        int expected;
    };
    const std::uint16_t up = KE::GamePad::kDpadUp, down = KE::GamePad::kDpadDown;
    const Press presses[] = {
        {up, 0, 0},         // first press, upwards: still the first item
        {down, 0, 2},       // past the spacer
        {0, -30000, 3},     // the stick down
        {0, -30000, 3},     // held: no repeat
        {0, 0, 3},          // back to the middle
        {0, -30000, 0},     // round the end
        {up, 0, 3},
        {up | down, 0, 3},  // both at once: neither
    };
    for (const Press& p : presses) {
        pad->state.buttons = p.buttons;
        pad->state.thumbLY = p.stickY;
        input->PollGamepad();
        Settle();
        EXPECT_EQ(menu.Selection(), p.expected) << p.buttons << " " << p.stickY;
        // Buttons are let go after each row so that the next one is a new press. The stick is left
        // where it is, or the row that checks for no repeat would prove nothing.
        pad->state.buttons = 0;
        if (p.buttons) {
            input->PollGamepad();
            Settle();
        }
    }
    // The selection is still on item 3, so A confirms "c".
    pad->state.buttons = KE::GamePad::kButtonA;
    input->PollGamepad();
    Settle();
    EXPECT_TRUE(menu.WasActivated("c"));

    menu.AddMenu("empty");
    menu.SetMenu("empty");
    pad->state.buttons = down;
    input->PollGamepad();
    Settle();
    EXPECT_TRUE(input->ConsumePadButton(down)) << "left for the owner";
}

TEST_F(MenuTest, PageLinkIgnoresTheNextPageForSixtyMilliseconds) {
    Page("main");
    Add(new MenuItem("options", "Options", std::string("opts")));
    Page("opts");
    Add(new MenuItem("back", "Back", std::string("main")));
    menu.SetMenu("main");
    Key(sf::Keyboard::Return);
    Settle();
    ASSERT_EQ(menu.CurrentPage(), "opts");
    // Pressed right after the page opened. The update at 59 ms ignores the press but does not take
    // it away.
    Key(sf::Keyboard::Return);
    KE::TimeSource::Advance(59 * 1000);
    menu.Update();
    EXPECT_EQ(menu.CurrentPage(), "opts");
    // At exactly 60 ms the guard is over, and the press that was still waiting now follows the
    // link.
    KE::TimeSource::Advance(1 * 1000);
    menu.Update();
    EXPECT_EQ(menu.CurrentPage(), "main");
}

TEST_F(MenuTest, TwoConfirmsBeforeTheOwnerAsksCountOnce) {
    Page("p");
    Add(new MenuItem("play", "Play"));
    menu.SetMenu("p");
    Key(sf::Keyboard::Return);
    Settle();
    // Nobody has asked about the first confirm yet. The second one sets the same mark again and
    // does not add to a count.
    Key(sf::Keyboard::Return);
    menu.Update();
    EXPECT_TRUE(menu.WasActivated("play"));
    EXPECT_FALSE(menu.WasActivated("play"));
    EXPECT_FALSE(menu.WasActivated("never"));
}

TEST_F(MenuTest, MouseTakesOverHoversClicksAndDragsSliders) {
    float value = 0.2f;
    Page("p");
    Add(new MenuItem("play", "Play"));          // label area x 94..186, y 94..136
    Add(new MenuItem("vol", "Volume", &value));  // bar area x 320..670, y 146..189
    menu.SetMenu("p");
    Settle();
    // Small movements must not take the selection from the keyboard: a travel of exactly 49 units
    // is not enough, only more than that.
    mouse = {49, 0};  // 49 units of travel: still the keyboard's
    menu.Update();
    EXPECT_FALSE(menu.IsMouseMode());
    mouse = {100, 110};  // the travel now exceeds 49
    menu.Update();
    EXPECT_TRUE(menu.IsMouseMode());
    menu.Update();
    EXPECT_EQ(menu.Selection(), 0);
    mouse = {900, 800};
    menu.Update();
    EXPECT_EQ(menu.Selection(), -1) << "off every item nothing is selected";

    // A click on the bar puts the knob under the mouse: (x - (100 + 300 + 10)) / 250.
    mouse = {535, 160};
    // The mouse has to hover over the item before the button goes down, since the click acts on
    // the selected item.
    menu.Update();
    ASSERT_EQ(menu.Selection(), 1);
    Button(true);
    menu.Update();
    // (535 - 410) / 250 = 0.5. The button stays down, so moving to 560 gives 150 / 250 = 0.6
    // without another click.
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_TRUE(menu.IsDragging());
    mouse = {560, 160};
    menu.Update();
    EXPECT_NEAR(value, 0.6f, 1e-5f);
    // Far outside the bar the drag goes on: 1590 / 250 = 6.36, which is cut to 1.
    mouse = {2000, 160};
    menu.Update();
    EXPECT_FLOAT_EQ(value, 1.0f) << "dragging is clamped";
    Button(false);
    // This point lies on the bar and would give 25 / 250 = 0.1 if the drag were still running.
    mouse = {435, 160};
    menu.Update();
    EXPECT_FALSE(menu.IsDragging());
    EXPECT_FLOAT_EQ(value, 1.0f) << "a released button moves nothing";
}

TEST_F(MenuTest, HideFadesOutAndReportsOnce) {
    const struct {
        float speed;
        // The clock is never advanced in this test, so the fade goes by calls of UpdateTransition
        // and not by time. Twice the speed does not halve the number of steps.
        int steps;
    } cases[] = {{1.0f, 73}, {2.0f, 46}};
    for (const auto& c : cases) {
        events.clear();
        menu.Hide(c.speed);
        int steps = 0;
        while (menu.IsTransitioning()) {
            menu.UpdateTransition();
            ++steps;
        }
        EXPECT_EQ(steps, c.steps) << "speed " << c.speed;
        EXPECT_FALSE(menu.IsVisible());
        EXPECT_EQ(menu.Alpha(), 0);
        EXPECT_EQ(Count(KE::GameEvent::MenuHidden), 1);
        // Brings the menu back to full alpha, so that the next row counts its steps from the same
        // start.
        menu.Show(c.speed);
        while (menu.IsTransitioning()) menu.UpdateTransition();
        EXPECT_TRUE(menu.IsVisible());
        EXPECT_EQ(menu.Alpha(), 255);
    }
}

TEST_F(MenuTest, OwnerWithoutInputKeepsItsKeys) {
    Page("p");
    Add(new MenuItem("play", "Play"));
    menu.SetMenu("p");
    // A menu whose owner takes no input leaves the press in the input manager instead of dropping
    // it.
    owner.mAcceptsInput = false;
    Key(sf::Keyboard::Return);
    Settle();
    EXPECT_FALSE(menu.WasActivated("play"));
    owner.mAcceptsInput = true;
    // No further time is needed, as the guard ran out in Settle; the old press is found and
    // confirmed now.
    menu.Update();
    EXPECT_TRUE(menu.WasActivated("play"));
}

}  // namespace
