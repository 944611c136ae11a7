/*
 * Draws particles, a glow, bars and orbs into off-screen SFML targets and checks the resulting
 * vertices, batch counts and pixels. The fixture writes small generated images before it builds
 * the asset manager, so the size of each particle texture is known to the tests. The batch tests
 * go round the asset manager: they spawn from a TParticle template, add the result to a bare
 * system, call BuildBatches and read the batches. The pixel tests load through the asset manager,
 * stop if the core's exit code is no longer 0, then draw and copy the target back into an image.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <boost/filesystem.hpp>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "assets/AssetManager.h"
#include "app/Core.h"
#include "world/ParticleManager.h"
#include "base/TimeSource.h"
#include "ui/PauseState.h"
#include "world/WorldClock.h"
#include "world/particles/EnemyExplosionSystem.h"
#include "world/ParticleSystem.h"
#include "render/BarSet.h"
#include "render/GlowRenderer.h"
#include "TempGameDir.h"

using KE::Core;
using KE::EnemyExplosionSystem;
using KE::ParticleManager;
using KE::ParticleSystem;
using KE::TParticle;
using KETest::ReadFile;

namespace {

// A soft white disc: the look of the particle images, in a size the test knows.
sf::Image SoftDisc(unsigned size) {
    sf::Image image;
    image.create(size, size, sf::Color::Transparent);
    // Distances run from pixel centres and are divided by this radius, so 0 is the middle and 1
    // the rim. In a disc of 32, pixel (16, 16) lies at 0.707 / 16 = 0.044 and gets alpha 243,
    // while the corners lie at 1.37 and stay transparent.
    const float r = size / 2.0f;
    for (unsigned y = 0; y < size; ++y)
        for (unsigned x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            if (d < 1.0f) image.setPixel(x, y, sf::Color(255, 255, 255, static_cast<sf::Uint8>((1.0f - d) * 255)));
        }
    return image;
}

sf::Image Filled(unsigned w, unsigned h, sf::Color color) {
    sf::Image image;
    image.create(w, h, color);
    return image;
}

// Takes the strongest channel and ignores alpha, so light of one pure colour counts as much as
// white of the same level.
int Brightness(const sf::Color& c) { return std::max({c.r, c.g, c.b}); }

// Hands ready-made particles straight to AddParticle, so a test decides exactly what is in the
// list. The overrides are empty because the tests set the textures on their particles themselves.
class TestSystem : public ParticleSystem {
public:
    void LoadTextures() override {}
    void Emit(int) override {}
    void Add(const TParticle& particle) { AddParticle(particle); }
};

class ParticleRenderTest : public ::testing::Test {
protected:
    // The images and the shader have to be in place before a test registers a system or calls an
    // Init that loads them. The context holds plain pointers into core, which is declared before
    // it and so outlives it.
    ParticleRenderTest() : core(1, argv) {
        boost::filesystem::create_directory("data");
        SoftDisc(32).saveToFile("data/explosion_particle.png");
        SoftDisc(16).saveToFile("data/mini_particle.png");
        boost::filesystem::copy_file(std::string(TALYMAR_SHADER_SOURCE) + "/spriteball.fx", "data/spriteball.fx");
        core.mAssetManager = std::make_unique<KE::AssetManager>(&core);
        context.host = &core;
        context.assets = core.mAssetManager.get();
        context.log = &core.mLog;
        KE::TimeSource::SetManual(true);
    }
    // Both settings are changed through calls that belong to no fixture object, so without this
    // reset they would carry over into the next test of the same process.
    ~ParticleRenderTest() override {
        KE::SetGamePaused(false);
        KE::TimeSource::SetManual(false);
    }
    std::string Log() { return ReadFile(dir.File("log.txt")); }
    // The target must be displayed before its texture is read, since SFML updates the texture
    // there. The check on create is an EXPECT because a fatal ASSERT cannot be used in a function
    // that returns a value.
    sf::Image Render(const std::function<void(sf::RenderTexture&)>& draw, unsigned w = 400, unsigned h = 200) {
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(w, h));
        target.clear(sf::Color::Black);
        draw(target);
        target.display();
        return target.getTexture().copyToImage();
    }

    // Members are built in the order they stand here: the directory exists before Core is
    // constructed and is removed after Core is gone.
    KETest::TempGameDir dir;
    // The particle systems' timers run on a world clock of the test's own.
    KE::WorldClock clock;
    // Refers to clock, so it has to stay below it: the scope then ends before the clock is
    // destroyed.
    KE::WorldClock::Scope clockScope{clock};
    char arg0[8] = "talymar";
    // Must stay above core, whose constructor call receives this array; declared later, it would
    // be passed on before its pointer was set.
    char* argv[1] = {arg0};
    Core core;
    KE::WorldContext context;
};

TEST_F(ParticleRenderTest, RegistrationLogsAndLoadsTheTextures) {
    ParticleManager manager(&context);
    EXPECT_NE(Log().find("ParticleManager::Init() ParticleManager initialized\n"), std::string::npos);
    auto* system = manager.Register(std::make_unique<EnemyExplosionSystem>());
    EXPECT_NE(Log().find("ParticleManager::RegisterParticleSystem() Registering new system\n"), std::string::npos);
    EXPECT_EQ(system->mContext, &context);
    system->Emit(1);
    // One emitted unit gives an ember and then a spark. The count is asserted first because the
    // lines below index both, and the images' different sizes tell which texture each one got.
    ASSERT_EQ(system->ParticleCount(), 2u);
    ASSERT_NE(system->Particles()[0].mTexture, nullptr);
    ASSERT_NE(system->Particles()[1].mTexture, nullptr);
    EXPECT_EQ(system->Particles()[0].mTexture->getSize(), sf::Vector2u(32, 32));  // ember
    EXPECT_EQ(system->Particles()[1].mTexture->getSize(), sf::Vector2u(16, 16));  // spark
    EXPECT_EQ(core.ExitCode(), 0);
}

// Uses sf::Sprite as the reference: a batch's quad must have the corners that a sprite with the
// same centre, rotation and scale would have. In the second case the quad runs from (-16, -16) to
// (16, 16).
TEST_F(ParticleRenderTest, QuadsMatchTheSpriteTransform) {
    sf::Texture texture;
    ASSERT_TRUE(texture.loadFromImage(SoftDisc(32)));
    TestSystem system;
    const struct {
        float x, y, rotation, scale;
    } cases[] = {{50.0f, 60.0f, 30.0f, 0.7f}, {0.0f, 0.0f, 0.0f, 1.0f}, {-20.0f, 300.5f, 359.0f, 2.25f}};
    for (const auto& c : cases) {
        TParticle kind(&system);
        // Both ends of each range are equal, so the random source passed to Spawn leaves no spread
        // in rotation or scale and the sprite below can be given the same values.
        kind.mRotationRange = {c.rotation, c.rotation};
        kind.mScaleRange = {c.scale, c.scale};
        kind.SetTexture(&texture);
        kind.Spawn({c.x, c.y}, 0.0, 0.0, system.SpawnRandom());
        // The system is shared by the cases; without clearing it, the previous particle would add
        // four more vertices to the batch.
        system.Particles().clear();
        system.Add(kind);
        system.BuildBatches();
        ASSERT_EQ(system.BatchCount(), 1u);
        const ParticleSystem::Batch& batch = system.Batches()[0];
        ASSERT_EQ(batch.used, 4u);

        sf::Sprite sprite(texture);
        sprite.setOrigin(16.0f, 16.0f);
        sprite.setPosition(c.x, c.y);
        sprite.setRotation(c.rotation);
        sprite.setScale(c.scale, c.scale);
        // Clockwise from the top left, in texture pixels. The order matters, as vertex i is
        // compared with corner i, and the same numbers serve as the expected texture coordinates.
        const sf::Vector2f corners[4] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
        for (int i = 0; i < 4; ++i) {
            const sf::Vector2f expected = sprite.getTransform().transformPoint(corners[i]);
            EXPECT_NEAR(batch.vertices[i].position.x, expected.x, 1e-3) << "corner " << i;
            EXPECT_NEAR(batch.vertices[i].position.y, expected.y, 1e-3) << "corner " << i;
            EXPECT_EQ(batch.vertices[i].texCoords, corners[i]);
            EXPECT_EQ(batch.vertices[i].color, sf::Color::White);
        }
    }
}

TEST_F(ParticleRenderTest, OneBatchPerTextureUnlessAlphaOrderMatters) {
    sf::Texture a, b;
    ASSERT_TRUE(a.loadFromImage(SoftDisc(8)));
    ASSERT_TRUE(b.loadFromImage(SoftDisc(4)));
    const struct {
        const char* name;
        KE::ParticleBlend blends[6];
        std::size_t batches;
    } cases[] = {
        {"all additive", {KE::ParticleBlend::Add, KE::ParticleBlend::Add, KE::ParticleBlend::Add,
                          KE::ParticleBlend::Add, KE::ParticleBlend::Add, KE::ParticleBlend::Add}, 2},
        // Alpha blending is drawn in list order: a, b, a, b, a, b stays six runs.
        {"all alpha", {KE::ParticleBlend::Alpha, KE::ParticleBlend::Alpha, KE::ParticleBlend::Alpha,
                       KE::ParticleBlend::Alpha, KE::ParticleBlend::Alpha, KE::ParticleBlend::Alpha}, 6},
        // Additive ones after an alpha one cannot join the additive batches under it.
        {"mixed", {KE::ParticleBlend::Add, KE::ParticleBlend::Add, KE::ParticleBlend::Alpha,
                   KE::ParticleBlend::Add, KE::ParticleBlend::Add, KE::ParticleBlend::Add}, 5},
    };
    // In the mixed case the runs are: particle 0 (a), 1 (b), the alpha particle 2 (a), then 3 and
    // 5 together (b), and 4 (a), which makes five. Additive particles can share a batch across
    // others because the order of adding light does not change the sum.
    for (const auto& c : cases) {
        TestSystem system;
        for (int i = 0; i < 6; ++i) {
            TParticle kind(&system);
            kind.mBlend = c.blends[i];
            kind.SetTexture(i % 2 == 0 ? &a : &b);
            kind.Spawn({10.0f * i, 0.0f}, 0.0, 0.0, system.SpawnRandom());
            system.Add(kind);
        }
        system.BuildBatches();
        EXPECT_EQ(system.BatchCount(), c.batches) << c.name;
        // Four vertices make a quad, so this sum shows that merging neither dropped nor doubled a
        // particle.
        std::size_t quads = 0;
        for (std::size_t i = 0; i < system.BatchCount(); ++i) quads += system.Batches()[i].used / 4;
        EXPECT_EQ(quads, 6u) << c.name;
    }
}

TEST_F(ParticleRenderTest, ExplosionAndGlowLightTheirPlacesOnly) {
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(400, 200));
    ParticleManager manager(&context);
    auto* explosion = manager.Register(std::make_unique<EnemyExplosionSystem>());
    // Both random sources are seeded before Emit, so that the placement and look of the particles
    // repeat from run to run and the pixel limits below hold.
    explosion->SpawnRandom().Seed(3u);
    explosion->PlacementRandom().Seed(4u);
    explosion->SetEmitterPosition(100.0f, 100.0f);
    explosion->Emit(6);
    KE::GlowRenderer glow;
    glow.Init(*core.mAssetManager);
    ASSERT_EQ(core.ExitCode(), 0) << Log();

    target.clear(sf::Color::Black);
    explosion->DrawTo(target);
    EXPECT_EQ(explosion->BatchCount(), 2u);  // embers and sparks: one draw call each
    glow.DrawTo(target, 300.0f, 100.0f, 16.0f, 1.0f, 0.6f, 0.2f, 1.0f, 1.0f, 0.0f);
    // The size of 16 passed to DrawTo becomes a scale of 16 / 120, about 0.133.
    EXPECT_FLOAT_EQ(glow.Placement().getScale().x, 16.0f / 120.0f);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();

    int brightest = 0;
    for (unsigned y = 40; y < 160; ++y)
        for (unsigned x = 40; x < 160; ++x) brightest = std::max(brightest, Brightness(image.getPixel(x, y)));
    EXPECT_GT(brightest, 120) << "the explosion did not show";

    // The glow's core blooms towards white; a little off it the light has the glow's colour.
    EXPECT_GT(Brightness(image.getPixel(300, 100)), 240);
    // Twelve pixels right of the centre; the order red, green, blue follows the colour 1.0, 0.6,
    // 0.2 passed above.
    const sf::Color ring = image.getPixel(312, 100);
    EXPECT_GT(ring.r, 60);
    EXPECT_GT(ring.r, ring.g);
    EXPECT_GT(ring.g, ring.b);

    // Nothing outside the explosion's reach on the left half (an ember sits up to 40 pixels off
    // in x and y and is at most 1.4 × 16 pixels in radius), and the glow fades out well inside
    // its 200-pixel quad (which reaches the right-hand corners).
    int stray = 0;
    // The farthest ember centre is hypot(40, 40) = 56.6 pixels off, and its radius of 22.4 brings
    // that to 79, just inside the limit of 82. The glow's quad starts at x = 200, so it adds
    // nothing here.
    for (unsigned y = 0; y < 200; ++y)
        for (unsigned x = 0; x < 200; ++x)
            if (std::hypot(x - 100.0, y - 100.0) > 82.0 && Brightness(image.getPixel(x, y)) > 2) ++stray;
    EXPECT_EQ(stray, 0);
    for (const auto& corner : {sf::Vector2u(0, 0), sf::Vector2u(399, 0), sf::Vector2u(0, 199), sf::Vector2u(399, 199),
                               sf::Vector2u(201, 1), sf::Vector2u(300, 2), sf::Vector2u(398, 100)})
        EXPECT_LE(Brightness(image.getPixel(corner.x, corner.y)), 2) << corner.x << "," << corner.y;
}

TEST_F(ParticleRenderTest, BarAndOrbShowTheirValue) {
    // The background is grey and the foreground white so that the same tint gives two different
    // greens. The border is transparent so that it cannot cover the pixels sampled below.
    Filled(600, 50, sf::Color(64, 64, 64)).saveToFile("data/bar_background.png");
    Filled(600, 50, sf::Color::White).saveToFile("data/bar_foreground.png");
    Filled(33, 50, sf::Color::White).saveToFile("data/bar_glow.png");
    Filled(3, 50, sf::Color(255, 0, 255)).saveToFile("data/bar_divider.png");
    Filled(600, 50, sf::Color::Transparent).saveToFile("data/bar_border.png");
    // Frame f of the orb sheet is filled with red level 2 f, so the drawn pixel names the frame.
    sf::Image orb;
    orb.create(1500, 1500);
    // Ten frames to a row: frame 49 sits in column 9 of row 4, its top left at (1350, 600). The
    // highest level, 2 × 99 = 198, still fits a byte.
    for (unsigned f = 0; f < 100; ++f)
        for (unsigned y = 0; y < 150; ++y)
            for (unsigned x = 0; x < 150; ++x)
                orb.setPixel((f % 10) * 150 + x, (f / 10) * 150 + y, sf::Color(static_cast<sf::Uint8>(2 * f), 0, 0));
    orb.saveToFile("data/orbbar.png");
    Filled(150, 150, sf::Color::White).saveToFile("data/ringbar.png");
    KE::BarSet bars;
    bars.Init(*core.mAssetManager);
    ASSERT_EQ(core.ExitCode(), 0) << Log();

    // The target is larger than Render's default because the bar reaches x = 610 and the orbs
    // reach down to about y = 218.
    const sf::Image image = Render([&](sf::RenderTexture& target) {
        bars.DrawBarTo(target, 0.5f, sf::Color(0, 255, 0), 10.0f, 20.0f);
        bars.DrawOrbTo(target, 0.5f, sf::Color::White, 300.0f, 150.0f);
        bars.DrawOrbTo(target, 1.0f, sf::Color::White, 100.0f, 150.0f);
    }, 700, 240);
    // Fill up to 290 + 11 pixels, then the tinted background.
    EXPECT_EQ(image.getPixel(10 + 100, 45), sf::Color(0, 255, 0));
    // The background's 64 under a pure green tint keeps its green and loses red and blue. All bar
    // samples are taken at y = 45, the middle of a bar 50 pixels high that starts at 20.
    EXPECT_EQ(image.getPixel(10 + 400, 45), sf::Color(0, 64, 0));
    // The divider 7 pixels past the fill's end, 3 wide; the tip's glow just before it.
    EXPECT_EQ(image.getPixel(10 + 298, 45), sf::Color(255, 0, 255));
    // Magenta under the green tint would have come out black, so the sample before this one also
    // shows that the divider is drawn untinted. This one is past both divider and fill.
    EXPECT_EQ(image.getPixel(10 + 303, 45), sf::Color(0, 64, 0));
    const sf::Color tip = image.getPixel(10 + 280, 45);
    EXPECT_GT(tip.r, 150);  // white added over the green fill
    EXPECT_EQ(tip.g, 255);
    // The orbs show frames 49 and 99, 0.9 × 150 = 135 pixels across.
    EXPECT_EQ(image.getPixel(300, 150).r, 98);
    // Red is twice the frame number: 98 for frame 49 at half value, 198 for the last frame at full
    // value.
    EXPECT_EQ(image.getPixel(100, 150).r, 198);
    // Half of 135 is 67.5, so 66 pixels from the centre is still on the orb and 69 is off it.
    EXPECT_EQ(image.getPixel(300 + 66, 150).r, 98);
    EXPECT_EQ(image.getPixel(300 + 69, 150).r, 0);
}

}  // namespace
