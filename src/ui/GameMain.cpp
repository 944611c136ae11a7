#include "ui/GameMain.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "assets/Animation.h"
#include "assets/AssetManager.h"
#include "app/Core.h"
#include "world/GameCore.h"
#include "base/GameMath.h"
#include "platform/InputManager.h"
#include "ui/ScreenManager.h"
#include "world/bullets/BulletBase.h"
#include "world/enemies/EnemyBase.h"
#include "world/items/DropItem.h"
#include "world/particles/EnemyExplosionSystem.h"
#include "world/Player.h"
#include "world/GameEvent.h"
#include "platform/InputState.h"
#include "ui/GameHud.h"
#include "render/GlowRenderer.h"

namespace KE {

namespace {
// The content of the game screen: textures (smooth or not), sounds, in loading order.
struct TextureEntry {
    const char* id;
    const char* file;
    bool smooth;
};
constexpr TextureEntry kTextures[] = {
    {"tex_bg", "background.png", true},          {"tex_ship", "pacman.png", true},
    {"tex_nova", "novawave.png", true},          {"tex_flare", "flare.png", true},
    {"tex_chargebutton", "player_charge.png", true}, {"tex_playerlife", "player_lifenode.png", true},
    {"tex_powerup_screen", "powerup.png", false}, {"tex_deathscreen", "deathscreen.png", false},
    {"tex_victoryscreen", "victory.png", false},  {"enemy_basic", "enemy_basic.png", true},
    {"enemy_heavy", "enemy_heavy.png", true},     {"enemy_sniper", "enemy_sniper.png", true},
    {"enemy_kamikaze", "enemy_blodge.png", true}, {"enemy_ricochet", "enemy_ricochet.png", true},
    {"enemy_homing", "enemy_homing.png", true},   {"enemy_volatile", "enemy_volatile.png", true},
    {"enemy_boss_1", "enemy_boss1.png", true},    {"enemy_boss_2", "enemy_boss2.png", true},
    {"enemy_boss_2_charge", "boss2_charge.png", true}, {"enemy_boss_3", "enemy_boss3.png", true},
    {"enemy_boss_4", "enemy_boss4.png", true},    {"boss_4_smoke", "boss4_smoke.png", true},
    {"boss_4_laser", "boss4_laser.png", true},    {"tex_shield_regen", "item_shieldregen.png", true},
};
struct SoundEntry {
    const char* id;
    const char* file;
};
constexpr SoundEntry kSounds[] = {
    {"snd_flak", "data/flak.wav"},
    {"snd_player_laser", "data/playerlaser.wav"},
    {"snd_boss1_gatling", "data/boss1_gatling.wav"},
    {"snd_boss2_charge", "data/boss2_charge.wav"},
    {"snd_boss2_chargehit", "data/boss2_chargehit.wav"},
    {"snd_boss3_cannon", "data/boss3_cannon.wav"},
    {"snd_boss4_cannon", "data/boss4_cannon.wav"},
    {"snd_boss4_charge", "data/boss4_charge.wav"},
    {"snd_boss_death", "data/boss_death.wav"},
    {"snd_bignova", "data/bignova.wav"},
    {"snd_homing_bomb", "data/homing_explosion.wav"},
    {"snd_sniper", "data/sniper.wav"},
    {"snd_pickup", "data/itempickup.wav"},
    {"snd_exp1", "data/explosion1.wav"},
    {"snd_exp2", "data/explosion2.wav"},
    {"snd_exp3", "data/explosion1.wav"},
};

// The controls and weapons.
constexpr float kPush = 0.3f;
constexpr float kMaxSpeed = 2.5f;
constexpr float kGlide = 0.96f;
constexpr float kUnfocusedGlide = 0.98f;
constexpr std::int64_t kChargeLockMillis = 600;
constexpr std::int64_t kChargeRecoverMillis = 5000;
constexpr float kChargeImpulse = 11.0f;
constexpr std::int64_t kLaserMillis = 75;
constexpr std::int64_t kFastLaserMillis = 60;
constexpr float kNovaMaxRadius = 150.0f;
constexpr int kNovaDamage = 500;
constexpr float kNovaLeech = 40.0f;
constexpr std::int64_t kArrivalMillis = 999;
constexpr std::int64_t kUpgradeBannerMillis = 8000;
constexpr std::int64_t kDeathScreenMillis = 30000;
constexpr std::int64_t kVictoryScreenMillis = 30000;
constexpr int kStartLives = 3;
constexpr float kStartEnergy = 50.0f;
constexpr int kPlayerLaser = 9;
constexpr int kPlayerFastLaser = 10;

std::uint64_t MixInto(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
}  // namespace

GameMain::GameMain() : mHud(std::make_unique<GameHud>(*this)) {}

GameMain::~GameMain() = default;

void GameMain::LoadContent() {
    mCore->mLog << "GameArcade::LoadContent() Loading content..." << std::endl;
    mCore->mQuitOnEscape = false;
    mGameCore = mCore->mGameCore.get();
    AssetManager& assets = *mAssetManager;
    FontAsset* font = assets.LoadFont("font_upheaval", "data/upheaval.ttf");
    mFont = font && font->IsLoaded() ? font->GetAsset() : nullptr;
    for (const TextureEntry& entry : kTextures) assets.LoadTexture(entry.id, entry.file, entry.smooth);
    for (const SoundEntry& entry : kSounds) assets.LoadSound(entry.id, entry.file);
    mPartialFade = assets.LoadShader("shader_partialfade", "partialfade.fx");
    mFlakSound = assets.GetSound("snd_flak");
    mLaserSound = assets.GetSound("snd_player_laser");

    auto sprite = [&](const char* id, bool centred) -> std::unique_ptr<sf::Sprite> {
        TextureAsset* texture = assets.GetTexture(id);
        return texture ? texture->GetSprite(centred) : nullptr;
    };
    mBackground = sprite("tex_bg", false);
    mNovaSprite = sprite("tex_nova", true);
    mFlareSprite = sprite("tex_flare", true);
    mChargeButton = sprite("tex_chargebutton", true);
    mLifeNode = sprite("tex_playerlife", true);
    mPowerupScreen = sprite("tex_powerup_screen", true);
    mDeathScreen = sprite("tex_deathscreen", true);
    mVictoryScreen = sprite("tex_victoryscreen", true);
    const float w = static_cast<float>(mCore->mLogicalWidth);
    const float h = static_cast<float>(mCore->mLogicalHeight);
    if (mBackground) {
        if (mCore->mLogicalWidth == 1600) mBackground->setScale(0.8333333f, 0.8333333f);
        if (mCore->mLogicalHeight == 900) mBackground->setPosition(0.0f, -50.0f);
    }

    std::unique_ptr<Animation> ship;
    if (TextureAsset* texture = assets.GetTexture("tex_ship")) ship = texture->GetAnimation(120, 120, 60.0f, 60.0f);
    if (ship) {
        ship->AddAnimation("idle", 0, 0, 100, false);
        ship->AddAnimation("open", 1, 12, 17, false, "open_idle");
        ship->AddAnimation("open_idle", 12, 12, 100, true);
        ship->AddAnimation("close", 13, 24, 22, false, "idle");
    }
    if (!mGameCore->thePlayer) mGameCore->InitPlayer(std::move(ship));
    mPlayer = mGameCore->thePlayer.get();
    mShownHealth = mPlayer->health;
    mShownShield = mPlayer->shield;
    mShownEnergy = mPlayer->energy;
    mPlayer->x = w / 2.0f;
    mPlayer->y = h / 2.0f;
    mPlayer->bulletKind = kPlayerLaser;
    mGlowRenderer = &mGameCore->glowRenderer;
    mCore->mLog << "GameArcade::LoadContent() Content loaded" << std::endl;
}

void GameMain::UnloadContent() { mCore->mLog << "GameArcade::UnloadContent() Unloading content" << std::endl; }

void GameMain::OnActivate() {
    const LaunchOptions& options = mCore->mOptions;
    const std::uint32_t seed =
        options.seedGiven ? options.seed : static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)));
    mGameCore->SetSeed(seed);
    mCore->mLog << "GameArcade::OnActivate() Starting a new game with seed " << seed << std::endl;

    mGameCore->Clear();
    mGameCore->waveNumber = 0;
    mUpgradeMessage = false;
    mLives = kStartLives;
    mCheckpoint = 0;
    ResetAttempt();
    mShownHealth = mPlayer->health;
    mShownShield = mPlayer->shield;
    mShownEnergy = mPlayer->energy;
    mDoubleLasers = mChargeUnlocked = mFastLaser = false;
    mPlayer->bulletKind = kPlayerLaser;
    // The start wave of the command line serves the first game of the run only.
    if (options.play && options.startWave > 1 && !mStartWaveUsed) StartAtWave(options.startWave);
    mStartWaveUsed = true;
}

