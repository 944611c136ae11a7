#include <gtest/gtest.h>

#include <SFML/Graphics/Texture.hpp>
#include <algorithm>
#include <cstdlib>

#include "assets/ShaderAsset.h"
#include "world/GameCore.h"
#include "world/enemies/FlaringEnemy.h"
#include "TestObjects.h"
#include "WorldHarness.h"

using namespace KETest;

namespace {

sf::Image Capture(sf::RenderWindow& window) {
    sf::Texture texture;
    texture.create(window.getSize().x, window.getSize().y);
    texture.update(window);
    return texture.copyToImage();
}

// How far two frames drawn over `under` differ at most in a channel, and how many pixels of
// the second show something over it.
struct FrameDifference {
    int worst = 0, lit = 0;
};
FrameDifference Compare(const sf::Image& a, const sf::Image& b, const sf::Color& under) {
    FrameDifference d;
    for (unsigned y = 0; y < 900; ++y)
        for (unsigned x = 0; x < 1600; ++x) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            d.worst = std::max({d.worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.lit += q != under;
        }
    return d;
}

// The brightest pixel of a square around a point of the 1600 x 900 view (the window is the
// same size here, so view and window pixels agree).
sf::Color Brightest(const sf::Image& image, int cx, int cy, int r) {
    sf::Color best = sf::Color::Black;
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.r + c.g + c.b > best.r + best.g + best.b) best = c;
        }
    return best;
}

// A small scene drawn by the game screen: each thing shows where it is, in its colour, and
// the shock wave bends the picture only around its ring.
TEST(SceneRenderTest, TheShipEnemiesShotsAndGlowsShowWhereTheyAre) {
    WorldHarness world(4);
    world.SkipArrival();
    KE::GameCore& g = world.World();
    g.Clear();
    KE::Player& ship = world.Ship();
    ship.x = 400.0f;
    ship.y = 450.0f;
    KE::EnemyBase* enemy = g.SpawnEnemy(KE::EnemyKind::Basic, 1200.0f, 450.0f);
    ASSERT_NE(enemy, nullptr);
    auto laser = KE::BulletBase::Create(KE::BulletKind::PlayerLaser, 800.0f, 200.0f, 0.0f);
    g.AddBullet(std::move(laser), &ship);
    g.AddGlow(KE::GlowSpot(800.0f, 700.0f, 120.0f, {0.7f, 0.5f, 0.2f}));
    sf::RenderWindow& window = world.Core().mWindow;
    ASSERT_EQ(window.getSize(), sf::Vector2u(1600, 900));

    window.clear();
    world.Screen().Draw(window);
    const sf::Image plain = Capture(window);

    const sf::Color shipPixel = Brightest(plain, 400, 450, 30);
    EXPECT_GT(shipPixel.b, 150);  // the ship: cyan and ice white
    EXPECT_GT(shipPixel.g, 150);
    int warm = 0;  // enemies are warm: their eyes and lights glow red
    for (int y = 425; y <= 475; ++y)
        for (int x = 1175; x <= 1225; ++x) {
            const sf::Color c = plain.getPixel(x, y);
            if (c.r > 150 && c.r > c.g + 60 && c.r > c.b + 60) ++warm;
        }
    EXPECT_GT(warm, 5);
    EXPECT_GT(Brightest(plain, 800, 200, 8).r, 150);  // the laser's light ball
    const sf::Color glowPixel = Brightest(plain, 800, 700, 4);
    EXPECT_GT(glowPixel.r, glowPixel.b);  // an orange glow
    EXPECT_GT(glowPixel.r, 100);
    // Far from everything the arena stays dark.
    const sf::Color empty = Brightest(plain, 1450, 150, 3);
    EXPECT_LT(empty.r + empty.g + empty.b, 200);

    // A shock wave distorts the frame near its ring and leaves far corners alone.
    g.AddShockwave(400.0f, 450.0f, 4.0f, 1.0f);
    for (int i = 0; i < 30; ++i) g.UpdateShockwaves();
    window.clear();
    world.Screen().Draw(window);
    const sf::Image bent = Capture(window);
    // (The corner glows flicker by a level or two from frame to frame: only real changes count.)
    auto changed = [&](int x0, int y0, int size) {
        int n = 0;
        for (int y = y0; y < y0 + size; y += 3)
            for (int x = x0; x < x0 + size; x += 3) {
                const sf::Color a = plain.getPixel(x, y), b = bent.getPixel(x, y);
                if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24) ++n;
            }
        return n;
    };
    EXPECT_GT(changed(100, 150, 600), 100);
    EXPECT_EQ(changed(1250, 100, 300), 0);
}

