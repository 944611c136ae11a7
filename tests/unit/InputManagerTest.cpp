/*
 * Drives InputManager with hand-made SFML events and with a pad whose state the test writes
 * directly, then checks what it reports as held and what it hands out as a press. Held state can
 * be queried again and again, while a press is used up by the call that takes it. Key and mouse
 * events count as soon as HandleEvent gets them; pad state reaches the manager only at
 * PollGamepad, so a test changes the pad first, polls, and then asks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/InputManager.h"

using KE::InputManager;
using KE::PadState;

namespace {

class FakePad : public KE::GamePad {
public:
    bool Read(PadState& out) override {
        // A failed read leaves out untouched, so the manager has to go by the return value and not
        // by what the state still holds.
        if (!connected) return false;
        out = state;
        return true;
    }
    bool connected = true;
    PadState state;
};

sf::Event Key(sf::Event::EventType type, sf::Keyboard::Key code) {
    sf::Event e;
    e.type = type;
    // The four false values are the modifier keys; only the key code matters to these tests.
    e.key = {code, false, false, false, false};
    return e;
}

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        auto p = std::make_unique<FakePad>();
        // The raw pointer is taken before p is moved away. The manager owns the pad from then on,
        // so the pointer is good only as long as input lives.
        pad = p.get();
        input = std::make_unique<InputManager>(std::move(p));
    }
    // Each call is exactly one poll, which the latch tests count on. Leaving ly out puts the
    // vertical axis back to 0.
    void Stick(std::int16_t lx, std::int16_t ly = 0) {
        pad->state.thumbLX = lx;
        pad->state.thumbLY = ly;
        input->PollGamepad();
    }
    FakePad* pad;
    std::unique_ptr<InputManager> input;
};

TEST_F(InputTest, HeldKeyFiresOnceUntilReleased) {
    input->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::Return));
    EXPECT_TRUE(input->ConsumeKey(sf::Keyboard::Return));
    // No release came in between, so this second KeyPressed must not renew the press that was just
    // taken, though the key still counts as down.
    input->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::Return));  // auto-repeat
    EXPECT_FALSE(input->ConsumeKey(sf::Keyboard::Return));
    EXPECT_TRUE(input->IsKeyDown(sf::Keyboard::Return));
    input->HandleEvent(Key(sf::Event::KeyReleased, sf::Keyboard::Return));
    EXPECT_FALSE(input->IsKeyDown(sf::Keyboard::Return));
    input->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::Return));
    EXPECT_TRUE(input->ConsumeKey(sf::Keyboard::Return));
    EXPECT_FALSE(input->ConsumeKey(sf::Keyboard::Escape));
}

TEST_F(InputTest, MouseButtonsAreConsumableAndClearHeldForgetsEverything) {
    sf::Event e;
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton = {sf::Mouse::Left, 10, 10};
    input->HandleEvent(e);
    input->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::W));
    EXPECT_TRUE(input->IsMouseButtonDown(sf::Mouse::Left));
    EXPECT_TRUE(input->ConsumeMouseButton(sf::Mouse::Left));
    EXPECT_FALSE(input->ConsumeMouseButton(sf::Mouse::Left));
    // Afterwards the button no longer counts as down, which lets the same event further on pass as
    // a new press although no release was ever sent.
    input->ClearHeld();
    EXPECT_FALSE(input->IsMouseButtonDown(sf::Mouse::Left));
    EXPECT_FALSE(input->IsKeyDown(sf::Keyboard::W));
    input->HandleEvent(e);  // pressed again after focus came back: a fresh press
    EXPECT_TRUE(input->ConsumeMouseButton(sf::Mouse::Left));
}

TEST_F(InputTest, TapBetweenTwoFramesCountsOnceUntilTheFrameEnds) {
    sf::Event click;
    // Pressed and released events carry the same mouseButton data, so it is filled in once and
    // only the type changes below.
    click.mouseButton = {sf::Mouse::Left, 10, 10};
    // Pressed and released before anyone asked: still one press each, held no longer.
    input->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::Return));
    input->HandleEvent(Key(sf::Event::KeyReleased, sf::Keyboard::Return));
    click.type = sf::Event::MouseButtonPressed;
    input->HandleEvent(click);
    click.type = sf::Event::MouseButtonReleased;
    input->HandleEvent(click);
    EXPECT_FALSE(input->IsKeyDown(sf::Keyboard::Return));
    EXPECT_FALSE(input->IsMouseButtonDown(sf::Mouse::Left));
    EXPECT_TRUE(input->ConsumeKey(sf::Keyboard::Return));
    EXPECT_FALSE(input->ConsumeKey(sf::Keyboard::Return));
    EXPECT_TRUE(input->ConsumeMouseButton(sf::Mouse::Left));
    EXPECT_FALSE(input->ConsumeMouseButton(sf::Mouse::Left));

    // A tap nobody took is gone after the frame; a key still held keeps its press.
    input->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::Space));
    input->HandleEvent(Key(sf::Event::KeyReleased, sf::Keyboard::Space));
    input->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::E));
    // Space is already up, so its untaken press goes; E is still down, so its press survives and
    // can be taken afterwards.
    input->ExpireReleasedPresses();
    EXPECT_FALSE(input->ConsumeKey(sf::Keyboard::Space));
    EXPECT_TRUE(input->IsKeyDown(sf::Keyboard::E));
    EXPECT_TRUE(input->ConsumeKey(sf::Keyboard::E));

    // Two taps in one frame are one press.
    for (int i = 0; i < 2; ++i) {
        input->HandleEvent(Key(sf::Event::KeyPressed, sf::Keyboard::Up));
        input->HandleEvent(Key(sf::Event::KeyReleased, sf::Keyboard::Up));
    }
    // A press is a mark and not a counter: the second tap finds it already set, so one call takes
    // both.
    EXPECT_TRUE(input->ConsumeKey(sf::Keyboard::Up));
    EXPECT_FALSE(input->ConsumeKey(sf::Keyboard::Up));
}

TEST_F(InputTest, StickHeldRightFiresOnceAndRearmsOnlyInsideTheCentre) {
    Stick(32767);
    EXPECT_TRUE(input->IsPadDirection(InputManager::kLeftRight));
    // Asking uses the direction up, even with no poll in between. Code that needs the answer twice
    // must store it.
    EXPECT_FALSE(input->IsPadDirection(InputManager::kLeftRight));
    Stick(32767);
    EXPECT_FALSE(input->IsPadDirection(InputManager::kLeftRight));
    // This gives 16383, about 0.49998 of full travel, so the latch holds; 0.4 gives 13106, just
    // under 0.4, and releases it at that poll.
    Stick(static_cast<std::int16_t>(0.5 * 32767));  // still beyond 0.45: stays latched
    EXPECT_FALSE(input->IsPadDirection(InputManager::kLeftRight));
    Stick(static_cast<std::int16_t>(0.4 * 32767));  // inside 0.45 at a poll: re-armed
    Stick(32767);
    EXPECT_TRUE(input->IsPadDirection(InputManager::kLeftRight));
}

TEST_F(InputTest, FlickAcrossWithoutACentredPollDoesNotFire) {
    Stick(32767);
    EXPECT_TRUE(input->IsPadDirection(InputManager::kLeftRight));
    // The stick goes from one end to the other between two polls. The latch set by the right lean
    // was never released, so it holds back the left direction too.
    Stick(-32768);
    EXPECT_FALSE(input->IsPadDirection(InputManager::kLeftLeft));
    // One poll at the centre is enough to release the latch; the next full lean then fires.
    Stick(0);
    Stick(-32768);
    EXPECT_TRUE(input->IsPadDirection(InputManager::kLeftLeft));
}

TEST_F(InputTest, DeadZonesAndAxisScale) {
    // Each axis has its own dead zone check: 7000 reads as zero while 7849 on the other axis
    // counts in the same poll. The value is not rescaled from the edge, so it starts at about
    // 0.24.
    Stick(7000, 7849);
    EXPECT_EQ(input->LeftX(), 0.0);
    EXPECT_DOUBLE_EQ(input->LeftY(), 7849.0 / 32767.0);
    Stick(-32768);
    // Both signs are divided by 32767 and not clamped, so full left is slightly below -1, about
    // -1.00003.
    EXPECT_DOUBLE_EQ(input->LeftX(), -32768.0 / 32767.0);
    // 8688 still reads as zero here although 7849 counted on the left stick, so the two sticks do
    // not share one dead zone.
    pad->state.thumbRX = 8688;
    pad->state.thumbRY = 32767;
    input->PollGamepad();
    EXPECT_EQ(input->RightX(), 0.0);
    EXPECT_TRUE(input->IsPadDirection(InputManager::kRightUp));
    EXPECT_FALSE(input->IsPadDirection(InputManager::kRightDown));
    EXPECT_FALSE(input->IsPadDirection(12345));
}

TEST_F(InputTest, ButtonFiresOnceOnTheWayDown) {
    pad->state.buttons = KE::GamePad::kButtonA;
    input->PollGamepad();
    EXPECT_TRUE(input->ConsumePadButton(KE::GamePad::kButtonA));
    EXPECT_FALSE(input->ConsumePadButton(KE::GamePad::kButtonA));  // same frame
    input->PollGamepad();                                           // still held
    EXPECT_FALSE(input->ConsumePadButton(KE::GamePad::kButtonA));
    pad->state.buttons = 0;
    input->PollGamepad();
    // The poll with no buttons let A go, so A is a new press here. Two bits rise in the same poll,
    // and taking one must leave the other.
    pad->state.buttons = KE::GamePad::kButtonA | KE::GamePad::kDpadLeft;
    input->PollGamepad();
    EXPECT_TRUE(input->ConsumePadButton(KE::GamePad::kDpadLeft));
    EXPECT_TRUE(input->ConsumePadButton(KE::GamePad::kButtonA));
}

TEST_F(InputTest, UnpluggedPadAnswersFalseEverywhere) {
    // The right lean is never asked for, so it is still waiting when the pad goes away. The failed
    // poll has to drop it, and the A button set afterwards is never read.
    Stick(32767);
    pad->state.buttons = KE::GamePad::kButtonA;
    pad->connected = false;
    input->PollGamepad();
    EXPECT_FALSE(input->IsPadConnected());
    EXPECT_FALSE(input->ConsumePadButton(KE::GamePad::kButtonA));
    EXPECT_FALSE(input->IsPadDirection(InputManager::kLeftRight));
}

}  // namespace
