/*
 * Draws the layer over the game world from the session's, world's and player's current values,
 * which it reads afresh on every call. DrawOverlay is the entry point: it checks that there is a
 * world and a player, then runs the helpers in an order that decides what covers what. The gauges
 * take a detour through a kept picture, so their drawing code works on any render target, while
 * the rest goes straight to the window. HudText supplies the wording, fractions and fades, and
 * this code supplies positions and colours. The corner glows are separate, and the screen asks for
 * them earlier in the frame.
 */
#include "ui/GameHud.h"

#include <SFML/Graphics/Text.hpp>
#include <iterator>
#include <algorithm>
#include <cstdlib>

#include "assets/ShaderAsset.h"
#include "platform/InputManager.h"
#include "platform/KeyNames.h"
#include "ui/ScreenHost.h"
#include "world/GameCore.h"
#include "world/enemies/EnemyBase.h"
#include "world/Player.h"
#include "ui/GameMain.h"
#include "world/GameSession.h"
#include "render/GlowBatch.h"

namespace KE {

namespace {
// The corner glows: a point 50 units outside each corner, a faint cold colour each.
struct CornerGlow {
    // Which screen edges the light sits beyond; both false means the top left corner.
    bool right, bottom;
    float red, green, blue;
};
constexpr CornerGlow kCorners[] = {
    {false, false, 0.02f, 0.07f, 0.15f},
    {false, true, 0.03f, 0.07f, 0.17f},
    {true, false, 0.01f, 0.08f, 0.14f},
    {true, true, 0.02f, 0.07f, 0.18f},
};
constexpr float kCornerOutside = 50.0f;
constexpr float kCornerRadius = 620.0f;
// The shimmer: one channel, drawn anew each frame, gets a little extra.
constexpr float kCornerShimmer = 0.02f;

// Gauges, relative to the bottom centre of the screen.
constexpr float kBarLeft = -300.0f;
// These heights are subtracted from the screen's height, because y grows downward: on a screen 900
// high the bar is placed at y 820.
constexpr float kEnergyBarAboveBottom = 80.0f;
constexpr float kOrbSide = 325.0f;
constexpr float kOrbAboveBottom = 85.0f;
// The orb frame's half side, before the orb's scale.
constexpr float kOrbOrigin = 75.0f;
// How far above the bottom the wave counter's label reaches with its outline, and the margin
// around the gauges that the kept picture's copy covers.
constexpr float kWaveLabelReach = 130.0f;
// DrawGauges adds this on the left, the right and the top; the area ends at the screen's bottom
// edge.
constexpr float kGaugeMargin = 6.0f;
// The orb's labels stay inside its disc ("100 %" in the game's wide font would overhang it).
constexpr float kOrbLabelWidth = 112.0f;
constexpr unsigned kOrbLabelSize = 32;
constexpr float kBossBarTop = 20.0f;
const sf::Color kBossBarColor(255, 10, 10, 255);
const sf::Color kEnergyColor(255, 234, 0, 255);
const sf::Color kHealthColor(245, 7, 7, 255);
const sf::Color kShieldColor(0, 165, 250, 255);

// Banner pictures, relative to the screen's centre, and the outline of their lines.
constexpr float kUpgradePictureBelow = 30.0f;
constexpr float kVictoryPictureAbove = 40.0f;
// Where a game that entered the best-games table says its rank, between the story and the prompt.
constexpr float kBestGameLineY = 545.0f;
constexpr float kDeathPictureAbove = 30.0f;
constexpr int kBannerOutline = 3;
// A line grown long by a huge count shrinks rather than run off the screen.
constexpr float kBannerMargin = 30.0f;

constexpr float kChargeRight = 215.0f;
constexpr float kChargeAboveBottom = 100.0f;
}  // namespace

// The shortcut for text that goes straight to the window. Gauge labels must use TextTo instead, or
// they would miss the kept picture.
void GameHud::Text(const std::string& text, const sf::Color& color, const sf::Color& outline, int radius,
                   unsigned size, float x, float y, float ox, float oy, float maxWidth) {
    TextTo(mScreen.mHost->Window(), text, color, outline, radius, size, x, y, ox, oy, maxWidth);
}

void GameHud::TextTo(sf::RenderTarget& target, const std::string& text, const sf::Color& color,
                     const sf::Color& outline, int radius, unsigned size, float x, float y, float ox, float oy,
                     float maxWidth) {
    // The font is null when it failed to load; the HUD then goes without text, but its bars and
    // pictures still draw.
    if (!mScreen.mFont) return;
    // Zero means no limit. The text is measured without its outline, so the outline can reach past
    // maxWidth by its radius on both sides.
    if (maxWidth > 0.0f) {
        const sf::Text measured(text, *mScreen.mFont, size);
        size = HudText::FitSize(size, measured.getLocalBounds().width, maxWidth);
    }
    mScreen.DrawOutlinedTextTo(target, *mScreen.mFont, text, color, outline, radius, 0.0f, false, size, x, y, ox, oy);
}

// The screen calls this once a frame and hands the result on, so the kept background and the
// direct light path agree on the channel. A recorded game is played back from its seed, and draws
// tied to the frame rate would shift the world's random sequence.
int GameHud::CornerShimmer() {
    // Decoration only: the world's own generator must not be drawn from here.
    return mScreen.mHost->CosmeticRandom().RandomInt(0, 2);
}

// Lights all four corners in one call. The target may be the kept background or the frame's light
// layer, depending on the batch the screen passes in.
void GameHud::DrawCornerGlows(GlowBatch& lights, int shimmer) const {
    const float w = static_cast<float>(mScreen.mHost->LogicalWidth());
    const float h = static_cast<float>(mScreen.mHost->LogicalHeight());
    // The same channel is raised in every corner: with shimmer 1 the top left's green goes from
    // 0.07 to 0.09, while its red and blue stay.
    const float extra[3] = {shimmer == 0 ? kCornerShimmer : 0.0f, shimmer == 1 ? kCornerShimmer : 0.0f,
                            shimmer == 2 ? kCornerShimmer : 0.0f};
    // Sized from the table, so a row added to kCorners needs no change here.
    GlowLight corners[std::size(kCorners)];
    std::size_t count = 0;
    for (const CornerGlow& c : kCorners) {
        const float x = c.right ? w + kCornerOutside : -kCornerOutside;
        const float y = c.bottom ? h + kCornerOutside : -kCornerOutside;
        corners[count++] = {x, y, kCornerRadius, c.red + extra[0], c.green + extra[1], c.blue + extra[2]};
    }
    lights.AddKeptLights(corners, count);
}

void GameHud::DrawBossBar(float w) {
    GameCore& g = *mScreen.mGameCore;
    // The bar follows the boss only while it is in the world: between bosses the pointer
    // may be stale or empty.
    if (!g.bossActive || !g.currentBoss) return;
    const EnemyBase& boss = *g.currentBoss;
    g.barSet.DrawBarTo(mScreen.mHost->Window(), HudText::Fraction(boss.health, boss.maxHealth), kBossBarColor, w / 2.0f + kBarLeft, kBossBarTop);
    // Starts 40 units in from the bar's left edge (300 - 260) and has no maximum width, so a long
    // label is not shrunk.
    Text(HudText::BossLabel(boss.health, boss.maxHealth), sf::Color::White, sf::Color(40, 0, 0, 255), 3, 40,
         w / 2.0f - 260.0f, 32.0f, 0.0f, 0.35f);
}

// Works out what the gauges depend on and which pixels they cover, then leaves it to the kept
// picture to call DrawGaugesTo.
void GameHud::DrawGauges(float w, float h) {
    const GameCore& g = *mScreen.mGameCore;
    const Player& p = *mScreen.mPlayer;
    sf::RenderWindow& window = mScreen.mHost->Window();
    // Whatever DrawGaugesTo reads that can change has to be in this key, or the kept picture could
    // go on showing an old value. The screen size belongs here because the positions derive from
    // it.
    const std::vector<float> key{mScreen.Session().mShownEnergy, p.maxEnergy, mScreen.Session().mShownHealth, p.maxHealth,
                                 mScreen.Session().mShownShield, p.maxShield, static_cast<float>(g.waveNumber), w, h};
    // Everything the gauges draw lies between the orbs' outer edges, from the orbs' tops (or
    // the wave counter's, were it higher) to the bottom of the screen; a little more for
    // outlines and filtering.
    const float orbHalf = kOrbOrigin * BarSet::kOrbScale;
    const float side = kOrbSide + orbHalf + kGaugeMargin;
    // The orbs decide the height as long as 85 + orbHalf exceeds 130, that is, from an orb scale
    // of 0.6 upward; below that the wave label does.
    const float top = std::max(kOrbAboveBottom + orbHalf, kWaveLabelReach) + kGaugeMargin;
    // The area is needed in window pixels, while the layout is in logical units, so both corners
    // go through the window's current view.
    const sf::Vector2i corner = window.mapCoordsToPixel({w / 2.0f - side, h - top});
    const sf::Vector2i far = window.mapCoordsToPixel({w / 2.0f + side, h});
    // Conversion to whole pixels drops fractions, so the rectangle grows by one pixel on each
    // side: corners at 100 and 900 give left 99 and width 802, covering pixels 99 to 900.
    const sf::IntRect area(std::min(corner.x, far.x) - 1, std::min(corner.y, far.y) - 1,
                           std::abs(far.x - corner.x) + 2, std::abs(far.y - corner.y) + 2);
    // The lambda holds references to this call's w and h, so it must not be kept beyond the call.
    mGauges.Draw(window, key, area,
                 [&](sf::RenderTarget& target, const sf::BlendMode& additive) { DrawGaugesTo(target, additive, w, h); });
}

// Draws only to the target it is given, in logical coordinates. The fills come from the session's
// mShown values, not the player's own, while the maxima come from the player. Labels follow the
// bar and orbs so that they lie on top.
void GameHud::DrawGaugesTo(sf::RenderTarget& target, const sf::BlendMode& additive, float w, float h) {
    GameCore& g = *mScreen.mGameCore;
    const Player& p = *mScreen.mPlayer;
    // Only the bar takes the blend mode handed in; the orbs and labels are drawn without it.
    g.barSet.DrawBarTo(target, HudText::Fraction(mScreen.Session().mShownEnergy, p.maxEnergy), kEnergyColor,
                       w / 2.0f + kBarLeft, h - kEnergyBarAboveBottom, additive);
    g.barSet.DrawOrbTo(target, HudText::Fraction(mScreen.Session().mShownHealth, p.maxHealth), kHealthColor,
                       w / 2.0f - kOrbSide, h - kOrbAboveBottom);
    g.barSet.DrawOrbTo(target, HudText::Fraction(mScreen.Session().mShownShield, p.maxShield), kShieldColor,
                       w / 2.0f + kOrbSide, h - kOrbAboveBottom);

    const std::string health = HudText::PercentLabel(mScreen.Session().mShownHealth, p.maxHealth);
    TextTo(target, health, sf::Color(255, 231, 231, 255), sf::Color(39, 2, 1, 255), 2, kOrbLabelSize,
           w / 2.0f - kOrbSide, h - kOrbAboveBottom, 0.5f, 0.35f, kOrbLabelWidth);
    const std::string shield = HudText::PercentLabel(mScreen.Session().mShownShield, p.maxShield);
    TextTo(target, shield, sf::Color(231, 250, 255, 255), sf::Color(0, 22, 33, 255), 2, kOrbLabelSize,
           w / 2.0f + kOrbSide, h - kOrbAboveBottom, 0.5f, 0.35f, kOrbLabelWidth);
    TextTo(target, HudText::EnergyLabel(mScreen.Session().mShownEnergy, p.maxEnergy), sf::Color(255, 255, 222, 255),
           sf::Color(54, 53, 3, 255), 2, 20, w / 2.0f, h - 55.0f, 0.5f, 0.35f);
    // Raising this label means raising kWaveLabelReach too, or the area DrawGauges computes could
    // cut it off.
    TextTo(target, "Current Wave", sf::Color::White, sf::Color::Black, 2, 25, w / 2.0f, h - 115.0f, 0.5f, 0.35f);
    TextTo(target, std::to_string(g.waveNumber), sf::Color::White, sf::Color::Black, 2, 25, w / 2.0f, h - 90.0f,
           0.5f, 0.35f);
}

// Shared by the upgrade, victory and death screens. The picture may be null when its texture is
// missing, and the lines are then drawn alone. Alpha must not exceed 255, since the cast to a byte
// would wrap 256 to 0.
void GameHud::DrawBanner(sf::RenderWindow& window, sf::Sprite* picture, float x, float y, int alpha,
                         const std::vector<HudText::Line>& lines, float w) {
    if (alpha <= 0) return;
    if (picture) {
        // The sprite keeps its colour and position between frames, so both are set before each
        // draw.
        picture->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)));
        picture->setPosition(x, y);
        window.draw(*picture);
    }
    for (const HudText::Line& line : lines)
        Text(line.text, HudText::TextColor(line, alpha), HudText::OutlineColor(line, alpha), kBannerOutline, line.size,
             w / 2.0f, line.y, 0.5f, line.originY, w - 2.0f * kBannerMargin);
}

