/*
 * Checks how the game reports a missing display or missing OpenGL, and how a display check tells
 * its outcomes apart. The first two tests call the failure functions directly inside a temporary
 * game directory, then compare the exit code, the standard error text and log.txt. The last one
 * builds a display check under three states of the DISPLAY variable, which belongs to the whole
 * process and so has to be put back at the end.
 */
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
    // A match at position 0 makes this a prefix test, so more text may follow the message; the
    // OpenGL test below compares the whole output instead.
    EXPECT_EQ(err.rfind("talymar: cannot open the display: the DISPLAY variable is not set", 0), 0u) << err;
    EXPECT_EQ(KETest::ReadFile(dir.File("log.txt")),
              "Core::FailWithoutDisplay() Fatal error! Cannot open the display: the DISPLAY variable is not set\n"
              "Core::Run() Returning with exit code -4\n");
}

TEST(DisplayCheck, WithoutOpenGlTheGameLogsSaysSoAndEndsWithACodeOfItsOwn) {
    KETest::TempGameDir dir(false);
    const std::string problem = "No OpenGL (GLX) on display :7: the X server does not offer the GLX extension";
    testing::internal::CaptureStderr();
    EXPECT_EQ(KE::Core::FailWithoutOpenGl(problem), KE::Core::kNoOpenGlExitCode);
    EXPECT_EQ(KE::Core::kNoOpenGlExitCode, -5);
    EXPECT_NE(KE::Core::kNoOpenGlExitCode, KE::Core::kNoDisplayExitCode);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "talymar: " + problem + "\n");
    EXPECT_EQ(KETest::ReadFile(dir.File("log.txt")), "Core::FailWithoutOpenGl() Fatal error! " + problem +
                                                         "\n"
                                                         "Core::Run() Returning with exit code -5\n");
}

TEST(DisplayCheck, TellsAnUnsetAMissingAndAWorkingDisplayApart) {
    const char* current = std::getenv("DISPLAY");
    // Stops here on null, because building the string below from a null pointer would be
    // undefined.
    ASSERT_NE(current, nullptr) << "runs under Xvfb";
    // A copy is needed: the pointer from getenv may no longer be valid once setenv or unsetenv
    // changes the variable.
    const std::string saved = current;
    {
        const KE::DisplayCheck working;
        EXPECT_TRUE(working.Ok());
        EXPECT_EQ(working.Missing(), KE::DisplayCheck::Lack::Nothing);
        EXPECT_EQ(working.Problem(), "");
    }
    setenv("DISPLAY", ":4987", 1);
    {
        const KE::DisplayCheck missing;
        EXPECT_FALSE(missing.Ok());
        EXPECT_EQ(missing.Missing(), KE::DisplayCheck::Lack::Display);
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
