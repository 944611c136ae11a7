#include "BossPilot.h"

#include <algorithm>
#include <cmath>

#include "Classes/Core.h"
#include "Classes/GameMath.h"
#include "Classes/InputManager.h"
#include "GameClasses/Bosses/BossBase.h"
#include "Interfaces/GameEvent.h"

namespace KETest {

namespace {

constexpr float kKeepAway = 380.0f;  // the pilot backs off when the boss is nearer
constexpr float kMargin = 120.0f;    // and keeps this far inside the edges

sf::Event ButtonEvent(sf::Mouse::Button button, bool pressed) {
    sf::Event e;
    e.type = pressed ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
    e.mouseButton = {button, 0, 0};
    return e;
}

}  // namespace

int BossPilot::PostedBossDeaths() const {
    const auto& events = *mWorld.Core().mGameEvents;
    return static_cast<int>(std::count(events.begin(), events.end(), KE::GameEvent::kBossDestroyed));
}

void BossPilot::Fly(float bx, float by) {
    KE::Player& ship = mWorld.Ship();
    ScriptedInputState& in = *mWorld.input;
    const float w = static_cast<float>(mWorld.Core().mLogicalWidth);
    const float h = static_cast<float>(mWorld.Core().mLogicalHeight);
    const float away = KE::AngleTo(bx, by, ship.x, ship.y);
    // Away from the boss when it is close, otherwise round it; always back from the edges.
    const float heading = KE::Distance(bx, by, ship.x, ship.y) < kKeepAway ? away : away + 90.0f;
    float dx = KE::CosDeg(heading), dy = KE::SinDeg(heading);
    if (ship.x < kMargin) dx = 1.0f;
    if (ship.x > w - kMargin) dx = -1.0f;
    if (ship.y < kMargin) dy = 1.0f;
    if (ship.y > h - kMargin) dy = -1.0f;
    for (auto key : {sf::Keyboard::W, sf::Keyboard::A, sf::Keyboard::S, sf::Keyboard::D}) in.Release(key);
    if (dy < -0.3f) in.Hold(sf::Keyboard::W);
    if (dy > 0.3f) in.Hold(sf::Keyboard::S);
    if (dx < -0.3f) in.Hold(sf::Keyboard::A);
    if (dx > 0.3f) in.Hold(sf::Keyboard::D);
    in.aim = sf::Vector2i(static_cast<int>(bx), static_cast<int>(by));
}

void BossPilot::OneStep() {
    KE::GameMain& screen = mWorld.Screen();
    KE::InputManager& input = *mWorld.Core().mInputManager;
    KE::Player& ship = mWorld.Ship();
    ScriptedInputState& in = *mWorld.input;
    in.Hold(sf::Mouse::Left);
    if (screen.mIntroDone && !screen.mShipOpen && !screen.mDead) {
        input.HandleEvent(ButtonEvent(sf::Mouse::Left, false));
        input.HandleEvent(ButtonEvent(sf::Mouse::Left, true));
    }
    // Space continues after a death and sets off the nova when the energy is full; it is
    // pressed and released on alternate steps, since a held key never repeats.
    const bool wantSpace = screen.mDead || ship.energy >= ship.maxEnergy;
    if (mSpaceHeld || wantSpace) {
        sf::Event e;
        e.type = mSpaceHeld ? sf::Event::KeyReleased : sf::Event::KeyPressed;
        e.key = {sf::Keyboard::Space, false, false, false, false};
        input.HandleEvent(e);
        mSpaceHeld = !mSpaceHeld;
    }
    screen.HandleInput();
    mWorld.Step();
}

BossPilot::Result BossPilot::Fight(int bossKind, int maxSteps) {
    Result r;
    KE::GameCore& g = mWorld.World();
    const int eventsBefore = PostedBossDeaths();
    const int livesBefore = mWorld.Screen().mLives;
    const KE::BossBase* boss = nullptr;
    for (; r.steps < maxSteps; ++r.steps) {
        if (g.bossActive && g.currentBoss && g.currentBoss->kind == bossKind) {
            boss = dynamic_cast<const KE::BossBase*>(g.currentBoss);
            r.bossSeen = boss != nullptr;
        }
        if (boss) r.visited.insert(boss->VisitedStates().begin(), boss->VisitedStates().end());
        float tx = static_cast<float>(mWorld.Core().mLogicalWidth) / 2.0f, ty = 200.0f;
        if (g.bossActive && g.currentBoss) {
            tx = g.currentBoss->x;
            ty = g.currentBoss->y;
        } else if (!g.enemies.empty()) {
            tx = g.enemies.front()->x;
            ty = g.enemies.front()->y;
        }
        Fly(tx, ty);
        const bool bossThere = boss && g.currentBoss == boss;
        OneStep();
        if (bossThere && g.currentBoss != boss) {
            // The boss has left the world: its death actions have run (or it never died).
            boss = nullptr;
            r.beaten = true;
            ++r.steps;
            // A few more steps, so a second run of the death actions would show.
            for (int i = 0; i < 10; ++i) OneStep();
            break;
        }
    }
    r.deathEvents = PostedBossDeaths() - eventsBefore;
    r.livesLost = livesBefore - mWorld.Screen().mLives;
    return r;
}

}  // namespace KETest
