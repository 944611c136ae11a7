/*
 * Checks how long an injected key tap stays available to a screen that polls for it once per
 * frame. The fixture registers one active, input-accepting screen that counts the Return presses
 * it consumes. Each test injects events first, then advances frames and reads that count.
 */
#include <gtest/gtest.h>

#include "app/Core.h"
#include "platform/InputManager.h"
#include "ui/ScreenManager.h"
#include "CoreHarness.h"

using KETest::CoreHarness;

namespace {

// Takes Return in its per-frame input, as the menus do.
class ReturnTaker : public KE::TScreen {
public:
    void LoadContent() override {}
    void UnloadContent() override {}
    void HandleInput() override { taken += mInputManager->ConsumeKey(sf::Keyboard::Return) ? 1 : 0; }
    void HandleEvent(const sf::Event&) override {}
    void Update() override {}
    void Draw(sf::RenderWindow&) override {}
    int taken = 0;
};

class MenuInput : public ::testing::Test {
protected:
    MenuInput() {
        h.Init();
        auto s = std::make_unique<ReturnTaker>();
        // The next line moves the screen into the manager, so the raw pointer has to be read
        // before it.
        taker = s.get();
        h.core->mScreenManager->RegisterScreen(std::move(s), "taker", true, true);
        h.Frame(60);  // past the fresh screen's guard
    }
    CoreHarness h;
    ReturnTaker* taker = nullptr;
};

TEST_F(MenuInput, TapAfterAThousandMouseMovesIsTakenInTheNextFrame) {
    sf::Event move;
    move.type = sf::Event::MouseMoved;
    for (int i = 0; i < 1000; ++i) {
        move.mouseMove = {i % 1600, i % 900};
        h.core->InjectEvent(move);
    }
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Return, true));
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Return, false));
    h.Frame(16);
    EXPECT_EQ(taker->taken, 1) << "pressed and released before the frame, behind the moves";
    h.Frame(16);
    EXPECT_EQ(taker->taken, 1);
}

TEST_F(MenuInput, TapNobodyTookDoesNotActInALaterFrame) {
    taker->mAcceptsInput = false;
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Return, true));
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Return, false));
    // The tap is processed while the screen refuses input and must expire with this frame; if it
    // lingered, the next one would count 1.
    h.Frame(16);
    taker->mAcceptsInput = true;
    h.Frame(16);
    EXPECT_EQ(taker->taken, 0);
}

}  // namespace
