/*
 * Runs a boss that flies in from a side and then repeats a fixed round: three aimed volleys, a
 * wind-up, a dash to the middle, a spin with all cannons, a retreat with homing shots and a long
 * summoning drift that ends in a new entry. UpdateAI first completes the entry, then lets Attack
 * pick the handler for the current state, which sets targetRotation and turnDivisor for the Turn
 * that follows. Most handlers time themselves with stateTimer, so whoever changes the state also
 * restarts it where the next handler needs it. The volleys leave their shooting to UpdateAI
 * through firing, while the spin and the retreat shoot on their own.
 */
#include "world/bosses/EnemyBoss3.h"

#include <cmath>

#include "assets/SoundAsset.h"
#include "assets/TextureAsset.h"
#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/GameCore.h"
#include "world/EffectRecipes.h"
#include "base/GameMath.h"
#include "world/Player.h"

namespace KE {

namespace {

// The boss's numbers, in one place.
struct Boss3Tuning {
    float health = 50000.0f;
    BulletKind gunKind = BulletKind::Boss3;  // the cannon shell
    BulletKind homingKind = BulletKind::HomingBomb;  // the retreat's homing shot
    float entryOutside = 500.0f;  // the entry starts this far beyond a side edge
    float entrySpeed = 15.0f;
    float entryBrake = 0.96f;
    float entryRest = 0.1f;  // horizontal speed at which the entry has ended
    float baseDivisor = 25.0f;
    float volleyDivisor = 35.0f;
    float volleyAimTolerance = 8.0f;
    // Counted in milliseconds from turnTimer's restart; without it a ship that keeps circling
    // could hold the volley back for good.
    int volleyTurnLimit = 1500;  // a turn that never lines up is cut off
    int volleyMillis = 500;
    int volleyShotMillis = 75;
    int volleys = 3;
    int windUpMillis = 400;
    float dashImpulse = 10.0f;
    int dashRestMillis = 400;
    float spinDivisor = 2.0f;
    float spinStep = 1.2f;  // degrees per step
    int spinFireMillis = 400;
    int spinCycleMillis = 1100;
    int spinCycles = 7;
    float retreatImpulse = 7.0f;
    float retreatDamping = 0.985f;
    int retreatShotMillis = 300;
    float backOff = 5.0f;  // the summon's drift, backwards along the heading
    int summonMillis = 1500;
    // Of the 11 calls only the first 5 bring enemies, 4 each and 20 in all; the other 6 just let
    // time pass while the boss drifts away.
    int summonsWithEnemies = 5;
    int summonCalls = 11;
    int heavyPerCall = 4;
    EnemyKind heavyKind = EnemyKind::Heavy;
    float pushReach = 115.0f;
    float pushStrength = 6.0f;
    int pushMillis = 30;
};
constexpr Boss3Tuning kTune{};

// The three cannon groups: their angle from the heading, and where their barrels sit.
struct CannonGroup {
    // In degrees, added to the heading; forward and side are then measured along the resulting
    // direction and at right angles to it.
    float angle;
    float forward;
    float side;
};
constexpr CannonGroup kGroups[3] = {{60.0f, 75.0f, 7.0f}, {-60.0f, 75.0f, -7.0f}, {180.0f, 85.0f, 0.0f}};

// The three barrels of a group, fanned out.
struct Barrel {
    float side;
    float angle;
};
// The outer barrels point 12 degrees outwards, so the shells of one group spread as they fly.
constexpr Barrel kBarrelsOfGroup[3] = {{45.0f, 12.0f}, {0.0f, 0.0f}, {-45.0f, -12.0f}};

// The volleys in turn: how far the heading lies from the ship's direction, so that the group
// that fires faces the ship.
struct Volley {
    float offset;
    int group;
};
// Offset and group angle cancel out to a full turn: -60 + 60 = 0, -180 + 180 = 0, -300 - 60 =
// -360. A change to an angle in kGroups needs the matching change here.
constexpr Volley kVolleyAims[3] = {{-60.0f, 0}, {-180.0f, 2}, {-300.0f, 1}};

const BossBase::Style kStyle{60.0f,
                             {0.6f, 0.4f, 0.1f},
                             6,
                             {0.26f, 0.3f, 0.7f},
                             {0.765625f, 0.1375f, 0.121875f},
                             {0.6805556f, 0.12222222f, 0.108333334f}};

constexpr float kMuzzle[3] = {0.6f, 0.3f, 0.1f};

}  // namespace

EnemyBoss3::EnemyBoss3() : BossBase(EnemyKind::Boss3, kTune.health, kTune.gunKind, kStyle) {}

void EnemyBoss3::InitEnemy() {
    if (TextureAsset* texture = ctx->assets->GetTexture("enemy_boss_3")) {
        std::unique_ptr<Animation> body = texture->GetAnimation(250, 250, 125.0f, 125.0f);
        if (body) {
            body->AddAnimation("idle", 0, 49, 30, true);
            body->PlayAnimation("idle");
            SetSprite(std::move(body));
        }
    }
    health = maxHealth = kTune.health;
    bulletKind = kTune.gunKind;
    radius = kRadius;
    // Zero is never divided by: Attack sets the divisor in each step before Turn uses it.
    turnDivisor = 0.0f;
    turning = true;
    targetRotation = 0.0f;
    arrived = false;
    entered = false;
    EnterState(kVolleys);
    cannonGroup = 0;
    volley = 0;
    spinCount = 0;
    summonCount = 0;
    BecomeCurrentBoss();
}

void EnemyBoss3::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    // While winding up, the boss destroys the enemies it would otherwise push aside.
    ShoveOthers(enemies, State() == kWindUp);
    if (!entered) ChooseEntry();
    if (!arrived) FlyIn();
    // Read after the entry code, because ChooseEntry may just have moved the boss and the angle
    // has to start from its new place.
    const auto [px, py] = gameCore->GetPlayerPosition();
    const float a = AngleTo(x, y, px, py);
    if (arrived) {
        Attack(a);
        Turn(targetRotation, turnDivisor, true);
        // Serves the volleys alone. Volleys clears firing before it leaves its state, so the spin
        // and the retreat, which share shotClock, do not get extra shots from here.
        if (firing && shotClock.ElapsedMillis() >= shotInterval) {
            FireGroup(cannonGroup);
            PlayGunSound(ctx->assets->GetSound("snd_boss3_cannon"));
            shotClock.Restart();
        }
    }
    // Outside the arrived test, so the ship is pushed away during the entry as well.
    if (Distance(x, y, px, py) <= kTune.pushReach && pushClock.ElapsedMillis() >= kTune.pushMillis) {
        gameCore->AddShockwave(x, y, 0.6f, 0.8f);
        Player& ship = *gameCore->thePlayer;
        ship.vx += kTune.pushStrength * CosDeg(a);
        ship.vy += kTune.pushStrength * SinDeg(a);
        pushClock.Restart();
    }
}

