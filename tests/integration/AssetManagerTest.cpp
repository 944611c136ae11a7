/*
 * Tests the registries that load textures, sounds, music, fonts and shaders by id, from loose
 * files or a pak, and what happens when a file is missing or damaged. Each test writes small
 * files, loads them through the core's asset manager and then compares four traces of the result:
 * the returned asset, the recorded message boxes, the log text and the core's exit code. A failed
 * load stops the core but not the test, so tables that go through several failures put the run
 * state back before each case.
 */
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "assets/Animation.h"
#include "assets/AssetManager.h"
#include "CoreHarness.h"
#include "platform/MessageBox.h"
#include "TempGameDir.h"

using KE::AssetManager;
using KETest::CoreHarness;

namespace {

// The search goes on one character after each hit, so overlapping hits count too: "aa" is found
// twice in "aaa".
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A running Core (window, managers) whose message boxes are recorded instead of shown.
class AssetManagerTest : public ::testing::Test {
protected:
    // The handler goes in before Init, so that a box raised while the core starts is recorded as
    // well and does not wait for a click. If the core is not running afterwards, the failed
    // assertion here keeps the test body from running.
    void SetUp() override {
        KE::MessageBox::SetHandler(
            [this](const std::string& title, const std::string& text) { boxes.push_back(title + "|" + text); });
        h.Init();
        ASSERT_TRUE(h.core->IsRunning());
    }
    // The handler holds a pointer to this fixture, so it must be gone before the fixture is.
    void TearDown() override { KE::MessageBox::SetHandler(nullptr); }
    AssetManager& Assets() { return *h.core->mAssetManager; }

    CoreHarness h;
    std::vector<std::string> boxes;
};

TEST_F(AssetManagerTest, SameIdAgainReturnsTheFirstAssetOfEveryKind) {
    KETest::WriteImage("data/one.png", 4, 4);
    KETest::WriteImage("data/two.png", 4, 4);
    KETest::WriteSound("data/one.wav", 0.2);
    KETest::WriteSound("data/two.wav", 0.2);
    KETest::WriteSound("data/one.ogg", 1.0);
    KETest::WriteSound("data/two.ogg", 1.0);
    KETest::CopyInto(KETest::kFontFile, "data/one.ttf");
    KETest::CopyInto(KETest::kFontFile, "data/two.ttf");
    KETest::CopyInto("data/fade.fx", "data/one.fx");
    KETest::CopyInto("data/fade.fx", "data/two.fx");

    // A copy of the asset's state right after one load. It is taken by value because the second
    // load changes the use count of the same object. The untyped pointer lets one set hold the
    // addresses of all five kinds.
    struct Loaded {
        const void* asset;
        int uses;
        std::string file;
        bool loaded;
    };
    struct Case {
        const char* kind;
        const char* first;
        const char* second;
        std::function<Loaded(AssetManager&, const std::string&)> load;
    };
    // The loaders differ in return type and arguments, so one lambda per kind brings them to a
    // common signature. The id is "dup" throughout; only the file changes.
    auto texture = [](AssetManager& m, const std::string& f) {
        auto* a = m.LoadTexture("dup", f, true);
        return Loaded{a, a->UseCount(), a->GetFilename(), a->IsLoaded()};
    };
    auto sound = [](AssetManager& m, const std::string& f) {
        auto* a = m.LoadSound("dup", f);
        return Loaded{a, a->UseCount(), a->GetFilename(), a->IsLoaded()};
    };
    auto music = [](AssetManager& m, const std::string& f) {
        auto* a = m.LoadMusic("dup", f);
        return Loaded{a, a->UseCount(), a->GetFilename(), a->IsLoaded()};
    };
    auto font = [](AssetManager& m, const std::string& f) {
        auto* a = m.LoadFont("dup", f);
        return Loaded{a, a->UseCount(), a->GetFilename(), a->IsLoaded()};
    };
    auto shader = [](AssetManager& m, const std::string& f) {
        auto* a = m.LoadShader("dup", f);
        return Loaded{a, a->UseCount(), a->GetFilename(), a->IsLoaded()};
    };
    const Case cases[] = {
        {"Texture", "one.png", "two.png", texture},       {"Sound", "data/one.wav", "data/two.wav", sound},
        {"Music", "data/one.ogg", "data/two.ogg", music}, {"Font", "data/one.ttf", "data/two.ttf", font},
        {"Shader", "one.fx", "two.fx", shader},
    };
    std::set<const void*> distinct;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const Loaded first = c.load(Assets(), c.first);
        distinct.insert(first.asset);
        const Loaded again = c.load(Assets(), c.second);
        EXPECT_TRUE(first.loaded);
        EXPECT_EQ(again.asset, first.asset);
        EXPECT_EQ(again.uses, 2);
        EXPECT_EQ(again.file, first.file);
        // Read after both loads: the first file must have been loaded once, and the name of the
        // second must not appear at all, since a known id is answered before its file is looked
        // at.
        const std::string log = h.Log();
        EXPECT_EQ(
            CountOf(log, std::string(c.kind) + "Asset::LoadAsset() Loading asset with filename: " + c.first + "\n"), 1);
        EXPECT_EQ(CountOf(log, c.second), 0);
    }
    // An id is unique within its kind only: five "dup" assets, one per kind.
    EXPECT_EQ(distinct.size(), 5u);
    EXPECT_TRUE(boxes.empty());
}

