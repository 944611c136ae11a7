#include <gtest/gtest.h>

#include "platform/RealtimeInputState.h"

namespace {

// The pointer is read once a frame however many steps ask for the aim, and read again in the
// next frame: a step must never aim with the last frame's pointer.
TEST(RealtimeInputStateTest, ThePointerIsReadOnceAFrameAndAgainInTheNext) {
    int reads = 0;
    sf::Vector2i pointer(100, 200);
    KE::RealtimeInputState input([&] {
        ++reads;
        return pointer;
    });
    input.NewFrame();
    for (int step = 0; step < 4; ++step) EXPECT_EQ(input.AimPoint(), sf::Vector2i(100, 200));
    EXPECT_EQ(reads, 1);
    pointer = {300, 40};
    EXPECT_EQ(input.AimPoint(), sf::Vector2i(100, 200)) << "the aim changed within a frame";
    input.NewFrame();
    EXPECT_EQ(input.AimPoint(), sf::Vector2i(300, 40));
    EXPECT_EQ(reads, 2);
}

// Values from outside the devices' lists (a broken binding) are never held and read nothing.
TEST(RealtimeInputStateTest, KeysAndButtonsOutsideTheListsAreNeverHeld) {
    KE::RealtimeInputState input([] { return sf::Vector2i(); });
    input.NewFrame();
    EXPECT_FALSE(input.IsKeyHeld(sf::Keyboard::Unknown));
    EXPECT_FALSE(input.IsKeyHeld(static_cast<sf::Keyboard::Key>(sf::Keyboard::KeyCount)));
    EXPECT_FALSE(input.IsButtonHeld(static_cast<sf::Mouse::Button>(sf::Mouse::ButtonCount)));
}

}  // namespace
