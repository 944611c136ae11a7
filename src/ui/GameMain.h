#pragma once
#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Timer.h"
#include "ui/TScreen.h"
#include "render/BackdropCache.h"

namespace KE {

class GameCore;
class GameHud;
class GlowRenderer;
class InputState;
class Player;
class ShaderAsset;
class SoundAsset;

// The playing screen ("game_main"): loads the game's content, owns the state of the game in
// progress (weapons, upgrades, lives, death, victory), reads the controls and drives the
// world one fixed step at a time. Its log lines call it "GameArcade".
class GameMain : public TScreen {
public:
    static constexpr int kBossWaves[] = {50, 100, 150, 200};
    static constexpr float kMiniNovaCost = 25.0f;
    static constexpr float kNovaCost = 100.0f;

    GameMain();
    ~GameMain() override;

    void LoadContent() override;
    void UnloadContent() override;
    void HandleInput() override;
    void HandleEvent(const sf::Event& event) override;
    void HandleGameEvent(int code) override;
    void Update() override;
    void Draw(sf::RenderWindow& window) override;
    void OnActivate() override;

    // A fresh attempt: the ship restored at the centre, the world emptied, the arrival again.
    void ResetAttempt();
    // Starts the game at wave (1..200) as if it had been played up to there: earlier bosses
    // beaten, their upgrades earned, the checkpoint set.
    void StartAtWave(int wave);

    // The last boss wave beaten (0 before the first): a lost life continues after it.
    int Checkpoint() const { return mCheckpoint; }
    // A fingerprint of the game in progress (the world and this screen's state).
    std::uint64_t Digest() const;

    // Content.
    const sf::Font* mFont = nullptr;
    std::unique_ptr<sf::Sprite> mBackground;
    BackdropCache mBackdrop;
    std::unique_ptr<sf::Sprite> mNovaSprite, mFlareSprite, mChargeButton, mLifeNode;
    std::unique_ptr<sf::Sprite> mPowerupScreen, mDeathScreen, mVictoryScreen;
    ShaderAsset* mPartialFade = nullptr;
    SoundAsset* mFlakSound = nullptr;
    SoundAsset* mLaserSound = nullptr;
    Player* mPlayer = nullptr;
    GlowRenderer* mGlowRenderer = nullptr;
    GameCore* mGameCore = nullptr;

    // Game state.
    bool mNovaActive = false;
    float mNovaRadius = 0.0f;
    float mFlash = 0.0f;
    float mNovaCentreX = 0.0f, mNovaCentreY = 0.0f;
    std::vector<std::uint64_t> mNovaHits;  // serials of the enemies the current nova has hit
    bool mFiring = false;
    bool mShipOpen = false;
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

    // What is drawn over the world (tests draw it alone and read its kept gauges).
    GameHud& Hud() { return *mHud; }

private:
    void ApplyUpgrade(int bossWave);
    void StartNova();
    void FireLaser();
    void UpdateNova();
    void UpdateChargeTrail();
    void UpdateArrival();
    void UpdateShieldBreak();
    void UpdateShownValues();
    void UpdateDeathAndVictory();
    void ContinueOrEnd();
    void LeaveToMenu();
    void Pause();
    bool Paused() const;
    bool HasFocus() const;
    const InputState& Input() const;
    void DrawNovaAndFlare();

    std::unique_ptr<GameHud> mHud;
    int mCheckpoint = 0;
    bool mStartWaveUsed = false;
};

}  // namespace KE
