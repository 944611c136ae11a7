#pragma once

namespace KE {

// Whether the pause menu holds the game: while set, the game screen takes no world steps.
bool IsGamePaused();
void SetGamePaused(bool paused);

}  // namespace KE