// Shield strikes: every record drawn alone, additively (a strike leaves two equal ones), and
// all of them in one draw with equal pairs merged into one quad of twice the light give the
// same picture: fresh pairs too bright to merge, fading pairs, a lone record, two angles.
TEST(SceneRenderTest, ShieldFlashesInOneDrawLookAsEachRecordDrawnAlone) {
    WorldHarness world(4);
    KE::Player& ship = world.Ship();
    ASSERT_NE(ship.shieldSprite, nullptr);
    ship.x = 800.0f;
    ship.y = 450.0f;
    ship.rotation = 30.0f;
    ship.shieldFlashes = {{100.0f, 10.0f}, {100.0f, 10.0f}, {49.9f, 200.0f}, {49.9f, 200.0f},
                          {50.2f, 95.0f},  {50.2f, 95.0f},  {60.0f, 300.0f}, {12.5f, 140.0f},
                          {12.5f, 140.0f}};
    sf::RenderWindow& window = world.Core().mWindow;
    const sf::Color under(70, 90, 110);

    window.clear(under);
    ship.Draw(window, nullptr);
    const sf::Image merged = Capture(window);

    // The reference: each record alone, as many draws as records, under the ship.
    const auto records = ship.shieldFlashes;
    ship.shieldFlashes.clear();
    window.clear(under);
    ship.Draw(window, nullptr);
    const sf::Image bare = Capture(window);
    window.clear(under);
    sf::Sprite& shield = *ship.shieldSprite;
    for (const KE::Player::ShieldFlash& f : records) {
        shield.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(f.phase / 100.0f * 255.0f)));
        shield.setPosition(ship.x, ship.y);
        shield.setRotation(f.angle);
        shield.setScale(0.8f, 0.8f);
        window.draw(shield, sf::RenderStates(sf::BlendAdd));
    }
    ship.Draw(window, nullptr);
    const sf::Image alone = Capture(window);

    int worst = 0, lit = 0, off = 0;  // off: pixels more than a step apart
    for (unsigned y = 0; y < 900; ++y)
        for (unsigned x = 0; x < 1600; ++x) {
            const sf::Color p = merged.getPixel(x, y), q = alone.getPixel(x, y), b = bare.getPixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            worst = std::max(worst, d);
            off += d > 1;
            if (q.r + q.g + q.b > b.r + b.g + b.b + 30) ++lit;
        }
    // The blend rounds each draw's light to a colour step: a merged pair can land a step or
    // two from its two draws, and overlapping pairs add up.
    EXPECT_LE(worst, 3);
    EXPECT_LT(off, lit / 5);
    EXPECT_GT(lit, 5000) << "the strikes light up the shield";
}

// The border arrows, all in one draw, look as each drawn alone in the enemies' order: enemies
// off every side, in corners, near and far (faded, smaller), two close enough to overlap.
TEST(SceneRenderTest, BorderArrowsInOneDrawLookAsEachDrawnAlone) {
    WorldHarness world(4);
    KE::GameCore& g = world.World();
    g.Clear();
    const float positions[][2] = {{-40.0f, 300.0f}, {-300.0f, 310.0f}, {1700.0f, 450.0f}, {800.0f, -60.0f},
                                  {820.0f, -65.0f}, {400.0f, 1000.0f}, {-80.0f, -90.0f}, {1650.0f, 980.0f}};
    for (const auto& p : positions) ASSERT_NE(g.SpawnEnemy(KE::EnemyKind::Basic, p[0], p[1]), nullptr);
    sf::RenderWindow& window = world.Core().mWindow;
    const sf::Color under(40, 60, 80);

    window.clear(under);
    g.DrawEnemyArrows(window);
    const sf::Image together = Capture(window);

    window.clear(under);
    sf::Sprite& arrowSprite = *g.arrowSprite;
    int shown = 0;
    for (const auto& enemy : g.enemies) {
        const KE::GameCore::Arrow arrow = KE::GameCore::ArrowFor(enemy->x, enemy->y, 1600.0f, 900.0f);
        if (!arrow.visible || arrow.alpha == 0) continue;
        arrowSprite.setPosition(arrow.x, arrow.y);
        arrowSprite.setRotation(arrow.rotation);
        arrowSprite.setScale(arrow.scale, arrow.scale);
        arrowSprite.setColor(sf::Color(255, 255, 255, arrow.alpha));
        window.draw(arrowSprite);
        ++shown;
    }
    const sf::Image alone = Capture(window);
    EXPECT_GE(shown, 6);

    const FrameDifference d = Compare(together, alone, under);
    // The batch places its corners on the processor, a lone sprite's are placed by the GL: the
    // same points up to rounding, a filtered edge pixel at most a step apart.
    EXPECT_LE(d.worst, 1);
    EXPECT_GT(d.lit, 3000) << "the arrows show";
}

