#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ControlBindings.h"
#include "platform/KeyNames.h"
#include "platform/PadBindings.h"
#include "ui/PlayHints.h"
#include "world/WorldClock.h"

using KE::PlayHints;
using Hint = KE::PlayHints::Hint;

namespace {

constexpr std::int64_t kSecond = KE::WorldClock::kStepsPerSecond;

// One stretch of a hint on screen: the steps of play it came and went at.
struct Stretch {
    Hint hint;
    std::int64_t from, to;
};

// Steps the hints as the game screen does, one session step at a time, with what the game
// would show at each step (in play from the arrival on unless a test says otherwise).
class HintRun {
public:
    explicit HintRun(bool enabled = true) { hints.Begin(enabled); }

    // n steps of play; `moment` may change what the game shows at each of them.
    void Play(std::int64_t n, const std::function<void(PlayHints::Moment&)>& moment = nullptr) {
        for (std::int64_t i = 0; i < n; ++i) {
            PlayHints::Moment now = base;
            now.steps = ++steps;
            if (moment) moment(now);
            hints.Step(now);
            if (hints.TakeFirstHintsShown()) ++firstHintsTaken;
            Note();
        }
    }
    // A paused step: the session's steps stand still.
    void Paused() {
        PlayHints::Moment now = base;
        now.steps = steps;
        hints.Step(now);
        Note();
    }

    PlayHints hints;
    PlayHints::Moment base{0, true, false, false};
    std::int64_t steps = 0;
    std::vector<Stretch> stretches;
    int firstHintsTaken = 0;

private:
    void Note() {
        const std::optional<Hint> now = hints.Current();
        if (!now) return;
        if (stretches.empty() || stretches.back().hint != *now || stretches.back().to < steps - 1)
            stretches.push_back({*now, steps, steps});
        else
            stretches.back().to = steps;
    }
};

std::vector<Hint> Order(const std::vector<Stretch>& stretches) {
    std::vector<Hint> order;
    for (const Stretch& s : stretches) order.push_back(s.hint);
    return order;
}

// Move, aim, laser and mini nova, one after the other, each long enough to read and short
// enough to be gone before the first waves are over; then they count as shown, once.
TEST(PlayHintsTest, TheFirstFourComeOneAtATimeOverTheFirstWaves) {
    HintRun run;
    run.base.inPlay = false;
    run.Play(kSecond);  // the arrival
    EXPECT_TRUE(run.stretches.empty()) << "nothing while the ship arrives";
    run.base.inPlay = true;
    run.Play(40 * kSecond);

    ASSERT_EQ(Order(run.stretches), (std::vector<Hint>{Hint::Move, Hint::Aim, Hint::Laser, Hint::MiniNova}));
    for (std::size_t i = 0; i < run.stretches.size(); ++i) {
        const Stretch& s = run.stretches[i];
        SCOPED_TRACE(static_cast<int>(s.hint));
        EXPECT_GE(s.to - s.from, 2 * kSecond);
        EXPECT_LE(s.to - s.from, 6 * kSecond);
        if (i > 0) {
            EXPECT_GT(s.from, run.stretches[i - 1].to + 1) << "a break between two hints";
        }
        EXPECT_TRUE(run.hints.Shown(s.hint));
    }
    EXPECT_GT(run.stretches.front().from, kSecond) << "not before the ship has arrived";
    EXPECT_LT(run.stretches.back().to, 25 * kSecond);
    EXPECT_TRUE(run.hints.FirstHintsShown());
    EXPECT_EQ(run.firstHintsTaken, 1);
    EXPECT_FALSE(run.hints.Shown(Hint::Nova));
    EXPECT_FALSE(run.hints.Shown(Hint::Charge));
    EXPECT_FALSE(run.hints.Current());
    EXPECT_EQ(run.hints.Alpha(), 0);
}

// A hint fades in, stands at full strength, and fades out before the next.
TEST(PlayHintsTest, AHintFadesInAndOut) {
    HintRun run;
    std::vector<int> alphas;
    for (int i = 0; i < 8 * kSecond; ++i) {
        run.Play(1);
        if (run.hints.Current() == Hint::Move) alphas.push_back(run.hints.Alpha());
    }
    ASSERT_GT(alphas.size(), 10u);
    EXPECT_LT(alphas.front(), 64);
    EXPECT_LT(alphas.back(), 64);
    EXPECT_EQ(alphas[alphas.size() / 2], 255);
    const auto peak = std::max_element(alphas.begin(), alphas.end()) - alphas.begin();
    EXPECT_TRUE(std::is_sorted(alphas.begin(), alphas.begin() + peak)) << "rising to the top";
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend() - peak)) << "falling from it";
}