// Both ids name the same file but must compile to separate shader objects. If they shared one, the
// value set last would apply to both draws and the two squares would have the same colour.
TEST_F(AssetManagerTest, OneShaderFileUnderTwoIdsHasIndependentParameters) {
    KE::ShaderAsset* fade = Assets().LoadShader("shader_fade", "fade.fx");
    KE::ShaderAsset* darken = Assets().LoadShader("shader_darken", "fade.fx");
    ASSERT_NE(fade, darken);
    ASSERT_NE(fade->GetAsset(), darken->GetAsset());
    ASSERT_TRUE(darken->IsLoaded());

    // Draw a white square through each; "screen" is set so the pass samples the square.
    sf::Texture white;
    ASSERT_TRUE(white.create(8, 8));
    // Four bytes per pixel, each 255: opaque white.
    std::vector<sf::Uint8> pixels(8 * 8 * 4, 255);
    white.update(pixels.data());
    auto render = [&](KE::ShaderAsset* shader) {
        sf::RenderTexture target;
        EXPECT_TRUE(target.create(8, 8));
        // Red is neither of the expected results, so a draw that leaves the target untouched
        // cannot pass for black or white.
        target.clear(sf::Color::Red);
        shader->GetAsset()->setUniform("screen", sf::Glsl::Vec2(8, 8));
        target.draw(sf::Sprite(white), sf::RenderStates(shader->GetAsset()));
        // A render texture has to be finished with display before its contents are read back.
        target.display();
        return target.getTexture().copyToImage().getPixel(4, 4);
    };
    fade->GetAsset()->setUniform("phase", 0.0f);
    darken->GetAsset()->setUniform("phase", 1.0f);
    EXPECT_EQ(render(fade), sf::Color::Black);
    EXPECT_EQ(render(darken), sf::Color::White);
    // The values are swapped, so the first result cannot come from a fixed difference between the
    // two shaders: phase 0 gives black and phase 1 white in either one.
    fade->GetAsset()->setUniform("phase", 1.0f);
    darken->GetAsset()->setUniform("phase", 0.0f);
    EXPECT_EQ(render(fade), sf::Color::White);
    EXPECT_EQ(render(darken), sf::Color::Black);
}

TEST_F(AssetManagerTest, DataFolderIsPutInFrontOnlyWhereMissing) {
    KETest::WriteImage("data/x.png", 2, 2);
    struct Case {
        const char* given;
        const char* stored;
        bool loads;
    };
    // The prefix looked for is "data/", five characters at the very start. "DATA/x.png" does not
    // match and gets the folder added, which leads to a path that does not exist even on a file
    // system that ignores case.
    const Case cases[] = {
        {"x.png", "data/x.png", true},
        {"data/x.png", "data/x.png", true},
        {"DATA/x.png", "data/DATA/x.png", false},  // the check is case-sensitive
        {"dat", "data/dat", false},                // shorter than the prefix
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        // Each case needs its own id, or the texture of the first case would come back for the
        // rest.
        KE::TextureAsset* t = Assets().LoadTexture("tex_" + std::to_string(id++), c.given, false);
        EXPECT_EQ(t->GetFilename(), c.stored);
        EXPECT_EQ(t->IsLoaded(), c.loads);
        // The first line shows the name as given, the rest the full path.
        EXPECT_EQ(
            CountOf(h.Log(), std::string("TextureAsset::LoadAsset() Loading asset with filename: ") + c.given + "\n"),
            1);
    }
    KE::ShaderAsset* s = Assets().LoadShader("shader_prefixed", "data/spotlight.fx");
    EXPECT_EQ(s->GetFilename(), "data/spotlight.fx");
}

