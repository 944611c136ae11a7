/*
 * Checks the command-line parser by running whole argument lists through it and comparing the
 * options that come out. A line that cannot be used shows as a non-empty error, and words the
 * parser does not know are collected instead of refused. Further tests cover the help and version
 * switches, the usage text and the form of the version line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/LaunchOptions.h"

namespace {

// The program name goes in before the pointers are taken, since inserting later would leave them
// dangling. There is no null pointer at the end of argv, so Parse must stop at argc.
KE::LaunchOptions ParseLine(std::vector<std::string> args) {
    args.insert(args.begin(), "talymar");
    std::vector<const char*> argv;
    for (const auto& a : args) argv.push_back(a.c_str());
    return KE::LaunchOptions::Parse(static_cast<int>(argv.size()), argv.data());
}

// For a row with ok false only the presence of an error is compared; its other columns are not
// looked at.
struct Case {
    std::vector<std::string> args;
    bool ok;
    bool play;
    // Tells a seed of 0 that was typed from no seed at all, as the row of zeros shows.
    bool seedGiven;
    // The limit is on the value and not on the digits: 4294967295 passes even behind fifteen
    // zeros, 4294967296 fails with or without them.
    std::uint32_t seed;
    // Accepted from 1 to 200, and only together with --play, in either order. Without the option
    // it is 1.
    int wave;
    std::size_t ignored;
};

TEST(LaunchOptionsTest, CommandLinesAndWhatTheyDo) {
    const Case cases[] = {
        {{}, true, false, false, 0, 1, 0},
        {{"--play"}, true, true, false, 0, 1, 0},
        {{"--play", "--seed", "42"}, true, true, true, 42, 1, 0},
        {{"--seed", "4294967295"}, true, false, true, 4294967295u, 1, 0},
        {{"--play", "--wave", "50"}, true, true, false, 0, 50, 0},
        {{"--wave", "200", "--play"}, true, true, false, 0, 200, 0},
        {{"--play", "-nogpucheck", "--fullscreen", "x"}, true, true, false, 0, 1, 2},
        {{"--seed"}, false, false, false, 0, 1, 0},
        {{"--seed", "-1"}, false, false, false, 0, 1, 0},
        {{"--seed", "4294967296"}, false, false, false, 0, 1, 0},
        {{"--seed", "12ab"}, false, false, false, 0, 1, 0},
        {{"--seed", "00000000000000000001"}, true, false, true, 1, 1, 0},
        {{"--seed", "000000000000000000000000000000"}, true, false, true, 0, 1, 0},
        {{"--seed", "0000000000000004294967295"}, true, false, true, 4294967295u, 1, 0},
        {{"--seed", "0000000000000004294967296"}, false, false, false, 0, 1, 0},
        {{"--seed", "99999999999999999999999"}, false, false, false, 0, 1, 0},
        {{"--seed", ""}, false, false, false, 0, 1, 0},
        {{"--seed", "+5"}, false, false, false, 0, 1, 0},
        {{"--play", "--wave", "0000000000000000000000200"}, true, true, false, 0, 200, 0},
        {{"--play", "--wave", "00"}, false, true, false, 0, 1, 0},
        {{"--play", "--wave", "0"}, false, true, false, 0, 1, 0},
        {{"--play", "--wave", "201"}, false, true, false, 0, 1, 0},
        {{"--play", "--wave"}, false, true, false, 0, 1, 0},
        {{"--wave", "50"}, false, false, false, 0, 50, 0},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        const KE::LaunchOptions o = ParseLine(c.args);
        EXPECT_EQ(o.error.empty(), c.ok) << o.error;
        if (!c.ok) continue;
        EXPECT_EQ(o.play, c.play);
        EXPECT_EQ(o.seedGiven, c.seedGiven);
        // Without a seed on the line the field's value is left open.
        if (c.seedGiven) {
            EXPECT_EQ(o.seed, c.seed);
        }
        EXPECT_EQ(o.startWave, c.wave);
        EXPECT_EQ(o.ignored.size(), c.ignored);
    }
}

TEST(LaunchOptionsTest, GpuCheckSwitchAndHelp) {
    EXPECT_TRUE(ParseLine({}).gpuCheck);
    EXPECT_FALSE(ParseLine({"-nogpucheck"}).gpuCheck);
    EXPECT_TRUE(ParseLine({"--help"}).help);
    const std::string usage = KE::LaunchOptions::Usage();
    for (const char* option : {"--play", "--seed", "--wave", "-nogpucheck", "--version", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(LaunchOptionsTest, HelpAndVersionSwitches) {
    // Switches must match exactly: -h works as --help does, but -version with one dash sets
    // nothing.
    const struct {
        std::vector<std::string> args;
        bool help, version;
    } cases[] = {
        {{"--version"}, false, true},
        {{"--help"}, true, false},
        {{"-h"}, true, false},
        {{"--play", "--version"}, false, true},
        {{"-version"}, false, false},
        {{}, false, false},
    };
    for (const auto& c : cases) {
        const KE::LaunchOptions o = ParseLine(c.args);
        EXPECT_EQ(o.help, c.help);
        EXPECT_EQ(o.version, c.version);
    }
    // The package tools and the manual page read it as "name version".
    const std::string line = KE::LaunchOptions::VersionLine();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It has to be an ASSERT: substr(8) throws on a line shorter than the eight characters of the
    // prefix.
    ASSERT_EQ(line.rfind("talymar ", 0), 0u) << line;
    const std::string version = line.substr(8);
    EXPECT_FALSE(version.empty());
    EXPECT_EQ(version.find_first_not_of("0123456789."), std::string::npos) << line;
}

}  // namespace
