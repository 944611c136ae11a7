#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "ui/ScreenManager.h"
#include "platform/ScreenshotQueue.h"
#include "platform/ScreenshotWriter.h"
#include "CoreHarness.h"
#include "TempGameDir.h"

using KETest::CoreHarness;
using KETest::FileExists;
using KETest::ReadFile;
using KETest::WriteFile;
namespace fs = boost::filesystem;

namespace {

// Paints the left half of the logical view red and the right half blue.
class SplitScreen : public KETest::RecordingScreen {
public:
    SplitScreen() : RecordingScreen("split", nullptr) {}
    void Draw(sf::RenderWindow& window) override {
        sf::RectangleShape left({800, 900});
        left.setFillColor(sf::Color(200, 20, 20));
        window.draw(left);
        sf::RectangleShape right({800, 900});
        right.setPosition(800, 0);
        right.setFillColor(sf::Color(20, 20, 200));
        window.draw(right);
    }
};

class Screenshots : public ::testing::Test {
protected:
    void SetUp() override {
        h.Init();
        h.core->mScreenManager->RegisterScreen(std::make_unique<SplitScreen>(), "split", true, true);
        h.core->mCursor = nullptr;  // keep the test picture clean
    }
    void PressF12() {
        h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::F12));
        h.Frame(20);
        h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::F12, false));
        h.Frame(20);
        h.core->FinishScreenshots();  // saved off the main thread
    }
    CoreHarness h;
};

TEST_F(Screenshots, ShowTheDrawnFrame) {
    h.Frame(60);
    PressF12();
    ASSERT_TRUE(FileExists("screenshots/screenshot1.png"));
    sf::Image shot;
    ASSERT_TRUE(shot.loadFromFile("screenshots/screenshot1.png"));
    ASSERT_EQ(shot.getSize(), sf::Vector2u(1600, 900));  // the window's pixels
    const sf::Color left = shot.getPixel(200, 450), right = shot.getPixel(1400, 450);
    EXPECT_EQ(left, sf::Color(200, 20, 20));
    EXPECT_EQ(right, sf::Color(20, 20, 200));
    EXPECT_EQ(shot.getPixel(790, 100), sf::Color(200, 20, 20));
    EXPECT_EQ(shot.getPixel(810, 800), sf::Color(20, 20, 200));
}

TEST_F(Screenshots, HeldF12TakesOneShot) {
    h.Frame(60);
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::F12));
    for (int i = 0; i < 5; ++i) h.Frame(20);
    h.core->FinishScreenshots();
    EXPECT_TRUE(FileExists("screenshots/screenshot1.png"));
    EXPECT_FALSE(FileExists("screenshots/screenshot2.png"));
}

TEST_F(Screenshots, NumberingContinuesFromTheHighestAndSkipsOtherNames) {
    fs::create_directory("screenshots");
    for (const char* name : {"screenshot3.png", "screenshot12.png", "screenshotX.png", "screenshot-1.png",
                             "screenshot99999999999999.png", "notes.txt", "screenshot7.png.bak"})
        WriteFile(std::string("screenshots/") + name, "x");
    h.Frame(60);
    PressF12();
    EXPECT_TRUE(FileExists("screenshots/screenshot13.png"));
    EXPECT_EQ(ReadFile("screenshots/screenshot12.png"), "x");
    // A folder is not counted by the scan, yet its name is taken: the shot moves on.
    fs::create_directory("screenshots/screenshot14.png");
    PressF12();
    EXPECT_TRUE(fs::is_directory("screenshots/screenshot14.png"));
    EXPECT_TRUE(FileExists("screenshots/screenshot15.png"));
    for (const auto& entry : fs::directory_iterator("screenshots"))
        EXPECT_NE(entry.path().filename().string().rfind(".capture", 0), 0u) << "temporary file left";
}

