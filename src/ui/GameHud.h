#pragma once
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <memory>
#include <string>
#include <vector>

#include "render/KeptPicture.h"
#include "ui/HudText.h"

namespace KE {

class GameMain;
class GlowBatch;

// What the game screen draws over the world: gauges, boss bar, wave display, countdown,
// banners, the death and victory screens, lives and the charge indicator. It reads the
// screen's and the world's state and never changes it.
class GameHud {
public:
    explicit GameHud(GameMain& screen) : mScreen(screen) {}
    // The four faint coloured glows in the corners of the arena. They shimmer: each frame one
    // colour channel, picked by CornerShimmer, gets a little extra.
    int CornerShimmer();
    void DrawCornerGlows(GlowBatch& lights, int shimmer) const;
    // Everything from the boss bar to the charge indicator.
    void DrawOverlay(sf::RenderWindow& window);
    // The picture the gauges are kept in (tests read its counts).
    const KeptPicture& Gauges() const { return mGauges; }

private:
    void DrawBossBar(float w);
    void DrawGauges(float w, float h);
    void DrawGaugesTo(sf::RenderTarget& target, const sf::BlendMode& additive, float w, float h);
    void DrawBanners(sf::RenderWindow& window, float w, float h);
    void DrawCountdown(float w, float h);
    void DrawDeathScreen(sf::RenderWindow& window, float w, float h);
    // What the death and victory screens say goes on from them: the nova's key, or A with a pad.
    std::string ContinueName() const;
    // The charge's key, or its pad control while a pad is connected, for the banner that offers it.
    std::string ChargeName() const;
    void DrawLivesAndCharge(sf::RenderWindow& window, float w, float h);
    // A picture tinted with a banner's alpha, then its lines centred on the screen.
    void DrawBanner(sf::RenderWindow& window, sf::Sprite* picture, float x, float y, int alpha,
                    const std::vector<HudText::Line>& lines, float w);
    // An outlined text; with a maximum width, a text that would be wider is drawn smaller.
    void Text(const std::string& text, const sf::Color& color, const sf::Color& outline, int radius, unsigned size,
              float x, float y, float ox, float oy, float maxWidth = 0.0f);
    void TextTo(sf::RenderTarget& target, const std::string& text, const sf::Color& color, const sf::Color& outline,
                int radius, unsigned size, float x, float y, float ox, float oy, float maxWidth = 0.0f);

    GameMain& mScreen;
    // The gauges change only now and then (a kill, a hit, a new wave): kept as a picture.
    KeptPicture mGauges;
};

}  // namespace KE
