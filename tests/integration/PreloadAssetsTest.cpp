#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "assets/AssetManager.h"
#include "ui/ScreenManager.h"
#include "platform/ScreenshotWriter.h"
#include "CoreHarness.h"
#include "platform/MessageBox.h"
#include "ui/BossSheets.h"
#include "ui/PreloadAssets.h"

using KE::PreloadAssets;
using KETest::CoreHarness;

namespace {

// Table entries may name a file with or without the folder: "loading.png" becomes
// "data/loading.png", while a name already under "data/" comes back unchanged. A name shorter than
// five characters is simply compared as it is, so it gets the prefix too.
std::string DataPath(const std::string& file) { return file.compare(0, 5, "data/") == 0 ? file : "data/" + file; }

// These names must match the class prefixes in the log, because the load test builds its expected
// lines from them. With no default case, a compiler that warns about switches can point out a kind
// added later.
const char* KindName(PreloadAssets::Kind kind) {
    switch (kind) {
        case PreloadAssets::Kind::Font:
            return "FontAsset";
        case PreloadAssets::Kind::Texture:
            return "TextureAsset";
        case PreloadAssets::Kind::Sound:
            return "SoundAsset";
        case PreloadAssets::Kind::Shader:
            return "ShaderAsset";
    }
    return "";
}

// Menu entries come before game entries, and the load test relies on this order when it compares
// the log line by line. The two iterators come from separate GameAssets() calls, so that function
// has to keep returning a reference to one and the same table.
std::vector<PreloadAssets::Entry> AllEntries() {
    std::vector<PreloadAssets::Entry> all = PreloadAssets::MenuAssets();
    all.insert(all.end(), PreloadAssets::GameAssets().begin(), PreloadAssets::GameAssets().end());
    return all;
}

// Stand-ins for every file the preload screen reads, so these tests do not wait for the
// generated data: small pictures, short sounds, the real font and the real shaders.
void WriteStandInData() {
    // The loading picture is written by hand, apart from the tables. Its flat colour is the one
    // the first test looks for in the captured window, so the two have to change together.
    KETest::WriteImage("data/loading.png", 660, 210, sf::Color(200, 220, 255));
    std::set<std::string> written;
    for (const PreloadAssets::Entry& e : AllEntries()) {
        const std::string path = DataPath(e.file);
        // Several entries may share one file; insert() reports false for a path already seen, and
        // the file is not written twice.
        if (!written.insert(path).second) continue;
        switch (e.kind) {
            case PreloadAssets::Kind::Texture:
                KETest::WriteImage(path, 8, 8);
                break;
            case PreloadAssets::Kind::Sound:
                KETest::WriteSound(path, 0.1);
                break;
            case PreloadAssets::Kind::Font:
                KETest::CopyInto(KETest::kFontFile, path);
                break;
            case PreloadAssets::Kind::Shader:
                // Just the file name is kept from the entry's path, so "data/partialfade.fx" is
                // copied from "partialfade.fx" in the shader source folder.
                KETest::CopyInto(
                    std::string(TALYMAR_SHADER_SOURCE) + "/" + boost::filesystem::path(path).filename().string(), path);
                break;
        }
    }
    for (const KE::BossSheets::Sheet& sheet : KE::BossSheets::Sheets()) KETest::WriteImage(DataPath(sheet.file), 8, 8);
}

// Returns the lines strictly between the two markers. If the last marker turns up before the
// first, the result is empty; if it never turns up, the test is marked as failed but still gets
// the lines gathered so far.
std::vector<std::string> LinesBetween(const std::string& log, const std::string& first, const std::string& last) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line == first) {
            inside = true;
        } else if (line == last) {
            return lines;
        } else if (inside) {
            lines.push_back(line);
        }
    }
    ADD_FAILURE() << "no line: " << last;
    return lines;
}

class PreloadAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Title and text are joined with a bar, the form in which the expected messages below are
        // written.
        KE::MessageBox::SetHandler(
            [this](const std::string& title, const std::string& text) { boxes.push_back(title + "|" + text); });
    }
    // The handler captures this fixture, so it must be removed before the fixture is destroyed.
    void TearDown() override { KE::MessageBox::SetHandler(nullptr); }

    // Gives null when the screen found is of another type, so callers check the result before
    // using it.
    static PreloadAssets* Preload(CoreHarness& h) {
        return dynamic_cast<PreloadAssets*>(h.core->mScreenManager->FindScreen("preload_assets"));
    }

    std::vector<std::string> boxes;
};

