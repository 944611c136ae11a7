#include "ui/PlayHints.h"

#include <SFML/Graphics/Text.hpp>
#include <algorithm>
#include <cmath>

#include "base/ConfigManager.h"
#include "platform/ControlBindings.h"
#include "platform/KeyNames.h"
#include "platform/PadBindings.h"
#include "world/GameSession.h"
#include "world/Player.h"
#include "world/WorldClock.h"

namespace KE {

namespace {
constexpr std::int64_t Steps(double seconds) {
    return static_cast<std::int64_t>(seconds * static_cast<double>(WorldClock::kStepsPerSecond) + 0.5);
}

// How long things take, in the game's steps. Four hints of four seconds and the breaks
// between them fill the ten calm seconds before the first wave and its first seconds.
struct HintTiming {
    std::int64_t firstWait = Steps(0.6);  // after the ship has arrived, before the first hint
    std::int64_t shown = Steps(4.0);      // each hint, fades included
    std::int64_t between = Steps(0.6);
    std::int64_t fadeIn = Steps(0.35);
    std::int64_t fadeOut = Steps(0.6);
    // The whole line fades this fast when the ship leaves play and comes back.
    std::int64_t hide = Steps(0.25);
};
constexpr HintTiming kTiming{};

// The line: centred across the view, above its middle: clear of the messages at a quarter
// of the height, of the gauges and the countdown below, and of the ship where it starts.
struct HintLook {
    float aboveMiddle = 150.0f;
    unsigned size = 36;
    float spaceBetween = 30.0f;  // between what to press and what it does
    int outlineRadius = 2;
    float outlineShare = 0.8f;  // the outline's alpha as a share of the text's
    // The colour of the death screen's highlighted line: what to press stands out.
    sf::Color controls{61, 193, 255};
    sf::Color action{255, 255, 255};
    sf::Color outline{0, 12, 24};
    // Within shipReach of the line the ship is under it, and the line lets it show through;
    // it is whole again shipFade further out.
    float shipReach = 55.0f;
    float shipFade = 90.0f;
    float underShip = 0.2f;
};
const HintLook kLook{};

// What each hint says: the action, and what works it: a stick named whole while the pad's
// bindings keep it there, a fixed device (the mouse aims wherever the keys are), or the
// player's bindings, on the keyboard or the pad.
struct HintEntry {
    PlayHints::Hint hint;
    const char* action;
    const char* stick;
    const char* fixed;
    std::array<BoundAction, 4> bound;
    std::size_t boundCount;
};
constexpr HintEntry kHints[] = {
    {PlayHints::Hint::Move, "MOVE", "LEFT STICK", nullptr,
     {BoundAction::MoveUp, BoundAction::MoveLeft, BoundAction::MoveDown, BoundAction::MoveRight}, 4},
    {PlayHints::Hint::Aim, "AIM", "RIGHT STICK", "MOUSE", {}, 0},
    {PlayHints::Hint::Laser, "LASER", nullptr, nullptr, {BoundAction::Laser}, 1},
    {PlayHints::Hint::MiniNova, "MINI NOVA", nullptr, nullptr, {BoundAction::MiniNova}, 1},
    {PlayHints::Hint::Nova, "NOVA", nullptr, nullptr, {BoundAction::Nova}, 1},
    {PlayHints::Hint::Charge, "CHARGE", nullptr, nullptr, {BoundAction::Charge}, 1},
};
constexpr PlayHints::Hint kFirstHints[] = {PlayHints::Hint::Move, PlayHints::Hint::Aim, PlayHints::Hint::Laser,
                                           PlayHints::Hint::MiniNova};

const HintEntry& EntryOf(PlayHints::Hint hint) {
    for (const HintEntry& e : kHints)
        if (e.hint == hint) return e;
    return kHints[0];
}

// A queued hint waits while what it tells of cannot be done: the nova's energy may be spent
// again before its turn comes.
bool Ready(PlayHints::Hint hint, const PlayHints::Moment& now) {
    if (hint == PlayHints::Hint::Nova) return now.novaReady;
    if (hint == PlayHints::Hint::Charge) return now.chargeUnlocked;
    return true;
}

sf::Color WithAlpha(sf::Color colour, float alpha) {
    colour.a = static_cast<sf::Uint8>(std::clamp(alpha, 0.0f, 255.0f));
    return colour;
}
}  // namespace

PlayHints::Moment PlayHints::Moment::Of(const GameSession& session) {
    Moment now;
    now.steps = session.Steps();
    // A hint over the arrival, the death screen or a boss's banner would go unread.
    now.inPlay = session.mIntroDone && !session.mDead && !session.mVictory && !session.mUpgradeMessage &&
                 session.mPlayer && session.mPlayer->health > 0.0f;
    // The nova's own rule: the energy for it, none running, the game not yet won.
    now.novaReady = session.mPlayer && session.mPlayer->energy >= GameSession::kNovaCost && !session.mNovaActive &&
                    !session.mVictory;
    now.chargeUnlocked = session.mChargeUnlocked;
    return now;
}

void PlayHints::Begin(bool enabled) {
    mEnabled = enabled;
    mQueue.clear();
    if (enabled) mQueue.assign(std::begin(kFirstHints), std::end(kFirstHints));
    mCurrent.reset();
    mElapsed = 0;
    mWait = kTiming.firstWait;
    mLastSteps = 0;
    mVisibility = 0.0f;
    mShown.fill(false);
    mNovaQueued = mChargeQueued = false;
    mFirstHintsTaken = false;
}

void PlayHints::Step(const Moment& now) {
    if (!mEnabled) return;
    const std::int64_t passed = std::max<std::int64_t>(now.steps - mLastSteps, 0);
    mLastSteps = now.steps;
    if (passed == 0) return;  // paused: everything stays as it is
    const float fade = static_cast<float>(passed) / static_cast<float>(kTiming.hide);
    mVisibility = std::clamp(mVisibility + (now.inPlay ? fade : -fade), 0.0f, 1.0f);
    if (now.novaReady && !mNovaQueued) {
        mQueue.push_back(Hint::Nova);
        mNovaQueued = true;
    }
    if (now.chargeUnlocked && !mChargeQueued) {
        mQueue.push_back(Hint::Charge);
        mChargeQueued = true;
    }
    if (!now.inPlay) return;
    for (std::int64_t i = 0; i < passed; ++i) {
        if (mCurrent) {
            if (++mElapsed < kTiming.shown) continue;
            mShown[Index(*mCurrent)] = true;
            mCurrent.reset();
            mWait = kTiming.between;
        } else if (mWait > 0) {
            --mWait;
        } else {
            const auto next = std::find_if(mQueue.begin(), mQueue.end(), [&](Hint h) { return Ready(h, now); });
            if (next == mQueue.end()) continue;
            mCurrent = *next;
            mQueue.erase(next);
            mElapsed = 0;
        }
    }
}

std::optional<PlayHints::Hint> PlayHints::Current() const { return mCurrent; }

int PlayHints::Alpha() const {
    if (!mCurrent) return 0;
    const auto e = static_cast<float>(mElapsed);
    float share = 1.0f;
    if (mElapsed < kTiming.fadeIn) share = e / static_cast<float>(kTiming.fadeIn);
    const std::int64_t left = kTiming.shown - mElapsed;
    if (left < kTiming.fadeOut) share = std::min(share, static_cast<float>(left) / static_cast<float>(kTiming.fadeOut));
    return static_cast<int>(std::clamp(share * mVisibility, 0.0f, 1.0f) * 255.0f);
}

bool PlayHints::FirstHintsShown() const {
    return std::all_of(std::begin(kFirstHints), std::end(kFirstHints), [this](Hint h) { return Shown(h); });
}

bool PlayHints::Wanted(const ConfigManager& config) {
    return config.GetValue(kSettingKey).empty() || config.GetBoolValue(kSettingKey);
}

bool PlayHints::TakeFirstHintsShown() {
    if (mFirstHintsTaken || !FirstHintsShown()) return false;
    mFirstHintsTaken = true;
    return true;
}

namespace {
// The pad's stick still sits where the hint's whole-stick words place it.
bool StickAtItsPlace(PlayHints::Hint hint, const HintEntry& entry, const PadBindings& pad) {
    if (hint == PlayHints::Hint::Aim) return pad.Aim() == PadBindings::AimAxes{};
    for (std::size_t i = 0; i < entry.boundCount; ++i)
        if (pad.Of(entry.bound[i]) != PadBindings::Preset(entry.bound[i])) return false;
    return true;
}
}  // namespace

PlayHints::Words PlayHints::WordsOf(Hint hint, const ControlBindings& bindings, const PadBindings* pad) {
    const HintEntry& entry = EntryOf(hint);
    Words words{std::string(), entry.action};
    if (pad && entry.stick && StickAtItsPlace(hint, entry, *pad)) {
        words.controls = entry.stick;
    } else if (pad && hint == Hint::Aim) {
        words.controls = PadBindings::AimLabel(pad->Aim());
    } else if (pad) {
        for (std::size_t i = 0; i < entry.boundCount; ++i) {
            const std::string label = pad->Of(entry.bound[i]).Label();
            words.controls += (i > 0 ? " " : "") + (label.empty() ? std::string("?") : label);
        }
    } else if (entry.fixed) {
        words.controls = entry.fixed;
    } else {
        for (std::size_t i = 0; i < entry.boundCount; ++i) {
            const std::string name = KeyNames::NameOf(bindings.Primary(entry.bound[i]));
            words.controls += (i > 0 ? " " : "") + (name.empty() ? std::string("?") : name);
        }
    }
    return words;
}

void PlayHints::Draw(sf::RenderTarget& target, const sf::Font& font, const ControlBindings& bindings, const PadBindings* pad,
                     sf::Vector2f ship, float w, float h) {
    const int alpha = Alpha();
    if (alpha <= 0) return;
    const Words words = WordsOf(*mCurrent, bindings, pad);
    const sf::FloatRect first = sf::Text(words.controls, font, kLook.size).getLocalBounds();
    const sf::FloatRect second = sf::Text(words.action, font, kLook.size).getLocalBounds();
    // Both parts share the baseline: their origins sit on one line, placed so that the inked
    // band of the two together is centred on the line's height.
    const float top = std::min(first.top, second.top);
    const float bottom = std::max(first.top + first.height, second.top + second.height);
    const float originY = h / 2.0f - kLook.aboveMiddle - (top + bottom) / 2.0f;
    const float width = first.width + kLook.spaceBetween + second.width;
    const float left = (w - width) / 2.0f;

    const float dx = std::max({left - ship.x, 0.0f, ship.x - (left + width)});
    const float dy = std::max({originY + top - ship.y, 0.0f, ship.y - (originY + bottom)});
    const float apart = std::clamp((std::hypot(dx, dy) - kLook.shipReach) / kLook.shipFade, 0.0f, 1.0f);
    const float a = static_cast<float>(alpha) * (kLook.underShip + (1.0f - kLook.underShip) * apart);

    const sf::Color outline = WithAlpha(kLook.outline, 255.0f * kLook.outlineShare);
    OutlinedTextBatch::Placement place;
    place.opacity = a / 255.0f;
    place.x = left;
    place.y = originY + first.top;
    mText.Draw(target, font, sf::String(words.controls), kLook.size, false, kLook.outlineRadius,
               WithAlpha(kLook.controls, 255.0f), outline, place);
    place.x = left + first.width + kLook.spaceBetween;
    place.y = originY + second.top;
    mText.Draw(target, font, sf::String(words.action), kLook.size, false, kLook.outlineRadius,
               WithAlpha(kLook.action, 255.0f), outline, place);
}

}  // namespace KE
