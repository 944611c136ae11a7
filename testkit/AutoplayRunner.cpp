/*
 * Plays a whole game without a person, or replays a recorded one, on a real core under manual
 * time, and reports what went wrong. SetUp builds the core in a temporary directory and must
 * succeed before anything else runs. Play then repeats frames: the pilot supplies the input, each
 * fixed step is timed and compared with the state the step before left behind, and boss deaths are
 * checked once the frame's steps are done. Verify shares the setup but lets the replay drive the
 * session. Failures are collected rather than thrown, so one run can report several.
 */
#include "AutoplayRunner.h"

#include <SFML/Window/Event.hpp>
#include <algorithm>
#include <boost/filesystem.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "Autopilot.h"
#include "app/Core.h"
#include "world/GameCore.h"
#include "world/ParticleManager.h"
#include "ui/ScreenManager.h"
#include "base/TimeSource.h"
#include "world/enemies/EnemyBase.h"
#include "world/Player.h"
#include "world/GameEvent.h"
#include "ScriptedInputState.h"
#include "UndrawnFrame.h"
#include "ui/GameMain.h"
#include "world/ReplayPlayback.h"
#include "world/GameSession.h"
#include "AssetFiles.h"
#include "assets/AssetManager.h"
#include "ui/BossSheets.h"
#include "ui/GamePauseMenu.h"
#include "ui/MenuMain.h"
#include "ui/PlayHints.h"
#include "base/ConfigManager.h"

namespace fs = boost::filesystem;

namespace KETest {

namespace {
// Rounded down to whole microseconds: 120 steps come to 999,960, which is 40 short of a second.
constexpr std::int64_t kStepMicros = 8333;  // one fixed step, 1/120 s
constexpr std::int64_t kQuietMillis = 9500;  // well into a calm: the world has settled
constexpr int kStartLives = 3;

// Sixteen digits with leading zeros plus the terminator fill the 17 characters, so 255 gives
// 00000000000000ff and digests line up. The cast makes the argument fit %llx where the 64-bit type
// is a plain unsigned long.
std::string Hex(std::uint64_t v) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
    return text;
}

sf::Event KeyEvent(sf::Keyboard::Key key, bool pressed) {
    sf::Event e;
    e.type = pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    e.key = {key, false, false, false, false};
    return e;
}
}  // namespace

AutoplayRunner::AutoplayRunner(AutoplaySettings settings, std::ostream& out)
    : mSettings(std::move(settings)), mOut(out) {}

// The pilot goes first because it holds references to the world, the screen and the input, all of
// which the core keeps alive. Manual time is a global switch, so it is turned off for whatever
// runs next in this process. The old working directory is restored before the temporary one is
// removed. An empty mDir means SetUp never got as far as making one.
AutoplayRunner::~AutoplayRunner() {
    mPilot.reset();
    mCore.reset();
    KE::TimeSource::SetManual(false);
    if (!mDir.empty()) {
        // With an error code these calls report trouble instead of throwing, which a destructor
        // must not do.
        boost::system::error_code ec;
        fs::current_path(mPreviousDir, ec);
        fs::remove_all(mDir, ec);  // the data link goes, not what it points at
    }
}

// The peak resident size of the whole process, so earlier games in the same process count too. The
// six characters of the label are skipped, then atol passes over the blanks and stops at the unit.
// Where the file or the line does not exist the result is 0, which stays under any bound.
long AutoplayRunner::PeakMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

void AutoplayRunner::Fail(const std::string& what) {
    mReport.failures.push_back(what);
    mOut << "FAILED: " << what << std::endl;
}

