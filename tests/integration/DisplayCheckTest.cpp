#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/Core.h"
#include "TempGameDir.h"
#include "platform/DisplayCheck.h"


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

TEST(DisplayCheck, TellsAnUnsetAMissingAndAWorkingDisplayApart) {
    const char* current = std::getenv("DISPLAY");
    ASSERT_NE(current, nullptr) << "runs under Xvfb";
    const std::string saved = current;
    {
        const KE::DisplayCheck working;
        EXPECT_TRUE(working.Ok());
        EXPECT_EQ(working.Problem(), "");
    }
    setenv("DISPLAY", ":4987", 1);
    {
        const KE::DisplayCheck missing;
        EXPECT_FALSE(missing.Ok());
        EXPECT_NE(missing.Problem().find(":4987"), std::string::npos) << missing.Problem();
    }
    unsetenv("DISPLAY");
    {
        const KE::DisplayCheck unset;
        EXPECT_FALSE(unset.Ok());
        EXPECT_EQ(unset.Problem(), "the DISPLAY variable is not set");
    }
    setenv("DISPLAY", saved.c_str(), 1);
}
