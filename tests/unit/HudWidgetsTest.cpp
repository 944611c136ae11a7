/*
 * Checks the numbers behind the bars, the orb and the glow: how far each part of a bar reaches,
 * which orb picture a value picks and how large a glow quad is. All of it comes from static
 * functions, so no window or texture is needed.
 */
#include <gtest/gtest.h>

#include "render/BarSet.h"
#include "render/GlowRenderer.h"

using KE::BarSet;
using KE::GlowRenderer;

namespace {

// A bar value and the layout expected for it. The fill is 580 pixels times the value, and the
// foreground adds 11 and drops the fraction: 0.02 gives 11.6 and then 22. Origins are negative
// because SFML subtracts the origin, which moves a part to the right.
struct BarCase {
    float value;
    float width;
    int foregroundWidth;
    sf::IntRect glowRect;
    // The tip's alpha is 190 up to half full and then falls evenly to 95 at full: 0.75 gives
    // 142.5, cut to 142.
    int glowAlpha;
    float glowOriginX;
    // The divider sits 7 pixels past the end of the fill, so 290 becomes -297.
    float dividerOriginX;
};

class BarLayoutTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(BarLayoutTest, PartsSitWhereTheValuePutsThem) {
    const BarCase& c = GetParam();
    const BarSet::BarLayout layout = BarSet::LayoutBar(c.value);
    EXPECT_FLOAT_EQ(layout.width, c.width);
    EXPECT_EQ(layout.foregroundRect, sf::IntRect(0, 0, c.foregroundWidth, 50));
    EXPECT_EQ(layout.glowRect, c.glowRect);
    EXPECT_EQ(static_cast<int>(layout.glowAlpha), c.glowAlpha);
    EXPECT_FLOAT_EQ(layout.glowOrigin.x, c.glowOriginX);
    EXPECT_FLOAT_EQ(layout.glowOrigin.y, 0.0f);
    EXPECT_FLOAT_EQ(layout.dividerOrigin.x, c.dividerOriginX);
    EXPECT_FLOAT_EQ(layout.dividerOrigin.y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Values, BarLayoutTest,
    ::testing::Values(
        // Empty: an 11-pixel stub, a tip of width 0, the divider 7 pixels in.
        BarCase{0.0f, 0.0f, 11, {33, 0, 0, 50}, 190, -10.0f, -7.0f},
        // Out of range draws as 0 or 1.
        BarCase{-0.4f, 0.0f, 11, {33, 0, 0, 50}, 190, -10.0f, -7.0f},
        BarCase{1.0f, 580.0f, 591, {0, 0, 33, 50}, 95, -557.0f, -587.0f},
        BarCase{2.5f, 580.0f, 591, {0, 0, 33, 50}, 95, -557.0f, -587.0f},
        // Half full: the tip is at its brightest from here down.
        BarCase{0.5f, 290.0f, 301, {0, 0, 33, 50}, 190, -267.0f, -297.0f},
        BarCase{0.75f, 435.0f, 446, {0, 0, 33, 50}, 142, -412.0f, -442.0f},
        // A short fill shows only the right-hand part of the tip, 10 pixels past the fill.
        BarCase{0.02f, 11.6f, 22, {22, 0, 11, 50}, 190, -10.0f, -18.6f}));

// The value is rounded up to hundredths and one is taken off, never going below 0: 0.5 gives 50
// and so frame 49, while 0.011 rounds up to 2 hundredths and gives frame 1.
TEST(OrbFrameTest, HundredFramesFromEmptyToFull) {
    const struct {
        float value;
        int frame;
    } cases[] = {{0.0f, 0}, {0.005f, 0}, {0.5f, 49}, {1.0f, 99}, {0.011f, 1}, {0.999f, 99},
                 {0.25f, 24}, {-3.0f, 0}, {7.0f, 99}};
    for (const auto& c : cases) EXPECT_EQ(BarSet::OrbFrame(c.value), c.frame) << "value " << c.value;
}

TEST(GlowScaleTest, QuadScalesWithRadiusOver120) {
    const struct {
        float radius, sx, sy;
        sf::Vector2f scale;
    } cases[] = {{60.0f, 1.0f, 1.0f, {0.5f, 0.5f}},
                 {120.0f, 1.0f, 1.0f, {1.0f, 1.0f}},
                 {16.0f, 1.0f, 1.0f, {16.0f / 120.0f, 16.0f / 120.0f}},
                 {240.0f, 2.0f, 0.25f, {4.0f, 0.5f}}};
    for (const auto& c : cases) {
        const sf::Vector2f s = GlowRenderer::QuadScale(c.radius, c.sx, c.sy);
        EXPECT_FLOAT_EQ(s.x, c.scale.x) << "radius " << c.radius;
        EXPECT_FLOAT_EQ(s.y, c.scale.y) << "radius " << c.radius;
    }
}

}  // namespace
