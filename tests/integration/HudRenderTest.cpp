#include <gtest/gtest.h>

#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>

#include "app/Core.h"
#include "world/GameCore.h"
#include "ui/GameHud.h"
#include "TestObjects.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;

namespace {

sf::Image Capture(sf::RenderWindow& window) {
    sf::Texture copy;
    copy.create(window.getSize().x, window.getSize().y);
    copy.update(window);
    return copy.copyToImage();
}

// The largest difference of a channel between two frames, how many pixels differ, and how
// many by more than two steps.
struct FrameDifference {
    int worst = 0, count = 0, beyondTwo = 0;
};
FrameDifference Compare(const sf::Image& a, const sf::Image& b) {
    FrameDifference d;
    const sf::Vector2u size = a.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            const int most = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.worst = std::max(d.worst, most);
            d.count += most > 0;
            d.beyondTwo += most > 2;
        }
    return d;
}

// Renders whole frames of the game screen and reads their pixels back, in logical units.
class HudRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.World().Clear();
        world.Core().mCursor = nullptr;
    }

    void Render() {
        sf::RenderWindow& window = world.Core().mWindow;
        window.clear(sf::Color::Black);
        world.Screen().Draw(window);
        frame = Capture(window);
    }
    sf::Color At(float x, float y) {
        const sf::Vector2i p = world.Core().mWindow.mapCoordsToPixel({x, y});
        return frame.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
    }
    // The bright warm yellow of the energy fill.
    static bool Yellow(const sf::Color& c) { return c.r > 150 && c.g > 130 && c.b < 110; }
    static bool Red(const sf::Color& c) { return c.r > 150 && c.g < 90 && c.b < 90; }
    // Red pixels in the band of the boss bar and its label.
    int RedPixelsInBossBand() {
        int count = 0;
        const float w = static_cast<float>(world.Core().mLogicalWidth);
        for (float y = 20.0f; y < 70.0f; y += 2.0f)
            for (float x = w / 2.0f - 300.0f; x < w / 2.0f + 290.0f; x += 4.0f) count += Red(At(x, y));
        return count;
    }

    WorldHarness world{3};
    sf::Image frame;
};

TEST_F(HudRenderTest, EnergyBarFillsInProportion) {
    KE::GameMain& screen = world.Screen();
    const float w = static_cast<float>(world.Core().mLogicalWidth);
    const float h = static_cast<float>(world.Core().mLogicalHeight);
    // Points along the bar, clear of the energy label in its middle.
    const float y = h - 80.0f + 25.0f;
    const float left = w / 2.0f - 300.0f + 11.0f + 0.15f * 580.0f;
    const float right = w / 2.0f - 300.0f + 0.85f * 580.0f;
    struct Case {
        float energy;
        bool leftFilled, rightFilled;
    };
    for (const Case& c : {Case{0.0f, false, false}, Case{50.0f, true, false}, Case{100.0f, true, true}}) {
        SCOPED_TRACE(c.energy);
        screen.Session().mShownEnergy = c.energy;
        Render();
        EXPECT_EQ(Yellow(At(left, y)), c.leftFilled) << int(At(left, y).r) << "," << int(At(left, y).g);
        EXPECT_EQ(Yellow(At(right, y)), c.rightFilled) << int(At(right, y).r) << "," << int(At(right, y).g);
    }
}

TEST_F(HudRenderTest, BossBarOnlyWhileABossIsInTheWorld) {
    KE::GameCore& g = world.World();
    auto* boss = world.Place(std::make_unique<DummyEnemy>(1000.0f, 40.0f), 300.0f, 600.0f);

    // Waiting for the first boss: the field is cleared, nothing is shown yet.
    g.waveNumber = 49;
    g.bossActive = false;
    g.currentBoss = boss;
    Render();
    EXPECT_EQ(RedPixelsInBossBand(), 0);

    g.waveNumber = 50;
    g.bossActive = true;
    Render();
    const float w = static_cast<float>(world.Core().mLogicalWidth);
    const float barY = 45.0f;
    const float nearEnd = w / 2.0f - 300.0f + 0.85f * 580.0f;
    EXPECT_TRUE(Red(At(nearEnd, barY)));
    const int full = RedPixelsInBossBand();
    EXPECT_GT(full, 200);

    boss->health = 250.0f;
    Render();
    EXPECT_FALSE(Red(At(nearEnd, barY)));
    EXPECT_LT(RedPixelsInBossBand(), full);
    EXPECT_GT(RedPixelsInBossBand(), 0);

    // Flagged but gone: nothing to read, nothing drawn.
    g.currentBoss = nullptr;
    Render();
    EXPECT_EQ(RedPixelsInBossBand(), 0);

    g.currentBoss = boss;
    g.bossActive = false;
    Render();
    EXPECT_EQ(RedPixelsInBossBand(), 0);
}