void GameMain::StartAtWave(int wave) {
    wave = std::clamp(wave, 1, 200);
    for (int boss : kBossWaves) {
        if (boss >= wave) break;
        mCheckpoint = boss;
        ApplyUpgrade(boss);
    }
    mGameCore->waveNumber = wave - 1;
    mCore->mLog << "GameArcade::StartAtWave() Starting at wave " << wave << std::endl;
}

void GameMain::ApplyUpgrade(int bossWave) {
    switch (bossWave) {
        case 50:
            mDoubleLasers = true;
            break;
        case 100:
            mChargeUnlocked = true;
            break;
        case 150:
            mFastLaser = true;
            mPlayer->bulletKind = kPlayerFastLaser;
            break;
        default:
            break;
    }
}

void GameMain::ResetAttempt() {
    mDead = false;
    mPlayer->health = mPlayer->maxHealth;
    mPlayer->shield = mPlayer->maxShield;
    mPlayer->energy = kStartEnergy;
    mLastShield = mPlayer->shield;
    if (mPlayer->sprite) mPlayer->sprite->PlayAnimation("idle");
    mPlayer->x = static_cast<float>(mCore->mLogicalWidth) / 2.0f;
    mPlayer->y = static_cast<float>(mCore->mLogicalHeight) / 2.0f;
    mPlayer->vx = mPlayer->vy = 0.0f;
    mPlayer->flash = 0.0f;
    mPlayer->shieldFlashes.clear();
    mGameCore->Clear();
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
    mGameCore->killCount = 0;
    mVictory = false;
}