TEST_F(Screenshots, NeverOverwriteOrFollowALink) {
    fs::create_directory("screenshots");
    WriteFile("screenshots/screenshot1.png", "mine");
    WriteFile("precious.txt", "keep me");
    // A link planted under the next name: it counts as "screenshot2.png" when listed, but
    // even a name the scan cannot see in time must never be written through.
    ASSERT_EQ(::symlink("../precious.txt", "screenshots/screenshot2.png"), 0);
    h.Frame(60);
    PressF12();
    EXPECT_EQ(ReadFile("precious.txt"), "keep me");
    EXPECT_EQ(ReadFile("screenshots/screenshot1.png"), "mine");
    EXPECT_TRUE(FileExists("screenshots/screenshot3.png"));
}

TEST_F(Screenshots, AFileInTheWayIsLoggedAndTheGameGoesOn) {
    WriteFile("screenshots", "a file, not a folder");
    h.Frame(60);
    PressF12();
    EXPECT_TRUE(h.core->IsRunning());
    EXPECT_EQ(ReadFile("screenshots"), "a file, not a folder");
    EXPECT_NE(h.Log().find("Core::TakeScreenshot()"), std::string::npos);
    EXPECT_TRUE(h.Frame(20));
}

TEST_F(Screenshots, FadedPictureIsBlackInTheShot) {
    h.Frame(60);
    h.core->StartFade(1.0f, 0.0f, 1.0f);
    for (int i = 0; i < 100; ++i) h.core->Step();
    ASSERT_EQ(h.core->mFadePhase, 0.0f);
    PressF12();
    sf::Image shot;
    ASSERT_TRUE(shot.loadFromFile("screenshots/screenshot1.png"));
    EXPECT_EQ(shot.getPixel(200, 450), sf::Color::Black);
    EXPECT_EQ(shot.getPixel(1400, 450), sf::Color::Black);
}

TEST_F(Screenshots, TheLastNumberIsNeverExceeded) {
    fs::create_directory("screenshots");
    WriteFile("screenshots/screenshot999999999.png", "last");
    h.Frame(60);
    PressF12();
    EXPECT_TRUE(h.core->IsRunning());
    EXPECT_EQ(ReadFile("screenshots/screenshot999999999.png"), "last");
    EXPECT_FALSE(FileExists("screenshots/screenshot1000000000.png"));
    EXPECT_NE(h.Log().find("Core::TakeScreenshot() No screenshot number left"), std::string::npos);
}

TEST_F(Screenshots, EveryPressIsAShotEvenWhenPressesShareAFrame) {
    h.Frame(60);
    // Seven quick taps arrive together; the loop takes a few events a frame, so some taps
    // share a frame and some wait for the next.
    constexpr int kTaps = 7;
    for (int i = 0; i < kTaps; ++i) {
        h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::F12));
        h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::F12, false));
    }
    for (int i = 0; i < 2 * kTaps; ++i) h.Frame(20);
    h.core->FinishScreenshots();
    for (int n = 1; n <= kTaps; ++n) {
        SCOPED_TRACE(n);
        sf::Image shot;
        ASSERT_TRUE(shot.loadFromFile("screenshots/screenshot" + std::to_string(n) + ".png"));
        EXPECT_EQ(shot.getPixel(200, 450), sf::Color(200, 20, 20));
    }
    EXPECT_FALSE(FileExists("screenshots/screenshot" + std::to_string(kTaps + 1) + ".png"));
}

// The screenshot goes with the key or button the config binds it to, and F12 then does
// nothing: a press of the old key is no shot.
TEST(ScreenshotBinding, TheBoundButtonTakesTheShotAndF12NoLonger) {
    CoreHarness h;
    WriteFile("config.cfg", "bind_screenshot=MouseMiddle\n");
    h.Init();
    h.core->mScreenManager->RegisterScreen(std::make_unique<SplitScreen>(), "split", true, true);
    h.Frame(60);
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::F12));
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::F12, false));
    h.Frame(20);
    h.core->FinishScreenshots();
    EXPECT_FALSE(FileExists("screenshots/screenshot1.png"));
    sf::Event e;
    e.mouseButton = {sf::Mouse::Middle, 10, 10};
    e.type = sf::Event::MouseButtonPressed;
    h.core->InjectEvent(e);
    e.type = sf::Event::MouseButtonReleased;
    h.core->InjectEvent(e);
    h.Frame(20);
    h.Frame(20);
    h.core->FinishScreenshots();
    EXPECT_TRUE(FileExists("screenshots/screenshot1.png"));
    EXPECT_FALSE(FileExists("screenshots/screenshot2.png"));
}