// The display only looks: a frame with every banner up draws nothing from the world's
// generator (its shimmer uses the cosmetic one) and changes no state of the game.
TEST_F(HudRenderTest, DrawingAFrameLeavesTheGameUntouched) {
    KE::GameMain& screen = world.Screen();
    KE::GameCore& g = world.World();
    world.Ship().health = 0.0f;
    screen.Session().mDead = true;
    screen.Session().mUpgradeMessage = true;
    screen.Session().mChargeUnlocked = true;
    g.waveNumber = 120;
    const std::mt19937 worldDraws = g.rng.Engine();
    const std::uint64_t digest = screen.Digest();
    const std::mt19937 cosmetic = world.Core().CosmeticRandom().Engine();
    Render();
    Render();
    EXPECT_TRUE(g.rng.Engine() == worldDraws);
    EXPECT_EQ(screen.Digest(), digest);
    EXPECT_FALSE(world.Core().CosmeticRandom().Engine() == cosmetic);
}

// The gauges are kept as a picture while they stay the same: the first frame of a new state
// draws them straight, the second renders the picture, later ones only copy it. Every way
// gives the frame the gauges drawn piece by piece give (up to the rounding of blending in two
// stages), over a busy picture, at the extremes of every gauge (the full bar's tip and full
// orbs reach farthest).
TEST_F(HudRenderTest, KeptGaugesLookAsGaugesDrawnPieceByPiece) {
    KE::GameMain& screen = world.Screen();
    sf::RenderWindow& window = world.Core().mWindow;
    KE::Player& ship = world.Ship();
    const KE::KeptPicture& kept = screen.Hud().Gauges();
    // Stripes of every brightness with some transparency-free colour, under the whole HUD.
    const auto paint = [&] {
        window.clear(sf::Color::Black);
        for (int i = 0; i < 32; ++i) {
            sf::RectangleShape band({50.0f, 900.0f});
            band.setPosition(50.0f * static_cast<float>(i), 0.0f);
            const auto v = static_cast<sf::Uint8>(i * 8);
            band.setFillColor(sf::Color(v, static_cast<sf::Uint8>(255 - v), static_cast<sf::Uint8>((i * 53) % 256)));
            window.draw(band);
        }
    };
    const auto drawFrame = [&] {
        paint();
        screen.Hud().DrawOverlay(window);
        return Capture(window);
    };
    struct State {
        float energy, health, shield;
        int wave;
    };
    for (const State& s : {State{100.0f, 100.0f, 100.0f, 1}, State{0.0f, 0.0f, 0.0f, 200},
                           State{37.5f, 64.0f, 12.0f, 17}}) {
        const std::string which = std::to_string(s.energy) + " " + std::to_string(s.health) + " " +
                                  std::to_string(s.shield) + " wave " + std::to_string(s.wave);
        screen.Session().mShownEnergy = s.energy * ship.maxEnergy / 100.0f;
        screen.Session().mShownHealth = s.health * ship.maxHealth / 100.0f;
        screen.Session().mShownShield = s.shield * ship.maxShield / 100.0f;
        world.World().waveNumber = s.wave;
        const unsigned renders = kept.Renders(), copies = kept.Copies();
        const sf::Image straight = drawFrame();
        EXPECT_EQ(kept.Copies(), copies) << which << ": a new state is drawn straight";
        const sf::Image rendered = drawFrame();
        EXPECT_EQ(kept.Renders(), renders + 1) << which;
        const sf::Image copied = drawFrame();
        EXPECT_EQ(kept.Renders(), renders + 1) << which << ": a kept picture is not rendered again";
        EXPECT_EQ(kept.Copies(), copies + 2) << which;
        // Colours weighted by a faint cover keep fewer bits: at the orbs' soft rims a handful
        // of pixels may round a few steps apart; a part left out or misplaced differs by tens
        // of steps over thousands of pixels.
        for (const sf::Image* other : {&rendered, &copied}) {
            const FrameDifference d = Compare(straight, *other);
            EXPECT_LE(d.worst, 6) << which;
            EXPECT_LE(d.beyondTwo, 30) << which << ": " << d.count << " pixels differ";
        }
        paint();
        EXPECT_GT(Compare(straight, Capture(window)).count, 20000) << which << ": the gauges show";
    }
}

// The cursor marks the aim the frame's held input reads, never the X server's pointer, which
// every program on that server shares and any of them may move: the same game and input draw
// the same frame wherever the pointer is.
TEST_F(HudRenderTest, TheCursorMarksTheHeldInputsAimWhereverThePointerIs) {
    KE::Core& core = world.Core();
    core.mCursor = core.mCursorSprite.get();
    ASSERT_NE(core.mCursor, nullptr);
    sf::RenderWindow& window = core.mWindow;
    const auto frameWithPointerAt = [&](sf::Vector2f logical) {
        sf::Mouse::setPosition(window.mapCoordsToPixel(logical), window);
        core.CosmeticRandom().Seed(5);
        core.DrawFrame();
        return Capture(window);
    };
    world.input->aim = {400, 300};
    // Texts drawn again are copied from kept pictures from their second frame on: the frames
    // compared are all such frames.
    for (int i = 0; i < 3; ++i) frameWithPointerAt({1200.0f, 700.0f});
    const sf::Image first = frameWithPointerAt({1200.0f, 700.0f});
    const sf::Image moved = frameWithPointerAt({200.0f, 100.0f});
    EXPECT_EQ(Compare(first, moved).count, 0) << "the shared pointer moved the cursor";
    world.input->aim = {900, 500};
    EXPECT_GT(Compare(first, frameWithPointerAt({200.0f, 100.0f})).count, 0) << "the aim moved, the cursor stayed";
    core.mCursor = nullptr;
}

}  // namespace
