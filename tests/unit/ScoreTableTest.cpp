/*
 * Tests the score table from ranking to disk: how two results compare, where Insert places one,
 * and what Load and Save do with whole, damaged, missing and unwritable files. Result() builds the
 * inputs. The file tests work in a temporary folder of their own and pass a string stream as the
 * log, so they can check both the files left behind and the messages.
 */
#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "TempGameDir.h"
#include "world/ScoreTable.h"

using KE::GameResult;
using KE::ReplayOutcome;
using KE::ScoreTable;

namespace {

// Bosses, seed and date are derived from wave and kills, so different games differ in these fields
// too: wave 200 with 4123 kills gives 4 bosses and seed 204123. continuesUsed is left as
// GameResult sets it.
GameResult Result(ReplayOutcome outcome, int wave, int kills, std::int64_t steps, std::string replay = "") {
    GameResult r;
    r.outcome = outcome;
    r.wave = wave;
    r.kills = kills;
    r.steps = steps;
    r.bossesBeaten = wave / 50;
    r.seed = static_cast<std::uint32_t>(wave * 1000 + kills);
    r.date = 1797000000 + wave;
    r.replay = std::move(replay);
    return r;
}

// The ranking: a victory before any other end, then the higher wave, then more kills, then the
// shorter time; a quit ranks as a game over.
TEST(ScoreTableTest, RanksByVictoryWaveKillsThenTime) {
    struct Case {
        std::string name;
        GameResult better, worse;
    };
    // In the first three cases the later criteria favour the loser, so a comparison in the wrong
    // order fails: the victory has 10 kills against 9000 and takes 90000 steps against 100. Quit
    // stands once on the better side and once on the worse, which catches a rule that ranks it
    // above or below a game over.
    const Case cases[] = {
        {"a victory beats a longer game over", Result(ReplayOutcome::Victory, 200, 10, 90000),
         Result(ReplayOutcome::GameOver, 200, 9000, 100)},
        {"a higher wave", Result(ReplayOutcome::GameOver, 61, 0, 99999), Result(ReplayOutcome::GameOver, 60, 9000, 10)},
        {"more kills at the same wave", Result(ReplayOutcome::Quit, 60, 801, 99999),
         Result(ReplayOutcome::GameOver, 60, 800, 10)},
        {"the shorter time", Result(ReplayOutcome::GameOver, 60, 800, 5000), Result(ReplayOutcome::Quit, 60, 800, 5001)},
        {"the quicker victory", Result(ReplayOutcome::Victory, 200, 800, 70000),
         Result(ReplayOutcome::Victory, 200, 800, 70001)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(GameResult::Better(c.better, c.worse)) << c.name;
        EXPECT_FALSE(GameResult::Better(c.worse, c.better)) << c.name;
    }
    EXPECT_FALSE(GameResult::Better(cases[1].worse, cases[1].worse)) << "nothing beats itself";
}

TEST(ScoreTableTest, KeepsTheTenBestAndSaysTheRank) {
    ScoreTable table("unused");
    // Waves rise, so each result enters at the top. Insert returns the rank counted from 1, and 0
    // for a result that does not get in.
    for (int wave = 10; wave <= 100; wave += 10) EXPECT_GT(table.Insert(Result(ReplayOutcome::GameOver, wave, 0, 1)), 0);
    EXPECT_EQ(table.Entries().size(), 10u);
    EXPECT_EQ(table.Insert(Result(ReplayOutcome::GameOver, 5, 0, 1)), 0) << "below the tenth";
    // Only waves 100 and 90 stand above 85, hence rank 3; wave 10 drops out and leaves 20 last.
    EXPECT_EQ(table.Insert(Result(ReplayOutcome::GameOver, 85, 0, 1)), 3);
    EXPECT_EQ(table.Entries().size(), 10u);
    EXPECT_EQ(table.Entries().back().wave, 20) << "the tenth fell out";
    EXPECT_EQ(table.Insert(Result(ReplayOutcome::Victory, 200, 0, 1)), 1);
    EXPECT_EQ(table.Entries().front().outcome, ReplayOutcome::Victory);
}

TEST(ScoreTableTest, ATableRoundTripsThroughItsFile) {
    KETest::TempGameDir dir;
    std::ostringstream log;
    ScoreTable table(dir.File("scores.txt"));
    table.Insert(Result(ReplayOutcome::Victory, 200, 4123, 79786, "game-20261216-203000.replay"));
    table.Insert(Result(ReplayOutcome::Quit, 57, 610, 20000));
    GameResult practice = Result(ReplayOutcome::GameOver, 120, 10, 300, "game-20261216-210000.replay");
    // Set by hand because Result() does not fill this field and the comparison below covers it.
    practice.continuesUsed = 2;
    table.Insert(practice);
    ASSERT_TRUE(table.Save(log)) << log.str();
    EXPECT_FALSE(KETest::FileExists(dir.File("scores.txt.tmp")));

    ScoreTable again(dir.File("scores.txt"));
    again.Load(log);
    // Stops here on a wrong count, since the loop indexes three entries.
    ASSERT_EQ(again.Entries().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const GameResult& a = table.Entries()[i];
        const GameResult& b = again.Entries()[i];
        EXPECT_EQ(a.outcome, b.outcome);
        EXPECT_EQ(a.wave, b.wave);
        EXPECT_EQ(a.bossesBeaten, b.bossesBeaten);
        EXPECT_EQ(a.kills, b.kills);
        EXPECT_EQ(a.continuesUsed, b.continuesUsed);
        EXPECT_EQ(a.steps, b.steps);
        EXPECT_EQ(a.seed, b.seed);
        EXPECT_EQ(a.date, b.date);
        EXPECT_EQ(a.replay, b.replay);
    }
    EXPECT_EQ(again.Replays(), (std::set<std::string>{"game-20261216-203000.replay", "game-20261216-210000.replay"}));
    EXPECT_EQ(log.str(), "");
    // The victory ranks first; its 79786 steps at 120 a second are 664.9 seconds, shown as 11
    // minutes and 4 whole seconds.
    EXPECT_EQ(again.Entries()[0].PlayTime(), "11:04");
}

// A file that is not a table (damaged, cut short, from elsewhere) is set aside and a new
// table begins; a missing one is simply an empty table.
TEST(ScoreTableTest, DamagedFilesAreSetAsideAndANewTableBegins) {
    const std::string good = ScoreTable::Format({Result(ReplayOutcome::GameOver, 60, 800, 5000, "a.replay")});
    // The first case loses its last nine bytes, as many as "a.replay" and a line end take up.
    const std::pair<std::string, std::string> cases[] = {
        {"cut short", good.substr(0, good.size() - 9)},
        {"another version", "talymar-scores 9\n"},
        {"garbage", std::string("\x01\x02\xff binary", 10)},
        {"a wave out of range", "talymar-scores 1\ngameover 999 0 1 0 1 1 1 1 -\n"},
        {"a replay outside its folder", "talymar-scores 1\ngameover 60 1 1 0 1 1 1 1 ../../etc/passwd\n"},
        {"an extra field", "talymar-scores 1\ngameover 60 1 1 0 1 1 1 1 - extra\n"},
    };
    for (const auto& [name, text] : cases) {
        KETest::TempGameDir dir;
        KETest::WriteFile(dir.File("scores.txt"), text);
        std::ostringstream log;
        ScoreTable table(dir.File("scores.txt"));
        table.Load(log);
        EXPECT_TRUE(table.Entries().empty()) << name;
        // The damaged bytes must survive unchanged under the .bad name, and the old name must be
        // free again.
        EXPECT_EQ(KETest::ReadFile(dir.File("scores.txt.bad")), text) << name;
        EXPECT_FALSE(KETest::FileExists(dir.File("scores.txt"))) << name;
        EXPECT_NE(log.str().find("set aside as " + dir.File("scores.txt.bad")), std::string::npos) << name << log.str();
    }
    KETest::TempGameDir dir;
    std::ostringstream log;
    ScoreTable missing(dir.File("scores.txt"));
    missing.Load(log);
    EXPECT_TRUE(missing.Entries().empty());
    EXPECT_EQ(log.str(), "");
}

// A folder that cannot be written costs a log line; the file already there is left whole.
TEST(ScoreTableTest, AReadOnlyFolderCostsALogLine) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes in read-only folders";
    KETest::TempGameDir dir;
    boost::filesystem::create_directory(dir.File("ro"));
    const std::string before = ScoreTable::Format({Result(ReplayOutcome::GameOver, 60, 800, 5000)});
    KETest::WriteFile(dir.File("ro/scores.txt"), before);
    ::chmod(dir.File("ro").c_str(), 0555);
    std::ostringstream log;
    ScoreTable table(dir.File("ro/scores.txt"));
    table.Load(log);
    // The new victory makes the table differ from the file on disk, so an overwrite would show in
    // the last check.
    table.Insert(Result(ReplayOutcome::Victory, 200, 1, 1));
    // EXPECT rather than ASSERT lets the test go on to restore the folder's permissions.
    EXPECT_FALSE(table.Save(log));
    ::chmod(dir.File("ro").c_str(), 0755);
    EXPECT_NE(log.str().find("ScoreTable::Save() cannot write"), std::string::npos) << log.str();
    EXPECT_EQ(KETest::ReadFile(dir.File("ro/scores.txt")), before);
}

// A path that cannot be a file at all (a folder of that name) fails the same way, even as root.
TEST(ScoreTableTest, AFolderInTheFilesPlaceCostsALogLine) {
    KETest::TempGameDir dir;
    // The inner folder makes scores.txt a non-empty directory, which no file can replace by
    // renaming, whatever the user's rights.
    boost::filesystem::create_directories(dir.File("scores.txt/inside"));
    std::ostringstream log;
    ScoreTable table(dir.File("scores.txt"));
    table.Insert(Result(ReplayOutcome::Victory, 200, 1, 1));
    EXPECT_FALSE(table.Save(log));
    EXPECT_NE(log.str().find("ScoreTable::Save() cannot write"), std::string::npos) << log.str();
}

}  // namespace
