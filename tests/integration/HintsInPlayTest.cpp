#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WorldHarness.h"
#include "base/ConfigManager.h"
#include "base/LaunchOptions.h"
#include "platform/ScreenshotWriter.h"
#include "ui/PlayHints.h"
#include "ui/ScreenManager.h"
#include "world/GameSession.h"
#include "world/ReplayReader.h"

using KETest::CoreHarness;
using KETest::WorldHarness;
using Hint = KE::PlayHints::Hint;
namespace fs = boost::filesystem;

namespace {

constexpr int kFrameMillis = 100;
const std::vector<Hint> kFirstHints{Hint::Move, Hint::Aim, Hint::Laser, Hint::MiniNova};

// The game screen on the real data in a fresh game folder, played in real frames of a tenth
// of a second. The test's player touches nothing; the ship is kept whole so the game goes
// on through the first waves as a player's would. Which hint is up is the game's business:
// the frames are drawn only where a case looks at the picture.
class HintsInPlayTest : public ::testing::Test {
protected:
    HintsInPlayTest() { world.Core().mDrawFrames = false; }

    KE::Core& Core() { return world.Core(); }
    KE::GameMain& Screen() { return world.Screen(); }
    std::string Config() const { return KETest::ReadFile(world.harness.dir.File("config.cfg")); }
    bool ConfigHas(const std::string& line) const { return Config().find(line + "\n") != std::string::npos; }

    // Plays the seconds; returns the hints that came up, in order. `each` runs before every
    // frame.
    std::vector<Hint> Play(double seconds, const std::function<void()>& each = nullptr) {
        std::vector<Hint> seen;
        for (int i = 0; i < static_cast<int>(seconds * 1000.0 / kFrameMillis); ++i) {
            world.Ship().health = world.Ship().maxHealth;
            if (each) each();
            world.harness.Frame(kFrameMillis);
            const std::optional<Hint> now = Screen().Hints().Current();
            if (now && (seen.empty() || seen.back() != *now)) seen.push_back(*now);
        }
        return seen;
    }
    // A new game, as the title's Play starts one after the last.
    void NewGame() {
        Core().mScreenManager->DeactivateScreen("game_main");
        Core().mScreenManager->ActivateScreen("game_main", true);
    }
    // The frame drawn again, its decorations alike in every run, and the pixels in the band
    // across the view's upper middle that are of the colour hints name their controls in.
    int HintColouredPixels() {
        Core().CosmeticRandom().Seed(5);
        Core().DrawFrame();
        const sf::Image image = KE::ScreenshotWriter::Capture(Core().mWindow);
        const unsigned h = image.getSize().y;
        int n = 0;
        for (unsigned y = h / 4; y < h / 2 - h / 20; ++y)
            for (unsigned x = 0; x < image.getSize().x; ++x) {
                const sf::Color c = image.getPixel(x, y);
                if (std::abs(c.r - 61) < 24 && std::abs(c.g - 193) < 24 && c.b > 230) ++n;
            }
        return n;
    }

