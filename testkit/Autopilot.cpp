#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Core.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/bullets/BulletBase.h"
#include "world/enemies/EnemyBase.h"
#include "world/Player.h"
#include "ScriptedInputState.h"
#include "ui/GameMain.h"
#include "world/GameSession.h"

namespace KETest {

namespace {
// How the pilot plays. Distances in world pixels, times in frames (1/60 s).
struct PilotTuning {
    float enemyReach;        // enemies closer than this (from their rim) push the ship away
    float bossWeight;        // a boss pushes this much harder
    float bulletReach;       // enemy bullets passing closer than this push the ship away
    float bulletWeight;
    float bulletLookAhead;   // frames of a bullet's path that are watched
    float edgeMargin;        // the field's rim the ship keeps out of
    float edgeWeight;
    float centrePull;        // a gentle pull to the middle, so the ship never parks in a corner
    float keyThreshold;      // the least push that moves a finger
    float fireRange;         // the laser is held while a target is this close
    float miniNovaReach;     // a mini nova goes to an enemy this close
    float miniNovaEnergy;    // and only with this much energy, so the nova still fills up
    int miniNovaFrames;      // between two mini novas
    int chargeFrames;        // between two charges (the game's own lock is 5 s)
    float chargeDistance;    // a charge closes on a target at least this far
    float chargeCalm;        // and only when the surroundings are this calm
    int deathPauseFrames;    // a look at the death screen before pressing on
    int victoryPauseFrames;  // the victory is savoured longer (it leaves by itself at 30 s)
};
constexpr PilotTuning kTuning{320.0f, 2.0f, 170.0f, 1.6f, 25.0f, 170.0f, 1.5f, 0.35f, 0.12f,
                              1150.0f, 180.0f, 50.0f, 60, 330, 380.0f, 0.3f, 120, 660};

// How a boss is duelled. Circling it means a charge at the place the ship stood finds it
// gone; the way round turns back only when it leads into an edge.
struct DuelTuning {
    float keepAway;      // the ship backs off when the boss is nearer
    float closeIn;       // and closes in when it is farther than this many times keepAway
    float closeInPush;   // how hard it closes in (backing off pushes with 1)
    float margin;        // the ship keeps this far inside the field's edges
    float turnMargin;    // the way round turns back when it leads this near an edge
    float turnLean;      // and leans at least this much toward it
    float dodgeReach;    // shots nearer than this, and coming, are sidestepped
    float dodgeWeight;
    float keyThreshold;  // the least push that moves a finger
};
constexpr DuelTuning kDuel{480.0f, 1.6f, 0.5f, 120.0f, 180.0f, 0.3f, 170.0f, 2.5f, 0.3f};

sf::Event KeyEvent(sf::Keyboard::Key key, bool pressed) {
    sf::Event e;
    e.type = pressed ? sf::Event::KeyPressed : sf::Event::KeyReleased;
    e.key = {key, false, false, false, false};
    return e;
}

sf::Event ButtonEvent(sf::Mouse::Button button, bool pressed, sf::Vector2i at) {
    sf::Event e;
    e.type = pressed ? sf::Event::MouseButtonPressed : sf::Event::MouseButtonReleased;
    e.mouseButton = {button, at.x, at.y};
    return e;
}

void Tap(sf::Keyboard::Key key, std::vector<sf::Event>& presses) {
    presses.push_back(KeyEvent(key, true));
    presses.push_back(KeyEvent(key, false));
}
}  // namespace

Autopilot::Autopilot(KE::GameCore& world, KE::GameMain& screen, ScriptedInputState& input)
    : mWorld(world), mScreen(screen), mInput(input) {}

std::vector<sf::Event> Autopilot::Decide() {
    ++mFrame;
    std::vector<sf::Event> presses;
    const KE::EnemyBase* boss = BossOnField();
    const KE::EnemyBase* target = boss ? boss : NearestEnemy();
    if (boss)
        Duel(*boss);
    else
        Steer();
    Aim(target);
    Weapons(target, presses);
    Screens(presses);
    return presses;
}

const KE::EnemyBase* Autopilot::NearestEnemy() const {
    const KE::Player& p = *mWorld.thePlayer;
    const KE::EnemyBase* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& e : mWorld.enemies) {
        if (e->health <= 0.0f) continue;
        const float d = KE::Distance(p.x, p.y, e->x, e->y) - e->radius;
        if (d < bestDistance) {
            bestDistance = d;
            best = e.get();
        }
    }
    return best;
}

const KE::EnemyBase* Autopilot::BossOnField() const {
    const KE::EnemyBase* boss = mWorld.bossActive ? mWorld.currentBoss : nullptr;
    if (!boss || boss->health <= 0.0f) return nullptr;
    const float w = static_cast<float>(mWorld.ctx->arenaWidth);
    const float h = static_cast<float>(mWorld.ctx->arenaHeight);
    return boss->x > 0.0f && boss->x < w && boss->y > 0.0f && boss->y < h ? boss : nullptr;
}

