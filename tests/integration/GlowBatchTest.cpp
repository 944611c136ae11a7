#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <cstdlib>

#include "WorldHarness.h"

using namespace KETest;

namespace {

struct GlowCase {
    float x, y, radius, red, green, blue, scaleX, scaleY, rotation;
};

sf::Image Render(KE::GlowRenderer& glow, const std::vector<GlowCase>& glows, bool batched) {
    sf::RenderTexture target;
    target.create(400, 300);
    target.clear(sf::Color::Black);
    if (batched) {
        glow.BeginBatch();
        for (const GlowCase& g : glows)
            glow.AddToBatch(g.x, g.y, g.radius, g.red, g.green, g.blue, g.scaleX, g.scaleY, g.rotation);
        glow.FlushBatchTo(target);
    } else {
        for (const GlowCase& g : glows)
            glow.DrawTo(target, g.x, g.y, g.radius, g.red, g.green, g.blue, g.scaleX, g.scaleY, g.rotation);
    }
    target.display();
    return target.getTexture().copyToImage();
}

// The batch must paint what one draw per glow paints: stretched, rotated, overlapping, and
// with hot colours above 1.
TEST(GlowBatchTest, OneBatchPaintsWhatSeparateDrawsPaint) {
    WorldHarness world;
    KE::GlowRenderer& glow = world.World().glowRenderer;
    const std::vector<GlowCase> glows = {
        {100, 100, 60, 0.7f, 0.5f, 0.2f, 1, 1, 0},        {130, 110, 40, 0.2f, 0.4f, 0.7f, 3, 0.5f, 30},
        {300, 200, 80, 0.45f, 8.84f, 0.1f, 1, 1, 0},      {250, 150, 20, 0.02f, 0.07f, 0.15f, 1.4f, 0.5f, -75},
    };
    const sf::Image single = Render(glow, glows, false);
    const sf::Image batch = Render(glow, glows, true);
    int worst = 0, lit = 0;
    for (unsigned y = 0; y < 300; ++y)
        for (unsigned x = 0; x < 400; ++x) {
            const sf::Color a = single.getPixel(x, y), b = batch.getPixel(x, y);
            worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (a.r + a.g + a.b > 30) ++lit;
        }
    EXPECT_GT(lit, 5000) << "the glows drew nothing";
    EXPECT_LE(worst, 3) << "batched glows differ from single ones";
    EXPECT_EQ(glow.BatchSize(), 0u);
}

}  // namespace
