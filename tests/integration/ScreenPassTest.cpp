#include <gtest/gtest.h>

#include <SFML/Graphics.hpp>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "assets/ShaderAsset.h"
#include "world/GameCore.h"
#include "render/OutlinedTextBatch.h"
#include "ui/ScreenManager.h"
#include "platform/ScreenshotWriter.h"
#include "CoreHarness.h"

using KETest::CoreHarness;

namespace {

// A screen that only draws: no content, input or updates of its own.
class DrawingScreen : public KE::TScreen {
public:
    void LoadContent() override {}
    void UnloadContent() override {}
    void HandleInput() override {}
    void HandleEvent(const sf::Event&) override {}
    void Update() override {}
};

// A busy, colourful picture: bands of every brightness, so a pass that darkens, blooms or
// bends anything shows up in the pixels.
class PictureScreen : public DrawingScreen {
public:
    void Draw(sf::RenderWindow& window) override {
        for (int i = 0; i < 16; ++i) {
            sf::RectangleShape band({100.0f, 900.0f});
            band.setPosition(100.0f * static_cast<float>(i), 0.0f);
            const auto v = static_cast<sf::Uint8>(i * 17);
            band.setFillColor(sf::Color(v, static_cast<sf::Uint8>(255 - v), static_cast<sf::Uint8>((i * 71) % 256)));
            window.draw(band);
        }
        sf::CircleShape sun(120.0f);
        sun.setPosition(700.0f, 300.0f);
        sun.setFillColor(sf::Color::White);
        window.draw(sun);
    }
};

// A dark sky with a few bright things, near the middle and at the edges: the glare's bloom
// is black over most of it.
class DarkSkyScreen : public DrawingScreen {
public:
    void Draw(sf::RenderWindow& window) override {
        sf::RectangleShape sky({1600.0f, 900.0f});
        sky.setFillColor(sf::Color(12, 18, 40));
        window.draw(sky);
        const struct {
            float x, y, radius;
            sf::Color colour;
        } spots[] = {{640.0f, 300.0f, 40.0f, sf::Color::White},
                     {3.0f, 10.0f, 9.0f, sf::Color(255, 200, 60)},
                     {1200.0f, 690.0f, 25.0f, sf::Color(90, 200, 255)},
                     {300.0f, 620.0f, 2.0f, sf::Color(250, 250, 250)}};
        for (const auto& spot : spots) {
            sf::CircleShape light(spot.radius);
            light.setPosition(spot.x - spot.radius, spot.y - spot.radius);
            light.setFillColor(spot.colour);
            window.draw(light);
        }
        sf::RectangleShape streak({500.0f, 2.0f});
        streak.setPosition(700.0f, 1.0f);
        streak.setFillColor(sf::Color(255, 120, 200));
        window.draw(streak);
    }
};

// How many pixels differ, and by how much at most in any channel.// How many pixels differ, and by how much at most in any channel.
std::pair<int, int> Difference(const sf::Image& a, const sf::Image& b) {
    int count = 0, most = 0;
    const std::size_t bytes = static_cast<std::size_t>(a.getSize().x) * a.getSize().y * 4;
    const sf::Uint8* p = a.getPixelsPtr();
    const sf::Uint8* q = b.getPixelsPtr();
    for (std::size_t i = 0; i < bytes; i += 4) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(p[i + c] - q[i + c]));
        if (d > 0) ++count;
        most = std::max(most, d);
    }
    return {count, most};
}

bool SamePixels(const sf::Image& a, const sf::Image& b) {
    if (a.getSize() != b.getSize()) return false;
    const std::size_t bytes = static_cast<std::size_t>(a.getSize().x) * a.getSize().y * 4;
    return std::memcmp(a.getPixelsPtr(), b.getPixelsPtr(), bytes) == 0;
}

sf::Image FrameOf(KE::Core& core, bool skipIdlePasses) {
    core.mSkipIdlePasses = skipIdlePasses;
    core.DrawFrame();
    return KE::ScreenshotWriter::Capture(core.mWindow);
}