const InputState& GameMain::Input() const { return *mCore->mInputState; }

bool GameMain::Paused() const { return IsGamePaused(); }

bool GameMain::HasFocus() const { return mCore->mWindowActive; }

void GameMain::Pause() {
    if (!mScreenManager->FindScreen("game_pause")) return;
    mScreenManager->SetScreenAcceptsInput("game_main", false);
    mScreenManager->ActivateScreen("game_pause", true);
}

void GameMain::LeaveToMenu() {
    SetGamePaused(false);
    mGameCore->Clear();
    mScreenManager->DeactivateScreen(this);
    mScreenManager->ActivateScreen("menu_main", true);
}

void GameMain::HandleInput() {
    InputManager& in = *mInputManager;
    if (in.ConsumeKey(sf::Keyboard::Escape)) {
        Pause();
        return;
    }
    Player& p = *mPlayer;
    const InputState& held = Input();

    bool pushed = false;
    if (mIntroDone && p.health > 0.0f && mChargeTimer.ElapsedMillis() >= kChargeLockMillis) {
        const float vx = p.vx, vy = p.vy;
        if (held.IsKeyHeld(sf::Keyboard::W) && std::fabs(vy) < kMaxSpeed) {
            p.AddImpulse(-kPush, 90.0f);
            pushed = true;
        } else if (held.IsKeyHeld(sf::Keyboard::S) && std::fabs(vy) < kMaxSpeed) {
            p.AddImpulse(kPush, 90.0f);
            pushed = true;
        }
        if (pushed) p.vy = Clamp(p.vy, -kMaxSpeed, kMaxSpeed);
        bool pushedX = false;
        if (held.IsKeyHeld(sf::Keyboard::A) && std::fabs(vx) < kMaxSpeed) {
            p.AddImpulse(-kPush, 0.0f);
            pushedX = true;
        } else if (held.IsKeyHeld(sf::Keyboard::D) && std::fabs(vx) < kMaxSpeed) {
            p.AddImpulse(kPush, 0.0f);
            pushedX = true;
        }
        if (pushedX) p.vx = Clamp(p.vx, -kMaxSpeed, kMaxSpeed);
        pushed = pushed || pushedX;
    }
    if (!pushed) {
        p.vx *= kGlide;
        p.vy *= kGlide;
    }

    if (p.health <= 0.0f) {
        if (p.sprite) p.sprite->PlayAnimation("close");
        mFiring = mShipOpen = false;
    }
    if (mIntroDone && !mDead && !mShipOpen && in.ConsumeMouseButton(sf::Mouse::Left)) {
        if (p.sprite) p.sprite->PlayAnimation("open");
        mFiring = mShipOpen = true;
    }
    if (mShipOpen && !mDead && !held.IsButtonHeld(sf::Mouse::Left)) {
        if (p.sprite) p.sprite->PlayAnimation("close");
        mFiring = mShipOpen = false;
    }
    if (mIntroDone && !mDead && in.ConsumeMouseButton(sf::Mouse::Right) && p.energy >= kMiniNovaCost) {
        auto mini = BulletBase::Create(11, p.x, p.y, p.rotation);
        if (mini) mGameCore->AddBullet(std::move(mini), &p);
        if (mFlakSound) mFlakSound->Play(100.0f, 1.0f);
        p.AddEnergy(-kMiniNovaCost);
    }
    if (mIntroDone && mChargeUnlocked && in.ConsumeKey(sf::Keyboard::E) &&
        mChargeTimer.ElapsedMillis() >= kChargeRecoverMillis) {
        p.AddImpulse(kChargeImpulse, p.rotation);
        mChargeTimer.Restart();
        mTrailActive = true;
    }
    const bool space = in.ConsumeKey(sf::Keyboard::Space);
    if ((space && !mNovaActive && p.energy >= kNovaCost && !mVictory) || (p.health <= 0.0f && !mDeathBlastDone))
        StartNova();
    if (mDead && space) ContinueOrEnd();
    else if (mVictory && space) LeaveToMenu();
}

