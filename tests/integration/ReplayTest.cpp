#include <gtest/gtest.h>

#include <boost/filesystem.hpp>
#include <cmath>
#include <memory>
#include <sstream>

#include "ReplayFile.h"
#include "WorldHarness.h"
#include "ui/GamePauseMenu.h"
#include "ui/PauseState.h"
#include "ui/ScreenManager.h"
#include "world/GameSession.h"
#include "world/ReplayPlayback.h"
#include "world/ReplayReader.h"
#include "world/ReplayRecorder.h"
#include "base/LaunchOptions.h"

using namespace KETest;
namespace fs = boost::filesystem;

namespace {

void Tap(KE::Core& core, sf::Keyboard::Key key) {
    core.InjectEvent(CoreHarness::KeyEvent(key, true));
    core.InjectEvent(CoreHarness::KeyEvent(key, false));
}

void Click(KE::Core& core, sf::Mouse::Button button) {
    sf::Event e;
    e.type = sf::Event::MouseButtonPressed;
    e.mouseButton = {button, 0, 0};
    core.InjectEvent(e);
    e.type = sf::Event::MouseButtonReleased;
    core.InjectEvent(e);
}

// About twenty seconds of play through real frames of uneven length (none, one or several
// steps each): moving, aiming in circles, the laser held, mini novas, novas, and a pause
// behind the pause menu in the middle. Ends by leaving the game, as the pause menu does.
// Returns the game's digest at its end. The frames are not drawn: the recording is the
// steps' business, and that drawing leaves the game alone is the determinism tests' own.
std::uint64_t PlayAndRecord(const std::string& path, std::uint32_t seed) {
    WorldHarness world(seed);
    KE::Core& core = world.Core();
    core.mDrawFrames = false;
    core.mScreenManager->RegisterScreen(std::make_unique<KE::GamePauseMenu>(), "game_pause", false, false);
    world.Screen().SetRecordPath(path);
    const int frameMillis[] = {16, 7, 33, 9, 0, 12, 25, 4};
    const sf::Keyboard::Key moves[] = {sf::Keyboard::W, sf::Keyboard::D, sf::Keyboard::S, sf::Keyboard::A};
    bool focused = true;
    core.mFocusQuery = [&focused] { return focused; };
    world.input->Hold(sf::Mouse::Left);
    for (int frame = 0; frame < 1400; ++frame) {
        world.input->keys = {moves[(frame / 90) % 4]};
        const double a = frame * 0.02;
        world.input->aim = {static_cast<int>(800 + 500 * std::cos(a)), static_cast<int>(450 + 300 * std::sin(a))};
        if (frame % 45 == 0) Click(core, sf::Mouse::Right);
        if (frame % 300 == 0) Tap(core, sf::Keyboard::Space);
        if (frame % 130 == 0) Tap(core, sf::Keyboard::E);
        if (frame == 700) focused = false;  // the window loses the focus: the pause menu opens
        if (frame == 760) focused = true;
        if (frame == 765) Tap(core, sf::Keyboard::Escape);  // and closes again
        world.harness.Frame(frameMillis[frame % 8]);
    }
    EXPECT_FALSE(KE::IsGamePaused());
    EXPECT_GT(world.World().waveNumber, 3);
    const KE::ReplayRecorder* recorder = world.Screen().Recorder();
    EXPECT_NE(recorder, nullptr);
    if (recorder) {
        EXPECT_EQ(recorder->Path(), path);
    }
    const std::uint64_t digest = world.Screen().Digest();
    core.mScreenManager->DeactivateScreen("game_main");  // the game ends as a quit
    return digest;  // the writer finishes as the core goes
}

// The recorded game every case starts from, played once for all of them: its twenty seconds
// of frames are most of what a case costs, and each case reads the file afresh, so no case
// sees what another did with it.
struct Recording {
    Recording() { played = PlayAndRecord(file.path, 17); }
    KE::ReplayReader::Result Read() const {
        return KE::ReplayReader::ReadFile(file.path, KE::LaunchOptions::Version());
    }
    ReplayFile file;
    std::uint64_t played = 0;  // the game's digest at its end
};

const Recording& TheRecording() {
    static const Recording recording;
    return recording;
}

TEST(ReplayTest, AGamePlayedInFramesPlaysBackFromItsFileAlone) {
    const Recording& recording = TheRecording();
    const std::uint64_t played = recording.played;
    const KE::ReplayReader::Result read = recording.Read();
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.replay.header.seed, 17u);
    EXPECT_EQ(read.replay.outcome, KE::ReplayOutcome::Quit);
    EXPECT_EQ(read.replay.endDigest, played);
    EXPECT_GT(read.replay.steps.size(), 1500u);
    // An eleven-minute game must fit in 256 KB; this one stays well within its share.
    EXPECT_LT(fs::file_size(recording.file.path), 256u * 1024u * read.replay.steps.size() / 80000u);

