#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/ShaderAsset.h"
#include "base/ConfigManager.h"
#include "platform/ScreenshotWriter.h"
#include "world/GameCore.h"
#include "WorldHarness.h"
#include "world/GameSession.h"

using namespace KETest;

namespace {

// FNV-1a over the pixels eight bytes at a time: a case hashes over two hundred full windows,
// and a byte at a time that was seconds of the sanitizer build's time. Each step is a
// bijection of the running hash, so two pictures differing in one word never hash alike.
std::uint64_t Hash(const sf::Image& image) {
    std::uint64_t h = 1469598103934665603ull;
    const sf::Uint8* p = image.getPixelsPtr();
    const std::size_t n = std::size_t{image.getSize().x} * image.getSize().y * 4;
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= n; i += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, p + i, sizeof word);
        h = (h ^ word) * 1099511628211ull;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

bool SamePicture(const sf::Image& a, const sf::Image& b) {
    return a.getSize() == b.getSize() &&
           std::equal(a.getPixelsPtr(), a.getPixelsPtr() + a.getSize().x * a.getSize().y * 4, b.getPixelsPtr());
}

// What one played stretch showed, and the game it left.
struct Played {
    int shakenFrames = 0;   // frames drawn under a view other than the still one
    int glaringFrames = 0;  // frames whose glare was still running
    std::vector<std::uint64_t> pictures;  // some frames' pixels, hashed, drawn again after they ran
    bool hitFlashShows = false;       // a hit enemy and ship look other than unhit ones
    std::uint64_t digest = 0;
};

// A seeded game with the given comfort words: enemies round the ship, the nova sets them off
// one after the other, every third frame drawn as the game draws it (the frames between run
// undrawn: their pictures are never looked at). Without `glare` every blast's glare is put
// out as soon as it starts: the picture of a game that never shakes nor flares.
Played Play(const char* shake, const char* flashes, bool glare = true) {
    WorldHarness world(21);
    KE::Core& core = world.Core();
    core.mDrawFrames = false;
    core.mConfigManager->SetValue("screenshake", shake);
    core.mConfigManager->SetValue("flashes", flashes);
    core.ApplyComfort(KE::ComfortSettings::From(*core.mConfigManager));
    world.SkipArrival();
    KE::GameCore& g = world.World();
    KE::Player& ship = world.Ship();
    for (int i = 0; i < 8; ++i) g.SpawnEnemy(i % 2 ? KE::EnemyKind::Heavy : KE::EnemyKind::Basic, ship.x - 280.0f + 80.0f * i, ship.y + (i % 2 ? 150.0f : -150.0f));
    ship.energy = 100.0f;
    core.InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Space, true));
    core.InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Space, false));

    Played p;
    sf::RenderWindow& window = core.mWindow;
    const sf::View still = window.getDefaultView();
    for (int frame = 0; frame < 160; ++frame) {
        world.harness.Frame(16);
        if (!glare) core.mGlare = 0.0f;
        const sf::View& view = window.getView();
        if (view.getCenter() != sf::Vector2f(800, 450) || view.getSize() != sf::Vector2f(1600, 900)) ++p.shakenFrames;
        if (core.mGlare > 0.0f) ++p.glaringFrames;
        // The frame is drawn here, its decorations (the corner lights' shimmer) drawn alike in
        // every run, and read before anything shows it.
        if (frame % 3 == 0) {
            core.CosmeticRandom().Seed(5);
            core.DrawFrame();
            p.pictures.push_back(Hash(KE::ScreenshotWriter::Capture(window)));
        }
    }
    EXPECT_GT(g.killCount, 4) << "the nova's blasts must shake the screen for the test to mean anything";

    // A hit enemy and a hit ship, each drawn as the game draws them and again unhit.
    KE::EnemyBase* enemy = g.SpawnEnemy(KE::EnemyKind::Heavy, 400.0f, 400.0f);
    ship.x = 1000.0f;
    ship.y = 450.0f;
    window.setView(still);
    const auto drawHit = [&](float flash) {
        enemy->flash = flash;
        ship.flash = flash;
        window.clear(sf::Color(30, 40, 50));
        g.DrawEnemies(window);
        ship.Draw(window, g.whiterShader->GetAsset());
        return KE::ScreenshotWriter::Capture(window);
    };
    const float enemyFlash = enemy->flash, shipFlash = ship.flash;
    p.hitFlashShows = !SamePicture(drawHit(80.0f), drawHit(0.0f));
    enemy->flash = enemyFlash;
    ship.flash = shipFlash;
    p.digest = world.Screen().Digest();
    return p;
}

// With the shake and the flashes off the play area never moves and never lights up, yet the
// game played is the very same game: the choice only changes how frames are drawn. Half a
// shake still moves the view, and draws the same game too.
TEST(ComfortTest, ShakeAndFlashesOffKeepThePictureStillAndTheGameTheSame) {
    const Played on = Play("full", "on");
    const Played off = Play("off", "off");
    const Played half = Play("half", "on");
    const Played calm = Play("off", "off", false);

    EXPECT_GT(on.glaringFrames, 10);
    EXPECT_GT(on.shakenFrames, 10);
    EXPECT_TRUE(on.hitFlashShows);
    ASSERT_EQ(on.pictures.size(), calm.pictures.size());
    int differing = 0;
    for (std::size_t i = 0; i < on.pictures.size(); ++i) differing += on.pictures[i] != calm.pictures[i];
    EXPECT_GE(differing, 3) << "shaken and glaring frames look other than calm ones";

    EXPECT_EQ(off.shakenFrames, 0);
    EXPECT_FALSE(off.hitFlashShows);
    EXPECT_EQ(off.glaringFrames, on.glaringFrames) << "the glare runs its course, unseen";
    ASSERT_EQ(off.pictures.size(), calm.pictures.size());
    for (std::size_t i = 0; i < off.pictures.size(); ++i)
        EXPECT_EQ(off.pictures[i], calm.pictures[i]) << "picture " << i;

    EXPECT_GT(half.shakenFrames, 10);
    EXPECT_TRUE(half.hitFlashShows);

    EXPECT_EQ(off.digest, on.digest);
    EXPECT_EQ(half.digest, on.digest);
    EXPECT_EQ(calm.digest, on.digest);
}

// Half a shake zooms the view half as far as a full one at the same glare.
TEST(ComfortTest, HalfAShakeZoomsHalfAsFar) {
    CoreHarness h;
    h.Init();
    const std::pair<const char*, float> cases[] = {{"full", 16.0f}, {"half", 8.0f}, {"off", 0.0f}};
    for (const auto& [word, zoom] : cases) {
        SCOPED_TRACE(word);
        h.core->mConfigManager->SetValue("screenshake", word);
        h.core->ApplyComfort(KE::ComfortSettings::From(*h.core->mConfigManager));
        h.core->ResetView();
        h.core->mGlare = 0.75f;  // the top of the zoom
        h.core->mGlareOffset = {0, 0};
        h.core->mAccumulator = -10;  // keep the glare where it is during this frame
        h.core->RunFrame();
        EXPECT_NEAR(h.core->mWindow.getView().getSize().x, 1600 - zoom, 0.01);
    }
}

}  // namespace
