#pragma once
#include <SFML/Graphics/Color.hpp>
#include <cstdint>
#include <string>
#include <vector>

namespace KE {

// The words and numbers of the heads-up display, worked out without a window: what each
// label says, where the lines of the banners go, how far a banner has faded, how many life
// nodes there are. GameHud only draws what these return.
class HudText {
public:
    // One line of a banner, centred horizontally on the screen.
    struct Line {
        std::string text;
        float y;
        unsigned size;
        float outlineFactor;  // the outline's alpha as a share of the banner's alpha
        float originY;
        bool highlighted;  // drawn in the continue colour instead of white
    };

    // A life node of the row under the gauges.
    struct LifeNode {
        float x, y, scale, rotation;
    };

    // Whole number as "%.0f" writes it (rounded half to even on ties, never "-0").
    static std::string Whole(double value);

    static std::string BossLabel(float health, float maxHealth);
    // "%.0f %%" of shown / maximum × 100, for the health and shield orbs.
    static std::string PercentLabel(float shown, float maximum);
    // "%.0f" of shown / maximum × 100, for the energy bar.
    static std::string EnergyLabel(float shown, float maximum);
    // The character size at which a text measured `width` wide at `size` fits into maxWidth:
    // the size itself when it fits already.
    static unsigned FitSize(unsigned size, float width, float maxWidth);
    // A share in 0..1 (0 when the maximum is not positive).
    static float Fraction(float value, float maximum);

    // Seconds left before the waves start, from the world's clock in ms.
    static int CountdownSeconds(std::int64_t gameClockMillis);
    static bool CountdownShown(std::int64_t gameClockMillis, bool victory);
    static std::string CountdownLabel(std::int64_t gameClockMillis);

    // A banner's alpha (0..255) at timer t: fades in over 500 ms, full, then fades out over
    // 1500 ms from fadeOutStart.
    static int BannerAlpha(std::int64_t timerMillis, std::int64_t fadeOutStart);
    static constexpr std::int64_t kUpgradeFadeOut = 6500;
    static constexpr std::int64_t kScreenFadeOut = 28500;

    // The upgrade banner's lines after the boss of this wave (none for other waves).
    // `chargeWith` names the charge's key or button in the second boss's banner.
    static std::vector<Line> UpgradeLines(int waveNumber, const std::string& chargeWith = "E");
    // Bosses beaten when the game is won, and the little ones that are left of the kills.
    static int VictoryBosses(int waveNumber);
    static int VictoryDerplings(int killCount, int waveNumber);
    // `continueWith` names what goes on from the screen (the nova's key, or A on a pad).
    static std::vector<Line> VictoryLines(int killCount, int waveNumber, const std::string& continueWith = "Space");
    // Bosses beaten before a death at this wave.
    static int OverlordsVanquished(int waveNumber);
    // Seconds shown before a lost life continues by itself.
    static int ContinueSeconds(std::int64_t deathTimerMillis);
    static std::vector<Line> DeathLines(int killCount, int waveNumber, int lives, std::int64_t deathTimerMillis,
                                        const std::string& continueWith = "Space");

    // "New best game: 3rd", highlighted, at y.
    static Line BestGameLine(int rank, float y);
    static std::string Ordinal(int n);

    // The row of remaining lives; the last one pulses with the screen's running time.
    static std::vector<LifeNode> LifeNodes(int lives, float w, float h, double runningTime);
    // How full the charge button is (0..1) after the charge's timer.
    static float ChargeFill(std::int64_t chargeTimerMillis);

    // The colours of a banner's texts at alpha a.
    static sf::Color TextColor(const Line& line, int alpha);
    static sf::Color OutlineColor(const Line& line, int alpha);
};

}  // namespace KE
