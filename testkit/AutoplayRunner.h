#pragma once
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace KE {
class Core;
class GameMain;
struct Replay;
}  // namespace KE

namespace KETest {

class Autopilot;
class ScriptedInputState;

// What one scripted game is asked to do and to prove.
struct AutoplaySettings {
    std::uint32_t seed = 1;
    // Mortal: the ship can die; the run expects three deaths and the way back to the menu.
    // Otherwise the ship cannot die (the game screen's undying seam) and the run expects the
    // victory. Either way the game ends in "menu_main" accepting input.
    bool mortal = false;
    std::string dataDir;      // the generated data folder, linked into a temporary game folder
    int startWave = 1;        // later waves for development: the game starts there
    long maxPeakKb = 0;       // the bound on the process's peak memory; 0: not checked
    std::int64_t maxSteps = 400000;  // a game that has not ended by then has failed
    bool verbose = false;
    std::string recordPath;   // where the game's replay is written (empty: the game's own folder)
};

// How a replay's check went: the steps re-simulated, the checks that matched, and whether all did.
struct VerifyReport {
    std::int64_t steps = 0;
    int matched = 0;
    int checks = 0;
    bool ok = false;
    double seconds = 0.0;
};

struct BossReport {
    int wave = 0;
    std::int64_t appearStep = 0;
    std::int64_t beatenStep = 0;
    std::uint64_t digest = 0;  // the game screen's digest in the step the boss died
};

struct GameReport {
    std::string outcome;  // "victory", "game over" or "unfinished"
    std::int64_t steps = 0;
    double seconds = 0.0;       // the game's own time, without sheetSeconds
    double sheetSeconds = 0.0;  // waiting for the bosses' sheets between steps
    std::int64_t slowestStepMicros = 0;
    int slowestStepWave = 0;
    std::int64_t slowestStep = 0;
    long peakKb = 0;
    int deaths = 0;
    std::vector<BossReport> bosses;
    std::vector<std::string> failures;  // every expectation that did not hold
    double StepsPerSecond() const { return seconds > 0.0 ? static_cast<double>(steps) / seconds : 0.0; }
};

// Plays one whole game headless: a real Core with the full data in a temporary game folder,
// the manual clock advanced one fixed step (1/120 s) at a time, the scripted player on the
// input state, the game screen driven as the main loop drives it but without drawing; checks
// the game's course as it goes and reports it.
class AutoplayRunner {
public:
    AutoplayRunner(AutoplaySettings settings, std::ostream& out);
    ~AutoplayRunner();
    AutoplayRunner(const AutoplayRunner&) = delete;
    AutoplayRunner& operator=(const AutoplayRunner&) = delete;

    GameReport Play();
    // Re-simulates a recorded game as fast as it goes, without drawing, printing one line per
    // recorded digest.
    VerifyReport Verify(std::shared_ptr<const KE::Replay> replay);

    // Peak resident memory of this process (VmHWM) in kB; 0 when it cannot be read.
    static long PeakMemoryKb();

private:
    // What must not grow from one calm to the next.
    struct Levels {
        std::size_t enemies, bullets, items, glows, shockwaves, systems, pending;
    };
    Levels Measure() const;
    void CheckLevels(const Levels& now);

    void SetUp();
    // One undrawn frame (see RunUndrawnFrame) of this runner's steps, then the checks on the
    // bosses' deaths it delivered.
    void Frame();
    void Step();
    void AfterStep();
    // Before a step: the bosses' sheets the game has asked for, waited for until they arrive.
    void AwaitBossSheets();
    void AfterEvents(int bossEvents);
    void CheckMenuTakesInput();
    // Every boss's sheet arrived ahead of its boss: the log has no load on first use.
    void CheckSheetsCameAhead();
    void Fail(const std::string& what);

    AutoplaySettings mSettings;
    std::ostream& mOut;
    std::string mDir, mPreviousDir;
    std::unique_ptr<KE::Core> mCore;
    std::vector<std::string> mArgs;
    std::vector<char*> mArgv;
    KE::GameMain* mScreen = nullptr;
    ScriptedInputState* mInput = nullptr;
    std::unique_ptr<Autopilot> mPilot;
    GameReport mReport;

    bool mBossWasActive = false;
    int mNextBoss = 0;  // index into the boss waves of the boss expected next
    int mSheetsWave = -1;  // the wave AwaitBossSheets last looked at
    int mPendingUpgrade = 0;  // the boss wave whose upgrade the next delivery must bring
    bool mWasDead = false;
    std::int64_t mLastClock = 0;
    bool mHaveLevels = false;
    Levels mLevels{};
};

}  // namespace KETest