// Shows at most one banner: victory shuts out the upgrade message, and a dead player gets no
// upgrade message either.
void GameHud::DrawBanners(sf::RenderWindow& window, float w, float h) {
    const GameMain& s = mScreen;
    const GameCore& g = *s.mGameCore;
    if (s.mPlayer->health > 0.0f && s.Session().mUpgradeMessage && !s.Session().mVictory) {
        const int alpha = HudText::BannerAlpha(s.Session().mUpgradeTimer.ElapsedMillis(), HudText::kUpgradeFadeOut);
        DrawBanner(window, s.mPowerupScreen.get(), w / 2.0f, h / 2.0f + kUpgradePictureBelow, alpha,
                   HudText::UpgradeLines(g.waveNumber, ChargeName()), w);
    } else if (s.Session().mVictory) {
        const int alpha = HudText::BannerAlpha(s.Session().mVictoryTimer.ElapsedMillis(), HudText::kScreenFadeOut);
        std::vector<HudText::Line> lines = HudText::VictoryLines(g.killCount, g.waveNumber, ContinueName());
        // Rank 0 means the game did not enter the table, so no line is added.
        if (s.NewBestRank() > 0) lines.push_back(HudText::BestGameLine(s.NewBestRank(), kBestGameLineY));
        DrawBanner(window, s.mVictoryScreen.get(), w / 2.0f, h / 2.0f - kVictoryPictureAbove, alpha, lines, w);
    }
}