// The largest difference of a pixel's channel, and of a channel's mean over square blocks.
struct BlockDifference {
    int pixel = 0;
    double block = 0.0;
};
BlockDifference CompareBlocks(const sf::Image& a, const sf::Image& b, unsigned side) {
    BlockDifference d;
    const sf::Vector2u size = a.getSize();
    for (unsigned by = 0; by + side <= size.y; by += side)
        for (unsigned bx = 0; bx + side <= size.x; bx += side) {
            double sum[3] = {0.0, 0.0, 0.0};
            for (unsigned y = by; y < by + side; ++y)
                for (unsigned x = bx; x < bx + side; ++x) {
                    const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
                    const int c[3] = {p.r - q.r, p.g - q.g, p.b - q.b};
                    for (int k = 0; k < 3; ++k) {
                        sum[k] += c[k];
                        d.pixel = std::max(d.pixel, std::abs(c[k]));
                    }
                }
            for (double s : sum) d.block = std::max(d.block, std::abs(s) / (side * side));
        }
    return d;
}

class ScreenPasses : public ::testing::Test {
protected:
    void SetUp() override {
        h.Init();
        h.core->mCursor = nullptr;  // the cursor follows the real pointer: keep it out of the frames
        h.core->mScreenManager->RegisterScreen(std::make_unique<PictureScreen>(), "picture", true, false);
    }
    // The game's font, for the text cases.
    static bool LoadGameFont(sf::Font& font) { return font.loadFromFile(TALYMAR_DATA_SOURCE "/upheaval.ttf"); }
    // The game's view: a 1600x900 world on whatever window there is (each case has a core of
    // its own, so nothing needs putting back).
    void UseGameView() { h.core->mWindow.setView(sf::View(sf::FloatRect(0.0f, 0.0f, 1600.0f, 900.0f))); }
    CoreHarness h;
};

}  // namespace

TEST_F(ScreenPasses, SkippedAndReducedPassesGiveThePicturesOfFullOnes) {
    KE::Core& core = *h.core;
    ASSERT_TRUE(core.mFadeShader->IsLoaded());
    ASSERT_TRUE(core.mGlareShader->IsLoaded());
    struct Case {
        float fade, glare;
    };
    const Case cases[] = {{1.0f, 0.0f}, {0.0f, 0.0f}, {0.37f, 0.0f}, {1.0f, 0.6f}, {0.0f, 0.6f}};
    sf::Image untouched;
    for (const Case& c : cases) {
        core.mFadePhase = c.fade;
        core.mFadeShader->GetAsset()->setUniform("phase", c.fade);
        core.mGlare = c.glare;
        const sf::Image skipped = FrameOf(core, true);
        const sf::Image full = FrameOf(core, false);
        if (c.glare > 0.0f && c.fade > 0.0f) {
            // The glare's bloom is made at a quarter size: a blur of the same picture, not the same
            // pixels. It must stay close to the one-pass glare everywhere.
            double sum = 0.0;
            int worst = 0;
            const sf::Vector2u size = full.getSize();
            for (unsigned y = 0; y < size.y; ++y)
                for (unsigned x = 0; x < size.x; ++x) {
                    const sf::Color a = skipped.getPixel(x, y), b = full.getPixel(x, y);
                    const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                    worst = std::max(worst, d);
                    sum += d;
                }
            const double mean = sum / (static_cast<double>(size.x) * size.y);
            // The one-pass bloom's grain is finer: single pixels differ, the picture does not
            // (a bloom left out or misplaced moves the mean by several steps).
            EXPECT_LT(mean, 1.5) << "glare " << c.glare;
            EXPECT_LE(worst, 40) << "glare " << c.glare;
        } else {
            EXPECT_TRUE(SamePixels(skipped, full)) << "fade " << c.fade << " glare " << c.glare;
        }
        if (c.fade == 1.0f && c.glare == 0.0f) untouched = skipped;
        // The passes that do change the picture really ran: nothing here equals the plain one.
        if (c.fade < 1.0f || c.glare > 0.0f) {
            EXPECT_FALSE(SamePixels(skipped, untouched)) << c.fade << " " << c.glare;
        }
        if (c.fade == 0.0f) {
            const sf::Vector2u size = skipped.getSize();
            EXPECT_EQ(skipped.getPixel(size.x / 2, size.y / 2), sf::Color::Black);
            EXPECT_EQ(skipped.getPixel(0, 0), sf::Color::Black);
            EXPECT_EQ(skipped.getPixel(size.x - 1, size.y - 1), sf::Color::Black);
        }
    }
}