void EnemyBoss3::ChooseEntry() {
    const float w = static_cast<float>(ctx->arenaWidth);
    const int side = gameCore->RandomInt(0, 1);
    x = side == 0 ? -kTune.entryOutside : w + kTune.entryOutside;
    y = static_cast<float>(ctx->arenaHeight) / 2.0f;
    arrived = false;
    entryPhase = 0;
    entered = true;
}

// Works in three phases: one kick of speed inwards, coasting until the centre is inside the
// window, then braking. From a speed of 15, a factor of 0.96 per step takes about 123 steps to get
// down to 0.1.
void EnemyBoss3::FlyIn() {
    const float w = static_cast<float>(ctx->arenaWidth);
    switch (entryPhase) {
        case 0:
            rotation = targetRotation = x >= 0.0f ? -180.0f : 0.0f;
            vx += kTune.entrySpeed * CosDeg(rotation);
            vy += kTune.entrySpeed * SinDeg(rotation);
            entryPhase = 1;
            break;
        case 1:
            if (x >= 0.0f && x <= w) entryPhase = 2;
            break;
        default:
            vx *= kTune.entryBrake;
            vy *= kTune.entryBrake;
            if (std::fabs(vx) <= kTune.entryRest) {
                arrived = true;
                vx = vy = 0.0f;
                // The limit on the first volley's turn counts from the arrival, not from the time
                // spent flying in.
                turnTimer.Restart();
            }
            break;
    }
}

