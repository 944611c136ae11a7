/*
 * Checks how ConfigManager reads, corrects and saves a settings file, and how the KE conversion
 * functions turn text into numbers and back. Tests that touch the disk declare a TempGameDir
 * before using a relative path such as config.cfg, then point mFilename at that path. From there a
 * value runs from file text through ReadConfig, or straight in through SetValue, to GetValue,
 * SaveConfig and often a second ConfigManager that reads the result. The dirty flag links these
 * steps: it decides whether a save writes at all, so many tests check it after a read, a change or
 * a failed save.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "assets/AudioSettings.h"
#include "base/ConfigManager.h"
#include "base/Conversions.h"
#include "app/Core.h"
#include "TempGameDir.h"

using KE::ConfigManager;
using KETest::ReadFile;
using KETest::TempGameDir;
using KETest::WriteFile;

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters and digits.
struct ReadCase {
    const char* name;
    std::string file;
    std::vector<std::pair<std::string, std::string>> expected;  // key, value ("" = absent)
};

class ConfigRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ConfigRead, ParsesLikeThePlayerExpects) {
    TempGameDir dir;
    const ReadCase& c = GetParam();
    WriteFile("config.cfg", c.file);
    ConfigManager config(nullptr);
    config.mFilename = "config.cfg";
    ASSERT_TRUE(config.ReadConfig());
    // The rows hold values that need no correcting. A row such as soundvolume=101 would be changed
    // to 100 during the read, leave the configuration dirty and fail here.
    EXPECT_FALSE(config.IsDirty());
    for (const auto& [key, value] : c.expected) EXPECT_EQ(config.GetValue(key), value) << "key " << key;
}

// Two rows belong together: the first duplicate wins, yet "soundvolume=" followed by
// "soundvolume=40" gives 40, because a line without a value does not count as the first. In the
// byte order mark row the hex escape ends only because "s" is no hex digit; a key starting with a
// to f would be swallowed by it.
INSTANTIATE_TEST_SUITE_P(
    Files, ConfigRead,
    ::testing::Values(
        ReadCase{"CaseAndBlanks", "  SoundVolume = 50  \n", {{"soundvolume", "50"}}},
        ReadCase{"ValueKeepsCase", "name=MixedCase\n", {{"name", "MixedCase"}}},
        ReadCase{"Comments", "  # musicvolume=3\n#x=1\nmusicvolume=7\n", {{"musicvolume", "7"}, {"#x", ""}}},
        ReadCase{"CrLf", "fullscreen=1\r\nsoundvolume=20\r\n", {{"fullscreen", "1"}, {"soundvolume", "20"}}},
        ReadCase{"FirstDuplicateWins", "soundvolume=10\nSOUNDVOLUME=90\n", {{"soundvolume", "10"}}},
        ReadCase{"SecondEqualsIgnored", "musicvolume=80=90\n", {{"musicvolume", "80"}}},
        ReadCase{"EmptyValueSkipped", "soundvolume=\nsoundvolume=40\n", {{"soundvolume", "40"}}},
        ReadCase{"EmptyKeySkipped", "=5\n  = 6\nvibration=0\n", {{"", ""}, {"vibration", "0"}}},
        ReadCase{"NoEqualsSkipped", "fullscreen\nfullscreen=1\n", {{"fullscreen", "1"}}},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBFsoundvolume=33\n", {{"soundvolume", "33"}}},
        ReadCase{"NoFinalNewline", "a=1\nb=2", {{"a", "1"}, {"b", "2"}}},
        ReadCase{"TabsAroundEverything", "\tkey\t=\tvalue with space\t\n", {{"key", "value with space"}}}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return param.param.name; });

TEST(ConfigManager, MissingFileReportsFalseAndKeepsValues) {
    TempGameDir dir;
    ConfigManager config(nullptr);
    config.mFilename = "config.cfg";
    // Set before the read, so a ReadConfig that cleared the values before finding the file missing
    // would be caught.
    config.SetValue("kept", "1");
    EXPECT_FALSE(config.ReadConfig());
    EXPECT_EQ(config.GetValue("kept"), "1");
}

TEST(ConfigManager, SavesSortedPlainLinesAndOnlyWhenDirty) {
    TempGameDir dir;
    ConfigManager config(nullptr);
    config.mFilename = "config.cfg";
    // Set in the order b, a, so the expected "a=1\nb=2\n" shows that the saved order does not
    // follow the order of the calls.
    config.SetValue("b", "2");
    config.SetValue("a", "1");
    config.SetValue("b", "");  // an empty value changes nothing
    ASSERT_TRUE(config.SaveConfig());
    EXPECT_EQ(ReadFile("config.cfg"), "a=1\nb=2\n");
    EXPECT_FALSE(config.IsDirty());

    // This text differs from what a save would write, so even a rewrite with the same values would
    // show.
    WriteFile("config.cfg", "touched by hand\n");
    EXPECT_TRUE(config.SaveConfig());  // not dirty: the file is left alone
    EXPECT_EQ(ReadFile("config.cfg"), "touched by hand\n");

    ConfigManager reread(nullptr);
    reread.mFilename = "config.cfg";
    // The file now holds one line without an equals sign. The read still succeeds: its result
    // tells whether the file could be read, not whether a setting was found in it.
    ASSERT_TRUE(reread.ReadConfig());
    EXPECT_FALSE(reread.SaveConfig() && reread.IsDirty());
}

TEST(ConfigManager, EmptyValueDoesNotMarkDirty) {
    ConfigManager config(nullptr);
    config.SetValue("soundvolume", "");
    EXPECT_FALSE(config.IsDirty());
    EXPECT_EQ(config.GetValue("soundvolume"), "");
}

// The music asks its switch every step and reads the text again only when the configuration
// has moved on: a change by the options, a file read or another configuration must each be
// seen at the next question.
TEST(ConfigManager, ASwitchKeptByRevisionSeesEveryChange) {
    TempGameDir dir;
    // One switch object is used with all the configurations below, so an answer it remembers from
    // one of them must not leak into the next.
    KE::AudioSettings::EnabledKey music("musicenabled");
    auto config = std::make_unique<ConfigManager>(nullptr);
    EXPECT_FALSE(music.Read(config.get()));
    // The values alternate, so a remembered answer would be wrong after each change. The second
    // question in each round covers the case where nothing has changed since the first.
    for (const char* value : {"1", "0", "1"}) {
        config->SetValue("musicenabled", value);
        EXPECT_EQ(music.Read(config.get()), KE::ToBool(value)) << value;
        EXPECT_EQ(music.Read(config.get()), KE::ToBool(value)) << value << ", asked again";
    }

    WriteFile("config.cfg", "musicenabled=1\n");
    // The last answer was true and the new configuration says 0, so a switch that missed the
    // exchange would still say true.
    config = std::make_unique<ConfigManager>(nullptr);
    config->SetValue("musicenabled", "0");
    EXPECT_FALSE(music.Read(config.get()));
    auto fromFile = std::make_unique<ConfigManager>(nullptr);
    fromFile->mFilename = "config.cfg";
    // This configuration gets its value from ReadConfig alone, without SetValue, so the read
    // itself has to count as a change.
    ASSERT_TRUE(fromFile->ReadConfig());
    EXPECT_TRUE(music.Read(fromFile.get()));

    // Without a configuration the answer is false, although the last one given was true.
    EXPECT_FALSE(music.Read(nullptr));
    // Each of the two has had a single change. If revisions were counted separately in each object
    // they could be equal, and the switch could take one configuration for the other.
    EXPECT_NE(config->Revision(), fromFile->Revision());
}

TEST(ConfigManager, FailedSaveKeepsOldFileAndStaysDirty) {
    TempGameDir dir;
    // Root ignores permissions, so the write is made impossible by a parent that is a file.
    WriteFile("blocker", "not a folder");
    ConfigManager config(nullptr);
    // The path leads through a regular file, so neither a temporary file nor the config itself can
    // be created there.
    config.mFilename = "blocker/config.cfg";
    config.SetValue("soundvolume", "10");
    EXPECT_FALSE(config.SaveConfig());
    // The flag must survive the failure, because a clean configuration skips the write and a later
    // save would then lose the change.
    EXPECT_TRUE(config.IsDirty());
    EXPECT_EQ(ReadFile("blocker"), "not a folder");
}

TEST(ConfigManager, FailedRenameKeepsOldFile) {
    TempGameDir dir;
    // A folder in the way of the rename: the temporary file is written, the rename fails.
    ASSERT_EQ(::mkdir("config.cfg", 0755), 0);
    // Writing in place cannot help here either, since a folder cannot be opened for writing.
    ConfigManager config(nullptr);
    config.mFilename = "config.cfg";
    config.SetValue("a", "1");
    EXPECT_FALSE(config.SaveConfig());
    EXPECT_TRUE(config.IsDirty());
    // The temporary file has to be removed when the rename fails.
    EXPECT_FALSE(KETest::FileExists("config.cfg.tmp"));
}

TEST(ConfigManager, SavesInPlaceWhenNoNewFileCanBeMadeBesideIt) {
    TempGameDir dir;
    // The old content differs from the new and is shorter, so the final comparison shows a full
    // replacement. The file is not read first, which is why a=0 plays no part in the result.
    WriteFile("config.cfg", "a=0\n");
    // What a read-only folder does to the temporary file, made so for root too: its name is
    // taken by a folder. The config itself is writable and must still be saved.
    ASSERT_EQ(::mkdir("config.cfg.tmp", 0755), 0);
    ConfigManager config(nullptr);
    config.mFilename = "config.cfg";
    config.SetValue("a", "1");
    config.SetValue("b", "2");
    EXPECT_TRUE(config.SaveConfig());
    EXPECT_FALSE(config.IsDirty());
    EXPECT_EQ(ReadFile("config.cfg"), "a=1\nb=2\n");
}

TEST(ConfigManager, SavesInAReadOnlyFolderWhenTheFileIsWritable) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders; the test above covers it";
    TempGameDir dir;
    ASSERT_EQ(::mkdir("game", 0755), 0);
    WriteFile("game/config.cfg", "a=0\n");
    // Done after the file is written, because a new file cannot be created in a folder without
    // write permission.
    ASSERT_EQ(::chmod("game", 0555), 0);
    ConfigManager config(nullptr);
    config.mFilename = "game/config.cfg";
    config.SetValue("a", "7");
    // The result is kept and checked later, so that write permission returns first; entries of a
    // folder cannot be deleted without it.
    const bool saved = config.SaveConfig();
    ::chmod("game", 0755);
    EXPECT_TRUE(saved);
    EXPECT_EQ(ReadFile("game/config.cfg"), "a=7\n");
}

// What the player may have typed into config.cfg, read, used and saved again: numbers come
// back inside their range, text where a number belongs is left for the default to replace.
struct HostileCase {
    const char* line;
    const char* key;
    const char* kept;  // the value in memory and in the saved file; null: left out
    // Also the dirty flag expected right after the read. Rows with a null kept value have false
    // here: dropping an unusable value does not count as a change, so the bad line stays in the
    // file until something else causes a save.
    bool corrected;    // written back at the next save
};

TEST(ConfigManager, HostileValuesComeBackInRange) {
    // Volumes go to the nearest limit, so 100.5 gives 100 and -0.5 gives 0, while a frame rate
    // outside the allowed set becomes 60, even 99999999999. Valid text is kept as typed: 050 stays
    // 050. Stripping blanks is no correction, as "  70 " shows, but changing case is, as "  OFF "
    // shows.
    const HostileCase cases[] = {
        {"soundvolume=99999999999", "soundvolume", "100", true},
        {"soundvolume=123456789012345678901234567890123456789012345678901234567890", "soundvolume", "100", true},
        {"musicvolume=-50", "musicvolume", "0", true},
        {"musicvolume=-99999999999", "musicvolume", "0", true},
        {"soundvolume=+101", "soundvolume", "100", true},
        {"soundvolume=100.5", "soundvolume", "100", true},
        {"soundvolume=-0.5", "soundvolume", "0", true},
        {"fullscreen=2", "fullscreen", "1", true},
        {"vibration=-1", "vibration", "0", true},
        {"soundenabled=4294967297", "soundenabled", "1", true},
        {"musicvolume=loud", "musicvolume", nullptr, false},
        {"musicvolume=1e5", "musicvolume", nullptr, false},
        {"musicvolume=0x40", "musicvolume", nullptr, false},
        {"musicvolume=inf", "musicvolume", nullptr, false},
        {"musicvolume=nan", "musicvolume", nullptr, false},
        {"musicvolume=--5", "musicvolume", nullptr, false},
        {"musicvolume=5.", "musicvolume", nullptr, false},
        {"musicvolume=50%", "musicvolume", nullptr, false},
        {"soundvolume=", "soundvolume", nullptr, false},
        {"soundvolume=  ", "soundvolume", nullptr, false},
        {"soundvolume=0", "soundvolume", "0", false},
        {"soundvolume=100", "soundvolume", "100", false},
        {"musicvolume=050", "musicvolume", "050", false},
        {"musicvolume=  70 ", "musicvolume", "70", false},
        {"playername=-99999999999", "playername", "-99999999999", false},  // free text
        {"framerate=75", "framerate", "60", true},
        {"framerate=-60", "framerate", "60", true},
        {"framerate=60.5", "framerate", "60", true},
        {"framerate=99999999999", "framerate", "60", true},
        {"framerate=fast", "framerate", nullptr, false},
        {"framerate=0", "framerate", "0", false},
        {"framerate=30", "framerate", "30", false},
        {"framerate=120", "framerate", "120", false},
        {"framerate=144", "framerate", "144", false},
        {"screenshake=half", "screenshake", "half", false},
        {"screenshake=  OFF ", "screenshake", "off", true},
        {"screenshake=Full", "screenshake", "full", true},
        {"screenshake=loud", "screenshake", nullptr, false},
        {"screenshake=2", "screenshake", nullptr, false},
        {"screenshake=half-ish", "screenshake", nullptr, false},
        {"flashes=off", "flashes", "off", false},
        {"flashes=ON", "flashes", "on", true},
        {"flashes=1", "flashes", nullptr, false},
        {"flashes=yes", "flashes", nullptr, false},
        {"hints=0", "hints", "0", false},
        {"hints=7", "hints", "1", true},
        {"hints=on", "hints", nullptr, false},
    };
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.line);
        TempGameDir dir;
        // The marker line is a harmless second setting, changed further down so that rows needing
        // no correction are saved too.
        WriteFile("config.cfg", std::string(c.line) + "\nmarker=1\n");
        ConfigManager config(nullptr);
        config.mFilename = "config.cfg";
        ASSERT_TRUE(config.ReadConfig());
        EXPECT_EQ(config.GetValue(c.key), c.kept ? c.kept : "");
        EXPECT_EQ(config.IsDirty(), c.corrected);
        // The numeric range is checked for the volume keys only; other rows may hold words or have
        // other limits.
        if (c.kept && std::string(c.key).find("volume") != std::string::npos) {
            EXPECT_GE(config.GetIntValue(c.key), 0);
            EXPECT_LE(config.GetIntValue(c.key), 100);
        }
        config.SetValue("marker", "2");  // any change saves the whole file
        ASSERT_TRUE(config.SaveConfig());
        const std::string saved = ReadFile("config.cfg");
        // The newline in the search stops a longer value from matching. For a dropped value the
        // key must be gone altogether, not left with nothing after the equals sign.
        if (c.kept)
            EXPECT_NE(saved.find(std::string(c.key) + "=" + c.kept + "\n"), std::string::npos) << saved;
        else
            EXPECT_EQ(saved.find(std::string(c.key) + "="), std::string::npos) << saved;

        // Correcting has to settle in one pass: soundvolume=+101 is saved as 100, and reading 100
        // must change nothing more.
        ConfigManager reread(nullptr);
        reread.mFilename = "config.cfg";
        ASSERT_TRUE(reread.ReadConfig());
        EXPECT_EQ(reread.GetValue(c.key), c.kept ? c.kept : "");
        EXPECT_FALSE(reread.IsDirty()) << "a saved file needs no correcting";
    }
}

TEST(ConfigManager, ValuesSetOutOfRangeAreStoredInRange) {
    struct Case {
        const char* key;
        int value;
        const char* stored;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 does not fit in an int.
    // The screenwidth row shows that a key without a limit keeps its number, here 99999.
    const Case cases[] = {
        {"soundvolume", 2147483647, "100"}, {"musicvolume", -2147483647 - 1, "0"}, {"musicvolume", -49, "0"},
        {"soundvolume", 101, "100"},        {"soundvolume", 37, "37"},             {"fullscreen", 5, "1"},
        {"screenwidth", 99999, "99999"},    {"framerate", 75, "60"},               {"framerate", 144, "144"},
        {"framerate", 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.value));
        ConfigManager config(nullptr);
        config.SetIntValue(c.key, c.value);
        EXPECT_EQ(config.GetValue(c.key), c.stored);
    }
}

TEST(ConfigManager, RefusedFrameRateIsLoggedWithWhatIsAllowed) {
    TempGameDir dir;
    WriteFile("config.cfg", "framerate=75\n");
    // Declared before the configuration that writes to it, so it is destroyed after it.
    std::ostringstream log;
    ConfigManager config(&log);
    config.mFilename = "config.cfg";
    ASSERT_TRUE(config.ReadConfig());
    EXPECT_NE(log.str().find("ConfigManager::ReadConfig() framerate=75 is not one of 0, 30, 60, 120, 144; using 60\n"),
              std::string::npos)
        << log.str();
    // Uses 50 instead of 75, so the message left by the read cannot satisfy the second search.
    config.SetValue("framerate", "50");
    EXPECT_NE(log.str().find("ConfigManager::SetValue() framerate=50 is not one of 0, 30, 60, 120, 144; using 60\n"),
              std::string::npos)
        << log.str();
}

// One text with the results of ToInt, ToReal and ToBool, which need not agree: "0.5" is 0, 0.5 and
// false.
struct ConversionCase {
    const char* text;
    int asInt;
    double asReal;
    bool asBool;
};

TEST(Conversions, ReadNumbersSafely) {
    // Reading stops at the first character that does not fit, so "  -3xyz" gives -3, and ToInt
    // takes just the 1 of "1e999" while ToReal stops at the largest double. Too many digits end at
    // the int limits instead of wrapping. Only a value of one is true, so "2" and "true" are both
    // false.
    const ConversionCase cases[] = {
        {"42", 42, 42.0, false},
        {"  -3xyz", -3, -3.0, false},
        {"1", 1, 1.0, true},
        {"1.0", 1, 1.0, true},
        {"2", 2, 2.0, false},
        {"yes", 0, 0.0, false},
        {"true", 0, 0.0, false},
        {"", 0, 0.0, false},
        {"0.5", 0, 0.5, false},
        {"99999999999999999999", 2147483647, 1e20, false},
        {"-99999999999999999999", -2147483647 - 1, -1e20, false},
        {"nan", 0, 0.0, false},
        {"inf", 0, 0.0, false},
        {"-infinity", 0, 0.0, false},
        {"1e999", 1, 1.7976931348623157e308, false},
        {"+7", 7, 7.0, false},
        {".5", 0, 0.5, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KE::ToInt(c.text), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(KE::ToReal(c.text), c.asReal) << c.text;
        EXPECT_EQ(KE::ToBool(c.text), c.asBool) << c.text;
    }
    // A whole real number is written without a decimal point, and one third is cut to six digits,
    // so text made from a real need not read back as the same number.
    EXPECT_EQ(KE::ToString(100.0), "100");
    EXPECT_EQ(KE::ToString(0.5), "0.5");
    EXPECT_EQ(KE::ToString(-3), "-3");
    EXPECT_EQ(KE::ToString(1.0 / 3.0), "0.333333");
}

}  // namespace