// The passes read a copy of the window; where the driver allows, the copy is taken by a blit
// with its rows top first and read mirrored. Both copies give the same glare (the picture
// lifted in place, where a mirrored read would move the sun, and the bloom around it) and the
// same fade, pixel for pixel.
TEST_F(ScreenPasses, PassesOverACopyTakenByBlitLookAsOverAnOrdinaryCopy) {
    KE::Core& core = *h.core;
    core.mSkipIdlePasses = true;
    struct Case {
        float fade, glare;
    };
    for (const Case c : {Case{1.0f, 1.0f}, Case{1.0f, 0.6f}, Case{1.0f, 0.05f}, Case{0.37f, 0.0f}, Case{0.8f, 0.3f}}) {
        core.mFadePhase = c.fade;
        core.mFadeShader->GetAsset()->setUniform("phase", c.fade);
        core.mGlare = c.glare;
        core.mScreenCopy.mUseBlit = true;
        core.DrawFrame();
        if (!core.mScreenCopy.Mirrored()) GTEST_SKIP() << "this driver has no framebuffer blits";
        const sf::Image blitted = KE::ScreenshotWriter::Capture(core.mWindow);
        core.mScreenCopy.mUseBlit = false;
        core.DrawFrame();
        EXPECT_FALSE(core.mScreenCopy.Mirrored());
        const sf::Image copied = KE::ScreenshotWriter::Capture(core.mWindow);
        core.mScreenCopy.mUseBlit = true;
        const std::string which = "fade " + std::to_string(c.fade) + " glare " + std::to_string(c.glare);
        if (c.glare == 0.0f) {
            EXPECT_TRUE(SamePixels(blitted, copied)) << which;
            continue;
        }
        // The bloom's grain follows the copy's rows, so single pixels differ; over blocks of
        // 16x16 pixels the two agree closely, while a picture or bloom read from the wrong row
        // moves whole blocks by tens of steps.
        const BlockDifference d = CompareBlocks(blitted, copied, 16);
        EXPECT_LE(d.block, 10.0) << which;
        EXPECT_LE(d.pixel, 40) << which;
    }
}

// Where the driver lets a program read the pixel it replaces, the glare's compose takes the
// picture from the window itself instead of its copy: the same pixels, over an upright and a
// mirrored copy (which the bloom is read from), for a fresh blast and a fading one.
TEST_F(ScreenPasses, GlareComposedInPlaceLooksAsComposedOverTheCopy) {
    KE::Core& core = *h.core;
    core.mSkipIdlePasses = true;
    if (!core.mGlarePass.ReadsInPlace()) GTEST_SKIP() << "this driver lets no program read its own target";
    core.mFadePhase = 1.0f;
    core.mFadeShader->GetAsset()->setUniform("phase", 1.0f);
    for (const bool blit : {true, false})
        for (const float glare : {1.0f, 0.6f, 0.05f}) {
            core.mGlare = glare;
            core.mScreenCopy.mUseBlit = blit;
            core.mGlarePass.mReadInPlace = true;
            core.DrawFrame();
            ASSERT_TRUE(core.mGlarePass.ReadsInPlace());
            const sf::Image inPlace = KE::ScreenshotWriter::Capture(core.mWindow);
            core.mGlarePass.mReadInPlace = false;
            core.DrawFrame();
            const sf::Image overCopy = KE::ScreenshotWriter::Capture(core.mWindow);
            const std::string which = std::string(blit ? "blitted" : "copied") + " glare " + std::to_string(glare);
            EXPECT_TRUE(SamePixels(inPlace, overCopy)) << which;
            // The glare did run: the picture differs from the one without it.
            core.mGlare = 0.0f;
            core.DrawFrame();
            EXPECT_FALSE(SamePixels(inPlace, KE::ScreenshotWriter::Capture(core.mWindow))) << which;
        }
    core.mGlarePass.mReadInPlace = true;
    core.mScreenCopy.mUseBlit = true;
}