float EnemyBoss3::CentreAngle() const {
    return AngleTo(x, y, static_cast<float>(ctx->arenaWidth) / 2.0f,
                   static_cast<float>(ctx->arenaHeight) / 2.0f);
}

// Tests the target a full turn either way too, since the two angles may lie on opposite sides of
// the wrap. Target 5 and heading 358 differ by 353 directly, but 5 + 360 - 358 = 7 is within a
// tolerance of 8.
bool EnemyBoss3::Facing(float target, float tolerance) const {
    return std::fabs(target - rotation) <= tolerance || std::fabs(target - 360.0f - rotation) <= tolerance ||
           std::fabs(target + 360.0f - rotation) <= tolerance;
}

void EnemyBoss3::Attack(float a) {
    // The default for this step; Volleys and Spin replace it with their own value, which therefore
    // does not outlast their state.
    turnDivisor = kTune.baseDivisor;
    switch (State()) {
        case kVolleys:
            Volleys(a);
            break;
        case kWindUp:
            WindUp();
            break;
        case kDash:
            Dash();
            break;
        case kSpin:
            Spin(a);
            break;
        case kRetreat:
            Retreat();
            break;
        default:
            Summon();
            break;
    }
}

// Each volley turns until its group faces the ship or the time limit passes, then fires for 500
// ms. The target keeps following the ship during the fire, and shells 75 ms apart give about six
// rounds.
void EnemyBoss3::Volleys(float a) {
    const Volley& v = kVolleyAims[volley % kTune.volleys];
    targetRotation = WrapDegrees(a + v.offset);
    turnDivisor = kTune.volleyDivisor;
    if (turning && (Facing(targetRotation, kTune.volleyAimTolerance) ||
                    turnTimer.ElapsedMillis() > kTune.volleyTurnLimit)) {
        turning = false;
        stateTimer.Restart();
    }
    if (turning) return;
    if (stateTimer.ElapsedMillis() < kTune.volleyMillis) {
        if (!firing) {
            firing = true;
            shotInterval = kTune.volleyShotMillis;
            cannonGroup = static_cast<std::uint8_t>(v.group);
            // The first round leaves one full shot interval after the volley opens.
            shotClock.Restart();
        }
        return;
    }
    firing = false;
    turning = true;
    turnTimer.Restart();
    if (++volley < kTune.volleys) return;
    volley = 0;
    EnterState(kWindUp);
    stateTimer.Restart();
    targetRotation = CentreAngle();
    turnDivisor = kTune.baseDivisor;
}

void EnemyBoss3::WindUp() {
    if (stateTimer.ElapsedMillis() < kTune.windUpMillis) return;
    // Computed afresh, as the boss may have moved since the wind-up began; the impulse and the
    // heading then agree on the centre.
    targetRotation = CentreAngle();
    AddImpulse(kTune.dashImpulse, targetRotation);
    EnterState(kDash);
    stateTimer.Restart();
    // Remembers the starting half, 1 for right and 0 for left, so that Dash can tell when the
    // middle has been crossed.
    crossSide = x >= static_cast<float>(ctx->arenaWidth) / 2.0f ? 1 : 0;
}

void EnemyBoss3::Dash() {
    const float mid = static_cast<float>(ctx->arenaWidth) / 2.0f;
    if ((crossSide == 0 && x >= mid) || (crossSide == 1 && x <= mid)) {
        vx = vy = 0.0f;
        stateTimer.Restart();
        // The value 2 means stopped: the crossing test no longer matches, and the rest is timed
        // from the restart just above.
        crossSide = 2;
    }
    if (crossSide == 2 && stateTimer.ElapsedMillis() >= kTune.dashRestMillis) EnterState(kSpin);
}