TEST_F(PreloadAssetsTest, LoadsEverythingInTableOrderBetweenTheContentLines) {
    CoreHarness h;
    WriteStandInData();
    // Must be set before Init(), which is where the picture is shown.
    h.core->mShowLoadingPicture = true;
    h.Init();
    // The picture is up the moment the window is: before any shader compiles, before the
    // world and before the tables. Xvfb's GL keeps the shown frame in the back buffer.
    const sf::Image shown = KE::ScreenshotWriter::Capture(h.core->mWindow);
    const sf::Vector2u size = h.core->mWindow.getSize();
    // Converts the 1600-wide logical layout to window pixels: in a window 800 wide k is 0.5, and
    // the point (1300, 750) is read at (650, 375).
    const float k = static_cast<float>(size.x) / 1600.0f;
    // The sprite's origin (500, 150) sits at (1440, 840), so its 660 by 210 picture covers x from
    // 940 to 1600 and y from 690 to 900. The first point lies inside that area, the second well
    // outside it on the black background.
    EXPECT_EQ(shown.getPixel(static_cast<unsigned>(1300 * k), static_cast<unsigned>(750 * k)), sf::Color(200, 220, 255));
    EXPECT_EQ(shown.getPixel(static_cast<unsigned>(300 * k), static_cast<unsigned>(300 * k)), sf::Color::Black);
    h.core->CreateStartupScreens();
    ASSERT_TRUE(h.core->IsRunning());
    EXPECT_TRUE(boxes.empty());
    const std::string log = h.Log();
    const std::size_t picture = log.find("TextureAsset::LoadAsset() Loading asset with filename: loading.png\n"
                                         "Core::Init() Loading picture shown\n");
    ASSERT_NE(picture, std::string::npos);
    EXPECT_LT(picture, log.find("ShaderAsset::LoadAsset()"));
    EXPECT_LT(picture, log.find("GameCore::Init()"));
    EXPECT_LT(picture, log.find("PreloadAssets::LoadContent() Loading content..."));

    std::vector<std::string> expected;
    for (const PreloadAssets::Entry& e : AllEntries())
        expected.push_back(std::string(KindName(e.kind)) + "::LoadAsset() Loading asset with filename: " + e.file);
    // Counts entries, not distinct files. Adding or removing a table entry means changing this
    // number.
    ASSERT_EQ(expected.size(), 48u);
    // Compares whole lists, so an extra line, a missing one or a swapped pair between the markers
    // fails the test.
    EXPECT_EQ(LinesBetween(h.Log(), "PreloadAssets::LoadContent() Loading content...",
                           "PreloadAssets::LoadContent() Content loaded"),
              expected);

    PreloadAssets* preload = Preload(h);
    ASSERT_NE(preload, nullptr);
    EXPECT_TRUE(preload->mActive && preload->mLoaded && preload->mAcceptsInput);
    ASSERT_NE(preload->LoadingSprite(), nullptr);
    EXPECT_EQ(preload->LoadingSprite()->getOrigin(), sf::Vector2f(500, 150));
    EXPECT_EQ(preload->LoadingSprite()->getPosition(), sf::Vector2f(1600 - 160, 900 - 60));

    KE::AssetManager& assets = *h.core->mAssetManager;
    EXPECT_NE(assets.GetSound("snd_exp1"), assets.GetSound("snd_exp3"));
    EXPECT_FALSE(assets.GetTexture("tex_powerup_screen")->IsSmooth());
    EXPECT_TRUE(assets.GetTexture("enemy_kamikaze")->IsSmooth());
    EXPECT_EQ(assets.GetTexture("enemy_kamikaze")->GetFilename(), "data/enemy_blodge.png");
    // The bosses' sheets are known, their files checked, their pixels left for their waves.
    for (const KE::BossSheets::Sheet& sheet : KE::BossSheets::Sheets()) EXPECT_FALSE(assets.HasPixels(sheet.id)) << sheet.id;
    EXPECT_EQ(h.Log().find("data/enemy_boss"), std::string::npos);
}

