/*
 * Checks which frame of a sprite sheet an animation shows, and which rectangle that is, as the
 * manual clock moves. Each test writes its own PNG, loads it through the core's asset manager and
 * asks the texture for an animation or a sprite. The table test repeats one cycle per tick:
 * advance the clock, call Update, then compare the fractional frame and the texture rectangle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AssetFiles.h"
#include "assets/Animation.h"
#include "assets/AssetManager.h"
#include "base/TimeSource.h"
#include "CoreHarness.h"

using KE::Animation;
using KETest::CoreHarness;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { h.Init(); }

    // Puts the origin at half a frame, so a 50 by 50 frame gets (25, 25). The id must be new
    // within the test: the asset manager answers a repeated id with the texture it already holds,
    // whatever the size of the new file.
    std::unique_ptr<Animation> Make(const std::string& id, unsigned sheetW, unsigned sheetH, std::uint16_t frameW,
                                    std::uint16_t frameH) {
        KETest::WriteImage("data/" + id + ".png", sheetW, sheetH);
        KE::TextureAsset* texture = h.core->mAssetManager->LoadTexture(id, id + ".png", true);
        return texture->GetAnimation(frameW, frameH, frameW / 2.0f, frameH / 2.0f);
    }

    CoreHarness h;  // runs on the manual clock
};

// The sets of the basic enemy and the ricochet enemy, as the game defines them.
void BasicEnemySet(Animation& a) {
    // The fourth argument is the time per frame in milliseconds, not a rate: open runs from 37 to
    // 56 at 12, which takes 19 * 12 = 228 ms. The last argument names the set that takes over at
    // the end.
    a.AddAnimation("idle", 0, 36, 30, true);
    a.AddAnimation("open", 37, 56, 12, false, "open_loop");
    a.AddAnimation("open_loop", 56, 56, 100, true);
    a.AddAnimation("close", 57, 72, 12, false, "idle");
}

TEST_F(AnimationTest, FramesStepWithTheClock) {
    struct Tick {
        // The whole part of frame gives left and top: with six columns of 50 pixels, frame 7 is
        // row 1, column 1, so (50, 50).
        int advanceMs;
        double frame;
        int left, top;
    };
    struct Sheet {
        unsigned width, height;
        std::uint16_t frameW, frameH;
    };
    struct Case {
        const char* what;
        Sheet sheet;
        std::function<void(Animation&)> start;
        std::vector<Tick> ticks;
        bool playingAtEnd;
    };
    // In the first case 75 ms at 30 ms a frame give 2.5. The next 29 ms are less than a frame, so
    // nothing moves, but they are kept: with 61 more they make 90 ms, three frames, hence 5.5.
    const std::vector<Case> cases = {
        {"a late update jumps and keeps the fraction",
         {300, 350, 50, 50},
         [](Animation& a) { a.PlayFrames(0, 36, true, 30); },
         {{75, 2.5, 100, 0}, {29, 2.5, 100, 0}, {61, 5.5, 250, 0}},
         true},
        {"updates every 10 ms step one frame every third",
         {300, 350, 50, 50},
         [](Animation& a) { a.PlayFrames(0, 36, true, 30); },
         {{10, 0, 0, 0}, {10, 0, 0, 0}, {10, 1, 50, 0}, {10, 1, 50, 0}, {10, 1, 50, 0}, {10, 2, 100, 0}},
         true},
        {"frames run row by row",
         {300, 350, 50, 50},
         [](Animation& a) { a.PlayFrames(0, 36, true, 30); },
         {{210, 7, 50, 50}},
         true},
        {"a sheet that is not a whole number of frames wide is one column",
         {400, 600, 60, 40},
         [](Animation& a) { a.PlayFrames(0, 10, true, 30); },
         {{90, 3, 0, 120}, {60, 5, 0, 200}},
         true},
        {"a loop wraps to its first frame at its last",
         {300, 350, 50, 50},
         [](Animation& a) { a.PlayFrames(0, 36, true, 30); },
         {{1080, 0, 0, 0}},
         true},
        {"open hands over to open_loop, which stays on frame 56",
         {500, 400, 50, 50},
         [](Animation& a) {
             BasicEnemySet(a);
             a.PlayAnimation("idle");
             a.PlayAnimation("open");
         },
         {{0, 37, 350, 150}, {12 * 19, 56, 300, 250}, {100, 56, 300, 250}, {500, 56, 300, 250}},
         true},
        {"a non-looping range stops playing at its end",
         {300, 350, 50, 50},
         [](Animation& a) { a.PlayFrames(2, 4, false, 30); },
         {{60, 4, 200, 0}},
         false},
        {"an undefined name stops the flag but the running range steps on",
         {300, 300, 60, 60},
         [](Animation& a) {
             // The set "close" is not defined here. IsPlaying turns false, yet idle steps on: 30
             // ms give frame 1, another 60 ms frame 3.
             a.AddAnimation("idle", 0, 24, 30, true);
             a.PlayAnimation("idle");
             a.PlayAnimation("close");
         },
         {{30, 1, 60, 0}, {60, 3, 180, 0}},
         false},
        {"a one-frame range never moves",
         {300, 350, 50, 50},
         [](Animation& a) { a.PlayFrames(5, 5, true, 30); },
         {{300, 5, 250, 0}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Animation> a = Make("sheet" + std::to_string(&c - cases.data()), c.sheet.width, c.sheet.height,
                                            c.sheet.frameW, c.sheet.frameH);
        ASSERT_NE(a, nullptr);
        c.start(*a);
        int tick = 0;
        for (const Tick& t : c.ticks) {
            SCOPED_TRACE(tick++);
            // The clock counts in microseconds, the table in milliseconds.
            KE::TimeSource::Advance(t.advanceMs * 1000);
            a->Update();
            EXPECT_DOUBLE_EQ(a->CurrentFrame(), t.frame);
            EXPECT_EQ(a->getTextureRect(), sf::IntRect(t.left, t.top, c.sheet.frameW, c.sheet.frameH));
        }
        EXPECT_EQ(a->IsPlaying(), c.playingAtEnd);
    }
}

TEST_F(AnimationTest, WholeSheetShowsUntilFramesAreSetAndOriginIsGiven) {
    KETest::WriteImage("data/wide.png", 400, 600);
    KE::TextureAsset* texture = h.core->mAssetManager->LoadTexture("wide", "wide.png", true);
    Animation raw(*texture->GetAsset());
    EXPECT_EQ(raw.getTextureRect(), sf::IntRect(0, 0, 400, 600));
    EXPECT_EQ(raw.FramesPerRow(), 1);
    // 400 is not a multiple of 60, so the sheet counts as one column. The origin (35, 40) is not
    // the frame's centre (30, 20), which shows that it is taken as given.
    std::unique_ptr<Animation> a = texture->GetAnimation(60, 40, 35, 40);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->FramesPerRow(), 1);
    EXPECT_EQ(a->getOrigin(), sf::Vector2f(35, 40));
    EXPECT_EQ(a->getTextureRect(), sf::IntRect(0, 0, 60, 40));
}

TEST_F(AnimationTest, SpritesAreCentredOnRequest) {
    KETest::WriteImage("data/small.png", 64, 32);
    KE::TextureAsset* texture = h.core->mAssetManager->LoadTexture("small", "small.png", true);
    struct Case {
        bool centred;
        sf::Vector2f origin;
    };
    for (const Case& c : {Case{true, {32, 16}}, Case{false, {0, 0}}}) {
        std::unique_ptr<sf::Sprite> sprite = texture->GetSprite(c.centred);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getOrigin(), c.origin);
        EXPECT_EQ(sprite->getTextureRect(), sf::IntRect(0, 0, 64, 32));
        EXPECT_EQ(sprite->getTexture(), texture->GetAsset());
    }
}

}  // namespace