    WorldHarness world{7};
};

// A new config shows the four first hints in the first game, and once they are shown the
// game stores that later games go without; the next game shows none. Turned on again (as
// the options page does), the next game shows them again.
TEST_F(HintsInPlayTest, TheFirstGameShowsThemAndTheNextGoesWithout) {
    EXPECT_EQ(Config().find("hints="), std::string::npos) << "a new config has no word on them\n" << Config();
    std::vector<Hint> seen = Play(3.0);
    ASSERT_EQ(seen, std::vector<Hint>{Hint::Move});
    ASSERT_EQ(Screen().Hints().Alpha(), 255);
    const int shown = HintColouredPixels();
    std::vector<Hint> rest = Play(22.0);
    // The move hint seen in the first stretch goes on into the second.
    seen.insert(seen.end(), rest.begin() + (!rest.empty() && rest.front() == seen.back()), rest.end());
    EXPECT_EQ(seen, kFirstHints);
    EXPECT_TRUE(ConfigHas("hints=0")) << "stored on disk once they are shown\n" << Config();
    EXPECT_NE(world.harness.Log().find("GameArcade::StepHints() First hints shown"), std::string::npos);

    NewGame();
    const std::vector<Hint> none = Play(3.0);
    const int without = HintColouredPixels();
    rest = Play(22.0);
    EXPECT_TRUE(none.empty());
    EXPECT_TRUE(rest.empty());
    EXPECT_GT(shown, 200) << "the hint is drawn in its colour";
    EXPECT_LT(without * 10, shown) << "the same moment of the next game has none";

    Core().mConfigManager->SetIntValue(KE::PlayHints::kSettingKey, 1);
    NewGame();
    EXPECT_EQ(Play(3.0), std::vector<Hint>{Hint::Move});
}

// The nova's hint waits for the energy the nova needs and the charge's for the charge,
// whenever in the game they come.
TEST_F(HintsInPlayTest, NovaAndChargeHintsComeWhenTheGameAllowsThem) {
    KE::Player& ship = world.Ship();
    KE::GameSession& session = Screen().Session();
    const auto short_of_the_nova = [&] { ship.energy = std::min(ship.energy, KE::GameSession::kNovaCost - 10.0f); };
    EXPECT_EQ(Play(25.0, short_of_the_nova), kFirstHints);
    EXPECT_TRUE(Play(5.0, short_of_the_nova).empty()) << "no energy, no nova hint";

    EXPECT_EQ(Play(6.0, [&] { ship.energy = KE::GameSession::kNovaCost; }), std::vector<Hint>{Hint::Nova});
    EXPECT_TRUE(Play(3.0).empty()) << "once a game";
    ASSERT_FALSE(session.mChargeUnlocked);
    session.mChargeUnlocked = true;  // as the second boss's upgrade gives it
    EXPECT_EQ(Play(6.0), std::vector<Hint>{Hint::Charge});
}

// The hints only draw: a game played with them and the same game played without are the
// same game.
TEST(HintsInPlayDeterminismTest, TheHintsNeverChangeTheGame) {
    const auto play = [](bool hints) {
        WorldHarness world(7);
        KE::Core& core = world.Core();
        core.mConfigManager->SetIntValue(KE::PlayHints::kSettingKey, hints ? 1 : 0);
        core.mScreenManager->DeactivateScreen("game_main");
        core.mScreenManager->ActivateScreen("game_main", true);
        world.input->Hold(sf::Mouse::Left);
        const sf::Keyboard::Key moves[] = {sf::Keyboard::W, sf::Keyboard::D, sf::Keyboard::S, sf::Keyboard::A};
        bool seen = false;
        for (int frame = 0; frame < 750; ++frame) {
            world.input->keys = {moves[(frame / 30) % 4]};
            const double a = frame * 0.06;
            world.input->aim = {static_cast<int>(800 + 500 * std::cos(a)), static_cast<int>(450 + 300 * std::sin(a))};
            if (frame % 20 == 0) world.harness.InjectClick(sf::Mouse::Right);
            if (frame % 125 == 0) world.harness.InjectTap(sf::Keyboard::Space);
            world.harness.Frame(33);
            seen = seen || world.Screen().Hints().Current().has_value();
        }
        EXPECT_EQ(seen, hints);
        EXPECT_GT(world.World().waveNumber, 3);
        return world.Screen().Digest();
    };
    EXPECT_EQ(play(true), play(false));
}

// A file outside every temporary game folder, so it outlives the core that wrote it.
struct ReplayFile {
    ReplayFile() : path((fs::temp_directory_path() / fs::unique_path("talymar-hints-%%%%-%%%%.replay")).string()) {}
    ~ReplayFile() {
        boost::system::error_code ec;
        fs::remove(path, ec);
    }
    std::string path;
};

// A recorded game shows its player's hints to no one, and watching it leaves the setting be.
TEST(HintsInReplayTest, ARecordedGameShowsNone) {
    ReplayFile file;
    {
        WorldHarness player(11);
        player.Screen().SetRecordPath(file.path);
        bool seen = false;
        for (int i = 0; i < 100; ++i) {
            player.harness.Frame(kFrameMillis);
            seen = seen || player.Screen().Hints().Current().has_value();
        }
        ASSERT_TRUE(seen) << "the player saw them";
        player.Core().mScreenManager->DeactivateScreen("game_main");
    }
    KE::ReplayReader::Result read = KE::ReplayReader::ReadFile(file.path, KE::LaunchOptions::Version());
    ASSERT_TRUE(read.ok) << read.error;

    // The viewer's own game was showing a hint when it was left for the recording.
    WorldHarness viewer(5);
    KE::Core& core = viewer.Core();
    for (int i = 0; i < 30; ++i) viewer.harness.Frame(kFrameMillis);
    ASSERT_TRUE(viewer.Screen().Hints().Current().has_value());
    core.mScreenManager->DeactivateScreen("game_main");
    viewer.Screen().QueueReplay(std::make_shared<const KE::Replay>(std::move(read.replay)), std::string());
    core.mScreenManager->ActivateScreen("game_main", true);
    ASSERT_NE(viewer.Screen().Playback(), nullptr);
    int withHint = 0;
    for (int frame = 0; frame < 400 && core.IsRunning(); ++frame) {
        viewer.harness.Frame(kFrameMillis / 2);
        withHint += viewer.Screen().Hints().Current().has_value();
    }
    EXPECT_FALSE(core.IsRunning()) << "the recording played to its end";
    EXPECT_EQ(withHint, 0) << "frames of the recording with a hint";
    EXPECT_EQ(KETest::ReadFile(viewer.harness.dir.File("config.cfg")).find("hints=0\n"), std::string::npos)
        << "watching a game turns nothing off";
}

}  // namespace