// Over the tiles where the bloom is black the in-place compose only lifts the picture: the
// pixels of the compose over the whole window, and of the compose over the copy, for a dark
// sky with bright things in the middle and along the edges, over either copy.
TEST(GlarePasses, ComposeLeavesOutTheBloomWhereItIsBlackWithTheSamePixels) {
    CoreHarness h;
    h.Init();
    KE::Core& core = *h.core;
    core.mCursor = nullptr;
    core.mScreenManager->RegisterScreen(std::make_unique<DarkSkyScreen>(), "sky", true, false);
    core.mSkipIdlePasses = true;
    KE::GlarePass& pass = core.mGlarePass;
    if (!pass.ReadsInPlace()) GTEST_SKIP() << "this driver lets no program read its own target";
    const sf::Vector2u window = core.mWindow.getSize();
    const unsigned tiles = ((window.x + KE::GlarePass::kDarkTile - 1) / KE::GlarePass::kDarkTile) *
                           ((window.y + KE::GlarePass::kDarkTile - 1) / KE::GlarePass::kDarkTile);
    for (const bool blit : {true, false})
        for (const float glare : {1.0f, 0.3f}) {
            const std::string which = std::string(blit ? "blitted" : "copied") + " glare " + std::to_string(glare);
            core.mGlare = glare;
            core.mScreenCopy.mUseBlit = blit;
            const auto frame = [&](bool split, bool inPlace) {
                pass.mSplitDark = split;
                pass.mReadInPlace = inPlace;
                core.DrawFrame();
                return KE::ScreenshotWriter::Capture(core.mWindow);
            };
            const sf::Image split = frame(true, true);
            EXPECT_GT(pass.LastDarkTiles(), tiles / 2) << which;
            EXPECT_LT(pass.LastDarkTiles(), tiles) << which;
            const sf::Image whole = frame(false, true);
            EXPECT_EQ(pass.LastDarkTiles(), 0u) << which;
            EXPECT_TRUE(SamePixels(split, whole)) << which;
            EXPECT_TRUE(SamePixels(split, frame(true, false))) << which;
        }
    pass.mSplitDark = true;
    pass.mReadInPlace = true;
    core.mScreenCopy.mUseBlit = true;
}

