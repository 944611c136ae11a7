#include <gtest/gtest.h>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <cstdlib>

#include "assets/ShaderAsset.h"
#include "assets/AssetManager.h"
#include "app/Core.h"
#include "render/BackdropCache.h"
#include "render/GlowBatch.h"

#include "WorldHarness.h"

using namespace KETest;

namespace {

struct GlowCase {
    float x, y, radius, red, green, blue, scaleX, scaleY, rotation;
    float reach = KE::GlowRenderer::kReach;
};

constexpr float kWide = KE::GlowRenderer::kWideReach;

KE::GlowLight Light(const GlowCase& g) { return {g.x, g.y, g.radius, g.red, g.green, g.blue, g.scaleX, g.scaleY, g.rotation}; }

std::vector<KE::GlowLight> Lights(const std::vector<GlowCase>& cases) {
    std::vector<KE::GlowLight> lights;
    for (const GlowCase& g : cases) lights.push_back(Light(g));
    return lights;
}

sf::Image Render(KE::GlowRenderer& glow, const std::vector<GlowCase>& glows, bool batched) {
    sf::RenderTexture target;
    target.create(400, 300);
    target.clear(sf::Color::Black);
    if (batched) {
        KE::GlowBatch lights(glow, target);
        for (const GlowCase& g : glows) lights.Add(Light(g));
        lights.Finish();
    } else {
        for (const GlowCase& g : glows)
            glow.DrawTo(target, g.x, g.y, g.radius, g.red, g.green, g.blue, g.scaleX, g.scaleY, g.rotation, g.reach);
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
}

struct Difference {
    int worst = 0;
    int lit = 0;
};

Difference Compare(const sf::Image& a, const sf::Image& b) {
    Difference d;
    const sf::Vector2u size = a.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            d.worst = std::max({d.worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            if (p.r + p.g + p.b > 0) ++d.lit;
        }
    return d;
}

// The whole quad, drawn the way glows were drawn before they were trimmed to their light.
sf::Image RenderWholeQuads(KE::Core& core, const std::vector<GlowCase>& glows) {
    sf::Shader* shader = core.mAssetManager->LoadShader("shader_ballshader", "spriteball.fx")->GetAsset();
    const float q = static_cast<float>(KE::GlowRenderer::kQuadSize);
    sf::Texture texture;
    texture.create(KE::GlowRenderer::kQuadSize, KE::GlowRenderer::kQuadSize);
    sf::RenderTexture target;
    target.create(400, 300);
    target.clear(sf::Color::Black);
    for (const GlowCase& g : glows) {
        sf::Sprite quad(texture);
        quad.setOrigin(q / 2.0f, q / 2.0f);
        quad.setPosition(g.x, g.y);
        quad.setRotation(g.rotation);
        quad.setScale(KE::GlowRenderer::QuadScale(g.radius, g.scaleX, g.scaleY));
        shader->setUniform("screen", sf::Glsl::Vec2(q, q));
        shader->setUniform("ci", sf::Glsl::Vec3(g.red, g.green, g.blue));
        shader->setUniform("batched", 0.0f);
        shader->setUniform("reach", g.reach);
        sf::RenderStates states(sf::BlendAdd);
        states.shader = shader;
        target.draw(quad, states);
    }
    target.display();
    return target.getTexture().copyToImage();
}

// Glows are drawn only over the part of their quad where the light still shows; the pixels
// must be those of the whole quad, for dim and hot lights, large and small, alone, batched
// and stacked thirty deep as in an explosion. Black backgrounds show the faintest tail,
// where a too-tight cut would show as the edge of a square.
TEST(GlowBatchTest, TrimmedQuadsPaintWhatWholeQuadsPaint) {
    WorldHarness world;
    KE::GlowRenderer& glow = world.World().glowRenderer;
    for (const float reach : {KE::GlowRenderer::kReach, kWide}) {
        std::vector<GlowCase> glows = {
            {200, 150, 16, 1.0f, 1.0f, 1.0f, 1, 1, 0},      {60, 60, 60, 0.31f, 0.25f, 0.0f, 1, 1, 0},
            {320, 220, 30, 3.0f, 0.5f, 0.1f, 2, 0.6f, 40},   {380, 20, 620, 0.02f, 0.07f, 0.15f, 1, 1, 0},
            {150, 260, 45, 0.45f, 8.84f, 0.1f, 1, 1, 0},     {100, 200, 40, 1.4f, 0.6f, 0.2f, 1, 1, 0},
        };
        for (GlowCase& g : glows) g.reach = reach;
        const sf::Image whole = RenderWholeQuads(world.Core(), glows);
        const Difference single = Compare(whole, Render(glow, glows, false));
        EXPECT_GT(single.lit, 60000) << "the glows drew nothing";
        EXPECT_LE(single.worst, 1) << "trimmed glows lose light that whole quads draw, reach " << reach;
        // Batches are drawn with the moving lights' reach.
        if (reach == KE::GlowRenderer::kReach) {
            EXPECT_LE(Compare(whole, Render(glow, glows, true)).worst, 3);
        }
        const std::vector<GlowCase> stack(30, GlowCase{200, 150, 12, 0.9f, 0.6f, 0.3f, 1, 1, 0, reach});
        EXPECT_LE(Compare(RenderWholeQuads(world.Core(), stack), Render(glow, stack, false)).worst, 1)
            << "stacked lights show where their quads were cut, reach " << reach;
    }

    // A light too dim to make one colour step draws nothing at all.
    EXPECT_EQ(KE::GlowRenderer::VisibleHalfSide(0.0f), 0.0f);
    EXPECT_EQ(KE::GlowRenderer::VisibleHalfSide(0.00005f), 0.0f);
    EXPECT_LT(KE::GlowRenderer::VisibleHalfSide(1.0f), KE::GlowRenderer::kQuadSize / 2.0f);
}

// Batched glows go out as octagons around their light: on black, where the faintest tail
// shows, and stacked thirty deep, they paint what the square quads paint, and the layer of
// soft lights (drawn through the same batches) is unchanged as well.
TEST(GlowBatchTest, OctagonsPaintWhatSquareQuadsPaint) {
    WorldHarness world;
    KE::GlowRenderer& glow = world.World().glowRenderer;
    const std::vector<GlowCase> glows = {
        {200, 150, 16, 1.0f, 1.0f, 1.0f, 1, 1, 0},      {60, 60, 60, 0.31f, 0.25f, 0.0f, 1, 1, 0},
        {320, 220, 30, 3.0f, 0.5f, 0.1f, 2, 0.6f, 40},   {380, 20, 620, 0.02f, 0.07f, 0.15f, 1, 1, 0},
        {150, 260, 45, 0.45f, 8.84f, 0.1f, 1, 1, 0},     {100, 200, 40, 1.4f, 0.6f, 0.2f, 1, 1, 0},
        {250, 100, 9, 0.8f, 0.2f, 0.9f, 4, 0.3f, -70},
    };
    const std::vector<GlowCase> stack(30, GlowCase{200, 150, 12, 0.9f, 0.6f, 0.3f, 1, 1, 0});
    for (const auto* set : {&glows, &stack}) {
        glow.mCutCorners = false;
        const sf::Image squares = Render(glow, *set, true);
        glow.mCutCorners = true;
        const sf::Image octagons = Render(glow, *set, true);
        const Difference d = Compare(squares, octagons);
        EXPECT_GT(d.lit, 2000) << "the glows drew nothing";
        EXPECT_LE(d.worst, 1) << set->size() << " glows";
    }

    // The gathered soft lights, through the half-size layer, with and without the cut.
    const auto soft = [&](bool cut) {
        glow.mCutCorners = cut;
        sf::RenderTexture target;
        target.create(400, 300);
        target.clear(sf::Color::Black);
        KE::GlowBatch lights(glow, target, KE::GlowBatch::WideLights::Gathered);
        for (const GlowCase& g : glows) lights.Add(Light(g));
        lights.Finish();
        target.display();
        return target.getTexture().copyToImage();
    };
    const Difference layered = Compare(soft(false), soft(true));
    EXPECT_GT(layered.lit, 5000);
    EXPECT_LE(layered.worst, 1);
    glow.mCutCorners = true;
}

// The lights' program that works out each light's constants at its corners paints what
// "spriteball.fx" alone paints: single lights of both reaches, batches, thirty stacked, and
// the layer of soft lights with the kept corner lights.
TEST(GlowBatchTest, LightsSplitBetweenCornersAndPixelsPaintWhatTheFilesProgramPaints) {
    WorldHarness world;
    KE::GlowRenderer& glow = world.World().glowRenderer;
    if (!glow.DrawsSplit()) GTEST_SKIP() << "this driver has no programs of version 1.30";
    const std::vector<GlowCase> glows = {
        {200, 150, 16, 1.0f, 1.0f, 1.0f, 1, 1, 0},      {60, 60, 60, 0.31f, 0.25f, 0.0f, 1, 1, 0, kWide},
        {320, 220, 30, 3.0f, 0.5f, 0.1f, 2, 0.6f, 40},   {380, 20, 620, 0.02f, 0.07f, 0.15f, 1, 1, 0, kWide},
        {150, 260, 45, 0.45f, 8.84f, 0.1f, 1, 1, 0},     {250, 100, 9, 0.8f, 0.2f, 0.9f, 4, 0.3f, -70},
    };
    const std::vector<GlowCase> stack(30, GlowCase{200, 150, 12, 0.9f, 0.6f, 0.3f, 1, 1, 0});
    const auto layered = [&] {
        sf::RenderTexture target;
        target.create(400, 300);
        target.clear(sf::Color::Black);
        {
            KE::GlowBatch lights(glow, target, KE::GlowBatch::WideLights::Gathered);
            for (const GlowCase& g : glows) lights.Add(Light(g));
            const std::vector<KE::GlowLight> corners = Lights({{0, 0, 620, 0.02f, 0.07f, 0.15f, 1, 1, 0},
                                                               {400, 300, 620, 0.03f, 0.07f, 0.17f, 1, 1, 0}});
            lights.AddKeptLights(corners.data(), corners.size());
        }
        target.display();
        return target.getTexture().copyToImage();
    };
    const auto both = [&](const auto& paint) {
        glow.mSplitProgram = false;
        const sf::Image file = paint();
        glow.mSplitProgram = true;
        return Compare(file, paint());
    };
    for (const auto* set : {&glows, &stack})
        for (const bool batched : {false, true}) {
            const Difference d = both([&] { return Render(glow, *set, batched); });
            EXPECT_GT(d.lit, 2000) << "the glows drew nothing";
            EXPECT_LE(d.worst, 1) << set->size() << " glows, batched " << batched;
        }
    const Difference layer = both(layered);
    EXPECT_GT(layer.lit, 60000);
    EXPECT_LE(layer.worst, 1) << "the layer of soft lights";
}

// Lights drawn every frame end sooner than the kept corner lights: the bright part within two
// colour steps, the faint haze at most four dimmer, and far fewer pixels are lit. Over-bright
// lights (a burst) keep their whole tail.
TEST(GlowBatchTest, MovingLightsEndSoonerThanKeptOnesButLookTheSame) {
    WorldHarness world;
    KE::GlowRenderer& glow = world.World().glowRenderer;
    const auto one = [&](GlowCase g, float reach) {
        g.reach = reach;
        return Render(glow, {g}, false);
    };
    struct Case {
        GlowCase light;
        int worst;  // largest difference allowed between the two reaches
    };
    // Sizes halved from the game's, so that the whole tail fits the picture.
    const Case cases[] = {
        {{200, 150, 25, 0.84f, 0.13f, 0.08f, 1.4f, 0.5f, 20}, 3},  // a laser bolt's glow
        {{200, 150, 30, 0.31f, 0.25f, 0.0f, 1, 1, 0}, 2},          // the ship's light
        {{200, 150, 20, 1.0f, 1.0f, 1.0f, 1, 1, 0}, 4},
        {{200, 150, 45, 0.45f, 8.84f, 0.1f, 1, 1, 0}, 0},          // the last boss's burst
        {{200, 150, 30, 3.0f, 0.5f, 0.1f, 2, 0.6f, 40}, 0},
    };
    for (const Case& c : cases) {
        const sf::Image kept = one(c.light, kWide), moving = one(c.light, KE::GlowRenderer::kReach);
        const Difference d = Compare(kept, moving);
        EXPECT_LE(d.worst, c.worst) << "light " << c.light.red << "," << c.light.green;
        // The middle of the light stays as it was (the shorter tail is pulled down a little
        // sooner, which moves the middle by a step or two at most).
        for (int dx = -8; dx <= 8; dx += 4) {
            const sf::Color a = kept.getPixel(200 + dx, 150), b = moving.getPixel(200 + dx, 150);
            EXPECT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 2) << dx;
        }
        if (c.worst > 0) {
            EXPECT_GT(d.worst, 0) << "the moving light kept the long tail";
            const int keptLit = d.lit, movingLit = Compare(moving, moving).lit;
            EXPECT_LT(movingLit, keptLit * 3 / 4) << "the shorter tail lights about as many pixels";
            EXPECT_GT(movingLit, keptLit / 4) << "the shorter tail cut into the light";
        }
    }
}

// Wide lights go through a half-size layer: its picture is the single draws' picture up to
// the rounding of four lights and the softening of the smaller layer. The same lights under
// the same view are drawn into it only once, while any change draws them again.
TEST(GlowBatchTest, LayerPaintsTheLightsAndKeepsThemWhileNothingChanges) {
    WorldHarness world;
    KE::GlowRenderer& glow = world.World().glowRenderer;
    const std::vector<GlowCase> corners = {
        {-50, -50, 620, 0.02f, 0.07f, 0.15f, 1, 1, 0, kWide}, {450, -50, 620, 0.01f, 0.08f, 0.14f, 1, 1, 0, kWide},
        {-50, 350, 620, 0.03f, 0.07f, 0.17f, 1, 1, 0, kWide}, {450, 350, 620, 0.04f, 0.09f, 0.18f, 1, 1, 0, kWide},
    };
    sf::RenderTexture target;
    target.create(400, 300);
    const auto throughLayer = [&](const std::vector<GlowCase>& lights) {
        target.clear(sf::Color::Black);
        KE::GlowBatch(glow, target).AddKeptLights(Lights(lights).data(), lights.size());
        target.display();
        return target.getTexture().copyToImage();
    };
    const unsigned before = glow.LayerRenders();
    const sf::Image layered = throughLayer(corners);
    const Difference d = Compare(Render(glow, corners, false), layered);
    EXPECT_GT(d.lit, 100000);
    EXPECT_LE(d.worst, 3) << "the layer changes the lights";
    EXPECT_EQ(glow.LayerRenders(), before + 1);

    EXPECT_EQ(Compare(layered, throughLayer(corners)).worst, 0);
    EXPECT_EQ(glow.LayerRenders(), before + 1) << "unchanged lights were drawn again";

    std::vector<GlowCase> shimmer = corners;
    shimmer[2].green += 0.02f;
    throughLayer(shimmer);
    EXPECT_EQ(glow.LayerRenders(), before + 2);
    sf::View shaken(sf::FloatRect(6, -4, 392, 292));
    target.setView(shaken);
    throughLayer(corners);
    EXPECT_EQ(glow.LayerRenders(), before + 3) << "a moved view reused the old layer";
    target.setView(target.getDefaultView());
    throughLayer(shimmer);
    throughLayer(corners);
    EXPECT_EQ(glow.LayerRenders(), before + 3) << "recent layers were not kept";
}

// Wide glows gathered by a frame's pass reach the picture through the
// half-size layer, with the corner lights when those are drawn, in one pass: the picture is
// the direct one up to rounding and the layer's softening. Small glows are drawn at once, as
// sharp as ever.
TEST(GlowBatchTest, WideGlowsGoThroughTheLayerAndSmallOnesStaySharp) {
    WorldHarness world;
    KE::GlowRenderer& glow = world.World().glowRenderer;
    const std::vector<GlowCase> wide = {
        {120, 100, 70, 0.6f, 0.5f, 0.2f, 1, 1, 0}, {260, 180, 50, 0.8f, 0.3f, 0.1f, 1.5f, 1, 30},
        {200, 150, 90, 0.2f, 0.4f, 0.7f, 1, 1, 0},
    };
    // A stretched glow is as sharp as its narrow side.
    const std::vector<GlowCase> small = {{60, 240, 10, 0.2f, 0.4f, 0.7f, 1, 1, 0}, {340, 60, 12, 1, 1, 1, 1, 1, 0},
                                         {300, 250, 20, 0.8f, 0.3f, 0.1f, 2, 0.5f, 30}};
    const std::vector<GlowCase> corners = {{-50, -50, 620, 0.02f, 0.07f, 0.15f, 1, 1, 0, kWide},
                                           {450, 350, 620, 0.04f, 0.09f, 0.18f, 1, 1, 0, kWide}};
    std::vector<GlowCase> all = wide;
    all.insert(all.end(), small.begin(), small.end());

    sf::RenderTexture target;
    target.create(400, 300);
    const auto soft = [&](bool withCorners) {
        target.clear(sf::Color::Black);
        KE::GlowBatch lights(glow, target, KE::GlowBatch::WideLights::Gathered);
        for (const GlowCase& g : all) lights.Add(Light(g));
        EXPECT_EQ(lights.Gathered(), wide.size());
        EXPECT_EQ(lights.Waiting(), small.size());
        lights.Flush();
        if (withCorners) {
            lights.AddKeptLights(Lights(corners).data(), corners.size());
            EXPECT_EQ(lights.Gathered(), 0u) << "the corner lights' pass left the wide glows behind";
        }
        lights.Finish();
        target.display();
        return target.getTexture().copyToImage();
    };
    const Difference alone = Compare(Render(glow, all, false), soft(false));
    EXPECT_GT(alone.lit, 50000);
    EXPECT_LE(alone.worst, 4);
    std::vector<GlowCase> lit = all;
    lit.insert(lit.end(), corners.begin(), corners.end());
    EXPECT_LE(Compare(Render(glow, lit, false), soft(true)).worst, 4);

    // A pass that does not gather draws every glow sharp, however wide.
    KE::GlowBatch sharp(glow, target);
    sharp.Add({120, 100, 70, 0.6f, 0.5f, 0.2f});
    EXPECT_EQ(sharp.Waiting(), 1u);
    EXPECT_EQ(sharp.Gathered(), 0u);
}

// The background is copied from a texture made once: the copy must give the pixels of the
// scaled sprite, be remade when the view changes and holds still, and not be remade while
// the view moves every frame (a shake), when the copy is stretched over the moving view.
TEST(GlowBatchTest, BackdropCopyMatchesTheScaledPictureAndFollowsTheView) {
    WorldHarness world;
    sf::Texture picture;
    ASSERT_TRUE(picture.loadFromFile("data/background.png"));
    picture.setSmooth(true);
    sf::Sprite sprite(picture);
    sprite.setScale(0.8333333f, 0.8333333f);
    sprite.setPosition(0.0f, -50.0f);
    sf::RenderTexture target;
    target.create(640, 360);
    const sf::View logical(sf::FloatRect(0, 0, 1600, 900));
    const auto frame = [&](KE::BackdropCache* cache, const sf::View& view) {
        target.setView(view);
        target.clear(sf::Color::Black);
        if (cache)
            cache->Draw(target, sprite);
        else
            target.draw(sprite);
        target.display();
        return target.getTexture().copyToImage();
    };
    KE::BackdropCache cache;
    const sf::Image direct = frame(nullptr, logical);
    EXPECT_EQ(Compare(direct, frame(&cache, logical)).worst, 0);
    EXPECT_EQ(cache.Rebuilds(), 0u) << "a view seen once is drawn straight";
    EXPECT_EQ(Compare(direct, frame(&cache, logical)).worst, 0);
    EXPECT_EQ(cache.Rebuilds(), 1u);
    const Difference copied = Compare(direct, frame(&cache, logical));
    EXPECT_EQ(copied.worst, 0) << "the copy differs from the picture";
    EXPECT_GT(copied.lit, 200000);
    EXPECT_EQ(cache.Rebuilds(), 1u);

    // Views that leave the copy's world (moved past its edge) are drawn straight.
    for (int i = 1; i < 5; ++i) {
        sf::View shaken(sf::FloatRect(static_cast<float>(i * 3), static_cast<float>(-i), 1590, 890));
        EXPECT_EQ(Compare(frame(nullptr, shaken), frame(&cache, shaken)).worst, 0);
    }
    KE::BackdropCache drawing;
    drawing.mBlitMoved = false;
    frame(&drawing, logical);
    frame(&drawing, logical);
    // Views within it, zoomed in and jittered as the screen's shake does it, get the copy
    // stretched over them: the same picture, resampled once more (a lone star pixel may repeat).
    for (int i = 0; i < 5; ++i) {
        const float z = 0.2f * static_cast<float>(i + 1);
        sf::View shaken;
        shaken.setSize(1600.0f - 16.0f * z, 900.0f - 16.0f * z);
        shaken.setCenter(800.0f + static_cast<float>(i * 3 - 6) * z, 450.0f + static_cast<float>(4 - 2 * i) * z);
        const sf::Image straight = frame(nullptr, shaken), stretched = frame(&cache, shaken);
        double sum = 0.0;
        int far = 0;
        for (unsigned y = 0; y < 360; ++y)
            for (unsigned x = 0; x < 640; ++x) {
                const sf::Color p = straight.getPixel(x, y), q = stretched.getPixel(x, y);
                const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                sum += d;
                if (d > 24) ++far;
            }
        EXPECT_LT(sum / (640.0 * 360.0), 2.0) << "shake " << i;
        EXPECT_LT(far, 640 * 360 / 200) << "shake " << i;
        // The stretched copy goes out as blits of blocks moved by whole pixels: each pixel
        // takes the copy's pixel that the stretched draw of a cache without blits takes, but
        // where a pixel's middle falls on the edge between two of the copy's, which the two
        // round apart: at most one row or column of the window.
        const sf::Image drawn = frame(&drawing, shaken);
        int differ = 0;
        for (unsigned y = 0; y < 360; ++y)
            for (unsigned x = 0; x < 640; ++x) differ += drawn.getPixel(x, y) != stretched.getPixel(x, y);
        EXPECT_LE(differ, 640) << "shake " << i;
    }
    EXPECT_EQ(cache.Rebuilds(), 1u) << "a moving view remade the copy";
    // Back to the still view, the kept copy serves again; a new still view gets its own.
    EXPECT_EQ(Compare(direct, frame(&cache, logical)).worst, 0);
    EXPECT_EQ(cache.Rebuilds(), 1u);
    const sf::View other(sf::FloatRect(100, 50, 1400, 800));
    frame(&cache, other);
    frame(&cache, other);
    EXPECT_EQ(cache.Rebuilds(), 2u);
    EXPECT_EQ(Compare(frame(nullptr, other), frame(&cache, other)).worst, 0);
}

// Gathered lights on their own are added back only over the tiles their quads touch: the
// picture must be the whole-window pass's to the pixel (lights turned, stretched, crossing the
// window's edges, under a scaled view), and a lone small light must not cost the whole window.
TEST(GlowBatchTest, GatheredLightsAreAddedOverTheTilesTheyTouchAndGiveTheWholePassPicture) {
    WorldHarness world;
    KE::GlowRenderer& glow = world.World().glowRenderer;
    sf::RenderTexture target;
    target.create(640, 360);
    target.setView(sf::View(sf::FloatRect(0, 0, 1600, 900)));
    const std::vector<std::vector<GlowCase>> scenes = {
        {{800, 450, 30, 0.8f, 0.25f, 0.1f, 1, 1, 0}},
        {{100, 120, 50, 0.84f, 0.13f, 0.08f, 1.4f, 0.5f, 35}, {1590, 880, 60, 0.2f, 0.4f, 0.7f, 1, 1, 0},
         {-20, 500, 45, 0.6f, 0.5f, 0.2f, 3, 0.7f, -80}, {900, 20, 200, 0.7f, 0.5f, 0.2f, 1, 1, 0},
         {1200, 600, 16, 1.5f, 1.2f, 1.0f, 1, 1, 0}},
        // Laser bolts flying every way, and an explosion's light wider than the window.
        {{300, 200, 50, 0.84f, 0.13f, 0.08f, 1.4f, 0.5f, 150}, {500, 300, 50, 0.84f, 0.13f, 0.08f, 1.4f, 0.5f, -30},
         {700, 400, 50, 0.87f, 0.13f, 0.32f, 1.4f, 0.5f, 210}, {900, 500, 50, 0.84f, 0.13f, 0.08f, 1.4f, 0.5f, 330}},
        {{800, 450, 530, 0.7f, 0.5f, 0.2f, 1, 1, 0}},
    };
    for (const auto& scene : scenes) {
        std::size_t cover = 0;
        const auto frame = [&](bool wholeWindow) {
            target.clear(sf::Color(40, 30, 60));
            sf::RectangleShape stripe({1600, 200});
            stripe.setPosition(0, 350);
            stripe.setFillColor(sf::Color(90, 140, 70));
            target.draw(stripe);
            KE::GlowBatch lights(glow, target, KE::GlowBatch::WideLights::Gathered);
            for (const GlowCase& g : scene) lights.Add(Light(g));
            lights.Flush();
            if (wholeWindow) {
                // A black corner light sends the gathered lights through the whole-window pass.
                const KE::GlowLight black{0, 0, 620, 0, 0, 0};
                lights.AddKeptLights(&black, 1);
            }
            lights.Finish();
            cover = lights.LastCover();
            target.display();
            return target.getTexture().copyToImage();
        };
        const sf::Image whole = frame(true);
        const sf::Image covered = frame(false);
        EXPECT_EQ(Compare(whole, covered).worst, 0) << scene.size() << " lights";
        EXPECT_GT(cover, 0u);
        if (&scene == &scenes.front()) {
            EXPECT_LT(cover, 640u * 360u / 4u) << "a small light covered the window";
        }
        // The same under a shaken view (zoomed in a little, off centre): quad corners land on
        // other fractions of a pixel, which once tipped a side's inward direction the wrong way.
        sf::View shaken;
        shaken.setSize(1588, 888);
        shaken.setCenter(805, 446);
        target.setView(shaken);
        const sf::Image shakenWhole = frame(true);
        EXPECT_EQ(Compare(shakenWhole, frame(false)).worst, 0) << scene.size() << " lights, shaken";
        target.setView(sf::View(sf::FloatRect(0, 0, 1600, 900)));
    }
    // Nothing gathered, nothing added.
    target.clear(sf::Color(40, 30, 60));
    KE::GlowBatch(glow, target, KE::GlowBatch::WideLights::Gathered).Finish();
    target.display();
    const sf::Image empty = target.getTexture().copyToImage();
    EXPECT_EQ(empty.getPixel(320, 180), sf::Color(40, 30, 60));
}

// A still light over the whole background is painted into the kept copy, one copy per
// variant: the copy gives the background with the light added after it, and says whether the
// light is in; a moving view that leaves the copy's world draws the background alone and
// leaves the light to the caller.
TEST(GlowBatchTest, BackdropCopyCarriesTheStillLightOfEachVariant) {
    WorldHarness world;
    sf::Texture picture;
    ASSERT_TRUE(picture.loadFromFile("data/background.png"));
    sf::Sprite sprite(picture);
    sprite.setScale(0.8333333f, 0.8333333f);
    sf::RenderTexture target;
    target.create(640, 360);
    const sf::View logical(sf::FloatRect(0, 0, 1600, 900));
    const sf::Color tints[3] = {sf::Color(60, 0, 0), sf::Color(0, 60, 0), sf::Color(0, 0, 60)};
    const auto light = [&](int variant) {
        return [&, variant](sf::RenderTarget& t) {
            sf::RectangleShape patch({700, 400});
            patch.setPosition(100, 200);
            patch.setFillColor(tints[variant]);
            t.draw(patch, sf::RenderStates(sf::BlendAdd));
        };
    };
    const auto frame = [&](KE::BackdropCache* cache, const sf::View& view, int variant, bool* lit) {
        target.setView(view);
        target.clear(sf::Color::Black);
        if (cache) {
            *lit = cache->Draw(target, sprite, variant, light(variant));
        } else {
            target.draw(sprite);
            light(variant)(target);
        }
        target.display();
        return target.getTexture().copyToImage();
    };
    KE::BackdropCache cache;
    bool lit = true;
    frame(&cache, logical, 0, &lit);
    EXPECT_FALSE(lit) << "a view seen once is drawn straight, without the light";
    for (int round = 0; round < 2; ++round)
        for (int variant = 0; variant < 3; ++variant) {
            const sf::Image expected = frame(nullptr, logical, variant, nullptr);
            EXPECT_EQ(Compare(expected, frame(&cache, logical, variant, &lit)).worst, 0) << "variant " << variant;
            EXPECT_TRUE(lit);
        }
    EXPECT_EQ(cache.Rebuilds(), 3u) << "each variant is painted once and kept";
    for (int i = 1; i < 4; ++i) {
        const sf::View past(sf::FloatRect(static_cast<float>(i * 4), 0, 1600, 900));
        frame(&cache, past, i % 3, &lit);
        EXPECT_FALSE(lit) << "a view past the copy's world drew the light";
        const sf::View within(sf::FloatRect(static_cast<float>(i * 2), 4, 1590, 890));
        frame(&cache, within, i % 3, &lit);
        EXPECT_TRUE(lit) << "the stretched copy lost its light";
    }
    EXPECT_EQ(cache.Rebuilds(), 3u);
}

}  // namespace