void AutoplayRunner::SetUp() {
    mPreviousDir = fs::current_path().string();
    const fs::path dir = fs::temp_directory_path() / fs::unique_path("talymar-autoplay-%%%%-%%%%-%%%%");
    fs::create_directories(dir);
    // Noted as soon as the directory exists, so the destructor still clears it away if a later
    // step of the setup throws.
    mDir = dir.string();
    // The path is made absolute while the old working directory is still current; after the change
    // below, a relative data directory would point somewhere else.
    fs::create_directory_symlink(fs::absolute(mSettings.dataDir), dir / "data");
    fs::current_path(dir);

    KE::TimeSource::SetManual(true);
    mArgs = {"talymar", "--seed", std::to_string(mSettings.seed)};
    // These pointers lead into the strings of mArgs, so mArgs must not be changed once they are
    // taken.
    for (auto& a : mArgs) mArgv.push_back(a.data());
    mCore = std::make_unique<KE::Core>(static_cast<int>(mArgv.size()), mArgv.data());
    mCore->mDesktopMode = [] { return sf::VideoMode(1920, 1080, 32); };
    mCore->mFocusQuery = [] { return true; };
    mCore->mReadWindowEvents = false;
    // Waiting moves the manual clock on instead of sleeping: the game sees the time pass, the run
    // does not spend it.
    mCore->mSleep = [](std::chrono::microseconds wait) { KE::TimeSource::Advance(wait.count()); };
    mCore->mRunning = true;
    mCore->Init();
    if (!mCore->IsRunning()) {
        Fail("the core did not start (see log.txt)");
        return;
    }
    mCore->BeginLoop();

    // The core takes ownership; mInput is only a way in for the pilot, and must be taken before
    // the move empties the pointer. The game screen below is handled the same way.
    auto scripted = std::make_unique<ScriptedInputState>();
    mInput = scripted.get();
    mCore->mInputState = std::move(scripted);
    // The scripted player needs no telling, and its games must not turn the hints off.
    mCore->mConfigManager->SetIntValue(KE::PlayHints::kSettingKey, 0);
    KE::ScreenManager& screens = *mCore->mScreenManager;
    screens.RegisterScreen(std::make_unique<KE::MenuMain>(), "menu_main", false, false);
    auto game = std::make_unique<KE::GameMain>();
    mScreen = game.get();
    screens.RegisterScreen(std::move(game), "game_main", true, true);
    // The undying ship is set before the first step and never changes during the game.
    mScreen->Session().mUndying = !mSettings.mortal;
    screens.RegisterScreen(std::make_unique<KE::GamePauseMenu>(), "game_pause", false, false);

    if (!mSettings.recordPath.empty()) mScreen->SetRecordPath(mSettings.recordPath);
    if (mSettings.startWave > 1) mScreen->Session().StartAtWave(mSettings.startWave);
    // The next wave to begin. With waveNumber at 99 the start is 100: a boss of wave 50 is passed
    // over, one of wave 100 is still expected, because the comparison is strict.
    const int start = mScreen->mGameCore->waveNumber + 1;
    while (mNextBoss < 4 && KE::GameSession::kBossWaves[mNextBoss] < start) ++mNextBoss;
    mPilot = std::make_unique<Autopilot>(*mScreen->mGameCore, *mScreen, *mInput);
}

AutoplayRunner::Levels AutoplayRunner::Measure() const {
    const KE::GameCore& g = *mScreen->mGameCore;
    return {g.enemies.size(), g.bullets.size(), g.dropItems.size(),
            g.glows.size(), g.shockwaves.size(), mCore->mParticleManager->SystemCount(), g.pendingSpawns.size()};
}

// Each calm is held against the one before, not against the first. Enemy counts of 3, 2 and 3
// therefore fail at the third calm, although the first had as many.
void AutoplayRunner::CheckLevels(const Levels& now) {
    const KE::GameCore& g = *mScreen->mGameCore;
    std::ostringstream text;
    text << "enemies " << now.enemies << ", bullets " << now.bullets << ", items "
         << now.items << ", glows " << now.glows << ", shockwaves " << now.shockwaves << ", particle systems "
         << now.systems << ", queued spawns " << now.pending;
    if (mSettings.verbose)
        mOut << "calm at wave " << g.waveNumber << " step " << mReport.steps << ": " << text.str() << std::endl;
    if (mHaveLevels) {
        const std::pair<std::size_t, std::size_t> pairs[] = {
            {now.enemies, mLevels.enemies},   {now.bullets, mLevels.bullets},
            {now.items, mLevels.items},   {now.glows, mLevels.glows},       {now.shockwaves, mLevels.shockwaves},
            {now.systems, mLevels.systems}, {now.pending, mLevels.pending}};
        for (const auto& [current, before] : pairs) {
            if (current > before) {
                Fail("grown since the previous calm (at wave " + std::to_string(g.waveNumber) + "): " + text.str());
                // One failure is enough, since its text lists all the counts.
                break;
            }
        }
    }
    // Replaced even after a failure, so growth that then stays level is reported once and not at
    // every later calm.
    mLevels = now;
    mHaveLevels = true;
    // The bosses' sheets are held only around their waves: a sheet left loaded behind its
    // boss would hold its memory for the rest of the game.
    const KE::BossSheets::Presence present = KE::BossSheets::BossesPresent(g.enemies);
    for (const KE::BossSheets::Sheet& sheet : KE::BossSheets::Sheets()) {
        const bool wanted = KE::BossSheets::Wanted(sheet, g.waveNumber, KE::BossSheets::Present(sheet, present));
        if (mCore->mAssetManager->HasPixels(sheet.id) && !wanted)
            Fail(std::string("the sheet ") + sheet.id + " is still held at wave " + std::to_string(g.waveNumber));
    }
}