TEST_F(AssetManagerTest, MissingTextureShowsOneBoxLogsTwoLinesAndQuitsWithMinusOne) {
    KE::TextureAsset* t = Assets().LoadTexture("tex_missing", "missing.png", true);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File not found|Error! File not found: data/missing.png");
    // Searched as one string, so the three lines must follow each other without anything between
    // them: the attempt, the failure, the quit.
    EXPECT_NE(h.Log().find("TextureAsset::LoadAsset() Loading asset with filename: missing.png\n"
                           "TextureAsset::LoadAsset() File missing, filename: data/missing.png\n"
                           "Core::Quit() Quitting with exit code -1\n"),
              std::string::npos);
    EXPECT_FALSE(t->IsLoaded());
    // A failed texture keeps its place in the registry. Asking for it again returns the same
    // pointer and raises no second box, which the next check confirms.
    EXPECT_EQ(Assets().GetTexture("tex_missing"), t);  // registered
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_EQ(h.core->ExitCode(), -1);
    EXPECT_FALSE(h.core->IsRunning());
    // The frame in progress still completes, then the loop would end.
    EXPECT_TRUE(h.Frame(10));
}

// Every kind of asset file names its file and says whether it is missing or there but
// unreadable (a damaged download, a file of the wrong kind), in one box and one log line.
TEST_F(AssetManagerTest, MissingAndUnreadableFilesAreToldApart) {
    KETest::WriteImage("data/good.png", 8, 8);
    const std::string png = KETest::ReadFile("data/good.png");
    std::string noise(4096, '\0');
    // A fixed seed gives the same noise on every run. The top byte of each state is used because
    // the low bits of such a generator repeat after short periods.
    std::uint32_t state = 12345;
    for (char& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
    using Load = std::function<bool(AssetManager&, const std::string&)>;
    const Load texture = [](AssetManager& m, const std::string& f) { return m.LoadTexture(f, f, true)->IsLoaded(); };
    const Load sound = [](AssetManager& m, const std::string& f) { return m.LoadSound(f, f)->IsLoaded(); };
    const Load font = [](AssetManager& m, const std::string& f) { return m.LoadFont(f, f)->IsLoaded(); };
    const Load music = [](AssetManager& m, const std::string& f) { return m.LoadMusic(f, f)->IsLoaded(); };
    struct Case {
        const char* loader;
        Load load;
        const char* file;
        const std::string* contents;  // null: no file
    };
    // The first half of a real PNG keeps a valid start, so the load gets past the signature and
    // fails on the data. Both strings are declared before the table because it stores pointers to
    // them.
    const std::string empty, truncated = png.substr(0, png.size() / 2);
    const Case cases[] = {
        {"TextureAsset", texture, "data/gone.png", nullptr},
        {"TextureAsset", texture, "data/noise.png", &noise},
        {"TextureAsset", texture, "data/half.png", &truncated},
        {"SoundAsset", sound, "data/gone.wav", nullptr},
        {"SoundAsset", sound, "data/noise.wav", &noise},
        {"SoundAsset", sound, "data/empty.wav", &empty},
        {"FontAsset", font, "data/upheaval-gone.ttf", nullptr},
        {"FontAsset", font, "data/noise.ttf", &noise},
        {"MusicAsset", music, "data/start-gone.ogg", nullptr},
        {"MusicAsset", music, "data/noise.ogg", &noise},
        {"MusicAsset", music, "data/picture.ogg", &png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.contents) KETest::WriteFile(c.file, *c.contents);
        boxes.clear();
        // The case before this one quit the core with -1. Without the reset, the checks on exit
        // code and run state below would pass even if this load did not quit.
        h.core->mRunning = true;
        h.core->mExitCode = 0;
        EXPECT_FALSE(c.load(Assets(), c.file));
        const bool there = c.contents != nullptr;
        const std::string title = there ? "File unreadable" : "File not found";
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0], title + "|Error! " + title + ": " + c.file);
        // The log grows over the whole table. The count of one still holds because each case has
        // its own file name.
        EXPECT_EQ(CountOf(h.Log(), std::string(c.loader) + "::LoadAsset() File " +
                                       (there ? "unreadable" : "missing") + ", filename: " + c.file + "\n"),
                  1);
        EXPECT_EQ(h.core->ExitCode(), -1);
        EXPECT_FALSE(h.core->IsRunning());
    }
}

