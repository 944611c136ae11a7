/*
 * Checks how the screen shake and flash settings pass between the config file and ComfortSettings,
 * and what share of the full shake each level gives. Text goes through ConfigManager::ReadConfig
 * and then ComfortSettings::From; the way back is Store followed by SaveConfig. Tests that touch
 * the disk work in a TempGameDir of their own, so the config name can stay relative.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/ComfortSettings.h"
#include "base/ConfigManager.h"
#include "TempGameDir.h"

using KE::ComfortSettings;
using KE::ConfigManager;
using KE::ShakeLevel;
using KETest::ReadFile;
using KETest::TempGameDir;
using KETest::WriteFile;

namespace {

// What a config file, written by the game or by hand, gives the screen: a word the setting
// does not take leaves the default, and says so in the log.
TEST(ComfortSettings, ReadFromTheConfigWithDefaultsForMissingAndBadWords) {
    struct Case {
        const char* file;
        ShakeLevel shake;
        bool flashes;
        const char* logged;  // a line the log must hold; null: nothing ignored
    };
    // The two settings fail separately: a bad screenshake word still lets flashes=off through, and
    // the reverse. In the last case the refused word does not use up the key, so the later
    // screenshake=off is the one that counts.
    const Case cases[] = {
        {"", ShakeLevel::Full, true, nullptr},
        {"screenshake=off\nflashes=off\n", ShakeLevel::Off, false, nullptr},
        {"screenshake=half\n", ShakeLevel::Half, true, nullptr},
        {"SCREENSHAKE=Half\nFlashes=OFF\n", ShakeLevel::Half, false, nullptr},
        {"screenshake=0\nflashes=off\n", ShakeLevel::Full, false, "Ignoring screenshake=0: not one of off, half, full"},
        {"screenshake=off\nflashes=maybe\n", ShakeLevel::Off, true, "Ignoring flashes=maybe: not one of off, on"},
        {"screenshake=wobbly\nscreenshake=off\n", ShakeLevel::Off, true, "Ignoring screenshake=wobbly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempGameDir dir;
        WriteFile("config.cfg", c.file);
        std::ostringstream log;
        // The manager writes its messages to this stream, so a refused word can be looked for
        // after the read.
        ConfigManager config(&log);
        config.mFilename = "config.cfg";
        ASSERT_TRUE(config.ReadConfig());
        const ComfortSettings s = ComfortSettings::From(config);
        EXPECT_EQ(s.shake, c.shake);
        EXPECT_EQ(s.flashes, c.flashes);
        // Rows without an expected line must not log any refusal, so an empty file and words in
        // odd case have to pass silently.
        if (c.logged)
            EXPECT_NE(log.str().find(c.logged), std::string::npos) << log.str();
        else
            EXPECT_EQ(log.str().find("Ignoring"), std::string::npos) << log.str();
    }
}

// Every choice the options page can make is saved as its word and read back as itself.
TEST(ComfortSettings, EveryChoiceSurvivesASaveAndARead) {
    for (ShakeLevel shake : {ShakeLevel::Off, ShakeLevel::Half, ShakeLevel::Full})
        for (bool flashes : {false, true}) {
            SCOPED_TRACE(std::string(ComfortSettings::Word(shake)) + (flashes ? " on" : " off"));
            TempGameDir dir;
            ConfigManager config(nullptr);
            config.mFilename = "config.cfg";
            ComfortSettings chosen;
            chosen.shake = shake;
            chosen.flashes = flashes;
            chosen.Store(config);
            ASSERT_TRUE(config.SaveConfig());
            // The whole file is compared, so the lines must come out sorted by key, flashes before
            // screenshake, with nothing else added.
            EXPECT_EQ(ReadFile("config.cfg"), std::string("flashes=") + (flashes ? "on" : "off") +
                                                  "\nscreenshake=" + ComfortSettings::Word(shake) + "\n");
            // A second manager has nothing in memory, so what it returns can only have come from
            // the saved file.
            ConfigManager reread(nullptr);
            reread.mFilename = "config.cfg";
            ASSERT_TRUE(reread.ReadConfig());
            const ComfortSettings back = ComfortSettings::From(reread);
            EXPECT_EQ(back.shake, shake);
            EXPECT_EQ(back.flashes, flashes);
        }
}

TEST(ComfortSettings, HalfAShakeTravelsHalfAsFar) {
    ComfortSettings s;
    const std::pair<ShakeLevel, float> shares[] = {{ShakeLevel::Off, 0.0f}, {ShakeLevel::Half, 0.5f}, {ShakeLevel::Full, 1.0f}};
    for (const auto& [level, share] : shares) {
        s.shake = level;
        // Exact comparison works here because 0, 0.5 and 1 have exact float values.
        EXPECT_EQ(s.ShakeShare(), share) << ComfortSettings::Word(level);
    }
}

}  // namespace
