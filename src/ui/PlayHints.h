#pragma once
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>
#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "render/OutlinedTextBatch.h"

namespace KE {

class ConfigManager;
class ControlBindings;
class GameSession;
class PadBindings;

// The controls, told to a new player one at a time over the first waves: move, aim, the
// laser and the mini nova from the start, the nova once the ship first has the energy for
// it, the charge once it is first earned. Each hint names the key, button or stick that
// works the control now, so a rebinding or a pad shows up at once.
//
// The hints follow the game's own clock, the session's steps, and wait while the ship is
// not in play (arriving, dead, under a banner): a pause keeps them where they were, and a
// player who is busy reading the death screen misses none. They only read the game.
class PlayHints {
public:
    enum class Hint { Move, Aim, Laser, MiniNova, Nova, Charge };
    static constexpr std::size_t kHintCount = 6;
    // The setting in config.cfg (1 or 0) that lets a game show them; on for a new config,
    // off once a game has shown the first four.
    static constexpr const char* kSettingKey = "hints";
    // Whether the config lets a new game show them: a config without the setting is a new
    // one, so hints are on until a game or the player turns them off. Like the comfort
    // settings, it is not written until then, so a new config keeps its first keys.
    static bool Wanted(const ConfigManager& config);

    // What the hints look at in the game, once a step.
    struct Moment {
        std::int64_t steps = 0;  // the session's steps so far (paused steps do not count)
        bool inPlay = false;     // the ship has arrived and flies, with no banner over it
        bool novaReady = false;  // the ship has the energy for the nova
        bool chargeUnlocked = false;

        static Moment Of(const GameSession& session);
    };

    // A hint's two parts: what to press, in the highlight colour, then what it does.
    struct Words {
        std::string controls;
        std::string action;
    };

    // A new game: with hints on, the first four wait for the ship; off, none ever shows.
    void Begin(bool enabled);
    // Whether this game shows hints: without them a step has nothing to look at.
    bool Enabled() const { return mEnabled; }
    void Step(const Moment& now);

    // The hint on screen (none between hints or with hints off) and its opacity, 0..255,
    // fades included.
    std::optional<Hint> Current() const;
    int Alpha() const;
    // Whether the hint has had its whole time on screen in this game.
    bool Shown(Hint hint) const { return mShown[Index(hint)]; }
    // Move, aim, laser and mini nova have all been shown.
    bool FirstHintsShown() const;
    // True once, at the step the first four have all been shown: the game stops offering
    // them to later games then.
    bool TakeFirstHintsShown();

    // `pad`: the pad's bindings while a pad is in use, else none.
    static Words WordsOf(Hint hint, const ControlBindings& bindings, const PadBindings* pad);

    // Above the middle of the view, clear of the messages and of the ship's starting place;
    // the hint turns see-through while the ship flies under it.
    void Draw(sf::RenderTarget& target, const sf::Font& font, const ControlBindings& bindings, const PadBindings* pad,
              sf::Vector2f ship, float w, float h);

private:
    static std::size_t Index(Hint hint) { return static_cast<std::size_t>(hint); }

    bool mEnabled = false;
    std::deque<Hint> mQueue;
    std::optional<Hint> mCurrent;
    std::int64_t mElapsed = 0;    // steps in play the current hint has been up
    std::int64_t mWait = 0;       // steps in play still to pass before the next hint
    std::int64_t mLastSteps = 0;  // the session's steps at the last look
    float mVisibility = 0.0f;     // 0..1: down while the ship is out of play
    std::array<bool, kHintCount> mShown{};
    bool mNovaQueued = false, mChargeQueued = false;
    bool mFirstHintsTaken = false;
    OutlinedTextBatch mText;
};

}  // namespace KE
