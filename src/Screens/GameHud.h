#pragma once
#include <SFML/Graphics/RenderWindow.hpp>

namespace KE {

class GameMain;

// What the game screen draws over the world: gauges, boss bar, wave display, countdown,
// banners, the death and victory screens, lives and the charge indicator.
class GameHud {
public:
    explicit GameHud(GameMain& screen) : mScreen(screen) {}
    // The four faint coloured glows in the corners of the arena.
    void DrawCornerGlows();
    // Everything from the boss bar to the charge indicator.
    void DrawOverlay(sf::RenderWindow& window);

private:
    GameMain& mScreen;
};

}  // namespace KE
