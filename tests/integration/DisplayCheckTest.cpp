#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Classes/Core.h"
#include "TempGameDir.h"
#include "Platform/DisplayCheck.h"

using KETest::CoreHarness;

TEST(DisplayCheck, WithoutADisplayTheGameLogsSaysSoAndEndsWithItsCode) {
    KETest::TempGameDir dir(false);
    testing::internal::CaptureStderr();
    EXPECT_EQ(KE::Core::FailWithoutDisplay("the DISPLAY variable is not set"), KE::Core::kNoDisplayExitCode);
    EXPECT_EQ(KE::Core::kNoDisplayExitCode, -4);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("talymar: cannot open the display: the DISPLAY variable is not set", 0), 0u) << err;
    EXPECT_EQ(KETest::ReadFile(dir.File("log.txt")),
              "Core::FailWithoutDisplay() Fatal error! Cannot open the display: the DISPLAY variable is not set\n"
              "Core::Run() Returning with exit code -4\n");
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
