#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Core.h"

using KE::Core;
using KE::GpuCapabilities;
using KE::Resolution;

namespace {

struct ResolutionCase {
    unsigned desktopW, desktopH;
    bool fullscreen;
    unsigned windowW, windowH, logicalW, logicalH;
};

TEST(Resolution, PicksWindowAndLogicalSizeFromTheDesktop) {
    const ResolutionCase cases[] = {
        {1366, 768, false, 1280, 720, 1600, 900},     // not exactly 16:9, and 1600 x 900 would not fit
        {1600, 900, false, 1280, 720, 1600, 900},
        {1920, 1080, false, 1600, 900, 1600, 900},
        {1920, 1080, true, 1920, 1080, 1600, 900},
        {2560, 1440, false, 1920, 1080, 1600, 900},
        {2560, 1440, true, 1920, 1080, 1600, 900},
        {1680, 1050, false, 1280, 800, 1600, 1000},
        {1680, 1050, true, 1280, 800, 1600, 1000},   // below 1920: full screen changes nothing
        {1920, 1200, false, 1600, 1000, 1600, 1000},
        {1920, 1200, true, 1920, 1200, 1600, 1000},
        {2560, 1600, false, 1920, 1200, 1600, 1000},
        {1280, 1024, true, 1280, 720, 1600, 900},
        {1280, 1024, false, 1280, 720, 1600, 900},
        {1280, 720, false, 1280, 720, 1600, 900},    // the smallest size, just fitting
        // Below 1280 x 720: the largest window of the view's shape that fits, same view.
        {1024, 768, false, 1024, 576, 1600, 900},
        {640, 480, false, 640, 360, 1600, 900},
        {640, 480, true, 640, 360, 1600, 900},
        {800, 450, false, 800, 450, 1600, 900},      // 16:9 itself
        {1024, 600, false, 1024, 576, 1600, 900},
        {1279, 720, false, 1279, 719, 1600, 900},    // one pixel short: never rounded up past the desktop
        {1152, 720, false, 1152, 720, 1600, 1000},   // 16:10 keeps its own shape
        {720, 1280, false, 720, 405, 1600, 900},     // a portrait screen
        {320, 1, false, 1, 1, 1600, 900},
        {1, 1, false, 1, 1, 1600, 900},            // never a window of no pixels
        {1600, 1200, false, 1600, 900, 1600, 900},   // 1600 x 900 fits: as before
        {3440, 1440, true, 1600, 900, 1600, 900},
        {0, 0, false, 1280, 720, 1600, 900},         // an unknown desktop: the smallest size
    };
    for (const auto& c : cases) {
        const Resolution r = Resolution::FromDesktop(c.desktopW, c.desktopH, c.fullscreen);
        const std::string label = std::to_string(c.desktopW) + "x" + std::to_string(c.desktopH) +
                                  (c.fullscreen ? " full" : " window");
        EXPECT_EQ(r.windowWidth, c.windowW) << label;
        EXPECT_EQ(r.windowHeight, c.windowH) << label;
        EXPECT_EQ(r.logicalWidth, c.logicalW) << label;
        EXPECT_EQ(r.logicalHeight, c.logicalH) << label;
    }
}

TEST(Resolution, WindowDepthFollowsAHighColourDesktopAndStays32OnTrueColour) {
    // A visual deeper than a 16-bit root makes X refuse the window.
    EXPECT_EQ(Core::WindowBitsPerPixel(16), 16u);
    EXPECT_EQ(Core::WindowBitsPerPixel(15), 15u);
    EXPECT_EQ(Core::WindowBitsPerPixel(24), 32u);
    EXPECT_EQ(Core::WindowBitsPerPixel(32), 32u);
    // A desktop that reports no depth gets the usual request.
    EXPECT_EQ(Core::WindowBitsPerPixel(0), 32u);
}

TEST(GraphicsCheck, MessageNamesEveryProblemThenTheAdvice) {
    EXPECT_EQ(Core::GpuCheckMessage({16384, true}), "");
    EXPECT_EQ(Core::GpuCheckMessage({3072, true}), "");
    EXPECT_EQ(Core::GpuCheckMessage({2048, false}),
              "Your graphics card doesn't support required maximum texture size.\n\n"
              "Your card: support up to 2048 pixels\n"
              "Required: minimum 3072 pixels.\n\n"
              "Your graphics card doesn't support GLSL shaders.\n\n"
              "Please update your graphics card drivers and/or upgrade your graphics card.");
    EXPECT_EQ(Core::GpuCheckMessage({8192, false}),
              "Your graphics card doesn't support GLSL shaders.\n\n"
              "Please update your graphics card drivers and/or upgrade your graphics card.");
}

}  // namespace