// The hints keep the game's time: a pause holds the hint on screen as it was, and while the
// ship is out of play (dead, under a banner) the hint fades away and waits, to come back and
// finish its time once the ship flies again.
TEST(PlayHintsTest, PausesAndTimeOutOfPlayAreNotCounted) {
    HintRun straight;
    straight.Play(20 * kSecond);
    ASSERT_EQ(straight.stretches.size(), 4u);

    HintRun held;
    while (held.hints.Current() != Hint::Aim) held.Play(1);
    held.Play(kSecond);
    const int alpha = held.hints.Alpha();
    ASSERT_EQ(alpha, 255);
    for (int i = 0; i < 500; ++i) held.Paused();
    EXPECT_EQ(held.hints.Current(), Hint::Aim);
    EXPECT_EQ(held.hints.Alpha(), alpha);

    const std::int64_t left = 20 * kSecond - held.steps;
    held.base.inPlay = false;
    held.Play(kSecond / 2);
    EXPECT_EQ(held.hints.Current(), Hint::Aim) << "waiting, not given up";
    EXPECT_EQ(held.hints.Alpha(), 0) << "hidden while the ship is out of play";
    const std::int64_t away = 30 * kSecond;
    held.Play(away - kSecond / 2);
    held.base.inPlay = true;
    held.Play(kSecond);
    EXPECT_EQ(held.hints.Alpha(), 255) << "back once the ship flies";
    held.Play(left - kSecond);

    // The same hints at the same steps of play, the time away left out.
    ASSERT_EQ(Order(held.stretches), Order(straight.stretches));
    for (std::size_t i = 0; i < held.stretches.size(); ++i) {
        const std::int64_t shift = held.stretches[i].hint == Hint::Move ? 0 : away;
        EXPECT_EQ(held.stretches[i].to - shift, straight.stretches[i].to) << i;
    }
}

