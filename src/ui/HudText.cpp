/*
 * Turns health, kill, wave and timer values into finished texts, heights, alphas and colours for
 * the display. It keeps no state, so the same input gives the same result. Percentages pass
 * through Fraction and then Whole, which keep a zero maximum, infinities and NaN out of the text.
 * The banner builders return Line records, and a caller combines such a line with an alpha, for
 * instance from BannerAlpha, in TextColor and OutlineColor.
 */
#include "ui/HudText.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace KE {

namespace {
// The calm before the waves, the death screen's continue and the charge's recovery, in ms.
constexpr std::int64_t kCalmMillis = 10000;
// The continue countdown aims a little past the automatic continue at 30000 ms, so that it
// starts at 31 and still shows 1 in the last moment before the new attempt.
constexpr std::int64_t kContinueTargetMillis = 30200;
constexpr double kChargeRecoverMillis = 5000.0;
constexpr double kFadeInMillis = 500.0;
constexpr double kFadeOutMillis = 1500.0;
// Both boss counts divide by this in whole numbers, so a started stretch of fifty waves adds
// nothing.
constexpr int kBossWaveSpacing = 50;

// Banner lines: their heights and outline strength.
constexpr unsigned kUpgradeSize = 46;
constexpr float kUpgradeOutline = 0.6f;
constexpr unsigned kStorySize = 38;
constexpr unsigned kPromptSize = 34;
constexpr float kStoryOutline = 0.4f;
constexpr float kMurdererOutline = 0.6f;

// Life nodes: the row starts left of the wave display and steps to the right.
constexpr float kLifeRowLeft = -230.0f;
constexpr float kLifeRowStep = 40.0f;
constexpr float kLifeRowAboveBottom = 100.0f;
constexpr float kLifeRotation = -20.0f;
constexpr float kLifeScale = 0.8f;

const sf::Color kContinueColor(61, 193, 255);

// Only the lower end is cut off: -5 of 100 reads 0, while 150 of 100 reads 150.
std::string Percent(float shown, float maximum) {
    return HudText::Whole(std::max(0.0f, HudText::Fraction(shown, maximum) * 100.0f));
}
}  // namespace

std::string HudText::Whole(double value) {
    // The stream would otherwise write words such as "inf" or "nan" into a label.
    if (!std::isfinite(value)) value = 0.0;
    std::ostringstream out;
    // The classic locale groups no digits, so 12000 stays "12000" whatever the global locale is.
    out.imbue(std::locale::classic());
    out << std::fixed << std::setprecision(0) << value;
    std::string text = out.str();
    // A value such as -0.4 rounds to negative zero, which the stream writes with its sign.
    if (text == "-0") text = "0";
    return text;
}

unsigned HudText::FitSize(unsigned size, float width, float maxWidth) {
    // The comparisons are negated so that a NaN width or limit also leaves the size as it is.
    if (!(width > maxWidth) || !(maxWidth > 0.0f)) return size;
    // Rounding down keeps the scaled text within the limit: size 46 measured 800 wide with 600
    // allowed gives 34.5, so 34.
    const auto fitted = static_cast<unsigned>(std::floor(static_cast<float>(size) * maxWidth / width));
    return std::max(fitted, 1u);
}

// The quotient itself is not clamped: 150 of 100 gives 1.5 and -10 of 100 gives -0.1, which is why
// the label builders cut off negative values themselves.
float HudText::Fraction(float value, float maximum) {
    if (!(maximum > 0.0f) || !std::isfinite(value)) return 0.0f;
    return value / maximum;
}

std::string HudText::BossLabel(float health, float maxHealth) {
    return "BOSS " + Whole(std::max(0.0f, Fraction(health, maxHealth) * 100.0f)) + " %";
}

std::string HudText::PercentLabel(float shown, float maximum) { return Percent(shown, maximum) + " %"; }

std::string HudText::EnergyLabel(float shown, float maximum) { return Percent(shown, maximum); }

