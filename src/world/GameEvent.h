#pragma once

namespace KE {

// The codes of the Core's game-event queue, delivered once per frame to every active screen.
enum class GameEvent {
    FadedOut,            // the core fade has reached black
    PauseTransition,     // the pause menu's own transition signal
    MenuHidden,          // a menu has finished hiding
    MenuSelectionMoved,  // the highlighted menu entry changed
    BossDestroyed,       // a boss died in this step
};

}  // namespace KE