void EnemyBoss3::Spin(float a) {
    turnDivisor = kTune.spinDivisor;
    // Advances the target itself rather than the heading; the divisor of 2 keeps the hull close
    // behind it.
    targetRotation = WrapDegrees(targetRotation + kTune.spinStep);
    // The spin timer runs on from the last cycle, so the first cycle is counted at once.
    if (spinTimer.ElapsedMillis() > kTune.spinFireMillis) {
        // Each cycle of 1100 ms has 400 ms of fire followed by a pause. With the first count made
        // at once, the seventh comes after six bursts, about 6.6 seconds later.
        if (spinTimer.ElapsedMillis() < kTune.spinCycleMillis) return;
        spinTimer.Restart();
        if (++spinCount < kTune.spinCycles) return;
        EnterState(kRetreat);
        spinCount = 0;
        // Pushes the boss directly away from the ship, while the target heading set below keeps
        // its nose towards where the ship is now.
        AddImpulse(kTune.retreatImpulse, WrapDegrees(a - 180.0f));
        turnDivisor = kTune.baseDivisor;
        targetRotation = a;
        return;
    }
    shotInterval = kTune.volleyShotMillis;
    if (shotClock.ElapsedMillis() < kTune.volleyShotMillis) return;
    for (int g = 0; g < 3; ++g) FireGroup(g);
    PlayGunSound(ctx->assets->GetSound("snd_boss3_cannon"));
    shotClock.Restart();
}

void EnemyBoss3::Retreat() {
    shotInterval = kTune.retreatShotMillis;
    vx *= kTune.retreatDamping;
    vy *= kTune.retreatDamping;
    if (shotClock.ElapsedMillis() < kTune.retreatShotMillis) return;
    // Here cannonGroup counts single barrels, not groups: 4 means the middle barrel of group 1.
    FireBarrel(cannonGroup, kTune.homingKind);
    PlayGunSound(ctx->assets->GetSound("snd_boss3_cannon"));
    if (++cannonGroup >= kBarrels) {
        cannonGroup = 0;
        EnterState(kSummon);
        // Retreat's damping no longer applies once the state has changed, so this backward speed
        // is not braked by Summon.
        vx -= kTune.backOff * CosDeg(rotation);
        vy -= kTune.backOff * SinDeg(rotation);
        stateTimer.Restart();
    }
    shotClock.Restart();
}

void EnemyBoss3::Summon() {
    if (stateTimer.ElapsedMillis() < kTune.summonMillis) return;
    if (summonCount < kTune.summonsWithEnemies)
        for (int i = 0; i < kTune.heavyPerCall; ++i) gameCore->QueueEnemy(kTune.heavyKind);
    if (++summonCount >= kTune.summonCalls) {
        // Gone off the field by now: fly in again from a side.
        entered = false;
        EnterState(kVolleys);
        summonCount = 0;
        arrived = false;
    }
    stateTimer.Restart();
}

// The index counts through the barrels group by group: 5 is group 1, barrel 2, which fires at
// heading - 60 - 12 from 75 ahead and -7 - 45 = -52 to the side.
void EnemyBoss3::FireBarrel(int index, BulletKind shotKind) {
    const CannonGroup& group = kGroups[(index / 3) % 3];
    const Barrel& barrel = kBarrelsOfGroup[index % 3];
    const float f = rotation + group.angle;
    Shoot(shotKind, f + barrel.angle, group.forward, group.side + barrel.side);
    // The flash sits a little beside the shell's start, on the base angle of the group.
    const float across = group.side + barrel.side + (barrel.side >= 0.0f ? 5.0f : -5.0f);
    const float mx = x + group.forward * CosDeg(f) + across * CosDeg(f + 90.0f);
    const float my = y + group.forward * SinDeg(f) + across * SinDeg(f + 90.0f);
    GameCore& g = *gameCore;
    g.PlayGlow(Effects::kShellMuzzleFlash, mx, my);
    g.PlaySpray(Effects::kShellMuzzle, mx, my, f + barrel.angle);
}

void EnemyBoss3::FireGroup(int group) {
    // Turns a group number into its three barrel indices: group 2 fires 6, 7 and 8.
    for (int b = 0; b < 3; ++b) FireBarrel(3 * group + b, kTune.gunKind);
}

}  // namespace KE