void GameMain::HandleEvent(const sf::Event& event) {
    if (event.type == sf::Event::Closed) mCore->mWindow.close();
}

void GameMain::HandleGameEvent(int code) {
    if (code != GameEvent::kBossDestroyed) return;
    mUpgradeMessage = true;
    mUpgradeTimer.Restart();
    const int wave = mGameCore->waveNumber;
    if (std::find(std::begin(kBossWaves), std::end(kBossWaves), wave) != std::end(kBossWaves)) mCheckpoint = wave;
    ApplyUpgrade(wave);
    if (wave == 200) {
        mUpgradeMessage = false;
        mVictory = true;
        // A ship lost in the step that killed the last boss still wins.
        mDead = false;
        mVictoryTimer.Restart();
    }
    for (auto& enemy : mGameCore->enemies) {
        enemy->health = 0.0f;
        enemy->explodeOnDeath = true;
    }
}

void GameMain::StartNova() {
    Player& p = *mPlayer;
    GameCore& g = *mGameCore;
    mNovaRadius = 0.0f;
    mNovaActive = true;
    mFlash = 100.0f;
    mNovaCentreX = p.x;
    mNovaCentreY = p.y;
    mNovaHits.clear();
    p.AddEnergy(-kNovaCost);
    g.AddShockwave(p.x, p.y, 4.0f, 0.7f);
    auto burst = [&](int count, int sizeBase, float r, float gr, float b, float scaleY) {
        for (int i = 0; i < count; ++i) {
            const float a = static_cast<float>(g.RandomInt(0, 360));
            const float s1 = g.RandomFloat(0.7f, 1.5f);
            const float s2 = g.RandomFloat(0.7f, 1.5f);
            const float size = static_cast<float>(g.RandomInt(0, 5) + sizeBase);
            const float stretch = g.RandomFloat(0.0f, 10.0f) + 14.0f;
            g.AddGlow(p.x, p.y, size, r, gr, b, CosDeg(a) * s1, SinDeg(a) * s2, stretch, scaleY, 30, 200);
        }
    };
    burst(22, 8, 0.7f, 0.4f, 0.5f, 0.6f);
    mCore->ShakeScreen();
    if (p.health > 0.0f || mDeathBlastDone) {
        if (SoundAsset* sound = mAssetManager->GetSound("snd_bignova")) sound->Play(90.0f, 1.0f);
    } else {
        mDeathBlastDone = true;
        burst(14, 40, 0.1f, 0.35f, 0.6f, 0.2f);
    }
}

