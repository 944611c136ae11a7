#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ConfigManager.h"
#include "app/Core.h"
#include "ui/ScreenManager.h"
#include "platform/ScreenshotWriter.h"
#include "CoreHarness.h"
#include "platform/WebLauncher.h"
#include "ui/MenuMain.h"
#include "platform/AudioDevice.h"

using KE::MenuMain;
using KETest::CoreHarness;
using KETest::RecordingScreen;

namespace {

// The real title screen on the real data, with a stand-in game screen behind "Play".
class MenuMainTest : public ::testing::Test {
protected:
    MenuMainTest() : h(true) {
        h.Init();
        auto m = std::make_unique<MenuMain>();
        menu = m.get();
        // The display's pointer is shared with the tests beside this one (of both builds when
        // they run at once), and some of them move it: the menu's items see the pointer rest
        // on empty space, so only the keys choose, unless a case points itself.
        menu->Menu().mMouse = [] { return sf::Vector2i(5, 5); };
        h.core->mScreenManager->RegisterScreen(std::move(m), "menu_main", true, true);
        game = h.AddScreen("game_main", false, false);
        Frames(4);  // the menu has faded in
    }

    // Long frames run up to 30 steps each, so transitions finish in few drawn frames.
    void Frames(int n, int millis = 200) {
        for (int i = 0; i < n; ++i) h.Frame(millis);
    }
    void Tap(sf::Keyboard::Key key) {
        h.InjectTap(key);
        h.Frame(16);
        Frames(1, 100);  // past the guard of a page a link has just shown
    }
    void Click(sf::Mouse::Button button) { h.InjectClick(button); }
    std::string Config() const { return KETest::ReadFile(h.dir.File("config.cfg")); }

