#pragma once
#include <SFML/System/Vector2.hpp>
#include <cstdint>
#include <ostream>
#include <vector>

#include "world/Timer.h"

namespace KE {

class GameCore;
class Player;
class ShipControls;
class SoundAsset;

// One game in progress: the rules above the world's objects (lives, checkpoints, the bosses'
// upgrades, the weapons, the nova and the charge, death and victory) and the fixed step that
// moves them with the world. The game screen hands it the controls and the aim point and
// draws what it holds; tests, the headless runner and the benchmarks drive the same step.
class GameSession {
public:
    static constexpr int kBossWaves[] = {50, 100, 150, 200};
    static constexpr float kMiniNovaCost = 25.0f;
    static constexpr float kNovaCost = 100.0f;
    static constexpr float kNovaMaxRadius = 150.0f;

    explicit GameSession(GameCore& world) : mWorld(world) {}

    // After the world's content is loaded: the ship and the sounds the rules play.
    void Attach();
    // A new game: the seed, three lives, no upgrades, the arrival.
    void NewGame(std::uint32_t seed);
    // Starts the game at wave (1..200) as if it had been played up to there: earlier bosses
    // beaten, their upgrades earned, the checkpoint set.
    void StartAtWave(int wave);
    // A fresh attempt: the ship restored at the centre, the world emptied, the arrival again.
    void ResetAttempt();

    // One fixed step of the game. Paused, the world stands still: its clock does not move and
    // only the music plays on. Otherwise the world's clock ticks, the ship takes its controls
    // (movement, the laser, mini nova, charge, nova, continue), aims at `aim` (world units),
    // and the world moves; without `focus` the ship glides to a stop. A boss destroyed in the
    // step brings its upgrade at the end of the same step.
    void Step(bool paused, bool focus, sf::Vector2i aim, ShipControls& controls);
    // Over the whole game, across continues (the world's count starts again at each attempt).
    int GameKills() const;
    int ContinuesUsed() const { return mContinues; }
    int BossesBeaten() const { return mBossesBeaten; }
    // The wave the game in progress started at (1, or the practice start of StartAtWave).
    int StartWave() const { return mStartWave; }
    // Steps taken by the game in progress (paused steps do not count).
    std::int64_t Steps() const { return mSteps; }
    // Whether the last step destroyed a boss (a replay notes the game's digest there).
    bool BossFellThisStep() const { return mBossFell; }

    // Set when the game is over (out of lives, or the victory shown) and the screen should
    // go back to the menu; the screen clears it.
    bool LeaveRequested() const { return mLeaveRequested; }
    void ClearLeaveRequest() { mLeaveRequested = false; }

    // The last boss wave beaten (0 before the first): a lost life continues after it.
    int Checkpoint() const { return mCheckpoint; }
    // A fingerprint of the game in progress (the world and the rules' state).
    std::uint64_t Digest() const;

    GameCore& World() { return mWorld; }

    Player* mPlayer = nullptr;
    bool mNovaActive = false;
    float mNovaRadius = 0.0f;
    float mFlash = 0.0f;
    float mNovaCentreX = 0.0f, mNovaCentreY = 0.0f;
    std::vector<std::uint64_t> mNovaHits;  // serials of the enemies the current nova has hit
    bool mFiring = false;
    bool mShipOpen = false;
    // The gauges' shown values ease towards the ship's; crossing full energy calls the banner.
    float mShownHealth = 0.0f, mShownShield = 0.0f, mShownEnergy = 0.0f;
    float mLastShield = 0.0f;
    bool mDead = false;
    bool mDeathBlastDone = false;
    float mAimAngle = 0.0f;
    bool mDoubleLasers = false, mChargeUnlocked = false, mFastLaser = false;
    bool mUpgradeMessage = false;
    bool mTrailActive = false;
    float mTrailPhase = 0.0f;
    bool mIntroDone = false;
    bool mVictory = false;
    std::uint8_t mLives = 0;
    // Test seam: while set, the ship's health is restored every step before the death check,
    // so a scripted run can play every wave to the end. Only code sets it (the autoplay
    // runner); no launch option, setting or file reaches it, and the game never sets it.
    bool mUndying = false;
    Timer mIntroTimer, mUpgradeTimer, mDeathTimer, mVictoryTimer, mFireTimer, mChargeTimer;

private:
    // A boss was destroyed: the upgrade, the checkpoint, the victory after the last.
    void OnBossDestroyed();
    void Control(ShipControls& controls);
    void Steer(ShipControls& controls);
    void ControlWeapons(ShipControls& controls);
    void ApplyUpgrade(int bossWave);
    void StartNova();
    void FireLaser();
    void UpdateNova();
    void UpdateChargeTrail();
    void UpdateArrival();
    void UpdateShieldBreak();
    void UpdateShownValues();
    // The gauges show the ship's values at once, without easing towards them.
    void SnapShownValues();
    void UpdateDeathAndVictory();
    void ContinueOrEnd();
    std::ostream& Log();

    GameCore& mWorld;
    SoundAsset* mFlakSound = nullptr;
    SoundAsset* mLaserSound = nullptr;
    int mCheckpoint = 0;
    bool mLeaveRequested = false;
    std::int64_t mSteps = 0;
    bool mBossFell = false;
    int mStartWave = 1;
    int mKillsBefore = 0;  // kills of the attempts before this one
    int mContinues = 0;
    int mBossesBeaten = 0;
};

}  // namespace KE
