#pragma once
#include <functional>

namespace KE {
class Core;
class TScreen;
}  // namespace KE

namespace KETest {

class Autopilot;

// What one undrawn frame did, for the runners' own bookkeeping.
struct UndrawnFrameResult {
    int bossDeaths = 0;       // BossDestroyed events among the game events it delivered
    bool gameActive = true;   // the game screen was still active after the screens' input
    int steps = 0;            // the steps it ran: two, fewer when `step` ended the frame early
};

// One frame as the main loop runs it, without drawing (drawing every frame would only make
// the runners slow, and one drawn frame after many undrawn steps would catch up on all their
// time at once): the pilot's decision, its presses through the input manager, the game events
// delivered to the screens, the screens' input, then two fixed steps and the stale taps
// expired. A game screen that has handed over to another screen ends the frame before its
// steps. `step` moves the manual clock one fixed step and runs one Core::Step, with whatever
// its caller watches around it; it returns true when the frame should take no further step.
UndrawnFrameResult RunUndrawnFrame(KE::Core& core, const KE::TScreen& game, Autopilot& pilot,
                                   const std::function<bool()>& step);

}  // namespace KETest