void GameMain::UpdateNova() {
    if (mNovaActive) {
        if (mNovaRadius < kNovaMaxRadius) {
            mNovaRadius += (220.0f - mNovaRadius) / 130.0f;
            mGameCore->NovaSweep(mNovaRadius, mNovaHits, kNovaDamage, mDead ? 0.0f : kNovaLeech, mNovaCentreX,
                                 mNovaCentreY);
        } else {
            mNovaActive = false;
            mNovaHits.clear();
        }
    }
    if (mFlash > 0.0f) mFlash = std::max(mFlash + (-3.5f - mFlash) / 40.0f, 0.0f);
}

void GameMain::UpdateChargeTrail() {
    if (!mTrailActive) return;
    Player& p = *mPlayer;
    GameCore& g = *mGameCore;
    mTrailPhase += 1.0f;
    const float wave = std::cos(5.0f * mTrailPhase);
    const float angle = p.rotation - 180.0f + 45.0f * wave;
    for (int i = 0; i < 3; ++i) {
        const float dx = g.RandomFloat(7.0f, 15.0f) * CosDeg(angle) * std::fabs(wave);
        const float dy = g.RandomFloat(7.0f, 15.0f) * SinDeg(angle) * std::fabs(wave);
        const float jx = static_cast<float>(g.RandomInt(-4, 4));
        const float jy = static_cast<float>(g.RandomInt(-4, 4));
        const float size = static_cast<float>(g.RandomInt(1, 4) + 3);
        const float s1 = g.RandomFloat(0.1f, 0.2f);
        const float s2 = g.RandomFloat(0.1f, 0.2f);
        const float stretch = g.RandomFloat(0.0f, 1.0f) + 1.5f;
        g.AddGlow(p.x + dx + jx, p.y + dy + jy, size, 0.6f, 0.6f, 0.15f, s1 * CosDeg(angle), s2 * SinDeg(angle), stretch,
                  0.58f, 40, 400);
    }
    if (std::fabs(p.vx) <= 4.0f && std::fabs(p.vy) <= 4.0f) {
        mTrailActive = false;
        mTrailPhase = 0.0f;
    }
}

void GameMain::UpdateArrival() {
    if (mIntroDone || mIntroTimer.ElapsedMillis() <= kArrivalMillis) return;
    Player& p = *mPlayer;
    GameCore& g = *mGameCore;
    g.AddGlow(p.x, p.y, 250, 0.7f, 0.65f, 0.15f, 0, 0, 1, 1, 25, 0);
    g.AddGlow(p.x, p.y, 800, 0.7f, 0.65f, 0.15f, 0, 0, 1, 1, 20, 100);
    mCore->ShakeScreen();
    g.AddShockwave(p.x, p.y, 4.0f, 1.0f);
    if (SoundAsset* sound = mAssetManager->GetSound("snd_boss_death")) sound->Play(100.0f, 1.0f);
    mIntroDone = true;
}

void GameMain::UpdateShieldBreak() {
    Player& p = *mPlayer;
    if (!(p.shield < mLastShield && p.shield == 0.0f)) return;
    GameCore& g = *mGameCore;
    g.AddShockwave(p.x, p.y, 1.2f, 0.5f);
    g.AddGlow(p.x, p.y, 600, 0.95f, 0.3f, 0.5f, 0, 0, 1, 1, 10, 0);
    p.SetShieldPhase(0.0f, 150.0f);
    p.SetShieldPhase(180.0f, 150.0f);
    for (int i = 0; i < 180; ++i) {
        const float a = static_cast<float>(2 * i + g.RandomInt(-2, 2));
        const float b = a + static_cast<float>(g.RandomInt(-2, 2));
        const float size = static_cast<float>(g.RandomInt(0, 4) + 4);
        const float stretch = g.RandomFloat(0.0f, 0.55f) + 1.0f;
        g.AddGlow(p.x + 110.0f * CosDeg(a), p.y + 110.0f * SinDeg(a), size, 0.95f, 0.3f, 0.5f, 0.7f * CosDeg(b),
                  0.7f * SinDeg(b), stretch, 0.6f, 25, 200);
    }
}

