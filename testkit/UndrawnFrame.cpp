/*
 * Takes the pilot's input, the queued game events and the screens' input in that order, then hands
 * the stepping to the caller's callback and tallies the outcome.
 */
#include "UndrawnFrame.h"

#include <algorithm>

#include "Autopilot.h"
#include "app/Core.h"
#include "platform/InputManager.h"
#include "ui/TScreen.h"
#include "world/GameEvent.h"

namespace KETest {

namespace {
constexpr int kStepsPerFrame = 2;  // 1/60 s of a 60 Hz display in fixed steps of 1/120 s
}

UndrawnFrameResult RunUndrawnFrame(KE::Core& core, const KE::TScreen& game, Autopilot& pilot,
                                   const std::function<bool()>& step) {
    UndrawnFrameResult result;
    KE::InputManager& input = *core.mInputManager;
    for (const sf::Event& e : pilot.Decide()) input.HandleEvent(e);
    // Counted before delivery takes them off the queue.
    const auto& queued = core.mGameEvents;
    result.bossDeaths = static_cast<int>(std::count(queued.begin(), queued.end(), KE::GameEvent::BossDestroyed));
    core.DeliverGameEvents();
    core.HandleScreensInput();
    // Read only now, since the screens' input may change it; the early return leaves steps at 0
    // and skips the expiry below.
    result.gameActive = game.mActive;
    if (!result.gameActive) return result;
    while (result.steps < kStepsPerFrame) {
        // Counted before the call, so a first step that returns true still gives 1.
        ++result.steps;
        if (step()) break;
    }
    input.ExpireReleasedPresses();
    return result;
}

}  // namespace KETest
