#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "CoreHarness.h"
#include "Platform/DisplayCheck.h"

using KETest::CoreHarness;

TEST(DisplayCheck, NoDisplayEndsInitWithItsCodeBeforeAnythingTouchesTheServer) {
    CoreHarness h;
    bool desktopAsked = false;
    h.core->mDisplayProbe = [] { return KE::DisplayCheck::Result{false, "the DISPLAY variable is not set"}; };
    h.core->mDesktopMode = [&] {
        desktopAsked = true;
        return sf::VideoMode(1920, 1080, 32);
    };
    testing::internal::CaptureStderr();
    EXPECT_EQ(h.core->Run(), KE::Core::kNoDisplayExitCode);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("talymar: cannot open the display: the DISPLAY variable is not set", 0), 0u) << err;
    EXPECT_FALSE(desktopAsked);
    EXPECT_FALSE(h.core->mWindow.isOpen());
    const std::string log = h.Log();
    EXPECT_NE(log.find("Core::Init() Fatal error! Cannot open the display: the DISPLAY variable is not set\n"
                       "Core::Quit() Quitting with exit code -4\n"
                       "Core::Run() Returning with exit code -4\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("Creating window"), std::string::npos);
}

TEST(DisplayCheck, ProbeTellsAnUnsetAMissingAndAWorkingDisplayApart) {
    const char* current = std::getenv("DISPLAY");
    ASSERT_NE(current, nullptr) << "runs under Xvfb";
    const std::string saved = current;
    EXPECT_TRUE(KE::DisplayCheck::Probe().ok);
    setenv("DISPLAY", ":4987", 1);
    const KE::DisplayCheck::Result missing = KE::DisplayCheck::Probe();
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.problem.find(":4987"), std::string::npos) << missing.problem;
    unsetenv("DISPLAY");
    const KE::DisplayCheck::Result unset = KE::DisplayCheck::Probe();
    EXPECT_FALSE(unset.ok);
    EXPECT_EQ(unset.problem, "the DISPLAY variable is not set");
    setenv("DISPLAY", saved.c_str(), 1);
}
