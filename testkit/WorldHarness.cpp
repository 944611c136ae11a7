/*
 * Starts a seeded game on a real core and lets a test move it by whole game steps, by world steps
 * alone or by clock time. Each way of stepping also advances the manual time source, so game time
 * and sound pacing move together.
 */
#include "WorldHarness.h"

#include "ui/ScreenManager.h"
#include "ui/GameMain.h"
#include "world/GameSession.h"
#include "base/TimeSource.h"

namespace KETest {

WorldHarness::WorldHarness(std::uint32_t seed, bool scriptedPad)
    : harness(true, {"--seed", std::to_string(seed)}) {
    harness.Init();
    // Must precede the screen's registration, since a screen keeps the input manager it finds.
    if (scriptedPad) pad = harness.UseScriptedPad();
    auto scripted = std::make_unique<ScriptedInputState>();
    input = scripted.get();
    harness.core->mInputState = std::move(scripted);
    // The game screen alone: its first activation loads the game's content and starts a game.
    auto game = std::make_unique<KE::GameMain>();
    screen = game.get();
    harness.core->mScreenManager->RegisterScreen(std::move(game), "game_main", true, true);
}

void WorldHarness::AdvanceMillis(std::int64_t millis) {
    // Adding 999 rounds up: at 120 steps a second, 10 ms is 1.2 steps and becomes 2.
    const std::int64_t steps = (millis * KE::WorldClock::kStepsPerSecond + 999) / 1000;
    for (std::int64_t i = 0; i < steps; ++i) World().TickClock();
    KE::TimeSource::Advance(millis * 1000);  // and the real time the sounds are paced by
}

void WorldHarness::Step(int n) {
    for (int i = 0; i < n; ++i) {
        KE::TimeSource::Advance(kStepMicros);
        harness.core->Step();
    }
}

void WorldHarness::StepWorld(int n) {
    KE::GameCore& g = World();
    for (int i = 0; i < n; ++i) {
        KE::TimeSource::Advance(kStepMicros);
        g.TickClock();
        g.thePlayer->Update();
        g.UpdateDropItems();
        g.StepObjects();
    }
}

void WorldHarness::SkipArrival() {
    // The cap of 2000 steps, about 16.7 seconds of game time, ends the loop even if the ship never
    // arrives.
    for (int i = 0; i < 2000 && !screen->Session().mIntroDone; ++i) Step();
}

KE::ReplayPlayback::State WorldHarness::PlayToEnd(const KE::Replay& replay, std::ostream& log) {
    KE::ReplayPlayback playback(std::make_shared<const KE::Replay>(replay), Screen().Session(), log);
    playback.Begin();
    // The body is empty because StepOnce does the work in the condition.
    while (playback.StepOnce() == KE::ReplayPlayback::State::Playing) {
    }
    return playback.Status();
}

}  // namespace KETest