int HudText::CountdownSeconds(std::int64_t gameClockMillis) {
    // Rounding up keeps a started second on display: a clock of 1 ms still gives 10, 1000 gives 9,
    // and 0 comes only at 10000.
    return static_cast<int>(std::ceil(static_cast<double>(kCalmMillis - gameClockMillis) / 1000.0));
}

bool HudText::CountdownShown(std::int64_t gameClockMillis, bool victory) {
    return gameClockMillis <= kCalmMillis && !victory;
}

std::string HudText::CountdownLabel(std::int64_t gameClockMillis) {
    return "Incoming enemies " + Whole(CountdownSeconds(gameClockMillis)) + " s";
}

int HudText::BannerAlpha(std::int64_t timerMillis, std::int64_t fadeOutStart) {
    const double t = static_cast<double>(std::max<std::int64_t>(timerMillis, 0));
    double alpha = 255.0;
    // Halfway through the fade-in, at 250 ms, this gives 127.5, which the final cast cuts to 127.
    if (t < kFadeInMillis) alpha = t / kFadeInMillis * 255.0;
    // This comes second, so the fade-out wins should both spans overlap. With a start of 6500,
    // 7250 gives 127, and from 8000 on the clamp holds the alpha at 0.
    if (timerMillis >= fadeOutStart)
        alpha = 255.0 - static_cast<double>(timerMillis - fadeOutStart) / kFadeOutMillis * 255.0;
    return std::clamp(static_cast<int>(alpha), 0, 255);
}

std::vector<HudText::Line> HudText::UpgradeLines(int waveNumber, const std::string& chargeWith) {
    auto line = [](std::string text, float y) {
        return Line{std::move(text), y, kUpgradeSize, kUpgradeOutline, 0.35f, false};
    };
    switch (waveNumber) {
        case 50:
            return {line("Talymar can now shoot", 440.0f), line("double lasers.", 480.0f)};
        case 100:
            return {line("Talymar can now charge.", 440.0f), line("Press " + chargeWith + " to activate", 500.0f)};
        case 150:
            return {line("Talymar's laser gun and", 440.0f), line("rate of fire has been upgraded.", 480.0f)};
        default:
            return {};
    }
}

// The current wave counts as beaten here: 150 gives 3 and 149 gives 2.
int HudText::VictoryBosses(int waveNumber) { return std::max(waveNumber, 0) / kBossWaveSpacing; }

int HudText::VictoryDerplings(int killCount, int waveNumber) {
    // Bosses are part of the kill count, so 1203 kills at wave 150 leave 1200. The floor of 0
    // covers fewer kills than bosses.
    return std::max(killCount - VictoryBosses(waveNumber), 0);
}

std::vector<HudText::Line> HudText::VictoryLines(int killCount, int waveNumber, const std::string& continueWith) {
    const std::string counts = Whole(VictoryDerplings(killCount, waveNumber)) + " little derplings and " +
                               Whole(VictoryBosses(waveNumber)) + " of their big buddies.";
    return {
        {"Or in other words you just slaughtered", 470.0f, kStorySize, kStoryOutline, 0.0f, false},
        {counts, 505.0f, kStorySize, kStoryOutline, 0.0f, false},
        {"Mass murderer...", 580.0f, kPromptSize, kMurdererOutline, 0.35f, false},
        {"Press " + continueWith + " to expedite your judgement", 640.0f, kPromptSize, kStoryOutline, 0.35f, false},
    };
}

