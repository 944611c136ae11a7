/*
 * Checks the wording, positions, fades and gauge numbers that KE::HudText works out for the game's
 * screens. Its functions are called statically with plain values such as milliseconds, kills, wave
 * and lives, so no window or font is needed. The screen texts come back as a list of lines that
 * the tests read by index, which makes their order part of what is checked. Several rules share
 * one rhythm, a boss at every 50th wave, but the death and victory screens count the boss of the
 * current wave differently.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ui/HudText.h"

using KE::HudText;

namespace {

// The time left of 10000 ms is rounded up to whole seconds: at 2300 there are 7700 ms left, shown
// as 8, and at 9001 the last 999 ms still read 1. The label shows 0 only at exactly 10000 and is
// gone one millisecond later.
TEST(HudTextTest, CountdownCountsWholeSecondsUpToTheEndOfTheCalm) {
    struct Case {
        std::int64_t clock;
        int seconds;
        bool shown;
    };
    const Case cases[] = {
        {0, 10, true}, {1, 10, true}, {2300, 8, true}, {9001, 1, true}, {10000, 0, true}, {10001, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        EXPECT_EQ(HudText::CountdownShown(c.clock, false), c.shown);
        // At 10001 nothing is shown, so the test leaves open what the seconds would be.
        if (c.shown) {
            EXPECT_EQ(HudText::CountdownSeconds(c.clock), c.seconds);
        }
    }
    EXPECT_EQ(HudText::CountdownLabel(2300), "Incoming enemies 8 s");
    EXPECT_EQ(HudText::CountdownLabel(10000), "Incoming enemies 0 s");
    EXPECT_FALSE(HudText::CountdownShown(2300, true));  // never over the victory screen
}

// The boss of the wave in which the player dies does not count: wave 200 gives 3, not 4, and wave
// 151 also gives 3. Before the first boss wave the text says "none", while death at wave 50 says
// "0".
TEST(HudTextTest, DeathLinesCountKillsAndTheOverlordsBeaten) {
    struct Case {
        int wave;
        int kills;
        std::string line;
    };
    const Case cases[] = {
        {73, 40, "vanquishing 40 derplings and 1 of their overlords."},
        // Dying to the first boss: it is not beaten yet.
        {50, 40, "vanquishing 40 derplings and 0 of their overlords."},
        {12, 40, "vanquishing 40 derplings and none of their overlords."},
        {200, 1234, "vanquishing 1234 derplings and 3 of their overlords."},
        // A count of any size fits.
        {151, 2147483647, "vanquishing 2147483647 derplings and 3 of their overlords."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        // The arguments are kills, wave, lives left and milliseconds on the screen.
        const auto lines = HudText::DeathLines(c.kills, c.wave, 2, 0);
        // ASSERT leaves the test here when lines are missing, whereas EXPECT would go on and index
        // past the end of the vector.
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(lines[2].text, c.line);
        EXPECT_FLOAT_EQ(lines[2].y, 390.0f);
    }
}

// Both variants have six lines. With a life left, the fourth and fifth lines announce the
// countdown, and with none they tell of the end instead, with the fifth 30 units higher.
TEST(HudTextTest, DeathScreenOffersAContinueOnlyWhileLivesRemain) {
    const auto withLives = HudText::DeathLines(5, 20, 1, 0);
    ASSERT_EQ(withLives.size(), 6u);
    EXPECT_EQ(withLives[0].text, "Your adventure has come to an unfortunate");
    EXPECT_EQ(withLives[1].text, "and premature end, nevertheless, not before");
    EXPECT_EQ(withLives[3].text, "All is not lost yet, however.");
    EXPECT_FLOAT_EQ(withLives[3].y, 470.0f);
    EXPECT_EQ(withLives[4].text, "A new adventure begins just in 31 s");
    EXPECT_FLOAT_EQ(withLives[4].y, 530.0f);
    EXPECT_TRUE(withLives[4].highlighted);
    // The second argument is the alpha of the current fade and passes unchanged into the text
    // colour.
    EXPECT_EQ(HudText::TextColor(withLives[4], 200), sf::Color(61, 193, 255, 200));
    EXPECT_EQ(withLives[5].text, "Press Space to expedite your fate");
    EXPECT_EQ(withLives[5].size, 34u);
    EXPECT_FLOAT_EQ(withLives[5].y, 590.0f);

    const auto lastLife = HudText::DeathLines(5, 20, 0, 0);
    ASSERT_EQ(lastLife.size(), 6u);
    EXPECT_EQ(lastLife[3].text, "The last hope has faded and the");
    EXPECT_EQ(lastLife[4].text, "world is consumed.");
    EXPECT_FLOAT_EQ(lastLife[4].y, 500.0f);
    for (const auto& line : lastLife) {
        EXPECT_FALSE(line.highlighted) << line.text;
        EXPECT_EQ(line.text.find("new adventure"), std::string::npos);
        EXPECT_EQ(line.originY, 0.0f);
        // The outline is fainter than its text: an alpha of 200 gives 80, two fifths of it.
        EXPECT_EQ(HudText::OutlineColor(line, 200), sf::Color(0, 0, 0, 80));
    }
}

// The values are the whole seconds in 31000 minus the elapsed time: 200 leaves 30800 and reads 30,
// and 29999 leaves 1001 and reads 1. So 31 is gone almost at once, and 0 does not appear before
// the continue.
TEST(HudTextTest, ContinueCountdownRunsFrom31To1) {
    EXPECT_EQ(HudText::ContinueSeconds(0), 31);
    EXPECT_EQ(HudText::ContinueSeconds(200), 30);
    EXPECT_EQ(HudText::ContinueSeconds(15000), 16);
    EXPECT_EQ(HudText::ContinueSeconds(29999), 1);  // the last frame before the automatic continue
    EXPECT_EQ(HudText::DeathLines(0, 1, 3, 29999)[4].text, "A new adventure begins just in 1 s");
}

// The arguments are kills and wave. Here the boss of wave 200 is beaten and counts, so 200 / 50
// gives 4 bosses, and 900 kills leave 896 little ones.
TEST(HudTextTest, VictoryCountsTheBossesApartFromTheLittleOnes) {
    auto lines = HudText::VictoryLines(900, 200);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "Or in other words you just slaughtered");
    EXPECT_EQ(lines[1].text, "896 little derplings and 4 of their big buddies.");
    EXPECT_EQ(lines[2].text, "Mass murderer...");
    EXPECT_FLOAT_EQ(lines[2].outlineFactor, 0.6f);
    EXPECT_EQ(lines[3].text, "Press Space to expedite your judgement");
    EXPECT_FLOAT_EQ(lines[3].y, 640.0f);
    // Fewer kills than bosses never counts below zero.
    EXPECT_EQ(HudText::VictoryLines(2, 200)[1].text, "0 little derplings and 4 of their big buddies.");
}

// The optional last argument is the name of the key or button to press. Without it the lines say
// Space, as the tests above expect.
TEST(HudTextTest, TheScreensNameWhatGoesOnFromThem) {
    EXPECT_EQ(HudText::VictoryLines(900, 200, "A")[3].text, "Press A to expedite your judgement");
    EXPECT_EQ(HudText::DeathLines(5, 20, 1, 0, "Enter").back().text, "Press Enter to expedite your fate");
}

// Alpha rises over the first 500 ms and falls over the 1500 ms after the given fade-out start,
// with fractions cut off: 250 of 500 gives 127.5, drawn as 127. The upgrade banner fades from 6500
// to 8000, the screen text from 28500 to 30000, and past the end alpha stays 0.
TEST(HudTextTest, BannerFadesInHoldsAndFadesOut) {
    struct Case {
        std::int64_t t;
        std::int64_t fadeOut;
        int alpha;
    };
    const Case cases[] = {
        {0, HudText::kUpgradeFadeOut, 0},         {250, HudText::kUpgradeFadeOut, 127},
        {499, HudText::kUpgradeFadeOut, 254},     {500, HudText::kUpgradeFadeOut, 255},
        {6500, HudText::kUpgradeFadeOut, 255},    {7250, HudText::kUpgradeFadeOut, 127},
        {8000, HudText::kUpgradeFadeOut, 0},      {9000, HudText::kUpgradeFadeOut, 0},
        {6500, HudText::kScreenFadeOut, 255},     {28500, HudText::kScreenFadeOut, 255},
        {29250, HudText::kScreenFadeOut, 127},    {30000, HudText::kScreenFadeOut, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t << " fading from " << c.fadeOut);
        EXPECT_EQ(HudText::BannerAlpha(c.t, c.fadeOut), c.alpha);
    }
}

// Only waves 50, 100 and 150 bring an upgrade. Wave 200 has a boss but no banner, so callers must
// expect an empty list.
TEST(HudTextTest, UpgradeBannerNamesTheUpgradeOfEachBoss) {
    struct Case {
        int wave;
        std::string first, second;
        float secondY;
    };
    const Case cases[] = {
        {50, "Talymar can now shoot", "double lasers.", 480.0f},
        {100, "Talymar can now charge.", "Press E to activate", 500.0f},
        {150, "Talymar's laser gun and", "rate of fire has been upgraded.", 480.0f},
    };
    for (const Case& c : cases) {
        const auto lines = HudText::UpgradeLines(c.wave);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, c.first);
        EXPECT_FLOAT_EQ(lines[0].y, 440.0f);
        EXPECT_EQ(lines[1].text, c.second);
        EXPECT_FLOAT_EQ(lines[1].y, c.secondY);
        EXPECT_EQ(lines[1].size, 46u);
    }
    EXPECT_EQ(HudText::UpgradeLines(100, "LShift")[1].text, "Press LShift to activate") << "the charge as bound";
    EXPECT_TRUE(HudText::UpgradeLines(200).empty());
    EXPECT_TRUE(HudText::UpgradeLines(49).empty());
}

// Nodes start 230 left of the centre, 40 apart and 100 above the bottom edge: at 1600 x 900 they
// stand at x 570, 610 and 650, y 800. The last one's scale swings by 0.1 around 0.9 while the
// others stay at 0.8.
TEST(HudTextTest, LifeNodesLineUpAndTheLastOnePulses) {
    const double peak = 3.14159265358979;  // a running time where sin(0.5 t) = 1
    auto three = HudText::LifeNodes(3, 1600.0f, 900.0f, peak);
    ASSERT_EQ(three.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(three[i].x, 800.0f - 230.0f + 40.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(three[i].y, 800.0f);
        EXPECT_FLOAT_EQ(three[i].rotation, -20.0f);
    }
    EXPECT_FLOAT_EQ(three[0].scale, 0.8f);
    EXPECT_FLOAT_EQ(three[1].scale, 0.8f);
    EXPECT_NEAR(three[2].scale, 1.0f, 1e-5f);
    EXPECT_NEAR(HudText::LifeNodes(3, 1600.0f, 900.0f, 0.0)[2].scale, 0.9f, 1e-6f);

    // With one life left, the first node is also the last, so it is the one that pulses. This time
    // is the low point of the swing, 0.9 - 0.1.
    auto one = HudText::LifeNodes(1, 1600.0f, 1000.0f, 3.0 * peak);  // sin(1.5 pi) = -1
    ASSERT_EQ(one.size(), 1u);
    EXPECT_FLOAT_EQ(one[0].y, 900.0f);
    EXPECT_NEAR(one[0].scale, 0.8f, 1e-5f);
    EXPECT_TRUE(HudText::LifeNodes(0, 1600.0f, 900.0f, 0.0).empty());
}

TEST(HudTextTest, GaugeLabelsAndChargeFill) {
    EXPECT_EQ(HudText::BossLabel(500.0f, 1000.0f), "BOSS 50 %");
    EXPECT_EQ(HudText::BossLabel(-20.0f, 1000.0f), "BOSS 0 %");  // a boss past death never reads -2 %
    // A maximum of zero must give 0 % and not a division by zero.
    EXPECT_EQ(HudText::BossLabel(10.0f, 0.0f), "BOSS 0 %");
    // Percentages are rounded, not cut off: 99.96 reads as 100.
    EXPECT_EQ(HudText::PercentLabel(999.6f, 1000.0f), "100 %");
    EXPECT_EQ(HudText::PercentLabel(0.001f, 1000.0f), "0 %");
    EXPECT_EQ(HudText::EnergyLabel(37.4f, 100.0f), "37");
    // Too large for a 32-bit int, so the number must not pass through one on its way to text.
    EXPECT_EQ(HudText::Whole(1e15), "1000000000000000");
    EXPECT_EQ(HudText::Whole(-0.2), "0");
    EXPECT_EQ(HudText::Whole(std::nan("")), "0");

    EXPECT_EQ(HudText::FitSize(32, 100.0f, 112.0f), 32u);
    // Text wider than the room shrinks in proportion, 32 * 112 / 128 = 28, and text that fits
    // keeps its size. The result is never below 1, even where the proportion comes out near zero.
    EXPECT_EQ(HudText::FitSize(32, 128.0f, 112.0f), 28u);
    EXPECT_EQ(HudText::FitSize(32, 1e6f, 112.0f), 1u);

    // The charge fills evenly over 5000 ms, so 600 / 5000 gives 0.12, and it stays at 1 from then
    // on.
    EXPECT_FLOAT_EQ(HudText::ChargeFill(0), 0.0f);
    EXPECT_FLOAT_EQ(HudText::ChargeFill(600), 0.12f);  // moves every millisecond, not every 5 s
    EXPECT_FLOAT_EQ(HudText::ChargeFill(2500), 0.5f);
    EXPECT_FLOAT_EQ(HudText::ChargeFill(5000), 1.0f);
    EXPECT_FLOAT_EQ(HudText::ChargeFill(90000), 1.0f);
}

}  // namespace