// The nova's and the charge's hints come only once the game allows them, after the first
// four, and each once; the nova's waits for the energy if it was spent before its turn.
TEST(PlayHintsTest, NovaAndChargeHintsComeOnlyWhenAvailable) {
    struct Case {
        const char* name;
        std::int64_t novaFrom, novaTo;  // steps of play the nova is ready in; -1: never
        std::int64_t chargeFrom;        // the step the charge is earned at; -1: never
        std::vector<Hint> expected;
    };
    const std::vector<Hint> first{Hint::Move, Hint::Aim, Hint::Laser, Hint::MiniNova};
    auto with = [&](std::vector<Hint> more) {
        std::vector<Hint> all = first;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const Case cases[] = {
        {"neither", -1, -1, -1, first},
        {"nova early, kept", 2 * kSecond, 60 * kSecond, -1, with({Hint::Nova})},
        {"nova late", 30 * kSecond, 60 * kSecond, -1, with({Hint::Nova})},
        {"nova spent before its turn, never ready again", 2 * kSecond, 3 * kSecond, -1, first},
        {"charge only", -1, -1, 25 * kSecond, with({Hint::Charge})},
        {"charge, then nova", 40 * kSecond, 60 * kSecond, 25 * kSecond, with({Hint::Charge, Hint::Nova})},
        {"both early: nova first", 2 * kSecond, 60 * kSecond, 3 * kSecond, with({Hint::Nova, Hint::Charge})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintRun run;
        run.Play(60 * kSecond, [&](PlayHints::Moment& now) {
            now.novaReady = c.novaFrom >= 0 && now.steps >= c.novaFrom && now.steps < c.novaTo;
            now.chargeUnlocked = c.chargeFrom >= 0 && now.steps >= c.chargeFrom;
        });
        EXPECT_EQ(Order(run.stretches), c.expected);
        for (const Stretch& s : run.stretches) {
            if (s.hint == Hint::Nova) {
                EXPECT_GE(s.from, c.novaFrom);
            }
            if (s.hint == Hint::Charge) {
                EXPECT_GE(s.from, c.chargeFrom);
            }
        }
    }
    // Spent before its turn, the nova's hint comes when the energy is there again.
    HintRun again;
    again.Play(60 * kSecond, [](PlayHints::Moment& now) {
        now.novaReady = (now.steps >= 2 * kSecond && now.steps < 3 * kSecond) || now.steps >= 50 * kSecond;
    });
    ASSERT_FALSE(again.stretches.empty());
    EXPECT_EQ(again.stretches.back().hint, Hint::Nova);
    EXPECT_GE(again.stretches.back().from, 50 * kSecond);
}

// With the hints off none shows, whatever the game does, and nothing counts as shown; a new
// game starts them again from the first.
TEST(PlayHintsTest, OffShowsNoneAndANewGameStartsAgain) {
    HintRun off(false);
    off.Play(60 * kSecond, [](PlayHints::Moment& now) { now.novaReady = now.chargeUnlocked = true; });
    EXPECT_TRUE(off.stretches.empty());
    EXPECT_FALSE(off.hints.FirstHintsShown());
    EXPECT_EQ(off.firstHintsTaken, 0);

    HintRun run;
    run.Play(30 * kSecond);
    ASSERT_TRUE(run.hints.FirstHintsShown());
    run.hints.Begin(true);
    run.steps = 0;  // the session's count starts again with the game
    run.stretches.clear();
    EXPECT_FALSE(run.hints.FirstHintsShown());
    run.Play(10 * kSecond);
    ASSERT_FALSE(run.stretches.empty());
    EXPECT_EQ(run.stretches.front().hint, Hint::Move);
}

// Each hint names what works it now: the player's bindings on the keyboard and mouse (the
// mouse always aims), or the pad's sticks and triggers while a pad is in use.
TEST(PlayHintsTest, WordsNameTheControlsBoundNow) {
    KE::ControlBindings bindings;
    KE::PadBindings padBindings;
    struct Case {
        Hint hint;
        const char* keys;
        const char* pad;
        const char* action;
    };
    const Case cases[] = {
        {Hint::Move, "W A S D", "LEFT STICK", "MOVE"},   {Hint::Aim, "MOUSE", "RIGHT STICK", "AIM"},
        {Hint::Laser, "MouseLeft", "RT", "LASER"},       {Hint::MiniNova, "MouseRight", "LT", "MINI NOVA"},
        {Hint::Nova, "Space", "RB", "NOVA"},             {Hint::Charge, "E", "LB", "CHARGE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        const PlayHints::Words keys = PlayHints::WordsOf(c.hint, bindings, nullptr);
        EXPECT_EQ(keys.controls, c.keys);
        EXPECT_EQ(keys.action, c.action);
        const PlayHints::Words pad = PlayHints::WordsOf(c.hint, bindings, &padBindings);
        EXPECT_EQ(pad.controls, c.pad);
        EXPECT_EQ(pad.action, c.action);
    }

    // Rebound: the laser to a key, the nova to a mouse button, one movement key; the old
    // keys are gone from the hints.
    bindings.Bind(KE::BoundAction::Laser, KE::BoundInput::Key(sf::Keyboard::LControl));
    bindings.Bind(KE::BoundAction::Nova, KE::BoundInput::Button(sf::Mouse::Middle));
    bindings.Bind(KE::BoundAction::MoveUp, KE::BoundInput::Key(sf::Keyboard::I));
    const auto name = [](KE::BoundInput input) { return KE::KeyNames::NameOf(input); };
    EXPECT_EQ(PlayHints::WordsOf(Hint::Laser, bindings, nullptr).controls,
              name(KE::BoundInput::Key(sf::Keyboard::LControl)));
    EXPECT_EQ(PlayHints::WordsOf(Hint::Nova, bindings, nullptr).controls, name(KE::BoundInput::Button(sf::Mouse::Middle)));
    EXPECT_EQ(PlayHints::WordsOf(Hint::Move, bindings, nullptr).controls, name(KE::BoundInput::Key(sf::Keyboard::I)) + " A S D");
    EXPECT_EQ(PlayHints::WordsOf(Hint::Laser, bindings, &padBindings).controls, "RT") << "the pad's controls stay its own";

    // The pad rebound: a button and a stick's way by their names, the sticks no longer whole.
    padBindings.Bind(KE::BoundAction::Laser, KE::PadInput::Button(0));
    padBindings.Bind(KE::BoundAction::MoveUp, KE::PadInput::Axis(KE::PadState::PovY, false));
    padBindings.SetAim(KE::PadBindings::PairOf(KE::PadState::X));
    EXPECT_EQ(PlayHints::WordsOf(Hint::Laser, bindings, &padBindings).controls, "A");
    EXPECT_EQ(PlayHints::WordsOf(Hint::Move, bindings, &padBindings).controls, "D-pad Up LS Left LS Down LS Right");
    EXPECT_EQ(PlayHints::WordsOf(Hint::Aim, bindings, &padBindings).controls, "LS");
}

}  // namespace