std::string HudText::Ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = "th";
    // 11, 12 and 13 keep "th", also as the last two digits of a larger number: 111th, but 21st and
    // 101st.
    if (tens < 11 || tens > 13) {
        if (n % 10 == 1) suffix = "st";
        if (n % 10 == 2) suffix = "nd";
        if (n % 10 == 3) suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

HudText::Line HudText::BestGameLine(int rank, float y) {
    return Line{"New best game: " + Ordinal(rank), y, kStorySize, kStoryOutline, 0.0f, true};
}

// The wave of the death is not finished, so one is taken off first: wave 50 gives 0 and wave 51
// gives 1.
int HudText::OverlordsVanquished(int waveNumber) { return std::max(waveNumber - 1, 0) / kBossWaveSpacing; }

int HudText::ContinueSeconds(std::int64_t deathTimerMillis) {
    // Exactly 30 is reached at 200 ms, so 31 shows only before that.
    return static_cast<int>(std::ceil(static_cast<double>(kContinueTargetMillis - deathTimerMillis) / 1000.0));
}

std::vector<HudText::Line> HudText::DeathLines(int killCount, int waveNumber, int lives,
                                               std::int64_t deathTimerMillis, const std::string& continueWith) {
    auto story = [](std::string text, float y) { return Line{std::move(text), y, kStorySize, kStoryOutline, 0.0f, false}; };
    std::vector<Line> lines;
    lines.push_back(story("Your adventure has come to an unfortunate", 330.0f));
    lines.push_back(story("and premature end, nevertheless, not before", 360.0f));
    const std::string kills = std::to_string(killCount);
    if (waveNumber > 49)
        lines.push_back(story("vanquishing " + kills + " derplings and " + Whole(OverlordsVanquished(waveNumber)) +
                                  " of their overlords.",
                              390.0f));
    else
        lines.push_back(story("vanquishing " + kills + " derplings and none of their overlords.", 390.0f));
    if (lives > 0) {
        lines.push_back(story("All is not lost yet, however.", 470.0f));
        // The seconds are baked into the text, so the lines have to be built again for the
        // countdown to move.
        Line next = story("A new adventure begins just in " + Whole(ContinueSeconds(deathTimerMillis)) + " s", 530.0f);
        next.highlighted = true;
        lines.push_back(std::move(next));
    } else {
        lines.push_back(story("The last hope has faded and the", 470.0f));
        lines.push_back(story("world is consumed.", 500.0f));
    }
    lines.push_back(Line{"Press " + continueWith + " to expedite your fate", 590.0f, kPromptSize, kStoryOutline, 0.0f, false});
    return lines;
}

std::vector<HudText::LifeNode> HudText::LifeNodes(int lives, float w, float h, double runningTime) {
    std::vector<LifeNode> nodes;
    for (int i = 0; i < lives; ++i) {
        const bool last = i == lives - 1;
        // The sine moves the last node's scale between 0.8 and 1.0, so it never gets smaller than
        // its neighbours.
        const float scale = last ? 0.9f + 0.1f * static_cast<float>(std::sin(0.5 * runningTime)) : kLifeScale;
        // On a 1600 by 900 view the nodes stand at x 570, 610, 650 and so on, at y 800.
        nodes.push_back({w / 2.0f + kLifeRowLeft + kLifeRowStep * static_cast<float>(i), h - kLifeRowAboveBottom,
                         scale, kLifeRotation});
    }
    return nodes;
}

float HudText::ChargeFill(std::int64_t chargeTimerMillis) {
    // Half the recovery, 2500 ms, gives 0.5; the clamp holds 1 once the time has passed.
    return static_cast<float>(std::clamp(static_cast<double>(chargeTimerMillis) / kChargeRecoverMillis, 0.0, 1.0));
}

sf::Color HudText::TextColor(const Line& line, int alpha) {
    // Clamping comes before the cast to a byte, where 256 would wrap round to 0.
    const auto a = static_cast<sf::Uint8>(std::clamp(alpha, 0, 255));
    if (line.highlighted) return sf::Color(kContinueColor.r, kContinueColor.g, kContinueColor.b, a);
    return sf::Color(255, 255, 255, a);
}

sf::Color HudText::OutlineColor(const Line& line, int alpha) {
    // An alpha of 100 with a factor of 0.6 gives 60, so the outline fades along with its text.
    const int a = static_cast<int>(static_cast<float>(std::clamp(alpha, 0, 255)) * line.outlineFactor);
    return sf::Color(0, 0, 0, static_cast<sf::Uint8>(std::clamp(a, 0, 255)));
}

}  // namespace KE