// The fallback name serves when there is no input manager to ask. Otherwise the name is looked up
// on each call, so a rebound key or a newly connected pad shows at once.
std::string GameHud::ChargeName() const {
    if (!mScreen.mInputManager) return "E";
    const InputManager& input = *mScreen.mInputManager;
    if (input.IsPadConnected()) return input.PadBinds().Of(BoundAction::Charge).Label();
    return KeyNames::NameOf(input.Bindings().Primary(BoundAction::Charge));
}

std::string GameHud::ContinueName() const {
    if (!mScreen.mInputManager) return "Space";
    const InputManager& input = *mScreen.mInputManager;
    // Fixed, unlike the charge's pad label, which follows the player's pad bindings.
    if (input.IsPadConnected()) return "A";
    return KeyNames::NameOf(input.Bindings().Primary(BoundAction::Nova));
}

void GameHud::DrawCountdown(float w, float h) {
    // Read once, so the test and the label speak of the same moment.
    const std::int64_t t = mScreen.mGameCore->gameClock.ElapsedMillis();
    if (!HudText::CountdownShown(t, mScreen.Session().mVictory)) return;
    Text(HudText::CountdownLabel(t), sf::Color::White, sf::Color::Black, 2, 40, w / 2.0f, h - 210.0f, 0.5f, 0.35f);
}

