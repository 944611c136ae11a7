// Drawing with blending switched off: the drawn pixels replace the target's, alpha included,
// on the window as on an offscreen picture, and blending is on again for whatever follows.
#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

#include <vector>

#include "render/OpaqueDraw.h"

namespace {

const sf::Color kUnder(200, 40, 10, 255);
const sf::Color kHalfBlue(0, 0, 250, 128);

sf::Color Pixel(const sf::RenderTexture& target, unsigned x, unsigned y) {
    return target.getTexture().copyToImage().getPixel(x, y);
}

TEST(OpaqueDrawTest, ReplacesWhatLiesUnderAndLeavesBlendingOnForLaterDraws) {
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(64, 64));
    target.clear(kUnder);

    sf::RectangleShape left({32.0f, 64.0f});
    left.setFillColor(kHalfBlue);
    KE::OpaqueDraw::Draw(target, left);

    // The same colour drawn the usual way afterwards must blend again.
    sf::RectangleShape right({32.0f, 64.0f});
    right.setPosition(32.0f, 0.0f);
    right.setFillColor(kHalfBlue);
    target.draw(right);
    target.display();

    EXPECT_EQ(Pixel(target, 10, 10), kHalfBlue);
    const sf::Color blended = Pixel(target, 50, 10);
    EXPECT_NEAR(blended.r, 200 * 127 / 255, 2);
    EXPECT_NEAR(blended.b, 250 * 128 / 255 + 10 * 127 / 255, 2);
}

TEST(OpaqueDrawTest, VerticesDrawnWhileAnotherTargetIsCurrent) {
    // Another target is current when the draw is asked for: the switch must go to the one drawn on.
    sf::RenderTexture other, target;
    ASSERT_TRUE(other.create(16, 16));
    ASSERT_TRUE(target.create(16, 16));
    target.clear(kUnder);
    target.display();
    other.clear(sf::Color::Black);
    ASSERT_TRUE(other.setActive(true));

    const std::vector<sf::Vertex> quad = {
        sf::Vertex({0.0f, 0.0f}, kHalfBlue), sf::Vertex({16.0f, 0.0f}, kHalfBlue),
        sf::Vertex({0.0f, 16.0f}, kHalfBlue), sf::Vertex({16.0f, 16.0f}, kHalfBlue)};
    KE::OpaqueDraw::Draw(target, quad.data(), quad.size(), sf::TriangleStrip);
    target.display();
    EXPECT_EQ(Pixel(target, 8, 8), kHalfBlue);

    // The other target was untouched and still blends.
    sf::RectangleShape half({16.0f, 16.0f});
    half.setFillColor(sf::Color(255, 255, 255, 128));
    other.draw(half);
    other.display();
    EXPECT_NEAR(Pixel(other, 8, 8).r, 128, 2);
}

}  // namespace