void AutoplayRunner::AwaitBossSheets() {
    // In a real game the sheets of a coming boss have three waves (six seconds at least) to
    // arrive; here those waves pass in milliseconds. The runner waits for them as a player's
    // game would have, outside the steps' times, so the steps measure the game, not a load.
    // Only a sheet the game has asked for is waited for: a game started at a boss's wave asks
    // in its first step, so until then the wave is looked at again.
    const KE::GameCore& g = *mScreen->mGameCore;
    if (g.waveNumber == mSheetsWave) return;
    const auto start = std::chrono::steady_clock::now();
    KE::AssetManager& assets = *mCore->mAssetManager;
    bool settled = true;
    for (const KE::BossSheets::Sheet& sheet : KE::BossSheets::Sheets()) {
        // Passing false for the boss's presence means the wave number alone decides which sheets
        // are waited for.
        if (!KE::BossSheets::Wanted(sheet, g.waveNumber, false) || assets.HasPixels(sheet.id)) continue;
        if (assets.Fetching(sheet.id)) {
            if (!KETest::UploadUntilArrived(assets, sheet.id))
                Fail(std::string("the sheet ") + sheet.id + " was asked for and never arrived");
        } else
            settled = false;
    }
    // Only a settled wave is remembered. While a wanted sheet has neither arrived nor been asked
    // for, the next step looks again.
    if (settled) mSheetsWave = g.waveNumber;
    mReport.sheetSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The clock moves on before the step, so the step sees its own time as already passed. Only the
// core's work is measured, on the real clock; waiting for sheets and the checks afterwards stay
// out of it.
void AutoplayRunner::Step() {
    AwaitBossSheets();
    KE::TimeSource::Advance(kStepMicros);
    const auto start = std::chrono::steady_clock::now();
    mCore->Step();
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    ++mReport.steps;
    if (micros > mReport.slowestStepMicros) {
        mReport.slowestStepMicros = micros;
        mReport.slowestStepWave = mScreen->mGameCore->waveNumber;
        mReport.slowestStep = mReport.steps;
    }
    AfterStep();
}

// Finds changes by comparing the boss and death flags with those saved from the previous step, so
// it has to run after every single step: a boss that came and went between two calls would not be
// noticed.
void AutoplayRunner::AfterStep() {
    const KE::GameCore& g = *mScreen->mGameCore;
    const std::int64_t step = mReport.steps;
    if (g.bossActive && !mBossWasActive) {
        const int expected = mNextBoss < 4 ? KE::GameSession::kBossWaves[mNextBoss] : 0;
        if (g.waveNumber != expected)
            Fail("a boss appeared at wave " + std::to_string(g.waveNumber) + ", expected at wave " +
                 std::to_string(expected));
        if (!g.currentBoss || !g.currentBoss->isBoss || g.currentBoss->kind != KE::kBossKinds[mNextBoss])
            Fail("the boss of wave " + std::to_string(g.waveNumber) + " is not the expected kind");
        BossReport boss;
        boss.wave = g.waveNumber;
        boss.appearStep = step;
        mReport.bosses.push_back(boss);
        if (mSettings.verbose) mOut << "boss of wave " << g.waveNumber << " appears at step " << step << std::endl;
    }
    if (!g.bossActive && mBossWasActive) {
        // The queue is only looked into here. The event tells a beaten boss from one that was
        // taken off the field.
        const auto& q = mCore->mGameEvents;
        const bool beaten = std::find(q.begin(), q.end(), KE::GameEvent::BossDestroyed) != q.end();
        BossReport& boss = mReport.bosses.back();
        if (beaten) {
            boss.beatenStep = step;
            boss.digest = mScreen->Digest();
            // Left for AfterEvents, which runs at the end of the frame and checks that this wave's
            // reward was given.
            mPendingUpgrade = boss.wave;
            // Moves on only for a beaten boss, so one that comes again after a lost life is still
            // the one expected.
            ++mNextBoss;
            mOut << "boss wave=" << boss.wave << " appeared=" << boss.appearStep << " beaten=" << boss.beatenStep
                 << " digest=" << Hex(boss.digest) << std::endl;
        } else {
            // Only a lost life takes a boss away unbeaten; it comes again at its wave.
            if (!mSettings.mortal) Fail("the boss of wave " + std::to_string(boss.wave) + " left unbeaten");
            // Removed so that the list keeps the beaten bosses and at most the one now on the
            // field; its return adds a new entry.
            mReport.bosses.pop_back();
        }
    }
    mBossWasActive = g.bossActive;

    if (mScreen->Session().mDead && !mWasDead) {
        ++mReport.deaths;
        if (!mSettings.mortal) Fail("the undying ship died at wave " + std::to_string(g.waveNumber));
        // After the first death 2 lives are expected, after the third 0. The minimum keeps the
        // expectation at 0 should further deaths follow.
        if (mScreen->Session().mLives != kStartLives - std::min(mReport.deaths, kStartLives))
            Fail("a death did not cost exactly one life");
        mOut << "death " << mReport.deaths << " at wave " << g.waveNumber << " step " << step << ", lives left "
             << static_cast<int>(mScreen->Session().mLives) << std::endl;
    }
    if (mWasDead && !mScreen->Session().mDead && !mScreen->Session().mVictory) {
        const KE::Player& p = *g.thePlayer;
        if (g.waveNumber != mScreen->Checkpoint() || p.health != p.maxHealth || !g.enemies.empty())
            Fail("the game did not continue at its checkpoint with a whole ship");
        mOut << "continue at wave " << g.waveNumber << " (checkpoint " << mScreen->Checkpoint() << ") step " << step
             << std::endl;
    }
    mWasDead = mScreen->Session().mDead;

    // The check runs in the one step where the clock crosses the mark: from 9,496 to 9,504 it
    // runs, in the next step it does not, and the clock must fall below the mark before it can run
    // again. A crossing during a boss fight or on the death screen is passed over, not made up for
    // later.
    const std::int64_t clock = g.gameClock.ElapsedMillis();
    if (mLastClock < kQuietMillis && clock >= kQuietMillis && !g.bossActive && !mScreen->Session().mDead)
        CheckLevels(Measure());
    mLastClock = clock;
}

// Expects one delivered event for one boss noted by AfterStep. The note is cleared before the
// checks, so a mismatch does not spill over to the next boss. Without events it stays, ready for a
// later frame.
void AutoplayRunner::AfterEvents(int bossEvents) {
    if (bossEvents == 0) return;
    const int wave = mPendingUpgrade;
    mPendingUpgrade = 0;
    if (bossEvents != 1 || wave == 0) {
        Fail("boss-destroyed events without one beaten boss each");
        return;
    }
    const KE::GameMain& s = *mScreen;
    bool upgraded = false;
    switch (wave) {
        case 50: upgraded = s.Session().mDoubleLasers; break;
        case 100: upgraded = s.Session().mChargeUnlocked; break;
        // The session's flag and the bullets the ship really fires must both have changed.
        case 150: upgraded = s.Session().mFastLaser && s.mPlayer->bulletKind == KE::BulletKind::PlayerFastLaser; break;
        case 200: upgraded = s.Session().mVictory; break;
        default: break;
    }
    if (!upgraded) Fail("beating the boss of wave " + std::to_string(wave) + " did not upgrade the ship");
    if (s.Checkpoint() != wave) Fail("the checkpoint is not the boss wave " + std::to_string(wave));
}

void AutoplayRunner::Frame() {
    // Stops before its steps once the game has handed over to the menu.
    const UndrawnFrameResult frame = RunUndrawnFrame(*mCore, *mScreen, *mPilot, [this] {
        Step();
        return false;
    });
    // Reads only what a boss's death leaves for good (the upgrade, the checkpoint): after the
    // frame's steps it finds what the delivery found.
    AfterEvents(frame.bossDeaths);
}

// Goes by the wording of the log message, so the two must change together. It has to run while the
// temporary directory still exists.
void AutoplayRunner::CheckSheetsCameAhead() {
    std::ifstream log(mCore->Paths().LogFile());
    std::string line;
    while (std::getline(log, line))
        if (line.find("Loading texture on first use") != std::string::npos) {
            Fail("a boss's sheet was not there before it was drawn: " + line);
            return;
        }
}

void AutoplayRunner::CheckMenuTakesInput() {
    KE::ScreenManager& screens = *mCore->mScreenManager;
    // Null when the screen is not registered or is of another type; either way the hand-over
    // counts as failed.
    auto* menu = dynamic_cast<KE::MenuMain*>(screens.FindScreen("menu_main"));
    if (!menu || !menu->mActive || !menu->mAcceptsInput || mScreen->mActive) {
        Fail("the game did not hand over to \"menu_main\" accepting input");
        return;
    }
    // A few real frames, drawn: the menu fades in, then a player moves its selection.
    auto frame = [&](int millis) {
        KE::TimeSource::Advance(static_cast<std::int64_t>(millis) * 1000);
        mCore->RunFrame();
    };
    // Four frames of 200 ms let 800 ms pass before the selection is read and the key is sent.
    for (int i = 0; i < 4; ++i) frame(200);
    const int before = menu->Menu().Selection();
    mCore->InjectEvent(KeyEvent(sf::Keyboard::Down, true));
    mCore->InjectEvent(KeyEvent(sf::Keyboard::Down, false));
    frame(16);
    frame(100);
    if (menu->Menu().Selection() == before) Fail("\"menu_main\" did not take the Down key");
    const KE::GameCore& g = *mScreen->mGameCore;
    if (!g.enemies.empty() || !g.bullets.empty() || !g.dropItems.empty() || !g.glows.empty())
        Fail("the world was not emptied on the way to the menu");
    if (mHaveLevels && mCore->mParticleManager->SystemCount() > mLevels.systems)
        Fail("particle systems grew on the way to the menu");
}

// The settings are overwritten before SetUp, which hands the seed to the core as an argument. A
// mortal ship from the first wave is what playback starts from. If the setup fails, the report
// comes back with its initial values.
VerifyReport AutoplayRunner::Verify(std::shared_ptr<const KE::Replay> replay) {
    VerifyReport report;
    mSettings.seed = replay->header.seed;
    mSettings.startWave = 1;
    mSettings.mortal = true;
    SetUp();
    if (!mReport.failures.empty()) return report;
    mCore->SetLogicalSize(replay->header.arenaWidth, replay->header.arenaHeight);
    // Counted here because the replay is moved into the playback on the next line.
    report.checks = static_cast<int>(replay->checks.size()) + 1;  // and the end
    KE::ReplayPlayback playback(std::move(replay), mScreen->Session(), mOut);
    playback.Begin();
    const auto start = std::chrono::steady_clock::now();
    while (playback.StepOnce() == KE::ReplayPlayback::State::Playing) {
    }
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.steps = playback.Step();
    report.matched = playback.ChecksMatched();
    // Reaching the end is not enough: all the checks must have matched as well.
    report.ok = playback.Status() == KE::ReplayPlayback::State::Finished && report.matched == report.checks;
    return report;
}

GameReport AutoplayRunner::Play() {
    SetUp();
    if (!mReport.failures.empty()) return mReport;
    const auto start = std::chrono::steady_clock::now();
    while (mScreen->mActive && mReport.steps < mSettings.maxSteps) Frame();
    // Time spent waiting for sheets is taken off: 60 seconds with 4 of waiting are reported as 56.
    mReport.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - mReport.sheetSeconds;

    if (mScreen->mActive)
        mReport.outcome = "unfinished";
    else
        mReport.outcome = mScreen->Session().mVictory ? "victory" : "game over";
    if (mReport.outcome == "unfinished")
        Fail("the game had not ended after " + std::to_string(mReport.steps) + " steps, at wave " +
             std::to_string(mScreen->mGameCore->waveNumber));
    if (mSettings.mortal) {
        if (mReport.outcome != "game over") Fail("a mortal game ended in " + mReport.outcome);
        if (mReport.deaths != kStartLives) Fail("the game ended after " + std::to_string(mReport.deaths) + " deaths");
    } else {
        if (mReport.outcome != "victory") Fail("an undying game ended in " + mReport.outcome);
        // A beatenStep of 0 marks a boss that was not beaten. mNextBoss also counts bosses a late
        // start passed over, so at least one real victory over a boss is asked for too.
        const auto beaten = std::count_if(mReport.bosses.begin(), mReport.bosses.end(),
                                          [](const BossReport& b) { return b.beatenStep > 0; });
        if (mNextBoss != 4 || beaten == 0) Fail("not every boss was beaten");
    }
    if (mReport.outcome != "unfinished") CheckMenuTakesInput();
    CheckSheetsCameAhead();

    mReport.peakKb = PeakMemoryKb();
    // A bound of 0 switches the check off. The message divides down to whole megabytes, so 300,000
    // KB reads as 292 MB.
    if (mSettings.maxPeakKb > 0 && mReport.peakKb > mSettings.maxPeakKb)
        Fail("peak memory " + std::to_string(mReport.peakKb / 1024) + " MB over the bound of " +
             std::to_string(mSettings.maxPeakKb / 1024) + " MB");
    return mReport;
}

}  // namespace KETest
