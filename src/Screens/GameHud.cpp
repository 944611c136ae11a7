/*
 * Both drawing calls currently draw nothing and leave the window untouched.
 */
#include "Screens/GameHud.h"

#include "Screens/GameMain.h"

namespace KE {

void GameHud::DrawCornerGlows() {}

void GameHud::DrawOverlay(sf::RenderWindow& window) { (void)window; }

}  // namespace KE