void Autopilot::Duel(const KE::EnemyBase& boss) {
    const KE::Player& p = *mWorld.thePlayer;
    const float w = static_cast<float>(mWorld.ctx->arenaWidth);
    const float h = static_cast<float>(mWorld.ctx->arenaHeight);
    const float d = std::max(KE::Distance(boss.x, boss.y, p.x, p.y), 1.0f);
    const float ux = (p.x - boss.x) / d, uy = (p.y - boss.y) / d;
    float px = -uy * mOrbit, py = ux * mOrbit;
    const float edge = kDuel.turnMargin, lean = kDuel.turnLean;
    if ((px < -lean && p.x < edge) || (px > lean && p.x > w - edge) || (py < -lean && p.y < edge) ||
        (py > lean && p.y > h - edge)) {
        mOrbit = -mOrbit;
        px = -px;
        py = -py;
    }
    const float radial =
        d < kDuel.keepAway ? 1.0f : (d > kDuel.closeIn * kDuel.keepAway ? -kDuel.closeInPush : 0.0f);
    float fx = px + radial * ux, fy = py + radial * uy;
    // Off the paths shots will take in the next frames, as among the waves; and a sidestep
    // from those about to arrive, away from the line they fly along.
    const sf::Vector2f dodge = BulletPush();
    fx += dodge.x;
    fy += dodge.y;
    for (const auto& b : mWorld.bullets) {
        if (b->IsOwnedBy(&p) || !b->collidable) continue;
        const float rx = p.x - b->x, ry = p.y - b->y;
        const float dist = std::hypot(rx, ry);
        const float bvx = b->PredictVx(), bvy = b->PredictVy();
        const float speed = std::hypot(bvx, bvy);
        if (dist > kDuel.dodgeReach || speed <= 0.0f || rx * bvx + ry * bvy <= 0.0f) continue;
        const float nx = -bvy / speed, ny = bvx / speed;
        const float side = rx * nx + ry * ny >= 0.0f ? 1.0f : -1.0f;
        const float weight = kDuel.dodgeWeight * (kDuel.dodgeReach - dist) / kDuel.dodgeReach;
        fx += side * nx * weight;
        fy += side * ny * weight;
    }
    if (p.x < kDuel.margin) fx = std::max(fx, 1.0f);
    if (p.x > w - kDuel.margin) fx = std::min(fx, -1.0f);
    if (p.y < kDuel.margin) fy = std::max(fy, 1.0f);
    if (p.y > h - kDuel.margin) fy = std::min(fy, -1.0f);
    // The duel is never calm: no charge runs into the boss.
    mThreat = 1.0f;
    PressKeysToward(fx, fy, kDuel.keyThreshold);
}

void Autopilot::PressKeysToward(float fx, float fy, float threshold) {
    for (auto key : {sf::Keyboard::W, sf::Keyboard::A, sf::Keyboard::S, sf::Keyboard::D}) mInput.Release(key);
    if (fx > threshold) mInput.Hold(sf::Keyboard::D);
    if (fx < -threshold) mInput.Hold(sf::Keyboard::A);
    if (fy > threshold) mInput.Hold(sf::Keyboard::S);
    if (fy < -threshold) mInput.Hold(sf::Keyboard::W);
}

sf::Vector2f Autopilot::BulletPush() const {
    const KE::Player& p = *mWorld.thePlayer;
    float fx = 0.0f, fy = 0.0f;
    for (const auto& b : mWorld.bullets) {
        if (!b->collidable || b->dead || b->IsOwnedBy(&p)) continue;
        const float vx = b->PredictVx(), vy = b->PredictVy();
        const float rx = p.x - b->x, ry = p.y - b->y;
        const float v2 = vx * vx + vy * vy;
        // Where the bullet's path (two steps a frame) passes closest within the look-ahead.
        float t = v2 > 0.0f ? (rx * vx + ry * vy) / v2 : 0.0f;
        t = KE::Clamp(t, 0.0f, 2.0f * kTuning.bulletLookAhead);
        const float cx = b->x + vx * t, cy = b->y + vy * t;
        float ax = p.x - cx, ay = p.y - cy;
        float dist = std::hypot(ax, ay);
        const float reach = kTuning.bulletReach + b->size * 0.5f;
        if (dist >= reach) continue;
        if (dist < 1.0f) {  // dead on: step aside, across its path
            ax = -vy;
            ay = vx;
            dist = std::max(std::sqrt(v2), 1.0f);
        }
        const float k = (reach - std::hypot(p.x - cx, p.y - cy)) / reach * kTuning.bulletWeight;
        fx += ax / dist * k;
        fy += ay / dist * k;
    }
    return {fx, fy};
}

