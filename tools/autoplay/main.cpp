// talymar_autoplay: plays whole seeded games headless with a scripted player and checks
// their course; exits non-zero when an expectation fails. Needs a display for the GL
// context: run it under xvfb-run.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "AutoplayRunner.h"
#include "base/LaunchOptions.h"
#include "world/ReplayReader.h"

namespace {

const char* const kUsage =
    "usage: talymar_autoplay [--seed N] [--mortal] [--games N] [--data DIR] [--wave N]\n"
    "                        [--max-peak-mb N] [--max-steps N] [--verbose] [--record FILE]\n"
    "       talymar_autoplay --verify-replay FILE\n"
    "  --seed N         the game's seed (default 1)\n"
    "  --mortal         the ship can die: expect three deaths and the way back to the menu;\n"
    "                   otherwise the ship cannot die and the game must end in victory\n"
    "  --games N        play the game N times, each on a fresh core; every game must give the\n"
    "                   same digests at every boss\n"
    "  --data DIR       the generated data folder (default: the build's)\n"
    "  --wave N         start at wave N as if the waves before had been played\n"
    "  --max-peak-mb N  fail when the process's peak memory exceeds N MB\n"
    "  --max-steps N    fail when a game has not ended after N steps (default 400000)\n"
    "  --verbose        also print each boss's arrival and each calm's object counts\n"
    "  --record FILE    write the scripted player's game as a replay to FILE\n"
    "  --verify-replay FILE  re-simulate a recorded game without drawing; one line per recorded\n"
    "                   digest; exit 0 only when every one matches (2: the file is bad)\n";

// Takes the word after an option as its value and moves i onto it, so the caller's loop carries on
// behind it. The word must be decimal to its last character: 12x is refused at the x. strtoll
// saturates on overflow, and the range check then turns the number down, as the bounds used here
// lie far inside its limits. value is written only on success.
bool ReadNumber(int& i, int argc, char** argv, long long low, long long high, long long& value) {
    if (i + 1 >= argc) return false;
    char* end = nullptr;
    const long long v = std::strtoll(argv[++i], &end, 10);
    if (!end || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

// Reads the recording first, so an unreadable one ends with 2 before a runner is built. A finished
// check returns 0 or 1 from report.ok.
int VerifyReplay(const KETest::AutoplaySettings& settings, const std::string& path) {
    KE::ReplayReader::Result read = KE::ReplayReader::ReadFile(path, KE::LaunchOptions::Version());
    if (!read.ok) {
        std::cerr << "talymar_autoplay: " << path << ": " << read.error << std::endl;
        return 2;
    }
    auto replay = std::make_shared<const KE::Replay>(std::move(read.replay));
    KETest::VerifyReport report;
    {
        KETest::AutoplayRunner runner(settings, std::cout);
        report = runner.Verify(replay);
    }
    char line[256];
    // snprintf cuts the line at 255 characters, so a long path shortens the report instead of
    // overrunning the buffer. A run timed at zero seconds shows a rate of 0 rather than dividing
    // by zero.
    std::snprintf(line, sizeof line, "replay %s: %lld steps in %.2f s (%.0f steps/s), %d of %d digests match",
                  path.c_str(), static_cast<long long>(report.steps), report.seconds,
                  report.seconds > 0 ? static_cast<double>(report.steps) / report.seconds : 0.0, report.matched,
                  report.checks);
    std::cout << line << std::endl;
    std::cout << (report.ok ? "replay verified" : "replay FAILED") << std::endl;
    return report.ok ? 0 : 1;
}

}  // namespace

// Reads the options first and acts on them afterwards, apart from help, which ends the run at
// once. A bad argument therefore stops the run before a game starts, with exit code 2; a failed
// expectation gives 1.
int main(int argc, char** argv) {
    KETest::AutoplaySettings settings;
    settings.dataDir = TALYMAR_AUTOPLAY_DATA;
    long long games = 1;
    std::string verifyPath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long long v = 0;
        bool ok = true;
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (arg == "--seed") {
            ok = ReadNumber(i, argc, argv, 0, 4294967295LL, v);
            // The upper bound is the largest 32-bit value, so the cast loses nothing. After a
            // failed read v is still 0 and lands in the seed, but the check below returns before
            // it is used.
            settings.seed = static_cast<std::uint32_t>(v);
        } else if (arg == "--mortal") {
            settings.mortal = true;
        } else if (arg == "--games") {
            ok = ReadNumber(i, argc, argv, 1, 100, games);
        } else if (arg == "--data" && i + 1 < argc) {
            // Without a following word the condition is false and the option falls to the last
            // branch, which reports it as a bad argument. The other options that take text work
            // the same way.
            settings.dataDir = argv[++i];
        } else if (arg == "--wave") {
            ok = ReadNumber(i, argc, argv, 1, 200, v);
            settings.startWave = static_cast<int>(v);
        } else if (arg == "--max-peak-mb") {
            ok = ReadNumber(i, argc, argv, 1, 1 << 20, v);
            // The bound of 1 << 20 MB becomes at most 2^30 KB, which still fits a 32-bit long.
            settings.maxPeakKb = static_cast<long>(v) * 1024;
        } else if (arg == "--max-steps") {
            ok = ReadNumber(i, argc, argv, 1, 1LL << 40, v);
            settings.maxSteps = v;
        } else if (arg == "--verbose") {
            settings.verbose = true;
        } else if (arg == "--record" && i + 1 < argc) {
            settings.recordPath = argv[++i];
        } else if (arg == "--verify-replay" && i + 1 < argc) {
            verifyPath = argv[++i];
        } else {
            ok = false;
        }
        if (!ok) {
            // arg was copied before i moved on, so the message names the option and not its
            // rejected value.
            std::cerr << "talymar_autoplay: bad argument " << arg << "\n" << kUsage;
            return 2;
        }
    }

    // A replay to verify takes precedence, wherever it stood among the options; the play loop and
    // --games are then ignored.
    if (!verifyPath.empty()) return VerifyReplay(settings, verifyPath);

    bool failed = false;
    std::vector<KETest::BossReport> firstBosses;
    for (long long game = 1; game <= games; ++game) {
        KETest::GameReport report;
        {
            KETest::AutoplayRunner runner(settings, std::cout);
            report = runner.Play();
        }
        char line[256];
        // Microseconds are shown as ms, so 12500 reads 12.50. Peak KB are divided as whole
        // numbers, so 2047 KB shows as 1 MB.
        std::snprintf(line, sizeof line,
                      "game %lld seed %u: %s, %lld steps, %.0f steps/s, slowest step %.2f ms (step %lld, wave %d), "
                      "peak memory %ld MB, %.2f s waiting for the bosses' sheets",
                      game, settings.seed, report.outcome.c_str(), static_cast<long long>(report.steps),
                      report.StepsPerSecond(), static_cast<double>(report.slowestStepMicros) / 1000.0,
                      static_cast<long long>(report.slowestStep), report.slowestStepWave, report.peakKb / 1024,
                      report.sheetSeconds);
        std::cout << line << std::endl;
        failed = failed || !report.failures.empty();

        // Game 1 is the reference for the later ones, so a single game is judged by its own
        // failures alone.
        if (game == 1) {
            firstBosses = report.bosses;
            continue;
        }
        // Comparing the counts first keeps the index valid in both lists, and the loop stops at
        // the first boss that differs.
        bool same = firstBosses.size() == report.bosses.size();
        for (std::size_t b = 0; same && b < firstBosses.size(); ++b)
            same = firstBosses[b].wave == report.bosses[b].wave &&
                   firstBosses[b].beatenStep == report.bosses[b].beatenStep &&
                   firstBosses[b].digest == report.bosses[b].digest;
        if (!same) {
            std::cout << "FAILED: game " << game << " did not repeat game 1 boss for boss" << std::endl;
            failed = true;
        }
    }
    std::cout << (failed ? "autoplay FAILED" : "autoplay passed") << std::endl;
    return failed ? 1 : 0;
}
