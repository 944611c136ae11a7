/*
 * Runs one game over a GameCore: the ship's controls and weapons, lives and checkpoints, the
 * upgrades bosses leave, and the death and victory endings. Step drives it in an order that
 * matters: the clock ticks, the controls act, the ship's effects and the waves advance, the
 * world's objects move and collide, and the outcome is judged last. Attach has to come before
 * NewGame and Step, which work through the ship pointer it stores. NewGame resets the whole game,
 * while ResetAttempt resets one attempt and keeps lives, checkpoint and upgrades.
 */
#include "world/GameSession.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "assets/Animation.h"
#include "assets/AssetManager.h"
#include "base/GameMath.h"
#include "world/GameCore.h"
#include "world/EffectRecipes.h"
#include "world/Player.h"
#include "world/ShipControls.h"
#include "world/ParticleManager.h"
#include "world/WorldContext.h"
#include "world/bullets/BulletBase.h"
#include "world/enemies/EnemyBase.h"

namespace KE {

namespace {
// The controls and weapons.
constexpr float kPush = 0.3f;
constexpr float kMaxSpeed = 2.5f;
constexpr float kGlide = 0.96f;
// Applied on every step without focus, on top of the glide in Steer, which acts on every second
// step. Over 120 steps this factor alone leaves about 9% of the speed.
constexpr float kUnfocusedGlide = 0.98f;
constexpr std::int64_t kStepsPerPush = 2;
// For this long after a charge Steer takes no push, so the charge's impulse is slowed by the glide
// and not by the controls.
constexpr std::int64_t kChargeLockMillis = 600;
constexpr std::int64_t kChargeRecoverMillis = 5000;
constexpr float kChargeImpulse = 11.0f;
constexpr std::int64_t kLaserMillis = 75;
constexpr std::int64_t kFastLaserMillis = 60;
constexpr int kNovaDamage = 500;
constexpr float kNovaLeech = 40.0f;
constexpr std::int64_t kArrivalMillis = 999;
constexpr std::int64_t kUpgradeBannerMillis = 8000;
constexpr std::int64_t kDeathScreenMillis = 30000;
constexpr std::int64_t kVictoryScreenMillis = 30000;
constexpr int kStartLives = 3;
constexpr float kStartEnergy = 50.0f;

// The ship's own effects. What they look like is in their recipes (world/EffectRecipes);
// here is what the session plays them by. Their random numbers are drawn in the order of the
// code that plays them: that order is part of the game, as every later draw depends on it.

// The arrival's shock wave.
struct ArrivalTuning {
    float shockStrength = 4.0f, shockSpeed = 1.0f;
};
constexpr ArrivalTuning kArrival{};

// The charge's trail: a spray a step, swept from side to side behind the ship.
struct ChargeTrailTuning {
    float sweepRate = 5.0f;      // the sweep's phase moves by this (radians) a step
    float sweepDegrees = 45.0f;  // to either side of straight behind
    float stopSpeed = 4.0f;      // the trail ends once the ship is this slow on both axes
};
constexpr ChargeTrailTuning kChargeTrail{};

// The shield's break: its shock wave, and the shield's two halves flaring from 0 and 180
// degrees.
struct ShieldBreakTuning {
    float shockStrength = 1.2f, shockSpeed = 0.5f;
    float phaseSpeed = 150.0f;
};
constexpr ShieldBreakTuning kShieldBreak{};

// The shifted copies of h make the result depend on the order of the values, not just on the
// values. The sums are unsigned, so they wrap by definition.
std::uint64_t MixInto(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}

// Where log lines go when the world has no log (tests without a core).
std::ostream& NullLog() {
    // A stream without a buffer discards what is written to it, so callers can log without testing
    // for a log.
    static std::ostream sink(nullptr);
    return sink;
}
}  // namespace

std::ostream& GameSession::Log() { return mWorld.ctx && mWorld.ctx->log ? *mWorld.ctx->log : NullLog(); }

void GameSession::SnapShownValues() {
    mShownHealth = mPlayer->health;
    mShownShield = mPlayer->shield;
    mShownEnergy = mPlayer->energy;
}

// The ship has to exist by now. mPlayer is borrowed from the world, so replacing thePlayer calls
// for another Attach.
void GameSession::Attach() {
    mPlayer = mWorld.thePlayer.get();
    SnapShownValues();
    mPlayer->x = static_cast<float>(mWorld.ctx->arenaWidth) / 2.0f;
    mPlayer->y = static_cast<float>(mWorld.ctx->arenaHeight) / 2.0f;
    mPlayer->bulletKind = BulletKind::PlayerLaser;
    mFlakSound = mWorld.ctx->assets->GetSound("snd_flak");
    mLaserSound = mWorld.ctx->assets->GetSound("snd_player_laser");
}

void GameSession::NewGame(std::uint32_t seed) {
    mWorld.SetSeed(seed);
    mWorld.Clear();
    mWorld.waveNumber = 0;
    mUpgradeMessage = false;
    mLives = kStartLives;
    mCheckpoint = 0;
    mLeaveRequested = false;
    mSteps = 0;
    mBossFell = false;
    mStartWave = 1;
    mKillsBefore = mContinues = mBossesBeaten = 0;
    ResetAttempt();
    // Snapped after the reset, so the bars start at the new values. A continue skips this, and its
    // bars ease over from the old ones.
    SnapShownValues();
    mDoubleLasers = mChargeUnlocked = mFastLaser = false;
    mPlayer->bulletKind = BulletKind::PlayerLaser;
}

void GameSession::Step(bool paused, bool focus, sf::Vector2i aim, ShipControls& controls) {
    mWorld.UpdateMusic();
    mBossFell = false;
    // The music goes on during a pause, but the world's clock and mSteps stand still, so a pause
    // uses up no time on that clock.
    if (paused) return;
    // Objects made in this step start their timers on this world's clock.
    const WorldClock::Scope clockScope(mWorld.Clock());
    mWorld.TickClock();
    if (mWorld.ctx && mWorld.ctx->particles && mWorld.ctx->particles->HasSystems()) mWorld.ctx->particles->Update();
    Control(controls);
    Player& p = *mPlayer;
    if (!focus) {
        p.vx *= kUnfocusedGlide;
        p.vy *= kUnfocusedGlide;
    }
    UpdateNova();
    UpdateChargeTrail();
    UpdateArrival();
    if (p.health > 0.0f && !mVictory) mWorld.UpdateWaves();
    p.Update();
    UpdateShieldBreak();
    UpdateShownValues();
    mWorld.UpdateDropItems();
    // Aimed from the place the ship has just moved to. The controls earlier in this step still
    // used the rotation set in the step before.
    mAimAngle = AngleTo(p.x, p.y, static_cast<float>(aim.x), static_cast<float>(aim.y));
    p.rotation = mAimAngle;
    mWorld.StepObjects();
    FireLaser();
    // Refilled after the collisions and before UpdateDeathAndVictory, so damage taken in this step
    // never counts as a death.
    if (mUndying) p.health = p.maxHealth;
    if (mWorld.TakeBossDestroyed()) {
        OnBossDestroyed();
        mBossFell = true;
    }
    UpdateDeathAndVictory();
    ++mSteps;
}

void GameSession::OnBossDestroyed() {
    ++mBossesBeaten;
    mUpgradeMessage = true;
    mUpgradeTimer.Restart();
    const int wave = mWorld.waveNumber;
    // The checkpoint is the wave number a continue goes back to, so it moves only at the listed
    // boss waves.
    if (std::find(std::begin(kBossWaves), std::end(kBossWaves), wave) != std::end(kBossWaves)) mCheckpoint = wave;
    ApplyUpgrade(wave);
    // mVictory is set before UpdateDeathAndVictory runs in this same step. That method then
    // returns ahead of its health test, so a ship without health is not marked dead after all.
    if (wave == 200) {
        mUpgradeMessage = false;
        mVictory = true;
        // A ship lost in the step that killed the last boss still wins.
        mDead = false;
        mVictoryTimer.Restart();
    }
    // The other enemies stay in the list, with no health left and set to explode; nothing is
    // erased here.
    for (auto& enemy : mWorld.enemies) {
        enemy->health = 0.0f;
        enemy->explodeOnDeath = true;
    }
}

void GameSession::Control(ShipControls& controls) {
    // The ship's push and glide act on every other step: the ship answers its controls 60 times
    // a second, the rate its handling was tuned at, whatever the frame rate. Presses are taken
    // on every step.
    if (mSteps % kStepsPerPush == 0) Steer(controls);
    ControlWeapons(controls);
}

namespace {
// The share of the full push a held movement gives (a leaning stick pushes less, and the ship
// tops out slower); a key gives all of it.
float PushShare(const ShipControls& controls, ShipControl control) {
    return static_cast<float>(controls.Push(control)) / static_cast<float>(ShipControls::kFullPush);
}

// One way's push (up or down, left or right): the first control held whose ship is under its
// top speed pushes along `angle`'s axis. The share it pushed with, 0 when none did.
float PushAlong(Player& p, float speed, const ShipControls& controls, ShipControl back, ShipControl ahead,
                float angle) {
    // The order decides who wins when both are held: up before down, left before right. The second
    // gets its turn only if the first cannot push.
    const ShipControl ways[] = {back, ahead};
    for (int i = 0; i < 2; ++i) {
        if (!controls.Held(ways[i])) continue;
        const float share = PushShare(controls, ways[i]);
        // The test ignores direction, so a ship at or over its top speed is not pushed backwards
        // either; the glide has to slow it first. A stick at half push has a top speed of 1.25.
        if (std::fabs(speed) >= kMaxSpeed * share) continue;
        p.AddImpulse(i == 0 ? -kPush * share : kPush * share, angle);
        return share;
    }
    return 0.0f;
}
}  // namespace

void GameSession::Steer(ShipControls& controls) {
    Player& p = *mPlayer;
    bool pushed = false;
    if (mIntroDone && p.health > 0.0f && mChargeTimer.ElapsedMillis() >= kChargeLockMillis) {
        // Both speeds are read before either push, so the vertical impulse cannot influence the
        // horizontal test.
        const float vx = p.vx, vy = p.vy;
        // Each way's top speed is its push's share of the full one.
        const float shareY = PushAlong(p, vy, controls, ShipControl::MoveUp, ShipControl::MoveDown, 90.0f);
        // The last push can overshoot: from rest, nine full pushes of 0.3 would give 2.7, and this
        // holds the ship at 2.5. An axis that was not pushed is left unclamped, which lets a
        // charge exceed the top speed.
        if (shareY > 0.0f) p.vy = Clamp(p.vy, -kMaxSpeed * shareY, kMaxSpeed * shareY);
        const float shareX = PushAlong(p, vx, controls, ShipControl::MoveLeft, ShipControl::MoveRight, 0.0f);
        if (shareX > 0.0f) p.vx = Clamp(p.vx, -kMaxSpeed * shareX, kMaxSpeed * shareX);
        pushed = shareY > 0.0f || shareX > 0.0f;
    }
    // A push on either axis spares both from the glide in this step.
    if (!pushed) {
        p.vx *= kGlide;
        p.vy *= kGlide;
    }
}

void GameSession::ControlWeapons(ShipControls& controls) {
    Player& p = *mPlayer;
    if (p.health <= 0.0f) {
        if (p.sprite) p.sprite->PlayAnimation("close");
        mFiring = mShipOpen = false;
    }
    // Take comes last in the condition, so it is called only when the ship can open. The shots
    // themselves are fired by FireLaser while mFiring is set.
    if (mIntroDone && !mDead && !mShipOpen && controls.Take(ShipControl::Laser)) {
        if (p.sprite) p.sprite->PlayAnimation("open");
        mFiring = mShipOpen = true;
    }
    if (mShipOpen && !mDead && !controls.Held(ShipControl::Laser)) {
        if (p.sprite) p.sprite->PlayAnimation("close");
        mFiring = mShipOpen = false;
    }
    // Take is asked before the energy test, so a press made with too little energy is still taken.
    // The charge below treats a press made during its recovery the same way.
    if (mIntroDone && !mDead && controls.Take(ShipControl::MiniNova) && p.energy >= kMiniNovaCost) {
        auto mini = BulletBase::Create(BulletKind::Mininova, p.x, p.y, p.rotation);
        if (mini) mWorld.AddBullet(std::move(mini), &p);
        if (mFlakSound) mFlakSound->Play(100.0f, 1.0f);
        p.AddEnergy(-kMiniNovaCost);
    }
    if (mIntroDone && mChargeUnlocked && controls.Take(ShipControl::Charge) &&
        mChargeTimer.ElapsedMillis() >= kChargeRecoverMillis) {
        p.AddImpulse(kChargeImpulse, p.rotation);
        mChargeTimer.Restart();
        mTrailActive = true;
    }
    // Taken once and kept, because the same press can start a nova, continue after a death or
    // leave after a victory. The death blast needs neither a press nor energy, and mDeathBlastDone
    // limits it to one per death.
    const bool space = controls.Take(ShipControl::Nova);
    if ((space && !mNovaActive && p.energy >= kNovaCost && !mVictory) || (p.health <= 0.0f && !mDeathBlastDone))
        StartNova();
    if (mDead && space) ContinueOrEnd();
    else if (mVictory && space) mLeaveRequested = true;
}

// Meant to follow NewGame, which would reset all of this. The wave is held to 1 to 200, and
// waveNumber is set one below it, so 120 stores 119.
void GameSession::StartAtWave(int wave) {
    wave = std::clamp(wave, 1, 200);
    mStartWave = wave;
    for (int boss : kBossWaves) {
        // Relies on kBossWaves being in ascending order. Starting at a boss wave does not grant
        // that boss's own upgrade, since only earlier ones count.
        if (boss >= wave) break;
        mCheckpoint = boss;
        ApplyUpgrade(boss);
    }
    mWorld.waveNumber = wave - 1;
    Log() << "GameArcade::StartAtWave() Starting at wave " << wave << std::endl;
}

// Upgrades only add up; NewGame is what takes them away. A wave without a case changes nothing, so
// any boss wave can be passed in.
void GameSession::ApplyUpgrade(int bossWave) {
    switch (bossWave) {
        case 50:
            mDoubleLasers = true;
            break;
        case 100:
            mChargeUnlocked = true;
            break;
        case 150:
            mFastLaser = true;
            mPlayer->bulletKind = BulletKind::PlayerFastLaser;
            break;
        default:
            break;
    }
}

void GameSession::ResetAttempt() {
    mDead = false;
    mPlayer->health = mPlayer->maxHealth;
    mPlayer->shield = mPlayer->maxShield;
    mPlayer->energy = kStartEnergy;
    mLastShield = mPlayer->shield;
    if (mPlayer->sprite) mPlayer->sprite->PlayAnimation("idle");
    mPlayer->x = static_cast<float>(mWorld.ctx->arenaWidth) / 2.0f;
    mPlayer->y = static_cast<float>(mWorld.ctx->arenaHeight) / 2.0f;
    mPlayer->vx = mPlayer->vy = 0.0f;
    mPlayer->flash = 0.0f;
    mPlayer->shieldFlashes.clear();
    mWorld.Clear();
    mNovaRadius = 0.0f;
    mTrailPhase = 0.0f;
    mNovaActive = false;
    mTrailActive = false;
    mNovaHits.clear();
    mFlash = 0.0f;
    mFiring = mShipOpen = false;
    mDeathBlastDone = false;
    mIntroTimer.Restart();
    mIntroDone = false;
    // The world's Clear keeps the kill count, so it is zeroed here. ContinueOrEnd has to save it
    // before calling this method.
    mWorld.killCount = 0;
    mVictory = false;
}

void GameSession::StartNova() {
    Player& p = *mPlayer;
    GameCore& g = mWorld;
    mNovaRadius = 0.0f;
    mNovaActive = true;
    mFlash = 100.0f;
    // The centre is fixed at the start, so the ring does not follow the ship. The emptied hit list
    // lets this nova strike enemies that an earlier one has already hit.
    mNovaCentreX = p.x;
    mNovaCentreY = p.y;
    mNovaHits.clear();
    p.AddEnergy(-kNovaCost);
    g.AddShockwave(p.x, p.y, 4.0f, 0.7f);
    g.PlaySpray(Effects::kNovaBurst, p.x, p.y);
    mWorld.ctx->effects->ShakeScreen();
    // The first nova of a ship without health is its death blast: it gets a second burst in place
    // of the nova sound. UpdateDeathAndVictory clears the flag at the end of the fatal step, so
    // the blast comes with the next step's controls.
    if (p.health > 0.0f || mDeathBlastDone) {
        if (SoundAsset* sound = mWorld.ctx->assets->GetSound("snd_bignova")) sound->Play(90.0f, 1.0f);
    } else {
        mDeathBlastDone = true;
        g.PlaySpray(Effects::kDeathBlastBurst, p.x, p.y);
    }
}

void GameSession::UpdateNova() {
    if (mNovaActive) {
        if (mNovaRadius < kNovaMaxRadius) {
            // The ring grows by 1.69 in its first step and ever more slowly as it nears 220.
            // kNovaMaxRadius has to stay below 220, or the nova would never end.
            mNovaRadius += (220.0f - mNovaRadius) / 130.0f;
            mWorld.NovaSweep(mNovaRadius, mNovaHits, kNovaDamage, mDead ? 0.0f : kNovaLeech, mNovaCentreX,
                                 mNovaCentreY);
        } else {
            mNovaActive = false;
            mNovaHits.clear();
        }
    }
    // Eases toward -3.5 rather than 0, so the flash really gets to zero: from 100 it goes to about
    // 97.4 and is gone after some 134 steps.
    if (mFlash > 0.0f) mFlash = std::max(mFlash + (-3.5f - mFlash) / 40.0f, 0.0f);
}

void GameSession::UpdateChargeTrail() {
    if (!mTrailActive) return;
    Player& p = *mPlayer;
    GameCore& g = mWorld;
    const ChargeTrailTuning& t = kChargeTrail;
    mTrailPhase += 1.0f;
    // The phase counts steps and the cosine takes radians: step 1 gives cos(5), about 0.28 or 12.8
    // degrees to one side, and step 2 gives cos(10), about -0.84 or 37.8 degrees to the other.
    const float wave = std::cos(t.sweepRate * mTrailPhase);
    g.PlaySpray(Effects::kChargeTrail, p.x, p.y, p.rotation, {t.sweepDegrees * wave, std::fabs(wave)});
    if (std::fabs(p.vx) <= t.stopSpeed && std::fabs(p.vy) <= t.stopSpeed) {
        mTrailActive = false;
        mTrailPhase = 0.0f;
    }
}

// Runs once per attempt. Until it sets mIntroDone, the ship takes no pushes, laser, mini nova or
// charge.
void GameSession::UpdateArrival() {
    if (mIntroDone || mIntroTimer.ElapsedMillis() <= kArrivalMillis) return;
    Player& p = *mPlayer;
    GameCore& g = mWorld;
    const ArrivalTuning& t = kArrival;
    g.PlaySpray(Effects::kArrival, p.x, p.y);
    mWorld.ctx->effects->ShakeScreen();
    g.AddShockwave(p.x, p.y, t.shockStrength, t.shockSpeed);
    if (SoundAsset* sound = mWorld.ctx->assets->GetSound("snd_boss_death")) sound->Play(100.0f, 1.0f);
    mIntroDone = true;
}

void GameSession::UpdateShieldBreak() {
    Player& p = *mPlayer;
    // Compares with the shield recorded by UpdateShownValues, which therefore has to run after
    // this method. The break then plays once, and only when the shield is exactly zero.
    if (!(p.shield < mLastShield && p.shield == 0.0f)) return;
    GameCore& g = mWorld;
    const ShieldBreakTuning& t = kShieldBreak;
    g.AddShockwave(p.x, p.y, t.shockStrength, t.shockSpeed);
    g.PlayGlow(Effects::kShieldBreakFlash, p.x, p.y);
    p.SetShieldPhase(0.0f, t.phaseSpeed);
    p.SetShieldPhase(180.0f, t.phaseSpeed);
    g.PlaySpray(Effects::kShieldBreak, p.x, p.y);
}

void GameSession::UpdateShownValues() {
    Player& p = *mPlayer;
    const float previousEnergy = mShownEnergy;
    mLastShield = p.shield;
    mShownHealth += (p.health - mShownHealth) / 9.0f;
    mShownShield += (p.shield - mShownShield) / 9.0f;
    mShownEnergy += (p.energy - mShownEnergy) * 0.0625f;
    // Easing alone only creeps toward its target. Without this snap, an energy of exactly 100
    // might never bring the shown value to 100 and trigger the message below.
    if (std::fabs(p.energy - mShownEnergy) < 0.005f) mShownEnergy = p.energy;
    if (previousEnergy < 100.0f && mShownEnergy >= 100.0f) {
        mWorld.ShowMessage("Energy Overdrive!");
    } else if (mChargeUnlocked) {
        const std::int64_t t = mChargeTimer.ElapsedMillis();
        // The window is wide enough for a step to land in it, and every step that does asks for
        // the message again. Overdrive has priority when both fall in one step.
        if (t >= kChargeRecoverMillis && t <= kChargeRecoverMillis + 49) mWorld.ShowMessage("Charge Available!");
    }
}

void GameSession::FireLaser() {
    const std::int64_t interval = mFastLaser ? kFastLaserMillis : kLaserMillis;
    if (!mFiring || mFireTimer.ElapsedMillis() < interval) return;
    Player& p = *mPlayer;
    GameCore& g = mWorld;
    mFireTimer.Restart();
    if (mDoubleLasers) {
        // Each shot strays by up to 2 degrees around its own side, so one leaves between -4 and 0
        // degrees from the aim and the other between 0 and 4.
        const float u1 = g.RandomFloat(-2.0f, 2.0f);
        p.Shoot(p.bulletKind, p.rotation + u1 - 2.0f, 0.0f, 0.0f);
        const float u2 = g.RandomFloat(-2.0f, 2.0f);
        p.Shoot(p.bulletKind, p.rotation + u2 + 2.0f, 0.0f, 0.0f);
    } else {
        p.Shoot(p.bulletKind, p.rotation + g.RandomFloat(-2.0f, 2.0f), 0.0f, 0.0f);
    }
    // Drawn one statement at a time to fix their order, and before the test for the sound, so a
    // world without sounds draws the same numbers.
    const float volume = g.RandomFloat(10.0f, 12.0f);
    const float pitch = g.RandomFloat(0.9f, 1.1f);
    const int k = g.RandomInt(-20, 20);
    if (mLaserSound) {
        mLaserSound->Play(volume, pitch);
        mLaserSound->SetPosition(static_cast<float>(k) / 100.0f, 0.0f, 0.0f);
    }
}

int GameSession::GameKills() const { return mKillsBefore + mWorld.killCount; }

// A life is paid at death, not here. Starting with 3, the first two deaths leave 2 and 1 and allow
// a continue; the third leaves 0 and ends the game.
void GameSession::ContinueOrEnd() {
    if (mLives > 0) {
        // Kills are banked before the reset zeroes them: with 120 from earlier attempts and 30 in
        // this one, GameKills stays at 150.
        mKillsBefore += mWorld.killCount;
        ++mContinues;
        ResetAttempt();
        mWorld.waveNumber = mCheckpoint;
    } else {
        mLeaveRequested = true;
    }
}

void GameSession::UpdateDeathAndVictory() {
    if (mUpgradeMessage && mUpgradeTimer.ElapsedMillis() >= kUpgradeBannerMillis) mUpgradeMessage = false;
    if (mVictory) {
        if (mVictoryTimer.ElapsedMillis() >= kVictoryScreenMillis) mLeaveRequested = true;
        return;
    }
    // mDead makes this a single event, so one death costs one life however long the death screen
    // stays up.
    if (mPlayer->health <= 0.0f && !mDead) {
        mDead = true;
        mDeathBlastDone = false;
        mDeathTimer.Restart();
        if (SoundAsset* sound = mWorld.ctx->assets->GetSound("snd_boss_death")) sound->Play(100.0f, 1.0f);
        if (mLives > 0) --mLives;
    }
    if (mDead && mDeathTimer.ElapsedMillis() >= kDeathScreenMillis) ContinueOrEnd();
}

// Extends the world's fingerprint with the session's own state. The order of the values counts,
// and the nova radius goes in as whole thousandths, 1.6923 as 1692.
std::uint64_t GameSession::Digest() const {
    std::uint64_t h = mWorld.Digest();
    for (std::uint64_t v : {static_cast<std::uint64_t>(mLives), static_cast<std::uint64_t>(mDead),
                            static_cast<std::uint64_t>(mVictory), static_cast<std::uint64_t>(mCheckpoint),
                            static_cast<std::uint64_t>(mDoubleLasers), static_cast<std::uint64_t>(mChargeUnlocked),
                            static_cast<std::uint64_t>(mFastLaser), static_cast<std::uint64_t>(mNovaRadius * 1000.0f)})
        h = MixInto(h, v);
    return h;
}

}  // namespace KE