// Needs both zero health and the session's death flag; zero health alone shows nothing. One
// reading of the death timer drives the fade and the wording.
void GameHud::DrawDeathScreen(sf::RenderWindow& window, float w, float h) {
    const GameMain& s = mScreen;
    if (!(s.mPlayer->health <= 0.0f && s.Session().mDead)) return;
    const std::int64_t t = s.Session().mDeathTimer.ElapsedMillis();
    const int alpha = HudText::BannerAlpha(t, HudText::kScreenFadeOut);
    const GameCore& g = *s.mGameCore;
    std::vector<HudText::Line> lines =
        HudText::DeathLines(g.killCount, g.waveNumber, s.Session().mLives, t, ContinueName());
    // A death with lives left does not end the game: the screen takes the result only once the
    // last life is gone, so a rank belongs only there.
    if (s.Session().mLives == 0 && s.NewBestRank() > 0)
        lines.push_back(HudText::BestGameLine(s.NewBestRank(), kBestGameLineY));
    DrawBanner(window, s.mDeathScreen.get(), w / 2.0f, h / 2.0f - kDeathPictureAbove, alpha, lines, w);
}

void GameHud::DrawLivesAndCharge(sf::RenderWindow& window, float w, float h) {
    GameMain& s = mScreen;
    if (s.mLifeNode) {
        // One sprite is moved and drawn again for each node. Positions, rotation and scale are
        // computed from the running time and the number of lives, so nothing is stored between
        // frames.
        for (const HudText::LifeNode& node : HudText::LifeNodes(s.Session().mLives, w, h, s.mRunningTime)) {
            s.mLifeNode->setPosition(node.x, node.y);
            s.mLifeNode->setRotation(node.rotation);
            s.mLifeNode->setScale(node.scale, node.scale);
            window.draw(*s.mLifeNode);
        }
    }
    if (s.Session().mChargeUnlocked && s.mChargeButton) {
        // A shader that is absent or failed to load becomes a null pointer, which SFML takes as no
        // shader: the button is still drawn, but without its fill.
        sf::Shader* shader = s.mPartialFade && s.mPartialFade->IsLoaded() ? s.mPartialFade->GetAsset() : nullptr;
        // The uniform has to be set before the draw that uses it.
        if (shader) shader->setUniform("phase", HudText::ChargeFill(s.Session().mChargeTimer.ElapsedMillis()));
        s.mChargeButton->setPosition(w / 2.0f + kChargeRight, h - kChargeAboveBottom);
        window.draw(*s.mChargeButton, sf::RenderStates(shader));
    }
}

void GameHud::DrawOverlay(sf::RenderWindow& window) {
    // The helpers dereference both pointers without checking, so this test guards them all.
    if (!mScreen.mGameCore || !mScreen.mPlayer) return;
    // Logical units rather than window pixels: during playback this is the size of the recorded
    // arena.
    const float w = static_cast<float>(mScreen.mHost->LogicalWidth());
    const float h = static_cast<float>(mScreen.mHost->LogicalHeight());
    // Later calls paint over earlier ones: banners cover the gauges, and the lives and charge
    // button stay visible even over the death screen.
    DrawBossBar(w);
    DrawGauges(w, h);
    DrawBanners(window, w, h);
    DrawCountdown(w, h);
    DrawDeathScreen(window, w, h);
    DrawLivesAndCharge(window, w, h);
}

}  // namespace KE
