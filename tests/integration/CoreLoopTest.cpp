/*
 * Integration tests that drive a whole core through startup, its frame loop, fades, shakes and
 * window changes, on a clock the tests move themselves. Most tests build a harness, start the
 * core, add recording screens, inject events, then run frames whose cost in milliseconds is the
 * argument. What reaches a screen lands in one journal shared by all of them, so tests clear it
 * once the setup frames are done and then compare or count entries. Replaceable hooks for
 * sleeping, graphics capabilities, desktop mode and focus stand in for the machine and must be set
 * before the call that uses them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <boost/filesystem.hpp>

#include "base/ConfigManager.h"
#include "platform/InputManager.h"
#include "ui/ScreenManager.h"
#include "ui/PauseState.h"
#include "CoreHarness.h"
#include "platform/MessageBox.h"

using KETest::CoreHarness;
using KETest::ReadFile;
using KETest::RecordingScreen;

namespace {

// Compares whole entries, not parts of them, so counting "s:event1" does not pick up "s:event10".
int Count(const std::vector<std::string>& journal, const std::string& entry) {
    return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
}

// The file has to exist before Init() reads it. What comes back is normalised: names in lower case
// and sorted, blanks around the equals sign gone, the comment line dropped. Only the detected size
// overrides the player's value (800 becomes 1600), while the volume of 50 and the unknown key
// survive.
TEST(CoreStartup, WritesDefaultsAndDetectedSizeAndKeepsUnknownKeys) {
    CoreHarness h;
    KETest::WriteFile("config.cfg", "# my settings\nscreenwidth=800\nSoundVolume = 50\nmykey=kept\n");
    h.Init();
    ASSERT_TRUE(h.core->IsRunning());
    EXPECT_EQ(ReadFile("config.cfg"),
              "framerate=60\nfullscreen=0\nmusicenabled=1\nmusicvolume=80\nmykey=kept\nscreenheight=900\n"
              "screenwidth=1600\n"
              "soundenabled=1\nsoundvolume=50\nvibration=1\n");
    EXPECT_EQ(h.core->mWindow.getSize(), sf::Vector2u(1600, 900));
    EXPECT_EQ(h.core->mLogicalWidth, 1600u);
    EXPECT_EQ(h.core->mLogicalHeight, 900u);
    // The rfind() below starts at position 0, so it can match only at the very beginning; a result
    // of 0 means the log opens with these lines, and the same lines further down would not count.
    const std::string log = h.Log();
    // The folders in use come first, so a player's log always says where everything went.
    EXPECT_EQ(log.rfind("Core::Core() Data folder: data\nCore::Core() Config file: config.cfg\n"
                        "Core::Core() Log file: log.txt\nCore::Core() Screenshot folder: screenshots\n"
                        "Core::Core() Player data folder: .\nCore::Core() Core constructor called\n",
                        0),
              0u)
        << log.substr(0, 400);
    EXPECT_NE(log.find("Detected a 16:9 resolution...\n"), std::string::npos);
    EXPECT_NE(log.find("Core::Init() Doing the GPU check... Done, all is fine.\n"), std::string::npos);
    EXPECT_NE(log.find("Core::Init() Creating window\n"), std::string::npos);
}

// A config that cannot be opened is logged but does not stop startup: the defaults and the
// detected size are written out in its place.
TEST(CoreStartup, NoConfigGivesExactlyTheNineKeys) {
    CoreHarness h;
    h.Init();
    EXPECT_EQ(ReadFile("config.cfg"),
              "framerate=60\nfullscreen=0\nmusicenabled=1\nmusicvolume=80\nscreenheight=900\nscreenwidth=1600\n"
              "soundenabled=1\nsoundvolume=100\nvibration=1\n");
    EXPECT_NE(h.Log().find("ConfigManager::ReadConfig() Cannot open config. Filename: config.cfg"), std::string::npos);
}

// Goes through Run() rather than Init() because the exit code has to travel the whole way: the
// failed check quits with -3, and Run() logs and returns that same number.
TEST(CoreStartup, FailedGraphicsCheckEndsWithTheFatalBlock) {
    std::vector<std::pair<std::string, std::string>> boxes;
    KE::MessageBox::SetHandler([&](const std::string& t, const std::string& m) { boxes.emplace_back(t, m); });
    CoreHarness h;
    h.core->mGpuCapabilities = [] { return KE::GpuCapabilities{2048, false}; };
    EXPECT_EQ(h.core->Run(), -3);
    // The handler refers to the local list of boxes, so it is removed before the first ASSERT,
    // which could leave the test early and keep a handler pointing at a dead list.
    KE::MessageBox::SetHandler(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Fatal Error");
    EXPECT_FALSE(h.core->mWindow.isOpen());
    const std::string log = h.Log();
    // Built from the text the message box received, so the log and the player must have been given
    // the same words.
    const std::string tail = "Core::Init() Doing the GPU check... \n"
                             "===================================================\n"
                             "Core::Init() Fatal error! " + boxes[0].second + "\n"
                             "===================================================\n"
                             "Core::Quit() Quitting with exit code -3\n"
                             "Core::Run() Returning with exit code -3\n";
    // Without this check a log shorter than the tail would make the unsigned subtraction below
    // wrap around, and substr() would throw instead of failing cleanly.
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

TEST(CoreStartup, SkippingTheCheckIsLogged) {
    CoreHarness h(false, {"-nogpucheck"});
    // Reports a smaller number than the capabilities that end startup with -3 in the test above
    // (1024 against 2048), so a running core shows that the switch made the difference.
    h.core->mGpuCapabilities = [] { return KE::GpuCapabilities{1024, false}; };
    h.Init();
    EXPECT_TRUE(h.core->IsRunning());
    EXPECT_NE(h.Log().find("Core::Init() Skipping GPU check...\n"), std::string::npos);
}

// The bool in each case is the value expected in mGpuCheck afterwards, so true means the check
// still runs. Position does not matter after the program name, but case, a missing dash and a
// missing or extra letter do.
TEST(CommandLineSwitch, OnlyTheExactWordSkipsTheCheck) {
    KETest::TempGameDir dir;
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{"talymar"}, true},
        {{"talymar", "-nogpucheck"}, false},
        {{"talymar", "-NOGPUCHECK"}, true},
        {{"talymar", "-nogpucheckx"}, true},
        {{"talymar", "nogpucheck"}, true},
        {{"talymar", "-nogpuchec"}, true},
        {{"talymar", "--x", "-nogpucheck"}, false},
        {{"-nogpucheck"}, true},  // the first argument is the program itself
    };
    for (const auto& [args, check] : cases) {
        // argv needs writable characters and the cases are const, hence the copy. The pointers aim
        // into its strings, so it must stay unchanged and outlive the core; being declared first,
        // it is destroyed last.
        std::vector<std::string> copy = args;
        std::vector<char*> argv;
        for (auto& a : copy) argv.push_back(a.data());
        KE::Core core(static_cast<int>(argv.size()), argv.data());
        core.HandleCommandLine();
        EXPECT_EQ(core.mGpuCheck, check) << args.back();
    }
}

// GoogleTest builds a new fixture for each test, so every one starts with its own initialised core
// and no screens, events or journal entries left from another.
class CoreLoop : public ::testing::Test {
protected:
    void SetUp() override { h.Init(); }
    CoreHarness h;
};

TEST_F(CoreLoop, TwelveEventsTakeThreeFrames) {
    RecordingScreen* s = h.AddScreen("s", true, true);
    h.Frame(60);  // past the 50 ms guard
    for (int i = 0; i < 12; ++i) {
        sf::Event e;
        e.type = sf::Event::TextEntered;
        e.text.unicode = 'a';
        h.core->InjectEvent(e);
    }
    std::vector<int> perFrame;
    for (int f = 0; f < 4; ++f) {
        // The counter runs on across frames, so each frame's share is the difference: 12 events
        // arrive as 5, 5 and 2, and the fourth frame shows that nothing is delivered twice.
        const int before = s->mEvents;
        h.Frame();
        perFrame.push_back(s->mEvents - before);
    }
    EXPECT_EQ(perFrame, (std::vector<int>{5, 5, 2, 0}));
}

TEST_F(CoreLoop, MouseMovesCollapseButKeysKeepTheRule) {
    RecordingScreen* s = h.AddScreen("s", true, true);
    h.Frame(60);
    sf::Event move;
    move.type = sf::Event::MouseMoved;
    for (int i = 0; i < 30; ++i) {
        move.mouseMove = {i, i};
        h.core->InjectEvent(move);
    }
    // Alternates press and release, six of each, which is why both kinds are added up below to
    // reach 12.
    for (int i = 0; i < 12; ++i) h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Num1, i % 2 == 0));
    h.journal.clear();
    h.Frame();
    h.Frame();
    h.Frame();
    (void)s;
    // The run of moves became one event, so the keys behind it still came through 5, 5, 2
    // after it, and nothing was left for a fourth frame.
    EXPECT_EQ(Count(h.journal, "s:event" + std::to_string(sf::Event::MouseMoved)), 1);
    EXPECT_EQ(Count(h.journal, "s:event" + std::to_string(sf::Event::KeyPressed)) +
                  Count(h.journal, "s:event" + std::to_string(sf::Event::KeyReleased)),
              12);
}

TEST_F(CoreLoop, LongFrameRunsThirtyStepsAndQuickFramesWaitOutTheirPeriod) {
    RecordingScreen* s = h.AddScreen("s", true, true);
    h.Frame(0);
    s->mUpdates = 0;
    // Clears the time left over from the frame before, so the count belongs to the long frame
    // alone. Two seconds at 120 steps a second would be 240 steps; the loop stops at 30 and so
    // cannot fall ever further behind.
    h.core->mAccumulator = 0;
    h.Frame(2000);
    EXPECT_EQ(s->mUpdates, 30);
    // Quick frames wait for the next beat of 60 a second: a second of them is 60 frames on
    // the clock and 120 world steps, with the frames' own cost no part of it.
    h.Frame(0);  // on the beat from here
    s->mUpdates = 0;
    s->mDraws = 0;
    // A frame of 1/60 s is exactly two steps, so with nothing in hand a rounding of one
    // microsecond could push a step into the next frame and spoil the count of 120.
    h.core->mAccumulator = h.core->mStepSeconds / 2;  // half a step either way is no step
    const std::int64_t start = KE::TimeSource::NowMicros();
    for (int i = 0; i < 60; ++i) h.Frame(i % 2 == 0 ? 12 : 0);
    // Exact on purpose: 60 waits cut to 16666 microseconds would add up to 999960, so the pacer
    // has to carry the fractions from frame to frame.
    EXPECT_EQ(KE::TimeSource::NowMicros() - start, 1000000);
    EXPECT_EQ(s->mDraws, 60);
    EXPECT_EQ(s->mUpdates, 120);
}

TEST_F(CoreLoop, LateFrameIsFollowedWithoutAWaitAndItsTimeStillReachesTheWorld) {
    RecordingScreen* s = h.AddScreen("s", true, true);
    h.Frame(0);
    std::vector<std::int64_t> waits;
    // A replacement for the sleep must also advance the clock; if it only recorded the wait, the
    // loop would see no time pass.
    h.core->mSleep = [&](std::chrono::microseconds wait) {
        waits.push_back(wait.count());
        KE::TimeSource::Advance(wait.count());
    };
    h.core->mAccumulator = 0;
    s->mUpdates = 0;
    h.Frame(50);  // three periods late
    EXPECT_TRUE(waits.empty());
    // The world is owed the period waited before the frame and the frame's own 50 ms:
    // 66.67 ms, seven steps and most of an eighth.
    EXPECT_EQ(s->mUpdates, 7);
    // The wait is whole microseconds: 16666 + 50000 = 66666, just short of the 66666.67 that eight
    // steps need. Seven steps take 58333.33 and leave about 8332.67, within the tolerance of one
    // microsecond.
    EXPECT_NEAR(h.core->mAccumulator, 0.0666667 - 7 * h.core->mStepSeconds, 1e-6);
    h.Frame(4);  // the beat starts again at the late frame's end
    ASSERT_EQ(waits.size(), 1u);
    // Counted from the end of the late frame: 16666 less the 4000 this frame used, so 12666. The
    // loop does not hurry through frames to make up the missed beats.
    EXPECT_EQ(waits[0], 16666 - 4000);
}

struct FrameRateCase {
    const char* config;  // config.cfg's text
    int rate;            // the frames a second the loop then keeps
    const char* logged;  // a line the log must hold
};

// Each accepted rate is kept, 0 hands the pace to the display, and both a number off the list and
// a text that is no number fall back to 60.
TEST(CoreFrameRate, ConfigSetsTheBeatOfTheLoopAndRefusedRatesGetTheDefault) {
    const FrameRateCase cases[] = {
        {"", 60, "Core::Init() Drawing 60 frames a second\n"},
        {"framerate=30\n", 30, "Core::Init() Drawing 30 frames a second\n"},
        {"framerate=144\n", 144, "Core::Init() Drawing 144 frames a second\n"},
        {"framerate=0\n", 0, "Core::Init() Drawing at the display's rate (vertical sync)\n"},
        {"framerate=75\n", 60, "framerate=75 is not one of 0, 30, 60, 120, 144; using 60\n"},
        {"framerate=-1\n", 60, "framerate=-1 is not one of 0, 30, 60, 120, 144; using 60\n"},
        {"framerate=fast\n", 60, "Ignoring framerate=fast: not a number\n"},
    };
    for (const FrameRateCase& c : cases) {
        SCOPED_TRACE(c.config);
        // A new harness for each case, since the rate is taken from the config during Init().
        CoreHarness h;
        // The empty case writes no file at all, so it covers a missing config rather than an empty
        // one.
        if (*c.config) KETest::WriteFile("config.cfg", c.config);
        h.Init();
        ASSERT_TRUE(h.core->IsRunning());
        EXPECT_EQ(h.core->mFramePacer.Rate(), c.rate);
        const std::string log = h.Log();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // What the game keeps is what it runs at: a refused rate is not read again next time.
        EXPECT_NE(ReadFile("config.cfg").find("framerate=" + std::to_string(c.rate) + "\n"), std::string::npos);

        int waits = 0;
        std::int64_t waited = 0;
        h.core->mSleep = [&](std::chrono::microseconds wait) {
            ++waits;
            waited += wait.count();
            KE::TimeSource::Advance(wait.count());
        };
        for (int i = 0; i < 10; ++i) h.Frame(1);
        if (c.rate == 0) {
            // With vertical sync the display does the holding back, so the loop must not sleep as
            // well.
            EXPECT_EQ(waits, 0);
        } else {
            EXPECT_EQ(waits, 10);
            // Each wait is the period less the 1 ms the frame cost. At 30 a second that is 33333.3
            // - 1000 = 32333.3 microseconds, or about 323333 over ten frames; the tolerance allows
            // one microsecond of rounding a frame.
            EXPECT_NEAR(static_cast<double>(waited), 10.0 * (1e6 / c.rate - 1000.0), 10.0);
        }
    }
}

TEST_F(CoreLoop, EscapeQuitsWithZeroOnlyWhileAllowed) {
    h.core->mQuitOnEscape = false;
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Escape));
    h.Frame();
    EXPECT_TRUE(h.core->IsRunning());
    h.core->mQuitOnEscape = true;
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Escape, false));
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Escape));
    h.Frame();
    EXPECT_FALSE(h.core->IsRunning());
    EXPECT_EQ(h.core->ExitCode(), 0);
    EXPECT_NE(h.Log().find("Core::Quit() Quitting with exit code 0\n"), std::string::npos);
}

// The guard belongs to each screen and drops input and game events instead of saving them up. The
// old screen, past its 50 ms, gets everything in the same frame in which the fresh one only
// updates and draws.
TEST_F(CoreLoop, FreshScreensWaitFiftyMillisecondsForInputButUpdateAndDraw) {
    h.AddScreen("old", true, true);
    h.Frame(60);
    RecordingScreen* fresh = h.AddScreen("fresh", true, true);
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::A));
    h.core->PostGameEvent(KE::GameEvent::BossDestroyed);
    h.journal.clear();
    h.Frame(20);
    EXPECT_EQ(Count(h.journal, "old:game:BossDestroyed"), 1);
    EXPECT_EQ(Count(h.journal, "fresh:game:BossDestroyed"), 0);
    EXPECT_EQ(Count(h.journal, "old:input"), 1);
    EXPECT_EQ(Count(h.journal, "fresh:input"), 0);
    const std::string keyEvent = std::to_string(sf::Event::KeyPressed);
    EXPECT_EQ(Count(h.journal, "fresh:event" + keyEvent), 0);
    EXPECT_EQ(Count(h.journal, "old:event" + keyEvent), 1);
    EXPECT_GT(fresh->mUpdates, 0);
    EXPECT_EQ(fresh->mDraws, 1);
    // Together with the 20 ms before, this takes the fresh screen past 50 ms. The journal is not
    // cleared in between, so the counts below cover both frames.
    h.Frame(40);
    EXPECT_EQ(Count(h.journal, "fresh:game:BossDestroyed"), 0);  // the event was gone after its frame
    EXPECT_EQ(Count(h.journal, "fresh:input"), 1);
}

TEST_F(CoreLoop, ScreensRunInRegistrationOrderAndInactiveOrDeafOnesAreSkipped) {
    h.AddScreen("game", true, false);  // active but not accepting input, like the game under the pause menu
    h.AddScreen("pause", true, true);
    h.AddScreen("menu", false, false);
    h.Frame(60);
    h.journal.clear();
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::B));
    h.core->PostGameEvent(KE::GameEvent::MenuSelectionMoved);
    h.Frame();
    // The order is part of the rule: window events first, then game events to each active screen
    // in turn, then input. The game screen misses the key and the input but still hears the game
    // event, and the inactive menu gets nothing.
    const std::vector<std::string> expected = {"pause:event" + std::to_string(sf::Event::KeyPressed), "game:game:MenuSelectionMoved",
                                               "pause:game:MenuSelectionMoved", "pause:input"};
    EXPECT_EQ(h.journal, expected);
}

// The second screen answers one event by posting another when the first screen has already had its
// turn, so delivery has to go on until the queue is empty rather than make a single pass.
TEST_F(CoreLoop, EventPostedDuringDeliveryReachesEveryScreenInTheSameFrame) {
    RecordingScreen* first = h.AddScreen("first", true, true);
    RecordingScreen* second = h.AddScreen("second", true, true);
    (void)first;
    second->mPostOnEvent = KE::GameEvent::MenuSelectionMoved;
    second->mPostEvent = KE::GameEvent::MenuHidden;
    h.Frame(60);
    h.journal.clear();
    h.core->PostGameEvent(KE::GameEvent::MenuSelectionMoved);
    h.Frame();
    EXPECT_EQ(Count(h.journal, "first:game:MenuHidden"), 1);
    EXPECT_EQ(Count(h.journal, "second:game:MenuHidden"), 1);
    h.Frame();
    // Still one after another frame: the posted event was used up in the frame that delivered it.
    EXPECT_EQ(Count(h.journal, "first:game:MenuHidden"), 1);
}

TEST_F(CoreLoop, FadeOutTakes95StepsAndPostsFadedOutOnce) {
    RecordingScreen* s = h.AddScreen("s", true, true);
    h.Frame(60);
    h.core->StartFade(1.0f, 0.0f, 1.0f);
    int steps = 0;
    // The limit of 500 turns a fade that never ends into a failed count instead of a hanging test.
    while (h.core->mFading && steps < 500) {
        h.core->Step();
        ++steps;
    }
    EXPECT_EQ(steps, 95);
    EXPECT_EQ(h.core->mFadePhase, 0.0f);
    // Step() only posts the event; it takes a frame to deliver it. The further frames show that a
    // finished fade does not post it again.
    for (int i = 0; i < 5; ++i) h.Frame(20);
    EXPECT_EQ(Count(h.journal, "s:game:FadedOut"), 1);

    h.core->StartFade(0.0f, 1.0f, 1.0f);
    steps = 0;
    while (h.core->mFading && steps < 500) {
        h.core->Step();
        ++steps;
    }
    EXPECT_EQ(steps, 95);
    h.Frame(20);
    // The journal still holds the entry from fading out, so a count of one means that fading in
    // posted nothing.
    EXPECT_EQ(Count(h.journal, "s:game:FadedOut"), 1);
    (void)s;
}

TEST_F(CoreLoop, GlareDecaysIn47StepsAndRestartsOnAnotherShake) {
    h.core->ShakeScreen();
    EXPECT_EQ(h.core->mGlare, 1.0f);
    EXPECT_LE(std::abs(h.core->mGlareOffset.x), 4.0f);
    EXPECT_LE(std::abs(h.core->mGlareOffset.y), 4.0f);
    for (int i = 0; i < 10; ++i) h.core->Step();
    // Shakes again while the first glare is still fading. The full 47 steps that follow show that
    // it went back to 1 and did not carry on from where it was.
    h.core->ShakeScreen();
    int steps = 0;
    while (h.core->mGlare > 0.0f && steps < 500) {
        h.core->Step();
        ++steps;
    }
    EXPECT_EQ(steps, 47);
    const sf::View& view = h.core->mWindow.getView();
    EXPECT_EQ(view.getSize(), sf::Vector2f(1600, 900));
    EXPECT_EQ(view.getCenter(), sf::Vector2f(800, 450));
}

// A shake shrinks the view, which magnifies the picture: 1600 becomes 1584 at a glare of 0.75 and
// 1592 at 0.3.
TEST_F(CoreLoop, ShakenViewZoomsUpToSixteenUnits) {
    h.core->mGlare = 0.75f;
    h.Frame();
    EXPECT_NEAR(h.core->mWindow.getView().getSize().x, 1600 - 16, 0.01);
    h.core->mGlare = 0.3f;
    h.core->mGlareOffset = {0, 0};
    h.core->mSleep = [](std::chrono::microseconds) {};
    // A step runs only when a whole step of time is owed, so starting ten seconds in debt keeps
    // the glare at exactly 0.3 until it is drawn.
    h.core->mAccumulator = -10;  // keep the glare where it is during this frame
    h.core->RunFrame();
    EXPECT_NEAR(h.core->mWindow.getView().getSize().x, 1600 - 8, 0.01);
}

// A key let go while another window has the focus sends no release here, so without the reset it
// would stay down for good. The last frame checks that regaining the focus does not bring the
// press back.
TEST_F(CoreLoop, LostFocusDropsHeldPresses) {
    h.Frame(60);
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::Return));
    h.Frame();
    sf::Event lost;
    lost.type = sf::Event::LostFocus;
    h.core->InjectEvent(lost);
    h.core->mFocusQuery = [] { return false; };
    h.Frame();
    h.core->mFocusQuery = [] { return true; };
    h.Frame();
    EXPECT_FALSE(h.core->mInputManager->IsKeyDown(sf::Keyboard::Return));
}

TEST_F(CoreLoop, RecreatedWindowKeepsSettingsInMemoryAndForgetsHeldPresses) {
    RecordingScreen* loaded = h.AddScreen("loaded", true, true);
    h.AddScreen("unloaded", false, false);
    h.Frame(60);
    h.core->InjectEvent(CoreHarness::KeyEvent(sf::Keyboard::W));
    h.Frame();
    // Makes sure the key really was held, or the check for a forgotten press below would prove
    // nothing.
    ASSERT_TRUE(h.core->mInputManager->IsKeyDown(sf::Keyboard::W));
    const std::string saved = ReadFile("config.cfg");
    // The logical width stays at 1600 and the height follows the desktop's shape: 1600 x 1200 /
    // 1920 = 1000. Window, view, screen copy and the setting in memory must all agree on it.
    h.core->mDesktopMode = [] { return sf::VideoMode(1920, 1200, 32); };
    h.journal.clear();
    h.core->RecreateWindow(false);
    EXPECT_EQ(h.core->mWindow.getSize(), sf::Vector2u(1600, 1000));
    EXPECT_EQ(h.core->mLogicalHeight, 1000u);
    EXPECT_EQ(h.core->mWindow.getView().getSize(), sf::Vector2f(1600, 1000));
    EXPECT_EQ(h.core->mScreenCopy.Texture().getSize(), sf::Vector2u(1600, 1000));
    EXPECT_EQ(h.core->mConfigManager->GetIntValue("screenheight"), 1000);
    EXPECT_EQ(ReadFile("config.cfg"), saved);  // the caller saves
    EXPECT_FALSE(h.core->mInputManager->IsKeyDown(sf::Keyboard::W));
    // Only the active screen is told of the new size; the inactive one gets no call.
    EXPECT_EQ(h.journal, (std::vector<std::string>{"loaded:resolution"}));
    EXPECT_NE(h.Log().find("Detected a 16:10 resolution...\n"), std::string::npos);
    EXPECT_TRUE(h.Frame(20));
    (void)loaded;
}

}  // namespace
