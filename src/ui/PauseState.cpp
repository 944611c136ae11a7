/*
 * Holds one program-wide pause flag, initially false, reachable only through these two functions.
 */
#include "ui/PauseState.h"

namespace KE {

namespace {
bool gGamePaused = false;
}  // namespace

bool IsGamePaused() { return gGamePaused; }
void SetGamePaused(bool paused) { gGamePaused = paused; }

}  // namespace KE
