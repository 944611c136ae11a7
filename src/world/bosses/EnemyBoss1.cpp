/*
 * Runs the boss as two independent machines, a gun that alternates between waiting and bursts, and
 * a fall that ends in a landing and then stomps. UpdateAI measures the angle and distance to the
 * ship once, turns the hull, then steps the gun and last the descent. That order matters, because
 * the descent overwrites the heading while the boss is falling. Both machines report through the
 * same EnterState, so State() holds whichever change came last and nothing here steers by it;
 * landed, entered and firing do that.
 */
#include "world/bosses/EnemyBoss1.h"

#include "assets/TextureAsset.h"
#include "assets/AssetManager.h"
#include <SFML/Graphics.hpp>

#include "assets/AssetManager.h"
#include "world/WorldContext.h"
#include "world/EffectRecipes.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "world/Player.h"

namespace KE {

namespace {

struct Boss1Tuning {
    EnemyKind kind;
    float health;
    BulletKind bulletKind;
    // Sprite sheet.
    int frameSize;
    float frameOrigin;
    int idleLastFrame;
    int idleFrameMillis;
    // Entry and descent.
    float entryX, entryY;
    float landingHeight;  // fraction of the logical height where the fall ends
    float fallAcceleration;
    // Touchdown and stomp.
    float touchdownReach;
    float touchdownPush;
    float stompReach;
    float stompPush;
    int stompSettleMillis;  // after a touchdown before the first stomp
    int stompIntervalMillis;
    // Aim and gun.
    float aimDivisor;
    int firstWaitMin, firstWaitMax;
    int burstMin, burstMax;
    int waitMin, waitMax;
    int shotIntervalMillis;
    float barrelForward;
    float barrelSide;
    float recoil;
};

// The values are matched to the fields by position alone, so a field added or moved above needs
// the same change here; two swapped floats would still compile.
constexpr Boss1Tuning kTune{
    EnemyKind::Boss1, 15000.0f, BulletKind::Boss1,  // kind, health, bullet
    300,    150.0f,   24,     30,             // sheet
    800.0f, -500.0f,  0.39f,  0.95f,          // entry, descent
    150.0f, 3.75f,    130.0f, 8.0f,  500, 20, // touchdown, stomp
    20.0f,  1000,     3000,   600,   900,  700, 3000, 70, 75.0f, 66.0f, 5.0f,  // gun
};

// The look of its hits and its death: rust-red fire over the blue sparks every hit throws.
const BossBase::Style kStyle{
    60.0f,
    {0.6f, 0.4f, 0.1f},
    15,
    {0.26f, 0.3f, 0.7f},
    {0.67f, 0.4f, 0.35f},
    {0.469f, 0.28f, 0.24499999f},
};

struct GlowLook {
    float r, g, b;
    float scaleY;
    float fade;
    int delay;
};
constexpr GlowLook kMuzzle{0.6f, 0.3f, 0.1f, 1.0f, 6.0f, 0};
// The flash's size is this base plus a random extra bounded by the jitter, drawn anew for each
// shot.
constexpr float kMuzzleSizeBase = 120.0f;
constexpr int kMuzzleSizeJitter = 25;

struct Ring {
    float strength, speed;
};
constexpr Ring kTouchdownRing{0.5f, 0.3f};
constexpr Ring kStompRing{0.6f, 0.8f};

}  // namespace

EnemyBoss1::EnemyBoss1() : BossBase(kTune.kind, kTune.health, kTune.bulletKind, kStyle) {}

// Without the texture or its animation the boss gets no sprite here but is still set up in full.
// Clearing entered makes the next UpdateAI put it back at the entry point and start the descent
// state.
void EnemyBoss1::InitEnemy() {
    if (TextureAsset* texture = ctx->assets->GetTexture("enemy_boss_1")) {
        auto animation = texture->GetAnimation(kTune.frameSize, kTune.frameSize, kTune.frameOrigin, kTune.frameOrigin);
        if (animation) {
            animation->AddAnimation("idle", 0, kTune.idleLastFrame, kTune.idleFrameMillis, true);
            animation->PlayAnimation("idle");
            SetSprite(std::move(animation));
        }
    }
    health = maxHealth = kTune.health;
    bulletKind = kTune.bulletKind;
    radius = kRadius;
    // The first wait is drawn from a longer range, 1000 to 3000 ms, than the 700 to 3000 ms
    // between later bursts.
    phaseDuration = gameCore->RandomInt(kTune.firstWaitMin, kTune.firstWaitMax);
    landed = entered = gunSide = false;
    BecomeCurrentBoss();
    gatlingSound = ctx->assets->GetSound("snd_boss1_gatling");
}

void EnemyBoss1::UpdateAI(std::vector<std::unique_ptr<EnemyBase>>& enemies) {
    (void)enemies;  // it stands its ground: no shoving of others
    if (!entered) {
        // Wherever the world put it, it comes in from above the middle of the window.
        x = kTune.entryX;
        y = kTune.entryY;
        entered = true;
        EnterState(kDescending);
    }
    const auto [px, py] = gameCore->GetPlayerPosition();
    // Measured after the entry placement, so the first step already aims from the entry point. The
    // angle points from boss to ship, which lets UpdateDescent use it directly as the direction of
    // its pushes.
    const float a = AngleTo(x, y, px, py);
    const float d = Distance(x, y, px, py);
    // Each step closes a twentieth of the gap: with the ship 40 degrees off the heading, the hull
    // turns by 2.
    Turn(a, kTune.aimDivisor, false);
    UpdateGun();
    UpdateDescent(a, d);
}

void EnemyBoss1::UpdateGun() {
    GameCore& g = *gameCore;
    if (!firing) {
        // phaseClock and phaseDuration serve both the wait and the burst, so each change of phase
        // must draw a new duration and restart the clock.
        if (phaseClock.ElapsedMillis() < phaseDuration) return;
        phaseDuration = g.RandomInt(kTune.burstMin, kTune.burstMax);
        StartPhase();
        shotInterval = kTune.shotIntervalMillis;
        phaseClock.Restart();
        EnterState(kBurst);
        return;
    }
    // At 70 ms a shot, a burst of 600 to 900 ms gives roughly 8 to 12 shots, fewer if the steps
    // are long.
    if (shotClock.ElapsedMillis() >= shotInterval) {
        const float side = gunSide ? -kTune.barrelSide : kTune.barrelSide;
        // The heading is kept from before the recoil, so the bullet and its flash share one
        // direction.
        const float r = rotation;
        Shoot(bulletKind, r, kTune.barrelForward, side);
        PlayGunSound(gatlingSound);
        const float size = static_cast<float>(g.RandomInt(0, kMuzzleSizeJitter)) + kMuzzleSizeBase;
        // The muzzle lies 75 ahead and 66 to the side. Facing down (r = 90) with gunSide false,
        // that is (x - 66, y + 75).
        g.AddGlow(GlowSpot(x + kTune.barrelForward * CosDeg(r) + side * CosDeg(r + 90.0f),
                           y + kTune.barrelForward * SinDeg(r) + side * SinDeg(r + 90.0f), size,
                           {kMuzzle.r, kMuzzle.g, kMuzzle.b})
                      .Scale(1, kMuzzle.scaleY)
                      .Fade(kMuzzle.fade)
                      .Delay(kMuzzle.delay));
        // The barrel's kick swings the hull away from the side that fired; the aim pulls it back.
        rotation = gunSide ? r - kTune.recoil : r + kTune.recoil;
        gunSide = !gunSide;
        shotClock.Restart();
    }
    // Checked after the shot, so one that falls due in the burst's last step is still fired.
    if (phaseClock.ElapsedMillis() >= phaseDuration) {
        EndPhase();
        phaseDuration = g.RandomInt(kTune.waitMin, kTune.waitMax);
        phaseClock.Restart();
        EnterState(kWaiting);
    }
}

void EnemyBoss1::UpdateDescent(float a, float d) {
    GameCore& g = *gameCore;
    Player& player = *g.thePlayer;
    if (landed) {
        if (landingClock.ElapsedMillis() < kTune.stompSettleMillis) return;
        // The interval limits the push to one per 20 ms while the ship stays within 130, so the
        // impulses add up quickly.
        if (d <= kTune.stompReach && stompClock.ElapsedMillis() >= kTune.stompIntervalMillis) {
            g.AddShockwave(x, y, kStompRing.strength, kStompRing.speed);
            player.AddImpulse(kTune.stompPush, a);
            stompClock.Restart();
        }
        return;
    }
    // The landing line scales with the arena: a height of 1000 puts it at 390.
    const float floor = kTune.landingHeight * static_cast<float>(ctx->arenaHeight);
    if (y < floor) {
        // This discards the turn and recoil of the same step, which keeps the nose pointing down
        // throughout the fall.
        rotation = 90.0f;
        vy += kTune.fallAcceleration;  // straight down, gaining speed every step
        g.PlaySpray(Effects::kBoss1Exhaust, x, y);
    } else if (vy > 0.0f) {
        // The boss stops where this step finds it, which may be a little below the line, as y is
        // not snapped back. Setting landed sends later calls into the stomp branch, so the
        // touchdown happens once.
        vx = vy = 0.0f;
        ctx->effects->ShakeScreen();
        landed = true;
        EnterState(kLanded);
        g.AddShockwave(x, y, kTouchdownRing.strength, kTouchdownRing.speed);
        // The distance is the one UpdateAI measured at the start of this step; a ship further away
        // than 150 sees the ring but is not pushed.
        if (d <= kTune.touchdownReach) {
            player.AddImpulse(kTune.touchdownPush, a);
            stompClock.Restart();
            landingClock.Restart();
        }
    }
}

}  // namespace KE