void Autopilot::Steer() {
    const KE::Player& p = *mWorld.thePlayer;
    const float w = static_cast<float>(mWorld.ctx->arenaWidth);
    const float h = static_cast<float>(mWorld.ctx->arenaHeight);
    float fx = 0.0f, fy = 0.0f;

    for (const auto& e : mWorld.enemies) {
        const float dx = p.x - e->x, dy = p.y - e->y;
        const float dist = std::max(std::hypot(dx, dy), 1.0f);
        const float gap = dist - e->radius;
        if (gap >= kTuning.enemyReach) continue;
        const float k = (kTuning.enemyReach - gap) / kTuning.enemyReach * (e->isBoss ? kTuning.bossWeight : 1.0f);
        fx += dx / dist * k;
        fy += dy / dist * k;
    }
    const sf::Vector2f dodge = BulletPush();
    fx += dodge.x;
    fy += dodge.y;
    const float m = kTuning.edgeMargin;
    if (p.x < m) fx += (m - p.x) / m * kTuning.edgeWeight;
    if (p.x > w - m) fx -= (p.x - (w - m)) / m * kTuning.edgeWeight;
    if (p.y < m) fy += (m - p.y) / m * kTuning.edgeWeight;
    if (p.y > h - m) fy -= (p.y - (h - m)) / m * kTuning.edgeWeight;
    mThreat = std::hypot(fx, fy);
    fx += (w / 2.0f - p.x) / w * kTuning.centrePull;
    fy += (h / 2.0f - p.y) / h * kTuning.centrePull;

    PressKeysToward(fx, fy, kTuning.keyThreshold);
}

void Autopilot::Aim(const KE::EnemyBase* target) {
    if (!target) return;
    mInput.aim = {static_cast<int>(target->x), static_cast<int>(target->y)};
}

void Autopilot::Trigger(bool fire, std::vector<sf::Event>& presses) {
    const bool held = mInput.IsButtonHeld(sf::Mouse::Left);
    if (fire && held && mScreen.Session().mShipOpen) return;
    if (held) {
        // Let go: either to stop, or to press again when the ship closed under the finger
        // (it closes on death and opens only on a fresh press).
        mInput.Release(sf::Mouse::Left);
        presses.push_back(ButtonEvent(sf::Mouse::Left, false, mInput.aim));
    }
    if (fire) {
        mInput.Hold(sf::Mouse::Left);
        presses.push_back(ButtonEvent(sf::Mouse::Left, true, mInput.aim));
    }
}

void Autopilot::Weapons(const KE::EnemyBase* target, std::vector<sf::Event>& presses) {
    const KE::Player& p = *mWorld.thePlayer;
    const bool playing = mScreen.Session().mIntroDone && !mScreen.Session().mDead && !mScreen.Session().mVictory;
    const float distance = target ? KE::Distance(p.x, p.y, target->x, target->y) - target->radius : 1e9f;
    // Pressing again while the ship is still opening would only repeat the same press.
    const bool fire = playing && distance < kTuning.fireRange;
    if (fire != mInput.IsButtonHeld(sf::Mouse::Left) || (fire && !mScreen.Session().mShipOpen && mFrame % 10 == 0))
        Trigger(fire, presses);
    if (!playing || !target) return;

    if (p.energy >= KE::GameSession::kNovaCost && !mScreen.Session().mNovaActive) {
        Tap(sf::Keyboard::Space, presses);
    } else if (p.energy >= kTuning.miniNovaEnergy && distance < kTuning.miniNovaReach &&
               mFrame - mLastMiniNova >= kTuning.miniNovaFrames) {
        presses.push_back(ButtonEvent(sf::Mouse::Right, true, mInput.aim));
        presses.push_back(ButtonEvent(sf::Mouse::Right, false, mInput.aim));
        mLastMiniNova = mFrame;
    }
    if (mScreen.Session().mChargeUnlocked && mFrame - mLastCharge >= kTuning.chargeFrames && distance > kTuning.chargeDistance &&
        mThreat < kTuning.chargeCalm) {
        Tap(sf::Keyboard::E, presses);
        mLastCharge = mFrame;
    }
}

void Autopilot::Screens(std::vector<sf::Event>& presses) {
    if (!mScreen.Session().mDead && !mScreen.Session().mVictory) {
        mScreenSince = -1;
        return;
    }
    if (mScreenSince < 0) mScreenSince = mFrame;
    const int pause = mScreen.Session().mVictory ? kTuning.victoryPauseFrames : kTuning.deathPauseFrames;
    if (mFrame - mScreenSince >= pause) {
        Tap(sf::Keyboard::Space, presses);
        mScreenSince = -1;
    }
}

}  // namespace KETest