TEST(ShockwavePasses, OnlyWavesThatCanChangeAPixelPassAndSkippingThemChangesNothing) {
    CoreHarness h(true);
    h.Init();
    KE::Core& core = *h.core;
    core.mCursor = nullptr;
    core.mScreenManager->RegisterScreen(std::make_unique<PictureScreen>(), "picture", true, false);
    KE::GameCore& g = *core.mGameCore;
    ASSERT_TRUE(g.shockwaveShader && g.shockwaveShader->IsLoaded());
    const sf::Vector2u window = core.mWindow.getSize();
    const float w = static_cast<float>(std::max(window.x, core.mLogicalWidth));

    // Strength in the shader's units; the window's middle, as the shader counts it.
    const float cx = static_cast<float>(window.x) / 2.0f;
    const float cy = static_cast<float>(std::max(window.y, core.mLogicalHeight)) - static_cast<float>(window.y) / 2.0f;
    EXPECT_TRUE(g.ShockwaveShows(cx, cy, 0.1f, 2.0f, window));
    EXPECT_FALSE(g.ShockwaveShows(cx, cy, 0.1f, 0.0f, window));
    EXPECT_FALSE(g.ShockwaveShows(cx, cy, 0.1f, 0.005f, window));
    EXPECT_FALSE(g.ShockwaveShows(cx, cy, 1.5f, 2.0f, window)) << "the ring has grown past every corner";
    EXPECT_TRUE(g.ShockwaveShows(-300.0f, cy, 300.0f / w, 2.0f, window)) << "a ring from off screen crossing the edge";
    EXPECT_FALSE(g.ShockwaveShows(-3000.0f, cy, 0.1f, 2.0f, window)) << "a small ring far off screen";

    // Waves in the world's units (strength x 100): a spent one and one grown off the screen
    // are skipped with the same pixels; a fresh one bends the picture, and the pass drawn over
    // its band alone gives the full pass's pixels: a ring just born, small, wide, off centre
    // and crossing the window's edges.
    struct Case {
        float time, strength;
        bool shows;
        float x = 800.0f, y = 450.0f;
    };
    const Case cases[] = {{0.2f, 0.4f, false},        {1.49f, 300.0f, false},
                          {0.2f, 300.0f, true},       {0.01f, 300.0f, true, 250.0f, 450.0f},
                          {0.05f, 120.0f, true, 300.0f, 450.0f}, {0.45f, 300.0f, true},
                          {0.3f, 300.0f, true, 60.0f, 820.0f}, {0.15f, 300.0f, true, 1550.0f, 30.0f}};
    // Both window sizes: at 1280x720 the world is scaled and the shader's picture is taller
    // than the window.
    for (const sf::VideoMode desktop : {sf::VideoMode(1920, 1080, 32), sf::VideoMode(1280, 720, 32)}) {
        if (desktop.width == 1280) {
            core.mDesktopMode = [desktop] { return desktop; };
            core.RecreateWindow(false);
            ASSERT_EQ(core.mWindow.getSize(), sf::Vector2u(1280, 720));
        }
        for (const Case& c : cases) {
            g.shockwaves.clear();
            g.shockwaves.push_back({c.time, c.strength, 1.0f, c.x, c.y});
            // The full pass and the band alone, each over a fast copy (read mirrored) and an
            // ordinary one.
            sf::Image frames[2][2];
            for (int skip = 0; skip < 2; ++skip)
                for (int fast = 0; fast < 2; ++fast) {
                    core.mSkipIdlePasses = skip == 1;
                    core.mScreenCopy.mUseBlit = fast == 1;
                    core.mWindow.clear(sf::Color::Black);
                    core.mScreenManager->Screens().back().second->Draw(core.mWindow);
                    g.ApplyShockwaves(core.mWindow);
                    frames[skip][fast] = KE::ScreenshotWriter::Capture(core.mWindow);
                }
            core.mScreenCopy.mUseBlit = true;
            const std::string where = std::to_string(c.time) + " " + std::to_string(c.strength) + " at " +
                                      std::to_string(c.x) + "," + std::to_string(c.y) + " in " +
                                      std::to_string(core.mWindow.getSize().x);
            EXPECT_TRUE(SamePixels(frames[0][0], frames[1][0])) << where;
            EXPECT_TRUE(SamePixels(frames[0][1], frames[1][1])) << where << ", fast copy";
            // The bent picture is read texel by texel: the mirrored read meets the same texels
            // but where a bent place falls exactly on a row's edge, which a few pixels may.
            const auto [count, most] = Difference(frames[0][0], frames[0][1]);
            EXPECT_LE(count, 20) << where << ": " << count << " pixels differ between the copies, by " << most;
            const sf::Image& frame = frames[0][0];
            core.mWindow.clear(sf::Color::Black);
            core.mScreenManager->Screens().back().second->Draw(core.mWindow);
            const sf::Image plain = KE::ScreenshotWriter::Capture(core.mWindow);
            EXPECT_EQ(!SamePixels(frame, plain), c.shows) << where;
        }
    }
    core.mSkipIdlePasses = true;
}