TEST_F(PreloadAssetsTest, FadesToBlackThenHandsOverToTheMainMenu) {
    CoreHarness h;
    WriteStandInData();
    h.Init();
    // The loading screen alone, with a stand-in for the main menu it hands over to.
    h.core->mScreenManager->RegisterScreen(std::make_unique<PreloadAssets>(), "preload_assets", true, true);
    // Registered before the first frame, so the loading screen has a menu to activate when its
    // fade ends.
    KETest::RecordingScreen* menu = h.AddScreen("menu_main", false, false);
    PreloadAssets* preload = Preload(h);
    ASSERT_NE(preload, nullptr);
    EXPECT_FALSE(preload->FadeStarted());

    h.Frame(16);
    EXPECT_TRUE(preload->FadeStarted());
    EXPECT_FLOAT_EQ(h.core->mFadeTarget, 0.0f);
    EXPECT_LT(h.core->mFadePhase, 1.0f);
    // The window's close request is ignored while loading hands over.
    sf::Event close;
    close.type = sf::Event::Closed;
    h.core->InjectEvent(close);

    // One frame has already run. The limit of 300 frames, 4.8 seconds at 16 ms, keeps a hand-over
    // that never comes from hanging the test.
    int frames = 1;
    float phaseBefore = h.core->mFadePhase;
    while (preload->mActive && frames < 300) {
        // Remembers the phase from before each frame, because the frame that hands over also
        // starts the fade back up. After the loop this holds the last value seen while the loading
        // screen was active.
        phaseBefore = h.core->mFadePhase;
        h.Frame(16);
        ++frames;
    }
    ASSERT_FALSE(preload->mActive) << "no hand-over after " << frames << " frames";
    EXPECT_FLOAT_EQ(phaseBefore, 0.0f);  // the picture had faded to black first
    EXPECT_TRUE(h.core->mWindow.isOpen());
    EXPECT_TRUE(menu->mActive);
    EXPECT_TRUE(menu->mAcceptsInput);
    // The exact journal shows that the menu was loaded once and activated once, in that order.
    EXPECT_EQ(h.journal, (std::vector<std::string>{"menu_main:load", "menu_main:activate"}));
    EXPECT_FLOAT_EQ(h.core->mFadeTarget, 1.0f);
    EXPECT_TRUE(h.core->mFading);
    EXPECT_LT(h.core->mFadePhase, 0.2f);  // from black back up
    EXPECT_NE(h.Log().find("ScreenManager::DeactivateScreen() Deactivating screen with ID preload_assets\n"
                           "ScreenManager::ActivateScreen() Activating screen with ID menu_main\n"),
              std::string::npos);
    EXPECT_TRUE(h.core->IsRunning());
}

TEST_F(PreloadAssetsTest, MissingFilesEachShowTheirMessageAndLoadingGoesOn) {
    struct Case {
        // Full paths with the folder, as they are passed straight to remove().
        std::vector<std::string> removed;
        std::vector<std::string> boxes;
        int exitCode;
    };
    const std::vector<Case> cases = {
        {{"data/flak.wav"}, {"File not found|Error! File not found: data/flak.wav"}, -1},
        {{"data/enemy_basic.png", "data/explosion2.wav"},
         {"File not found|Error! File not found: data/enemy_basic.png",
          "File not found|Error! File not found: data/explosion2.wav"},
         -1},
        {{"data/upheaval.ttf"}, {"File not found|Error! File not found: data/upheaval.ttf"}, -1},
        // Pictures the game meets only at the first pause, the third boss's first bomb or the
        // first Play are asked for at start all the same.
        {{"data/paused.png"}, {"File not found|Error! File not found: data/paused.png"}, -1},
        {{"data/bg_pause.png"}, {"File not found|Error! File not found: data/bg_pause.png"}, -1},
        {{"data/homing.png"}, {"File not found|Error! File not found: data/homing.png"}, -1},
        {{"data/enemy_boss4.png"}, {"File not found|Error! File not found: data/enemy_boss4.png"}, -1},
        {{"data/boss2_particle.png"}, {"File not found|Error! File not found: data/boss2_particle.png"}, -1},
        {{"data/partialfade.fx"},
         {"Loading shader failed|Error! Loading shader failed (file not found or compilation error): "
          "data/partialfade.fx"},
         -1},
        // The picture is also asked for its sprite at once, which ends with -2.
        {{"data/loading.png"}, {"File not found|Error! File not found: data/loading.png"}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed.front());
        // The handler keeps adding to the fixture's list, so messages of the previous case must go
        // first.
        boxes.clear();
        CoreHarness h;
        // Written anew for each case, so that it lacks no files but its own.
        WriteStandInData();
        for (const std::string& file : c.removed) boost::filesystem::remove(file);
        h.Init();
        h.core->CreateStartupScreens();
        // The order counts too: with two files gone, their messages must come in the order listed.
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(h.core->ExitCode(), c.exitCode);
        EXPECT_FALSE(h.core->IsRunning());
        EXPECT_NE(h.Log().find("PreloadAssets::LoadContent() Content loaded\n"), std::string::npos);
        EXPECT_TRUE(h.core->mAssetManager->GetSound("snd_exp3")->IsLoaded());  // the last entry
        // The loop ends before its first frame and the cleanup runs, null sprite and all.
        h.core->Loop();
        h.core->Cleanup();
        const std::string log = h.Log();
        EXPECT_NE(log.find("Core::Loop() Entering main loop\nCore::Loop() Exiting main loop\n"), std::string::npos);
        EXPECT_NE(log.find("PreloadAssets::UnloadContent() Unloading content\n"), std::string::npos);
    }
}

}  // namespace