    // Another core, as fast as it goes: the same game, step for step.
    WorldHarness again(99);
    std::ostringstream log;
    EXPECT_EQ(again.PlayToEnd(read.replay, log), KE::ReplayPlayback::State::Finished) << log.str();
    EXPECT_NE(log.str().find("Replay matches at the end (quit at wave"), std::string::npos) << log.str();
}

// In the window, a recording runs in its own arena whatever the window's, checks itself as it
// goes, and gives the window its own size back at the end.
TEST(ReplayTest, PlaybackOnTheGameScreenRunsInTheRecordedArena) {
    KE::ReplayReader::Result read = TheRecording().Read();
    ASSERT_TRUE(read.ok) << read.error;

    WorldHarness viewer(5);
    KE::Core& core = viewer.Core();
    core.SetLogicalSize(1280, 720);  // a smaller window than the one the game was played in
    core.mScreenManager->DeactivateScreen("game_main");
    viewer.Screen().QueueReplay(std::make_shared<const KE::Replay>(std::move(read.replay)), std::string());
    core.mScreenManager->ActivateScreen("game_main", true);
    EXPECT_EQ(core.LogicalWidth(), 1600u);
    ASSERT_NE(viewer.Screen().Playback(), nullptr);
    for (int i = 0; i < 5; ++i) viewer.harness.Frame(16);  // past the guard against a held key
    // Faster: Right twice is 4x; Space pauses and resumes.
    Tap(core, sf::Keyboard::Right);
    viewer.harness.Frame(16);
    Tap(core, sf::Keyboard::Right);
    for (int i = 0; i < 20; ++i) viewer.harness.Frame(16);
    EXPECT_EQ(viewer.Screen().PlaybackSpeed(), 4);
    Tap(core, sf::Keyboard::Space);
    viewer.harness.Frame(16);
    EXPECT_TRUE(viewer.Screen().PlaybackPaused());
    const std::int64_t at = viewer.Screen().Playback()->Step();
    for (int i = 0; i < 10; ++i) viewer.harness.Frame(16);
    EXPECT_EQ(viewer.Screen().Playback()->Step(), at);
    Tap(core, sf::Keyboard::Space);
    for (int i = 0; i < 5000 && core.IsRunning(); ++i) viewer.harness.Frame(16);
    const std::string log = viewer.harness.Log();
    EXPECT_FALSE(core.IsRunning());
    EXPECT_EQ(core.ExitCode(), 0) << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
    EXPECT_NE(log.find("Replay matches at the end"), std::string::npos) << log;
    EXPECT_EQ(log.find("diverged"), std::string::npos);
    EXPECT_EQ(core.LogicalWidth(), 1280u);
}

// A recording that does not match the game any more stops at the first digest that differs,
// says so, and leaves with a failure.
TEST(ReplayTest, ADivergedRecordingStopsWhereItDiverged) {
    KE::ReplayReader::Result read = TheRecording().Read();
    ASSERT_TRUE(read.ok) << read.error;
    KE::Replay changed = read.replay;
    changed.header.seed += 1;  // another game under the same inputs

    WorldHarness viewer(5);
    std::ostringstream log;
    KE::ReplayPlayback playback(std::make_shared<const KE::Replay>(changed), viewer.Screen().Session(), log);
    playback.Begin();
    while (playback.StepOnce() == KE::ReplayPlayback::State::Playing) {
    }
    EXPECT_EQ(playback.Status(), KE::ReplayPlayback::State::Diverged);
    EXPECT_EQ(playback.DivergedAt(), static_cast<std::int64_t>(changed.steps.size()));
    EXPECT_NE(log.str().find("Replay diverged at step " + std::to_string(changed.steps.size())), std::string::npos)
        << log.str();
}

}  // namespace