// A shock wave bends the picture around the place of its blast on every window the game
// opens: the arena's place scaled to the window, whatever the window's shape.
TEST(ShockwavePasses, TheRingIsCentredOnItsBlastInEveryWindow) {
    CoreHarness h(true);
    h.Init();
    KE::Core& core = *h.core;
    core.mCursor = nullptr;
    KE::GameCore& g = *core.mGameCore;
    ASSERT_TRUE(g.shockwaveShader && g.shockwaveShader->IsLoaded());
    struct Case {
        unsigned desktopWidth, desktopHeight;  // the window follows the resolution rule
        unsigned windowWidth, windowHeight;
        float scale;  // arena units to window pixels
    };
    const Case cases[] = {{1280, 720, 1280, 720, 0.8f},
                          {1280, 800, 1280, 800, 0.8f},
                          {1920, 1080, 1600, 900, 1.0f},
                          {1920, 1200, 1600, 1000, 1.0f},
                          {1024, 768, 1024, 576, 0.64f},  // a small desktop: the largest window that fits
                          {800, 600, 800, 450, 0.5f}};
    // Blasts in the arena's units: the middle, and off to the upper left and lower right.
    const sf::Vector2f blasts[] = {{800.0f, 450.0f}, {400.0f, 250.0f}, {1150.0f, 700.0f}};
    for (const Case& c : cases) {
        core.mDesktopMode = [c] { return sf::VideoMode(c.desktopWidth, c.desktopHeight, 32); };
        core.RecreateWindow(false);
        ASSERT_EQ(core.mWindow.getSize(), sf::Vector2u(c.windowWidth, c.windowHeight));
        for (const sf::Vector2f blast : blasts) {
            // A fine checkerboard in window pixels: any bend of a few pixels changes them.
            const auto drawBoard = [&core] {
                const sf::Vector2u size = core.mWindow.getSize();
                sf::VertexArray board(sf::Quads);
                for (unsigned y = 0; y < size.y; y += 4)
                    for (unsigned x = 0; x < size.x; x += 4) {
                        const sf::Color colour = ((x + y) / 4) % 2 ? sf::Color(230, 200, 40) : sf::Color(20, 40, 120);
                        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                        board.append({{fx, fy}, colour});
                        board.append({{fx + 4.0f, fy}, colour});
                        board.append({{fx + 4.0f, fy + 4.0f}, colour});
                        board.append({{fx, fy + 4.0f}, colour});
                    }
                const sf::View view = core.mWindow.getView();
                core.mWindow.setView(core.mWindow.getDefaultView());
                core.mWindow.clear(sf::Color::Black);
                core.mWindow.draw(board);
                core.mWindow.setView(view);
            };
            drawBoard();
            const sf::Image plain = KE::ScreenshotWriter::Capture(core.mWindow);
            g.shockwaves.clear();
            g.shockwaves.push_back({0.04f, 300.0f, 1.0f, blast.x, blast.y});
            drawBoard();
            g.ApplyShockwaves(core.mWindow);
            const sf::Image bent = KE::ScreenshotWriter::Capture(core.mWindow);
            // The ring is round: the box around the pixels it changed is centred on the blast.
            unsigned left = c.windowWidth, right = 0, top = c.windowHeight, bottom = 0;
            for (unsigned y = 0; y < c.windowHeight; ++y)
                for (unsigned x = 0; x < c.windowWidth; ++x)
                    if (plain.getPixel(x, y) != bent.getPixel(x, y)) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
            const std::string where = std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight) +
                                      ", blast at " + std::to_string(blast.x) + "," + std::to_string(blast.y);
            ASSERT_LT(left, right) << where << ": the wave changed nothing";
            EXPECT_NEAR((left + right) / 2.0f, blast.x * c.scale, 3.0f) << where;
            EXPECT_NEAR((top + bottom) / 2.0f, blast.y * c.scale, 3.0f) << where;
            EXPECT_LT(right - left, c.windowWidth / 2) << where << ": a young ring stays small";
        }
    }
}

TEST_F(ScreenPasses, OutlinedTextInOneBatchMatchesTheRingOfSingleTexts) {
    sf::Font font;
    ASSERT_TRUE(LoadGameFont(font));
    sf::RenderWindow& window = h.core->mWindow;
    struct Case {
        const char* text;
        unsigned size;
        bool bold;
        int radius;
        float scale, rotation, ox, oy;
        sf::Color fill, outline;
    };
    const Case cases[] = {
        {"Current Wave", 25, false, 2, 1.0f, 0.0f, 0.5f, 0.35f, sf::Color::White, sf::Color::Black},
        {"WAVE 17 CLEARED!", 42, false, 3, 1.37f, 0.0f, 0.5f, 0.5f, sf::Color(165, 222, 255, 120),
         sf::Color(0, 20, 32, 96)},
        {"Tilted\ttext, two\nlines", 30, true, 3, 1.0f, 15.0f, 0.0f, 0.0f, sf::Color(255, 231, 231),
         sf::Color(39, 2, 1)},
        {"no outline", 20, false, 0, 1.0f, 0.0f, 1.0f, 1.0f, sf::Color::Yellow, sf::Color::Red},
    };
    KE::OutlinedTextBatch batch;
    for (const Case& c : cases) {
        // The reference: one sf::Text per copy, the ring row by row, the text last.
        window.clear(sf::Color(30, 60, 90));
        sf::Text text(c.text, font, c.size);
        if (c.bold) text.setStyle(sf::Text::Bold);
        const sf::FloatRect b = text.getLocalBounds();
        text.setScale(c.scale, c.scale);
        text.setRotation(c.rotation);
        text.setOrigin(c.ox * (b.left + b.width), c.oy * (b.top + b.height));
        text.setFillColor(c.outline);
        for (int j = -c.radius; j <= c.radius; ++j)
            for (int i = -c.radius; i <= c.radius; ++i) {
                if (i == 0 && j == 0) continue;
                text.setPosition(400.0f + static_cast<float>(i) - b.left, 300.0f + static_cast<float>(j) - b.top);
                window.draw(text);
            }
        text.setFillColor(c.fill);
        text.setPosition(400.0f - b.left, 300.0f - b.top);
        window.draw(text);
        const sf::Image reference = KE::ScreenshotWriter::Capture(window);

        window.clear(sf::Color(30, 60, 90));
        KE::OutlinedTextBatch::Placement p;
        p.x = 400.0f;
        p.y = 300.0f;
        p.ox = c.ox;
        p.oy = c.oy;
        p.scaleX = p.scaleY = c.scale;
        p.rotation = c.rotation;
        batch.Draw(window, font, c.text, c.size, c.bold, c.radius, c.fill, c.outline, p);
        const sf::Image batched = KE::ScreenshotWriter::Capture(window);
        const auto [count, most] = Difference(reference, batched);
        if (c.rotation == 0.0f) {
            EXPECT_TRUE(SamePixels(reference, batched)) << c.text << ": " << count << " pixels differ, by " << most;
        } else {
            // Turned copies are placed on the CPU, not by the GL matrix: a rounding apart at
            // a few edge pixels (no text of the game is turned).
            EXPECT_LE(most, 1) << c.text;
            EXPECT_LE(count, 40) << c.text;
        }
    }
    EXPECT_EQ(batch.CachedLayouts(), 4u);
}

