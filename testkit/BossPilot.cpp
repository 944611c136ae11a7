#include "BossPilot.h"

#include <algorithm>
#include <cmath>

#include "app/Core.h"
#include "world/GameSession.h"
#include "base/GameMath.h"
#include "platform/InputManager.h"
#include "world/bullets/BulletBase.h"
#include "world/bosses/BossBase.h"
#include "world/GameEvent.h"

namespace KETest {

namespace {

constexpr float kKeepAway = 480.0f;  // the pilot backs off when the boss is nearer
constexpr float kMargin = 120.0f;    // and keeps this far inside the edges
constexpr float kDodgeReach = 170.0f;  // shots nearer than this are sidestepped

sf::Event ButtonEvent(sf::Mouse::Button button, bool pressed) {
    sf::Event e;
    e.type = pressed ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
    e.mouseButton = {button, 0, 0};
    return e;
}

}  // namespace

int BossPilot::PostedBossDeaths() const {
    const auto& events = mWorld.Core().mGameEvents;
    return static_cast<int>(std::count(events.begin(), events.end(), KE::GameEvent::BossDestroyed));
}

void BossPilot::Fly(float bx, float by) {
    KE::Player& ship = mWorld.Ship();
    ScriptedInputState& in = *mWorld.input;
    const float w = static_cast<float>(mWorld.Core().mLogicalWidth);
    const float h = static_cast<float>(mWorld.Core().mLogicalHeight);
    const float d = std::max(KE::Distance(bx, by, ship.x, ship.y), 1.0f);
    const float ux = (ship.x - bx) / d, uy = (ship.y - by) / d;
    // Round the boss, so a charge at the point where the ship stood finds it gone; the way
    // round turns back only when it leads into an edge. Back off when close, close in when far.
    float px = -uy * mOrbit, py = ux * mOrbit;
    const float edge = kMargin + 60.0f;
    if ((px < -0.3f && ship.x < edge) || (px > 0.3f && ship.x > w - edge) || (py < -0.3f && ship.y < edge) ||
        (py > 0.3f && ship.y > h - edge)) {
        mOrbit = -mOrbit;
        px = -px;
        py = -py;
    }
    const float radial = d < kKeepAway ? 1.0f : (d > 1.6f * kKeepAway ? -0.5f : 0.0f);
    float dx = px + radial * ux, dy = py + radial * uy;
    // Sidestep the shots that are about to arrive, away from the line they fly along.
    for (const auto& b : mWorld.World().bullets) {
        if (b->IsOwnedBy(&ship) || !b->collidable) continue;
        const float rx = ship.x - b->x, ry = ship.y - b->y;
        const float dist = std::hypot(rx, ry);
        const float bvx = b->PredictVx(), bvy = b->PredictVy();
        const float speed = std::hypot(bvx, bvy);
        if (dist > kDodgeReach || speed <= 0.0f || rx * bvx + ry * bvy <= 0.0f) continue;
        const float nx = -bvy / speed, ny = bvx / speed;
        const float side = rx * nx + ry * ny >= 0.0f ? 1.0f : -1.0f;
        const float weight = 2.5f * (kDodgeReach - dist) / kDodgeReach;
        dx += side * nx * weight;
        dy += side * ny * weight;
    }
    if (ship.x < kMargin) dx = std::max(dx, 1.0f);
    if (ship.x > w - kMargin) dx = std::min(dx, -1.0f);
    if (ship.y < kMargin) dy = std::max(dy, 1.0f);
    if (ship.y > h - kMargin) dy = std::min(dy, -1.0f);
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
    if (screen.Session().mIntroDone && !screen.Session().mShipOpen && !screen.Session().mDead) {
        input.HandleEvent(ButtonEvent(sf::Mouse::Left, false));
        input.HandleEvent(ButtonEvent(sf::Mouse::Left, true));
    }
    // Space continues after a death and sets off the nova when the energy is full; it is
    // pressed and released on alternate steps, since a held key never repeats.
    const bool wantSpace = screen.Session().mDead || ship.energy >= ship.maxEnergy;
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

BossPilot::Result BossPilot::Fight(KE::EnemyKind bossKind, int maxSteps) {
    Result r;
    KE::GameCore& g = mWorld.World();
    const int eventsBefore = PostedBossDeaths();
    const int livesBefore = mWorld.Screen().Session().mLives;
    const KE::BossBase* boss = nullptr;
    for (; r.steps < maxSteps; ++r.steps) {
        if (g.bossActive && g.currentBoss && g.currentBoss->kind == bossKind) {
            boss = dynamic_cast<const KE::BossBase*>(g.currentBoss);
            r.bossSeen = boss != nullptr;
        }
        if (boss) r.visited.insert(boss->VisitedStates().begin(), boss->VisitedStates().end());
        // The boss while it is on the field; otherwise the nearest enemy there.
        const float w = static_cast<float>(mWorld.Core().mLogicalWidth);
        const float h = static_cast<float>(mWorld.Core().mLogicalHeight);
        const auto onField = [&](const KE::EnemyBase& e) { return e.x > 0.0f && e.x < w && e.y > 0.0f && e.y < h; };
        const KE::Player& ship = mWorld.Ship();
        const KE::EnemyBase* target = g.bossActive && g.currentBoss && onField(*g.currentBoss) ? g.currentBoss : nullptr;
        for (const auto& e : g.enemies) {
            if (target && target->isBoss) break;
            if (onField(*e) && (!target || KE::Distance(ship.x, ship.y, e->x, e->y) <
                                               KE::Distance(ship.x, ship.y, target->x, target->y)))
                target = e.get();
        }
        if (!target && g.bossActive) target = g.currentBoss;
        const float tx = target ? target->x : w / 2.0f, ty = target ? target->y : 200.0f;
        Fly(tx, ty);
        const bool bossThere = boss && g.currentBoss == boss;
        OneStep();
        if (bossThere && g.currentBoss != boss) {
            boss = nullptr;
            // Gone without its death: the ship was lost and the attempt began again.
            if (PostedBossDeaths() == eventsBefore) continue;
            r.beaten = true;
            ++r.steps;
            // A few more steps, so a second run of the death actions would show.
            for (int i = 0; i < 10; ++i) OneStep();
            break;
        }
    }
    r.deathEvents = PostedBossDeaths() - eventsBefore;
    r.livesLost = livesBefore - mWorld.Screen().Session().mLives;
    return r;
}

}  // namespace KETest