void GameMain::UpdateShownValues() {
    Player& p = *mPlayer;
    const float previousEnergy = mShownEnergy;
    mLastShield = p.shield;
    mShownHealth += (p.health - mShownHealth) / 9.0f;
    mShownShield += (p.shield - mShownShield) / 9.0f;
    mShownEnergy += (p.energy - mShownEnergy) * 0.0625f;
    if (std::fabs(p.energy - mShownEnergy) < 0.005f) mShownEnergy = p.energy;
    if (previousEnergy < 100.0f && mShownEnergy >= 100.0f) {
        mGameCore->ShowMessage("Energy Overdrive!");
    } else if (mChargeUnlocked) {
        const std::int64_t t = mChargeTimer.ElapsedMillis();
        if (t >= kChargeRecoverMillis && t <= kChargeRecoverMillis + 49) mGameCore->ShowMessage("Charge Available!");
    }
}

void GameMain::FireLaser() {
    const std::int64_t interval = mFastLaser ? kFastLaserMillis : kLaserMillis;
    if (!mFiring || mFireTimer.ElapsedMillis() < interval) return;
    Player& p = *mPlayer;
    GameCore& g = *mGameCore;
    mFireTimer.Restart();
    if (mDoubleLasers) {
        const float u1 = g.RandomFloat(-2.0f, 2.0f);
        p.Shoot(p.bulletKind, p.rotation + u1 - 2.0f, 0.0f, 0.0f);
        const float u2 = g.RandomFloat(-2.0f, 2.0f);
        p.Shoot(p.bulletKind, p.rotation + u2 + 2.0f, 0.0f, 0.0f);
    } else {
        p.Shoot(p.bulletKind, p.rotation + g.RandomFloat(-2.0f, 2.0f), 0.0f, 0.0f);
    }
    const float volume = g.RandomFloat(10.0f, 12.0f);
    const float pitch = g.RandomFloat(0.9f, 1.1f);
    const int k = g.RandomInt(-20, 20);
    if (mLaserSound) {
        mLaserSound->Play(volume, pitch);
        mLaserSound->SetPosition(static_cast<float>(k) / 100.0f, 0.0f, 0.0f);
    }
}

void GameMain::ContinueOrEnd() {
    if (mLives > 0) {
        ResetAttempt();
        mGameCore->waveNumber = mCheckpoint;
    } else {
        LeaveToMenu();
    }
}

void GameMain::UpdateDeathAndVictory() {
    if (mUpgradeMessage && mUpgradeTimer.ElapsedMillis() >= kUpgradeBannerMillis) mUpgradeMessage = false;
    if (mVictory) {
        if (mVictoryTimer.ElapsedMillis() >= kVictoryScreenMillis) LeaveToMenu();
        return;
    }
    if (mPlayer->health <= 0.0f && !mDead) {
        mDead = true;
        mDeathBlastDone = false;
        mDeathTimer.Restart();
        if (SoundAsset* sound = mAssetManager->GetSound("snd_boss_death")) sound->Play(100.0f, 1.0f);
        if (mLives > 0) --mLives;
    }
    if (mDead && mDeathTimer.ElapsedMillis() >= kDeathScreenMillis) ContinueOrEnd();
}

void GameMain::Update() {
    const bool focus = HasFocus();
    if (!focus && !Paused()) Pause();
    mGameCore->UpdateMusic();
    const bool paused = Paused();
    Player& p = *mPlayer;
    if (!paused) {
        if (!focus) {
            p.vx *= kUnfocusedGlide;
            p.vy *= kUnfocusedGlide;
        }
        UpdateNova();
        UpdateChargeTrail();
        UpdateArrival();
        if (p.health > 0.0f && !mVictory) mGameCore->UpdateWaves();
        p.Update();
        UpdateShieldBreak();
    }
    UpdateShownValues();
    if (!paused) {
        GameCore& g = *mGameCore;
        g.UpdateDropItems();
        const sf::Vector2i aim = Input().AimPoint();
        mAimAngle = AngleTo(p.x, p.y, static_cast<float>(aim.x), static_cast<float>(aim.y));
        p.rotation = mAimAngle;
        g.UpdateBullets();
        g.UpdateEnemies();
        g.UpdateCollisions();
        g.UpdateGlows();
        g.UpdateShockwaves();
        g.UpdateMessage();
        FireLaser();
        if (mUndying) p.health = p.maxHealth;
        UpdateDeathAndVictory();
    }
}

