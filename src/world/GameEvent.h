#pragma once

namespace KE {

// The codes of the Core's game-event queue, delivered once per frame to every active screen.
namespace GameEvent {
constexpr int kFadedOut = 6;           // the core fade has reached black
constexpr int kPauseTransition = 7;    // the pause menu's own transition signal
constexpr int kMenuHidden = 11;        // a menu has finished hiding
constexpr int kMenuSelectionMoved = 12;
constexpr int kBossDestroyed = 14;
}  // namespace GameEvent

}  // namespace KE