TEST_F(AssetManagerTest, SpritesOfAFailedTextureAreNullAndQuitWithMinusTwo) {
    KE::TextureAsset* t = Assets().LoadTexture("tex_missing", "missing.png", true);
    EXPECT_EQ(t->GetSprite(true), nullptr);
    // The failed load had set -1. Asking for a sprite anyway quits again, and the later code, -2,
    // replaces it.
    EXPECT_EQ(h.core->ExitCode(), -2);
    EXPECT_EQ(t->GetAnimation(10, 10, 5, 5), nullptr);
    const std::string log = h.Log();
    EXPECT_NE(
        log.find("TextureAsset::GetSprite() Asset has not been loaded\nCore::Quit() Quitting with exit code -2\n"),
        std::string::npos);
    EXPECT_NE(log.find("TextureAsset::GetAnimation() Asset has not been loaded\n"), std::string::npos);
    // The one box comes from the load. The refused sprite and animation are reported in the log
    // alone.
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(AssetManagerTest, RegistriesAreSeparatePerKind) {
    KETest::WriteSound("data/x.wav", 0.2);
    ASSERT_TRUE(Assets().LoadSound("snd_x", "data/x.wav")->IsLoaded());
    // The id is known to the sounds but not to the textures. An unknown texture ends the game with
    // a box and code -2, unlike an unknown sound, for which GetSound just returns null.
    EXPECT_EQ(Assets().GetTexture("snd_x"), nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Asset not found|Error! Asset not found: snd_x");
    EXPECT_NE(h.Log().find("AssetManager::GetTexture() Failed to find texture asset with id=snd_x\n"
                           "Core::Quit() Quitting with exit code -2\n"),
              std::string::npos);
    EXPECT_EQ(h.core->ExitCode(), -2);
    EXPECT_FALSE(h.core->IsRunning());
}

TEST_F(AssetManagerTest, TexturesAndShadersLoadFromAPak) {
    KETest::WriteImage("data/red.png", 3, 2, sf::Color::Red);
    const std::string png = KETest::ReadFile("data/red.png");
    const std::string shader = KETest::ReadFile("data/fade.fx");
    // Entries carry their bare names, without the data folder, and must be asked for in that form.
    KETest::WriteFile("game.pak", KETest::BuildPak({{"fade.fx", shader}, {"red.png", png}}));
    KE::PakReader& reader = Assets().GetPakReader(0);
    ASSERT_TRUE(reader.Open("game.pak"));

    KE::TextureAsset* t = Assets().LoadTextureFromPak("tex_red", "red.png", false);
    ASSERT_TRUE(t->IsLoaded());
    EXPECT_EQ(t->GetAsset()->getSize(), sf::Vector2u(3, 2));
    EXPECT_EQ(t->GetAsset()->copyToImage().getPixel(1, 1), sf::Color::Red);
    // The file other.png does not exist, yet nothing fails: the id loaded from the pak is found in
    // the same registry, and the file name is ignored.
    EXPECT_EQ(Assets().LoadTexture("tex_red", "other.png", true), t);  // one registry

    // This shader is made by hand, outside the registry, so it has to be given the core through
    // Init before it loads: the log line checked below goes to the core's log.
    KE::ShaderAsset s("fade.fx");
    s.Init(h.core.get());
    s.LoadAsset(reader);
    EXPECT_TRUE(s.IsLoaded());
    EXPECT_TRUE(boxes.empty());
    EXPECT_NE(h.Log().find("TextureAsset::LoadAsset(Pak) Loading asset with filename: red.png\n"), std::string::npos);
    EXPECT_NE(h.Log().find("ShaderAsset::LoadAsset(Pak) Loading asset with filename: fade.fx\n"), std::string::npos);
}

TEST_F(AssetManagerTest, TextureFromAnUnopenedPakFailsWithTheFileBox) {
    // The pak reader prints its errors to standard output and not to the log, so the capture must
    // begin before the load.
    testing::internal::CaptureStdout();
    KE::TextureAsset* t = Assets().LoadTextureFromPak("tex_paked", "ship.png", true);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(t->IsLoaded());
    EXPECT_NE(out.find("PakFile Error: PakFile not opened or assigned.\nFile not found\n"), std::string::npos);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "File not found|Error! File not found: ship.png");  // no data folder added
    EXPECT_NE(h.Log().find("TextureAsset::LoadAsset(Pak) File missing, filename: ship.png\n"), std::string::npos);
    EXPECT_EQ(h.core->ExitCode(), -1);
}

// A registered texture has no pixels until a decode brings them or someone asks for it; given
// back, it fills the same texture object again, so the sprites made from it stay valid.
TEST_F(AssetManagerTest, PixelsArriveByPrefetchOrOnAskingAndGoBackIntoTheSameTexture) {
    KETest::WriteImage("data/later.png", 64, 32);
    KE::TextureAsset* later = Assets().RegisterTexture("later", "later.png", true);
    ASSERT_NE(later, nullptr);
    EXPECT_FALSE(Assets().HasPixels("later"));
    EXPECT_FALSE(Assets().UploadPrefetched());  // nothing on its way

    // An id that was not registered is passed over; the check for empty boxes near the end covers
    // this call too.
    Assets().PrefetchTextures({"later", "never_registered"});
    ASSERT_TRUE(KETest::UploadUntilArrived(Assets(), "later"));
    EXPECT_EQ(later->GetAsset()->getSize(), sf::Vector2u(64, 32));
    EXPECT_TRUE(later->GetAsset()->isSmooth());
    const std::unique_ptr<sf::Sprite> sprite = later->GetSprite(true);
    ASSERT_NE(sprite, nullptr);
    // The address is kept to compare after the release. A sprite holds a bare pointer to its
    // texture, so reloading into a new object would leave it pointing at the old one.
    const sf::Texture* object = sprite->getTexture();

    Assets().ReleaseTexture("later");
    EXPECT_FALSE(Assets().HasPixels("later"));
    EXPECT_EQ(later->GetAsset()->getSize(), sf::Vector2u(0, 0));
    // Asked for without a decode under way: loaded at once, into the same object.
    EXPECT_EQ(Assets().GetTexture("later"), later);
    EXPECT_TRUE(Assets().HasPixels("later"));
    EXPECT_EQ(later->GetAsset(), object);
    EXPECT_EQ(object->getSize(), sf::Vector2u(64, 32));
    EXPECT_EQ(CountOf(h.Log(), "AssetManager::GetTexture() Loading texture on first use: later\n"), 1);

    // Asked for while its decode is under way: the decode is waited for, the file read once.
    Assets().ReleaseTexture("later");
    // The count is taken before the prefetch and compared as a difference, because the earlier
    // loads of this file are in the same log.
    const int loadsBefore = CountOf(h.Log(), "Loading asset with filename: data/later.png\n");
    Assets().PrefetchTextures({"later"});
    Assets().PrefetchTextures({"later"});  // already on its way: not decoded twice
    EXPECT_EQ(Assets().GetTexture("later"), later);
    EXPECT_TRUE(Assets().HasPixels("later"));
    EXPECT_EQ(CountOf(h.Log(), "Loading asset with filename: data/later.png\n"), loadsBefore + 1);
    EXPECT_FALSE(Assets().UploadPrefetched());  // nothing left waiting
    EXPECT_TRUE(boxes.empty());

    // A texture loaded the usual way is never given back.
    KETest::WriteImage("data/kept.png", 8, 8);
    // LoadTexture, unlike RegisterTexture, marks the texture as one to keep: the release below has
    // no effect on it.
    Assets().LoadTexture("kept", "kept.png", true);
    Assets().ReleaseTexture("kept");
    EXPECT_TRUE(Assets().HasPixels("kept"));
}

// A sheet whose file is gone or empty ends the game when it is registered, with the message
// of any missing or unreadable file; a damaged one fails when its pixels are loaded, once.
TEST_F(AssetManagerTest, BrokenFilesFailAtRegistrationOrAtTheirLoad) {
    struct Case {
        const char* file;
        // An empty string is a case of its own: the file is created with no bytes and reported as
        // unreadable, not as missing.
        const char* contents;  // null: no file
        bool failsAtRegistration;
        const char* box;
    };
    const Case cases[] = {
        {"gone.png", nullptr, true, "File not found|Error! File not found: data/gone.png"},
        {"empty.png", "", true, "File unreadable|Error! File unreadable: data/empty.png"},
        {"noise.png", "not a picture at all", false, "File unreadable|Error! File unreadable: data/noise.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        if (c.contents) KETest::WriteFile(std::string("data/") + c.file, c.contents);
        boxes.clear();
        h.core->mRunning = true;
        h.core->mExitCode = 0;
        KE::TextureAsset* texture = Assets().RegisterTexture(c.file, c.file, true);
        // Only the noise file gets this far without a box. It exists and has bytes, and
        // registration does not find out that they are no picture.
        EXPECT_EQ(boxes.empty(), !c.failsAtRegistration);
        Assets().PrefetchTextures({c.file});
        Assets().GetTexture(c.file);  // waits for the decode when one is under way
        // The second request must not try again or complain again. The comparison below takes the
        // entire list of boxes, so one more would fail it.
        Assets().GetTexture(c.file);
        EXPECT_FALSE(texture->IsLoaded());
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
        EXPECT_EQ(h.core->ExitCode(), -1);
    }
}

}  // namespace