// Enemies go out in as few draws as their order allows: neighbours that are plain sprites of
// one texture share a draw. The picture must be the one each drawn alone makes, in the list's
// order: kinds mixed and overlapping, one flashing white after a hit, a kamikaze flaring, a
// boss drawn with more than its sprite, some turned.
TEST(SceneRenderTest, EnemiesSharingDrawsLookAsEachDrawnAlone) {
    WorldHarness world(4);
    KE::GameCore& g = world.World();
    g.Clear();
    using K = KE::EnemyKind;
    struct Spawn {
        KE::EnemyKind kind;
        float x, y, rotation;
    };
    const Spawn spawns[] = {{K::Basic, 300.0f, 300.0f, 0.0f},  {K::Basic, 330.0f, 310.0f, 40.0f},  {K::Heavy, 350.0f, 320.0f, 0.0f},
                            {K::Heavy, 900.0f, 200.0f, 95.0f}, {K::Heavy, 940.0f, 220.0f, 0.0f},  {K::Basic, 960.0f, 230.0f, 180.0f},
                            {K::Kamikaze, 600.0f, 600.0f, 0.0f},  {K::Kamikaze, 640.0f, 610.0f, 10.0f}, {K::Volatile, 1200.0f, 650.0f, 0.0f},
                            {K::Sniper, 1220.0f, 660.0f, 0.0f}, {K::Basic, 1240.0f, 640.0f, 0.0f}, {K::Boss2, 800.0f, 450.0f, 0.0f},
                            {K::Basic, 820.0f, 470.0f, 0.0f},  {K::Basic, 100.0f, 800.0f, 0.0f}};
    for (const Spawn& s : spawns) {
        KE::EnemyBase* enemy = g.SpawnEnemy(s.kind, s.x, s.y);
        ASSERT_NE(enemy, nullptr);
        enemy->rotation = s.rotation;
    }
    g.enemies[2]->flash = 60.0f;
    auto* flaring = dynamic_cast<KE::FlaringEnemy*>(g.enemies[7].get());
    ASSERT_NE(flaring, nullptr);
    flaring->flare = 40.0f;
    sf::RenderWindow& window = world.Core().mWindow;
    const sf::Color under(40, 60, 80);

    window.clear(under);
    g.DrawEnemies(window);
    const sf::Image together = Capture(window);

    window.clear(under);
    sf::Shader& whiter = *g.whiterShader->GetAsset();
    for (const auto& enemy : g.enemies) {
        if (enemy->flash > 0.0f) {
            whiter.setUniform("phase", enemy->flash / 100.0f);
            enemy->Draw(window, &whiter);
        } else {
            enemy->Draw(window, nullptr);
        }
    }
    const sf::Image alone = Capture(window);

    const FrameDifference d = Compare(together, alone, under);
    // Shared draws place their corners on the processor, lone sprites' are placed by the GL:
    // the same points up to rounding, a filtered edge pixel at most a step apart.
    EXPECT_LE(d.worst, 1);
    EXPECT_GT(d.lit, 20000) << "the enemies show";
}

}  // namespace

// The game screen's first frame after it is activated logs how long it came after the
// activation (the choice of Play), once: the figure that shows a stall at the start of a game.
TEST(SceneRenderTest, TheFirstFrameOfAGameLogsHowLongAfterItsStartItCame) {
    WorldHarness world;
    const std::string line = "GameArcade::Draw() First frame drawn ";
    const auto count = [&] {
        const std::string log = world.harness.Log();
        std::size_t n = 0;
        for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(), 0u);
    world.Core().DrawFrame();
    EXPECT_EQ(count(), 1u);
    const std::string log = world.harness.Log();
    const std::size_t at = log.find(line);
    ASSERT_NE(at, std::string::npos);
    EXPECT_NE(log.find(" ms after the screen was activated", at), std::string::npos) << log.substr(at, 120);
    world.Core().DrawFrame();
    EXPECT_EQ(count(), 1u) << "only the first frame says it";
}