    CoreHarness h;
    MenuMain* menu = nullptr;
    RecordingScreen* game = nullptr;
};

TEST_F(MenuMainTest, OptionsApplyStoresSavesAndKeepsTheWindow) {
    EXPECT_FALSE(h.core->mQuitOnEscape);
    const sf::Vector2u size = h.core->mWindow.getSize();
    for (auto key : {sf::Keyboard::Down, sf::Keyboard::Down, sf::Keyboard::Return}) Tap(key);
    ASSERT_EQ(menu->Menu().CurrentPage(), "menu_options");
    // Sound off, its volume down two tenths, music volume up one, the shake down to half, the
    // flashes and the hints off, then past Controls and the spacer to Apply.
    for (auto key : {sf::Keyboard::Down, sf::Keyboard::Return, sf::Keyboard::Down, sf::Keyboard::Left,
                     sf::Keyboard::Left, sf::Keyboard::Down, sf::Keyboard::Down, sf::Keyboard::Right,
                     sf::Keyboard::Down, sf::Keyboard::Left, sf::Keyboard::Down, sf::Keyboard::Return,
                     sf::Keyboard::Down, sf::Keyboard::Return, sf::Keyboard::Down, sf::Keyboard::Down,
                     sf::Keyboard::Down})
        Tap(key);
    EXPECT_EQ(menu->Menu().Selection(), 11);
    Tap(sf::Keyboard::Return);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_main");
    const std::string config = Config();
    for (const char* line : {"soundenabled=0\n", "soundvolume=80\n", "musicvolume=90\n", "musicenabled=1\n",
                             "fullscreen=0\n", "screenshake=half\n", "flashes=off\n", "hints=0\n"})
        EXPECT_NE(config.find(line), std::string::npos) << line << " in\n" << config;
    EXPECT_EQ(h.core->mWindow.getSize(), size) << "an unchanged full-screen setting keeps the window";
    EXPECT_FALSE(h.core->mConfigManager->IsDirty());
}

// How many lines of the log are exactly `line`.
int LogLines(const std::string& log, const std::string& line) {
    int n = 0;
    for (std::size_t at = log.find(line + "\n"); at != std::string::npos; at = log.find(line + "\n", at + 1))
        if (at == 0 || log[at - 1] == '\n') ++n;
    return n;
}

TEST_F(MenuMainTest, SaysOnceAPageWhenItTakesInputAndNotWhileTheScreenFades) {
    const auto taking = [&](const std::string& page) {
        return LogLines(h.Log(), "MenuMain::HandleInput() Taking input on " + page);
    };
    EXPECT_EQ(taking("menu_main"), 1);
    for (auto key : {sf::Keyboard::Down, sf::Keyboard::Down, sf::Keyboard::Return}) Tap(key);
    ASSERT_EQ(menu->Menu().CurrentPage(), "menu_options");
    EXPECT_EQ(taking("menu_options"), 1);
    Tap(sf::Keyboard::Down);  // moving about a page says nothing more
    Tap(sf::Keyboard::Escape);
    ASSERT_EQ(menu->Menu().CurrentPage(), "menu_main");
    EXPECT_EQ(taking("menu_options"), 1);
    EXPECT_EQ(taking("menu_main"), 2);

    h.core->StartFade(0.0f, 1.0f, 1.0f);
    h.Frame(16);
    ASSERT_TRUE(h.core->Fading());
    EXPECT_EQ(taking("menu_main"), 2);
    Frames(6);
    ASSERT_FALSE(h.core->Fading());
    EXPECT_EQ(taking("menu_main"), 3) << "taking input again once the fade is over";
}

// The lines of the log since it held `from` characters that say what an input to the menu did.
std::vector<std::string> InputLines(const CoreHarness& h, std::size_t from) {
    std::vector<std::string> lines;
    for (const std::string& line : h.LogLinesSince(from))
        if (line.find(" took ") != std::string::npos || line.find(" pointer at rest: ") != std::string::npos)
            lines.push_back(line);
    return lines;
}

// Every key the menu takes, and every rest of the pointer after a move, writes one line
// saying what it left: the item selected, an option's new value, the page a link opens.
TEST_F(MenuMainTest, LogsOneLinePerInputWithWhatItLeft) {
    sf::Vector2i pointer(5, 5);  // where the case points
    menu->Menu().mMouse = [&] { return pointer; };
    Frames(1);
    struct Step {
        std::optional<sf::Keyboard::Key> key;  // or else the pointer moved to `to`, and left still
        sf::Vector2i to;
        const char* line;
    };
    using K = sf::Keyboard;
    const Step steps[] = {
        {K::Down, {}, "MenuManager::SelectNext() menu_main took Down: 0 \"Play\""},
        {K::Down, {}, "MenuManager::SelectNext() menu_main took Down: 1 \"Options\""},
        {K::Return, {}, "MenuManager::Activate() menu_main took Return: 1 \"Options\", on to menu_options"},
        {K::Down, {}, "MenuManager::SelectNext() menu_options took Down: 1 \"Sound\" = ON"},
        {K::Down, {}, "MenuManager::SelectNext() menu_options took Down: 2 \"Sound Volume\" = 100"},
        {K::Left, {}, "MenuManager::Activate() menu_options took Left: 2 \"Sound Volume\" = 90"},
        {K::Left, {}, "MenuManager::Activate() menu_options took Left: 2 \"Sound Volume\" = 80"},
        {K::Right, {}, "MenuManager::Activate() menu_options took Right: 2 \"Sound Volume\" = 90"},
        {K::Up, {}, "MenuManager::SelectPrevious() menu_options took Up: 1 \"Sound\" = ON"},
        {K::Return, {}, "MenuManager::Activate() menu_options took Return: 1 \"Sound\" = OFF"},
        {K::Escape, {}, "MenuMain::HandleInput() menu_options took Escape: changes given up, back to menu_main"},
        // Over the main page's third line, then off every item.
        {std::nullopt, {1120, 582}, "MenuManager::Update() menu_main pointer at rest: 2 \"Scores\""},
        {std::nullopt, {5, 5}, "MenuManager::Update() menu_main pointer at rest: nothing selected"},
        {K::Up, {}, "MenuManager::SelectPrevious() menu_main took Up: 4 \"Quit\""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        const std::size_t before = h.Log().size();
        if (step.key) {
            Tap(*step.key);
        } else {
            pointer = step.to;
            sf::Event move;
            move.type = sf::Event::MouseMoved;
            move.mouseMove = {step.to.x, step.to.y};
            h.core->InjectEvent(move);
            h.Frame(16);
            Frames(2, 100);  // still for longer than the rest the line waits for
        }
        EXPECT_EQ(InputLines(h, before), std::vector<std::string>{step.line});
    }
}

TEST_F(MenuMainTest, EscapeOnTheOptionsPageRestoresTheStoredValues) {
    for (auto key : {sf::Keyboard::Down, sf::Keyboard::Down, sf::Keyboard::Return}) Tap(key);
    for (auto key : {sf::Keyboard::Down, sf::Keyboard::Down, sf::Keyboard::Left, sf::Keyboard::Down,
                     sf::Keyboard::Return})
        Tap(key);
    EXPECT_NEAR(menu->SoundVolume(), 0.9f, 1e-5f);
    EXPECT_FALSE(menu->MusicEnabled());
    EXPECT_EQ(h.core->mConfigManager->GetValue("musicenabled"), "0") << "the music toggle acts at once";
    Tap(sf::Keyboard::Escape);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_main");
    EXPECT_FLOAT_EQ(menu->SoundVolume(), 1.0f);
    EXPECT_TRUE(menu->MusicEnabled());
    EXPECT_EQ(h.core->mConfigManager->GetValue("musicenabled"), "1");
    EXPECT_TRUE(h.core->IsRunning());
}

// The game turns the hints off by itself once it has shown them: back on the title, the
// options page shows them off and Apply keeps them off. Turned on there they are stored on,
// and Escape gives that up as it gives up every other change.
TEST_F(MenuMainTest, TheHintsItemFollowsWhatTheGameStored) {
    EXPECT_TRUE(menu->Hints()) << "on for a new config";
    EXPECT_EQ(Config().find("hints="), std::string::npos) << "nothing written before a game or Apply\n" << Config();
    const auto backFromAGame = [&] {
        h.core->mScreenManager->DeactivateScreen(menu);
        h.core->mScreenManager->ActivateScreen("menu_main", true);
        Frames(4);
        for (auto key : {sf::Keyboard::Down, sf::Keyboard::Down, sf::Keyboard::Return}) Tap(key);
        ASSERT_EQ(menu->Menu().CurrentPage(), "menu_options");
    };
    const auto toHints = [&] {
        for (int i = 0; i < 7; ++i) Tap(sf::Keyboard::Down);
    };
    h.core->mConfigManager->SetIntValue("hints", 0);
    ASSERT_TRUE(h.core->mConfigManager->SaveConfig());

    backFromAGame();
    EXPECT_FALSE(menu->Hints());
    toHints();
    for (int i = 0; i < 3; ++i) Tap(sf::Keyboard::Down);  // Controls, Cancel (over the spacer), Apply
    Tap(sf::Keyboard::Return);
    EXPECT_NE(Config().find("hints=0\n"), std::string::npos) << "Apply keeps them off\n" << Config();

    backFromAGame();
    toHints();
    Tap(sf::Keyboard::Return);
    EXPECT_TRUE(menu->Hints());
    Tap(sf::Keyboard::Escape);
    EXPECT_FALSE(menu->Hints()) << "Escape gives the change up";
    EXPECT_NE(Config().find("hints=0\n"), std::string::npos) << Config();

    backFromAGame();
    toHints();
    Tap(sf::Keyboard::Return);
    for (int i = 0; i < 3; ++i) Tap(sf::Keyboard::Down);
    Tap(sf::Keyboard::Return);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_main");
    EXPECT_NE(Config().find("hints=1\n"), std::string::npos) << "turned back on\n" << Config();
}

// A machine without a sound device, in place before the Core starts and asks for one.
struct NoSoundDevice {
    NoSoundDevice() {
        KE::AudioDevice::SetProbe([this] {
            ++probes;
            return false;
        });
    }
    ~NoSoundDevice() { KE::AudioDevice::SetProbe(nullptr); }
    int probes = 0;
};

class NoSoundDeviceMenuTest : public NoSoundDevice, public MenuMainTest {};

TEST_F(NoSoundDeviceMenuTest, OnlySwitchingSoundOrMusicBackOnAsksForTheDeviceAgain) {
    EXPECT_EQ(probes, 1) << "asked once at start-up";
    using K = sf::Keyboard::Key;
    struct Step {
        const char* what;
        std::vector<K> keys;
        int probes;  // asked so far
    };
    const K down = sf::Keyboard::Down, ret = sf::Keyboard::Return;
    const Step steps[] = {
        // Nothing is selected on the first page; a page opened by a link starts on its first item.
        {"Options", {down, down, ret}, 1},
        {"sound off, Apply", {down, ret, down, down, down, down, down, down, down, down, down, ret}, 1},
        {"Options", {down, ret}, 1},
        {"sound on, Apply", {down, ret, down, down, down, down, down, down, down, down, down, ret}, 2},
        {"Options", {down, ret}, 2},
        {"music off", {down, down, down, ret}, 2},
        {"music on", {ret}, 3},
        {"volumes changed, Apply",
         {sf::Keyboard::Up, sf::Keyboard::Left, down, down, sf::Keyboard::Left, down, down, down, down, down, down, ret},
         3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        for (K key : step.keys) Tap(key);
        EXPECT_EQ(probes, step.probes);
    }
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_main");
    EXPECT_TRUE(h.core->IsRunning());
}

TEST_F(MenuMainTest, CreditsIgnoreAnEarlyClickAndCloseOnALaterOne) {
    for (auto key : {sf::Keyboard::Down, sf::Keyboard::Down, sf::Keyboard::Down, sf::Keyboard::Down,
                     sf::Keyboard::Return}) {  // Play, Options, Scores, Credits
        h.core->InjectEvent(CoreHarness::KeyEvent(key, true));
        h.core->InjectEvent(CoreHarness::KeyEvent(key, false));
        h.Frame(20);
        h.Frame(80);
    }
    ASSERT_EQ(menu->Menu().CurrentPage(), "menu_credits");
    Click(sf::Mouse::Right);
    h.Frame(10);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_credits") << "a click within 75 ms";
    Click(sf::Mouse::Left);
    h.Frame(100);
    EXPECT_EQ(menu->Menu().CurrentPage(), "menu_main");
}

TEST_F(MenuMainTest, PlayHandsOverToTheGame) {
    Tap(sf::Keyboard::Down);
    Tap(sf::Keyboard::Return);
    EXPECT_FALSE(menu->mActive);
    EXPECT_TRUE(game->mActive);
    EXPECT_TRUE(game->mAcceptsInput);
}

TEST_F(MenuMainTest, EscapeFadesOutThenQuitsButQuitQuitsAtOnce) {
    Tap(sf::Keyboard::Escape);
    EXPECT_TRUE(h.core->IsRunning()) << "first the fade";
    EXPECT_EQ(menu->Pending(), MenuMain::PendingAction::Quit);
    Frames(6);
    EXPECT_FALSE(h.core->IsRunning());
    EXPECT_EQ(h.core->ExitCode(), 0);
}

TEST_F(MenuMainTest, QuitItemQuitsAtOnce) {
    Tap(sf::Keyboard::Up);  // from nothing selected: the last item
    Tap(sf::Keyboard::Return);
    EXPECT_FALSE(h.core->IsRunning());
    EXPECT_EQ(h.core->ExitCode(), 0);
    EXPECT_EQ(menu->Pending(), MenuMain::PendingAction::None);
}

TEST_F(MenuMainTest, MakerLogoOpensTheWebPageWithoutAShell) {
    std::vector<std::vector<std::string>> spawned;
    KE::WebLauncher::SetSpawner([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return true;
    });
    menu->mMakerAddress = "https://talymar.example.org/";
    sf::Mouse::setPosition(h.core->mWindow.mapCoordsToPixel({100.0f, 860.0f}), h.core->mWindow);
    Frames(2);
    EXPECT_GT(menu->MakerLogoLift(), 5.0f) << "hovering raises the logo";
    Click(sf::Mouse::Left);
    Frames(1, 20);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", "https://talymar.example.org/"}));
    EXPECT_NE(h.Log().find("MenuMain::Update() Opening web page https://talymar.example.org/: started"),
              std::string::npos);

    menu->mMakerAddress = "https://example.org/$(reboot) now";
    Click(sf::Mouse::Left);
    Frames(1, 20);
    EXPECT_EQ(spawned.size(), 1u) << "an address with a blank is refused";
    KE::WebLauncher::SetSpawner({});
}

}  // namespace

namespace {

// Largest difference of a colour channel between two pictures, and how many pixels differ.
std::pair<int, int> Difference(const sf::Image& a, const sf::Image& b) {
    int most = 0, count = 0;
    for (unsigned y = 0; y < a.getSize().y; ++y)
        for (unsigned x = 0; x < a.getSize().x; ++x) {
            const sf::Color p = a.getPixel(x, y), q = b.getPixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            most = std::max(most, d);
            count += d > 0;
        }
    return {most, count};
}

TEST_F(MenuMainTest, TitleKeptInTheBackgroundWhileTheSpotlightIsOffItLooksAsDrawnAnew) {
    h.core->mCursor = nullptr;  // the cursor follows the real pointer: keep it out of the frames
    // The spotlight sweeps over the title and far away from it, round and round.
    const auto frameUntilKept = [&](bool wanted) {
        for (int i = 0; i < 1000; ++i) {
            if (menu->TitleKept() == wanted) return true;
            h.Frame(16);
        }
        return false;
    };
    ASSERT_TRUE(frameUntilKept(true)) << "the spotlight never left the title";
    h.core->DrawFrame();
    const sf::Image kept = KE::ScreenshotWriter::Capture(h.core->mWindow);

    menu->mKeepStillTitle = false;
    h.core->DrawFrame();
    EXPECT_FALSE(menu->TitleKept());
    const sf::Image drawn = KE::ScreenshotWriter::Capture(h.core->mWindow);
    ASSERT_EQ(kept.getSize(), drawn.getSize());
    const auto [most, count] = Difference(kept, drawn);
    EXPECT_LE(most, 1) << count << " pixels differ";

    menu->mKeepStillTitle = true;
}

TEST_F(MenuMainTest, SpotlitBandOverTheKeptTitleLooksAsTheWholeTitleDrawnAnew) {
    h.core->mCursor = nullptr;
    // As the light sweeps across, the band it lights moves from the title's one side to the
    // other: compare several of its places, the title's sides within the band included.
    int compared = 0, frames = 0;
    bool sawOff = false;
    for (; frames < 3000 && compared < 6; ++frames) {
        h.Frame(16);
        sawOff = sawOff || !menu->BandRedrawn();
        if (!sawOff || !menu->BandRedrawn() || frames % 7 != 0) continue;
        ASSERT_TRUE(menu->TitleKept());
        h.core->DrawFrame();
        ASSERT_TRUE(menu->BandRedrawn());
        const sf::Image banded = KE::ScreenshotWriter::Capture(h.core->mWindow);
        menu->mKeepStillTitle = false;
        h.core->DrawFrame();
        EXPECT_FALSE(menu->BandRedrawn());
        const sf::Image drawn = KE::ScreenshotWriter::Capture(h.core->mWindow);
        menu->mKeepStillTitle = true;
        ASSERT_EQ(banded.getSize(), drawn.getSize());
        const auto [most, count] = Difference(banded, drawn);
        // The band's quad and the title's pieces sample the picture at the same places up to
        // rounding, which at a sharp edge can move a pixel by 2 steps.
        EXPECT_LE(most, 2) << count << " pixels differ, comparison " << compared;
        ++compared;
    }
    EXPECT_EQ(compared, 6) << "the spotlight crossed the title too briefly, after " << frames << " frames";
}

}  // namespace