namespace {

// A text drawn again the same way is copied from a picture of itself: it must look as the
// text drawn copy by copy (up to the rounding of blending through the picture), under the
// game's scaled view, translucent, and moved by whole pixels; a changed text or a moved fraction
// makes a new picture instead of reusing a wrong one.
TEST_F(ScreenPasses, RepeatedOutlinedTextIsCopiedFromAPictureThatLooksTheSame) {
    sf::Font font;
    ASSERT_TRUE(LoadGameFont(font));
    sf::RenderWindow& window = h.core->mWindow;
    UseGameView();
    struct Case {
        const char* text;
        unsigned size;
        int radius;
        float x, y, ox, oy;
        sf::Color fill, outline;
    };
    const Case cases[] = {
        {"Current Wave", 25, 2, 800.0f, 640.0f, 0.5f, 0.35f, sf::Color::White, sf::Color::Black},
        {"Incoming enemies 3 s", 50, 3, 800.0f, 700.0f, 0.5f, 0.5f, sf::Color::White, sf::Color(20, 20, 20)},
        {"100 %", 30, 3, 421.3f, 811.7f, 0.5f, 0.5f, sf::Color(255, 231, 231), sf::Color(80, 0, 0)},
        // A banner half faded in.
        {"WAVE 17 CLEARED!", 42, 3, 800.0f, 300.0f, 0.5f, 0.5f, sf::Color(165, 222, 255, 120),
         sf::Color(0, 20, 32, 120)},
        {"Lives", 20, 2, 130.0f, 100.0f, 0.0f, 0.0f, sf::Color(255, 255, 255, 200), sf::Color(0, 0, 0, 90)},
    };
    KE::OutlinedTextBatch kept;
    const auto draw = [&](KE::OutlinedTextBatch& batch, const Case& c, float dx) {
        window.clear(sf::Color(30, 60, 90));
        KE::OutlinedTextBatch::Placement p;
        p.x = c.x + dx;
        p.y = c.y;
        p.ox = c.ox;
        p.oy = c.oy;
        batch.Draw(window, font, c.text, c.size, false, c.radius, c.fill, c.outline, p);
        return KE::ScreenshotWriter::Capture(window);
    };
    for (const Case& c : cases) {
        // The reference is drawn by a batch that has never seen the text.
        KE::OutlinedTextBatch fresh;
        const sf::Image reference = draw(fresh, c, 0.0f);
        ASSERT_EQ(fresh.PictureRenders(), 0u);

        const unsigned renders = kept.PictureRenders();
        EXPECT_TRUE(SamePixels(reference, draw(kept, c, 0.0f))) << c.text << ": the first time is drawn as ever";
        const sf::Image second = draw(kept, c, 0.0f);
        const sf::Image third = draw(kept, c, 0.0f);
        EXPECT_EQ(kept.PictureRenders(), renders + 1) << c.text;
        // Translucent copies round at each of their (2r+1)² blends either way, in another order.
        const int tolerance = c.fill.a == 255 && c.outline.a == 255 ? 2 : 6;
        for (const sf::Image* copy : {&second, &third}) {
            const auto [count, most] = Difference(reference, *copy);
            EXPECT_LE(most, tolerance) << c.text << ": " << count << " pixels differ";
        }
        // One window pixel is 1.25 world units here: a move by 2.5 units is two whole pixels.
        KE::OutlinedTextBatch freshMoved;
        const sf::Image movedReference = draw(freshMoved, c, 2.5f);
        const auto [movedCount, movedMost] = Difference(movedReference, draw(kept, c, 2.5f));
        EXPECT_LE(movedMost, tolerance) << c.text << " moved: " << movedCount << " pixels differ";
        EXPECT_EQ(kept.PictureRenders(), renders + 1) << c.text << ": a whole-pixel move made a new picture";
        // A move by a fraction of a pixel lands on other pixels: drawn, then a picture of its own.
        draw(kept, c, 0.6f);
        EXPECT_EQ(kept.PictureRenders(), renders + 1);
        draw(kept, c, 0.6f);
        EXPECT_EQ(kept.PictureRenders(), renders + 2) << c.text;
    }
    // A string that changes every frame (a counter) is drawn, never pictured.
    const unsigned renders = kept.PictureRenders();
    for (int i = 0; i < 20; ++i) {
        Case counter = cases[0];
        const std::string text = "Kills " + std::to_string(i);
        counter.text = text.c_str();
        KE::OutlinedTextBatch freshCounter;
        const sf::Image reference = draw(freshCounter, counter, 0.0f);
        EXPECT_TRUE(SamePixels(reference, draw(kept, counter, 0.0f))) << text;
    }
    EXPECT_EQ(kept.PictureRenders(), renders);
}

// A fading text fades as one: its black outline over a grey ground darkens the ground by the
// opacity at most, as an opaque outline seen at that opacity would, where fading each of its
// overlapping copies stacked them into a dark smear. The fade keeps the text's picture.
TEST_F(ScreenPasses, AFadingOutlinedTextFadesAsOneAndKeepsItsPicture) {
    sf::Font font;
    ASSERT_TRUE(LoadGameFont(font));
    sf::RenderWindow& window = h.core->mWindow;
    UseGameView();
    const sf::Color ground(128, 128, 128);
    KE::OutlinedTextBatch batch;
    const auto draw = [&](float opacity) {
        window.clear(ground);
        KE::OutlinedTextBatch::Placement p;
        p.x = 800.0f;
        p.y = 450.0f;
        p.ox = p.oy = 0.5f;
        p.opacity = opacity;
        batch.Draw(window, font, "MOUSE AIM", 40, false, 2, sf::Color::White, sf::Color::Black, p);
        return KE::ScreenshotWriter::Capture(window);
    };
    // The darkest pixel, and how many pixels the text changed.
    const auto darkest = [&](const sf::Image& image) {
        int low = 255, changed = 0;
        for (unsigned y = 0; y < image.getSize().y; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x) {
                const sf::Color c = image.getPixel(x, y);
                low = std::min({low, static_cast<int>(c.r), static_cast<int>(c.g), static_cast<int>(c.b)});
                if (c != ground) ++changed;
            }
        return std::pair<int, int>(low, changed);
    };
    draw(1.0f);
    const sf::Image opaque = draw(1.0f);
    ASSERT_EQ(batch.PictureRenders(), 1u);
    EXPECT_LT(darkest(opaque).first, 10) << "the opaque outline is black";
    for (const float opacity : {0.7f, 0.3f, 0.05f}) {
        const auto [low, changed] = darkest(draw(opacity));
        EXPECT_GT(changed, 1000) << opacity << ": the faded text vanished";
        EXPECT_GE(low, static_cast<int>(128.0f * (1.0f - opacity)) - 2) << opacity << ": the outline stacked up";
    }
    EXPECT_EQ(batch.PictureRenders(), 1u) << "the fade made new pictures";
}

}  // namespace
