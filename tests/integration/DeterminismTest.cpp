#include <gtest/gtest.h>

#include <cmath>

#include "world/GameCore.h"
#include "platform/InputManager.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;

namespace {

// A fixed script of play: the ship circles the arena with the laser held, aims along a
// slowly turning line, throws a mini nova now and then and sets off the nova when it can.
std::uint64_t PlayScript(std::uint32_t seed, int steps, int minWaves, int drawEvery = 0) {
    WorldHarness world(seed);
    KE::InputManager& in = *world.Core().mInputManager;
    const sf::Keyboard::Key moves[] = {sf::Keyboard::W, sf::Keyboard::D, sf::Keyboard::S, sf::Keyboard::A};
    auto tap = [&](sf::Event::EventType down, sf::Event::EventType up, auto fill) {
        sf::Event e;
        e.type = down;
        fill(e);
        in.HandleEvent(e);
        world.Screen().HandleInput();
        e.type = up;
        in.HandleEvent(e);
    };
    world.input->Hold(sf::Mouse::Left);
    for (int i = 0; i < steps; ++i) {
        const sf::Keyboard::Key key = moves[(i / 150) % 4];
        world.input->keys = {key};
        const float a = static_cast<float>(i) * 0.01f;
        world.input->aim = {static_cast<int>(800 + 600 * std::cos(a)), static_cast<int>(450 + 350 * std::sin(a))};
        if (i % 60 == 0)
            tap(sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased,
                [](sf::Event& e) { e.mouseButton = {sf::Mouse::Left, 0, 0}; });
        if (i % 700 == 0)
            tap(sf::Event::MouseButtonPressed, sf::Event::MouseButtonReleased,
                [](sf::Event& e) { e.mouseButton = {sf::Mouse::Right, 0, 0}; });
        if (i % 500 == 0)
            tap(sf::Event::KeyPressed, sf::Event::KeyReleased,
                [](sf::Event& e) { e.key = {sf::Keyboard::Space, false, false, false, false}; });
        world.Screen().HandleInput();
        world.Step();
        if (drawEvery > 0 && i % drawEvery == 0) {
            world.Core().mWindow.clear();
            world.Screen().Draw(world.Core().mWindow);
        }
    }
    // The run really played: waves came and enemies died.
    EXPECT_GE(world.World().waveNumber, minWaves);
    EXPECT_GT(world.World().killCount + (3 - world.Screen().Session().mLives), 0);
    return world.Screen().Digest();
}

TEST(DeterminismTest, SameSeedAndScriptGiveTheSameGame) {
    constexpr int kSteps = 10000;
    const std::uint64_t first = PlayScript(42, kSteps, 20);
    const std::uint64_t second = PlayScript(42, kSteps, 20);
    const std::uint64_t other = PlayScript(43, kSteps, 20);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
}

// Frames only show the game: however many are drawn, the game is the same.
TEST(DeterminismTest, DrawingFramesNeverChangesTheGame) {
    constexpr int kSteps = 3000;
    EXPECT_EQ(PlayScript(7, kSteps, 5), PlayScript(7, kSteps, 5, 100));
}

}  // namespace