// A picture small enough to write quickly, in two colours so a shot is told from a blank.
std::shared_ptr<const sf::Image> SmallPicture() {
    auto picture = std::make_shared<sf::Image>();
    picture->create(64, 32, sf::Color(10, 200, 30));
    picture->setPixel(3, 3, sf::Color::White);
    return picture;
}

std::size_t FilesIn(const std::string& dir) {
    std::size_t n = 0;
    for (auto it = fs::directory_iterator(dir); it != fs::directory_iterator(); ++it) ++n;
    return n;
}

// A disk that fills up under the writer: whatever it leaves behind goes, the failure is
// logged, and the next shot (with room again) takes the same number.
TEST(ScreenshotWriter, AFailedWriteLeavesNothingAndTheNextShotTakesTheSameNumber) {
    struct Case {
        const char* name;
        KE::ScreenshotWriter::FileWriter writer;
    };
    const auto partly = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() / 3);
        return false;
    };
    const auto empty = [](const std::string& path, const std::string&) {
        std::ofstream(path, std::ios::binary).flush();
        return false;
    };
    const auto whollyButCloseFailed = [](const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
        return false;
    };
    const auto nothing = [](const std::string&, const std::string&) { return false; };
    const Case cases[] = {{"partly", partly}, {"empty", empty}, {"close failed", whollyButCloseFailed},
                          {"nothing", nothing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KETest::TempGameDir dir;
        fs::create_directory("screenshots");
        WriteFile("screenshots/screenshot4.png", "older");
        std::ostringstream log;
        KE::ScreenshotWriter(log, KE::GamePaths(), c.writer).Save(*SmallPicture());
        EXPECT_EQ(FilesIn("screenshots"), 1u) << "only the older shot";
        EXPECT_NE(log.str().find("Core::TakeScreenshot() Saving the screenshot failed"), std::string::npos);
        KE::ScreenshotWriter(log, KE::GamePaths(), KE::ScreenshotWriter::WriteNewFile).Save(*SmallPicture());
        sf::Image shot;
        ASSERT_TRUE(shot.loadFromFile("screenshots/screenshot5.png"));
        EXPECT_EQ(shot.getPixel(3, 3), sf::Color::White);
        EXPECT_EQ(shot.getPixel(40, 20), sf::Color(10, 200, 30));
        EXPECT_EQ(FilesIn("screenshots"), 2u);
    }
}

TEST(ScreenshotWriter, ANewFileIsNeverWrittenOverAnOldOne) {
    KETest::TempGameDir dir;
    WriteFile("taken", "mine");
    EXPECT_FALSE(KE::ScreenshotWriter::WriteNewFile("taken", "theirs"));
    EXPECT_EQ(ReadFile("taken"), "mine");
    EXPECT_TRUE(KE::ScreenshotWriter::WriteNewFile("fresh", std::string("a\0b", 3)));
    EXPECT_EQ(ReadFile("fresh"), std::string("a\0b", 3));
}

// Shots still waiting when the game ends are written before the queue lets go, each once
// and in order; the worker's log lines reach the log on the main thread.
TEST(ScreenshotQueue, PendingShotsAreSavedBeforeItEnds) {
    KETest::TempGameDir dir;
    std::ostringstream log;
    int writes = 0;
    {
        KE::ScreenshotQueue queue(log, KE::GamePaths(), [&writes](const std::string& path, const std::string& bytes) {
            // The first write finds the disk full.
            return ++writes > 1 && KE::ScreenshotWriter::WriteNewFile(path, bytes);
        });
        queue.Push(SmallPicture(), 3);
        queue.Push(SmallPicture());
    }
    EXPECT_EQ(writes, 4);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(FileExists("screenshots/screenshot" + std::to_string(n) + ".png")) << n;
    EXPECT_FALSE(FileExists("screenshots/screenshot4.png"));
    EXPECT_NE(log.str().find("Core::TakeScreenshot() Saving the screenshot failed"), std::string::npos);
}

}  // namespace
