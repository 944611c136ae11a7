/*
 * Runs a real ScreenManager on a real Core and checks what it does to its screens. Screens
 * registered through the fixture append "id:event" entries to one shared journal, so a test can
 * compare the exact order of calls, and log.txt gives the second record to check. The last test
 * needs no manager: it steps a screen's fade by hand until it stops.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Core.h"
#include "ui/ScreenManager.h"
#include "RecordingScreen.h"
#include "TempGameDir.h"

using KE::Core;
using KE::ScreenManager;
using KETest::ReadFile;
using KETest::RecordingScreen;
using Journal = std::vector<std::string>;

namespace {

class ScreenManagerTest : public ::testing::Test {
protected:
    ScreenManagerTest() : core(1, argv), manager(std::make_unique<ScreenManager>(&core)) {}

    // The manager takes ownership of the screen; the returned pointer is only for looking at its
    // state and dangles once the manager is destroyed.
    RecordingScreen* Add(const std::string& id, bool activate, bool input) {
        auto screen = std::make_unique<RecordingScreen>(id, &journal);
        RecordingScreen* raw = screen.get();
        manager->RegisterScreen(std::move(screen), id, activate, input);
        return raw;
    }
    std::string Log() { return ReadFile(dir.File("log.txt")); }

    KETest::TempGameDir dir;
    // Members are built in declaration order, so the argument array must stay above the core,
    // whose constructor receives it.
    char arg0[8] = "talymar";
    char* argv[1] = {arg0};
    Core core;
    Journal journal;  // outlives the manager, whose screens write to it while unloading
    std::unique_ptr<ScreenManager> manager;
};

TEST_F(ScreenManagerTest, FirstActivationLoadsOnceThenOnlyActivates) {
    RecordingScreen* a = Add("a", true, true);
    EXPECT_EQ(journal, (Journal{"a:load", "a:activate"}));
    EXPECT_TRUE(a->mLoaded && a->mActive && a->mAcceptsInput);
    manager->ActivateScreen("a", false);  // already active: activates again, no reload
    manager->DeactivateScreen("a");
    manager->DeactivateScreen("a");       // inactive: deactivates again
    EXPECT_EQ(journal, (Journal{"a:load", "a:activate", "a:activate", "a:deactivate", "a:deactivate"}));
    EXPECT_FALSE(a->mAcceptsInput);
    const std::string log = Log();
    EXPECT_NE(log.find("ScreenManager::RegisterScreen() Registering screen with ID a\n"), std::string::npos);
    // This must hold for the last check to mean anything: find and rfind also agree when both find
    // nothing. "Deactivating" has a small a, so it does not count as a second match.
    EXPECT_NE(log.find("ScreenManager::ActivateScreen() Activating screen with ID a\n"), std::string::npos);
    EXPECT_NE(log.find("ScreenManager::DeactivateScreen() Deactivating screen with ID a\n"), std::string::npos);
    // Registration with activation writes no "Activating" line of its own.
    EXPECT_EQ(log.find("Activating"), log.rfind("Activating"));
}

TEST_F(ScreenManagerTest, UnknownIdsChangeNothingAndLogNothing) {
    RecordingScreen* a = Add("menu_main", false, false);
    const std::string before = Log();
    // Differs from the registered ID only in case, so IDs must match exactly.
    manager->ActivateScreen("MENU_MAIN", true);
    manager->ActivateScreen("nothing", true);
    manager->DeactivateScreen("nothing");
    // Never registered, but it shares the journal, so a stray call on it would show up in the
    // final check.
    RecordingScreen stranger("x", &journal);
    manager->DeactivateScreen(&stranger);
    manager->SetScreenAcceptsInput("nothing", true);
    EXPECT_EQ(Log(), before);
    EXPECT_FALSE(a->mActive);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ScreenManagerTest, AcceptingInputAgainDoesNotReactivate) {
    RecordingScreen* game = Add("game_main", true, true);
    // Turned off first so that turning it on is a real change; the journal is then emptied of the
    // load and activation entries.
    manager->SetScreenAcceptsInput("game_main", false);
    journal.clear();
    const std::string before = Log();
    manager->SetScreenAcceptsInput("game_main", true);
    EXPECT_TRUE(game->mAcceptsInput);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Log(), before);
}

TEST_F(ScreenManagerTest, DeactivateByPointerAndShutdownUnloadsOnlyLoaded) {
    RecordingScreen* a = Add("a", true, true);
    // Registered without activation, so it is never loaded and must leave no unload entry.
    Add("never", false, false);
    manager->DeactivateScreen(a);
    EXPECT_FALSE(a->mActive);
    journal.clear();
    // Destroys the manager early so the journal can be read afterwards. Screen a is inactive by
    // now but still loaded, so it is unloaded without a second deactivation.
    manager.reset();
    EXPECT_EQ(journal, (Journal{"a:unload"}));
    EXPECT_NE(Log().find("ScreenManager::~ScreenManager() Removing existing screens"), std::string::npos);
}

TEST(ScreenFade, ReachesFullIn68Steps) {
    RecordingScreen screen("s", nullptr);
    screen.StartScreenFade();
    int steps = 0;
    // The cap turns a fade that never ends into a failed count instead of a hang.
    while (screen.mFadeMoving && steps < 1000) {
        screen.AdvanceScreenFade();
        ++steps;
    }
    EXPECT_EQ(steps, 68);
    EXPECT_FLOAT_EQ(screen.mFadeFraction, 1.0f);
}

}  // namespace