void GameMain::DrawNovaAndFlare() {
    sf::RenderWindow& window = mCore->mWindow;
    if (mNovaActive && mNovaSprite) {
        const float k = (kNovaMaxRadius - mNovaRadius) / kNovaMaxRadius;
        mNovaSprite->setPosition(mNovaCentreX, mNovaCentreY);
        mNovaSprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(Clamp(k, 0, 1) * 190.0f)));
        mNovaSprite->setScale(mNovaRadius / 100.0f, mNovaRadius / 100.0f);
        window.draw(*mNovaSprite, sf::RenderStates(sf::BlendAdd));
        mNovaSprite->setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(Clamp(k, 0, 1) * 240.0f)));
        mNovaSprite->setScale(mNovaRadius / 105.0f, mNovaRadius / 105.0f);
        window.draw(*mNovaSprite, sf::RenderStates(sf::BlendAdd));
        mGlowRenderer->Draw(mNovaCentreX, mNovaCentreY, mNovaRadius / 120.0f * 750.0f, 0.67f * k, 0.4f * k, 0.35f * k,
                            1.0f, 1.0f, 0.0f);
    }
    if (mFlash > 0.0f && mFlareSprite) {
        const float s = std::min(7.0f * mNovaRadius * 1.5f / 150.0f * mFlash / 100.0f, 5.0f);
        mFlareSprite->setPosition(mNovaCentreX, mNovaCentreY);
        mFlareSprite->setScale(s, s);
        window.draw(*mFlareSprite, sf::RenderStates(sf::BlendAdd));
    }
}

void GameMain::Draw(sf::RenderWindow& window) {
    GameCore& g = *mGameCore;
    mGlowRenderer->BeginSoftLights();
    // The corner lights lie still over the whole arena: painted into the kept background they
    // cost nothing per frame. Under a shaken view the background is drawn straight, and they
    // go into the frame's light layer instead.
    const int shimmer = mHud->CornerShimmer();
    const bool cornersLit =
        mBackground && mBackdrop.Draw(window, *mBackground, shimmer,
                                      [this, shimmer](sf::RenderTarget& target) { mHud->DrawCornerGlows(target, shimmer); });
    for (const auto& item : g.dropItems) item->Draw();
    g.DrawEnemies();
    if (mPlayer->health > 0.0f && mIntroDone)
        mPlayer->Draw(g.whiterShader && g.whiterShader->IsLoaded() ? g.whiterShader->GetAsset() : nullptr);
    BulletBase::DrawBullets(g.bullets);
    DrawNovaAndFlare();
    if (mIntroDone && !mDead) mGlowRenderer->Draw(mPlayer->x, mPlayer->y, 60.0f, 0.31f, 0.25f, 0.0f, 1.0f, 1.0f, 0.0f);
    if (g.explosionSystem) g.explosionSystem->Draw();
    g.DrawGlows();
    g.ApplyShockwaves();
    if (!cornersLit) mHud->DrawCornerGlows(window, shimmer);
    mGlowRenderer->EndSoftLights(window);
    g.DrawMessage();
    mHud->DrawOverlay(window);
    g.DrawEnemyArrows();
}

std::uint64_t GameMain::Digest() const {
    std::uint64_t h = mGameCore->Digest();
    for (std::uint64_t v : {static_cast<std::uint64_t>(mLives), static_cast<std::uint64_t>(mDead),
                            static_cast<std::uint64_t>(mVictory), static_cast<std::uint64_t>(mCheckpoint),
                            static_cast<std::uint64_t>(mDoubleLasers), static_cast<std::uint64_t>(mChargeUnlocked),
                            static_cast<std::uint64_t>(mFastLaser), static_cast<std::uint64_t>(mNovaRadius * 1000.0f)})
        h = MixInto(h, v);
    return h;
}

}  // namespace KE
